#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The points nearest a place on the earth, by great-circle distance: a k-d tree over the points'
// unit vectors, so the poles and the date line need no special case (the straight-line distance
// between unit vectors grows with the great-circle distance).
class NearestPoints {
 public:
  struct Point {
    double latitude = 0;   // degrees, north positive
    double longitude = 0;  // degrees, either sign convention, as long as the query uses the same
  };

  // Replaces the points; an item is a point's position in `points`. A point whose coordinates
  // are not finite is never found.
  void Build(const std::vector<Point>& points);
  void Clear() { nodes_.clear(); }
  bool empty() const { return nodes_.empty(); }

  // Up to `count` items nearest the place, nearest first (of equally near items, the lower item
  // first). Nothing for a place whose coordinates are not finite.
  std::vector<uint32_t> Nearest(double latitude, double longitude, size_t count) const;

 private:
  struct Node {
    double v[3];
    uint32_t item;
  };
  struct Found {
    double distance;  // squared straight-line distance
    uint32_t item;
    bool operator<(const Found& o) const {
      return distance != o.distance ? distance < o.distance : item < o.item;
    }
  };
  void BuildRange(size_t begin, size_t end, int axis);
  void Search(size_t begin, size_t end, int axis, const double q[3], size_t count,
              std::vector<Found>* heap) const;

  std::vector<Node> nodes_;  // each range's median at its middle, split on x, y, z in turn
};
