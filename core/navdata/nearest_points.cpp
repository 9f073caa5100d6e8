/*
 * Answers nearest-point queries with a k-d tree kept in one array, without child links. BuildRange
 * puts a range's median at its middle and Search derives the same middle from the same bounds, so
 * the two must agree on that formula and on the turn of the axes. Build has to run before Nearest
 * finds anything; queries leave the tree unchanged.
 */
#include "core/navdata/nearest_points.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

bool UnitVector(double latitude, double longitude, double v[3]) {
  if (!std::isfinite(latitude) || !std::isfinite(longitude)) return false;
  const double lat = latitude * std::numbers::pi / 180;
  const double lon = longitude * std::numbers::pi / 180;
  v[0] = std::cos(lat) * std::cos(lon);
  v[1] = std::cos(lat) * std::sin(lon);
  v[2] = std::sin(lat);
  return true;
}

}  // namespace

void NearestPoints::Build(const std::vector<Point>& points) {
  nodes_.clear();
  nodes_.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    Node node;
    // Keeps the position in the caller's list, which can differ from the node's own position once
    // a point is skipped or nodes are reordered.
    node.item = static_cast<uint32_t>(i);
    if (UnitVector(points[i].latitude, points[i].longitude, node.v)) nodes_.push_back(node);
  }
  BuildRange(0, nodes_.size(), 0);
}

void NearestPoints::BuildRange(size_t begin, size_t end, int axis) {
  if (end - begin <= 1) return;
  // For 0 to 5 the median is at 2, leaving 0 to 2 and 3 to 5, ends excluded. Values equal to the
  // median may land on either side.
  const size_t mid = begin + (end - begin) / 2;
  std::nth_element(nodes_.begin() + static_cast<std::ptrdiff_t>(begin),
                   nodes_.begin() + static_cast<std::ptrdiff_t>(mid),
                   nodes_.begin() + static_cast<std::ptrdiff_t>(end),
                   [axis](const Node& a, const Node& b) { return a.v[axis] < b.v[axis]; });
  BuildRange(begin, mid, (axis + 1) % 3);
  BuildRange(mid + 1, end, (axis + 1) % 3);
}

void NearestPoints::Search(size_t begin, size_t end, int axis, const double q[3], size_t count,
                           std::vector<Found>* heap) const {
  if (begin >= end) return;
  const size_t mid = begin + (end - begin) / 2;
  const Node& node = nodes_[mid];
  const double dx = node.v[0] - q[0];
  const double dy = node.v[1] - q[1];
  const double dz = node.v[2] - q[2];
  const Found here{dx * dx + dy * dy + dz * dz, node.item};
  // `heap` is a max-heap of the best so far: its front is the worst kept.
  if (heap->size() < count) {
    heap->push_back(here);
    std::push_heap(heap->begin(), heap->end());
  } else if (here < heap->front()) {
    // Moves the worst kept to the back, where it is overwritten, so the heap stays at `count`.
    std::pop_heap(heap->begin(), heap->end());
    heap->back() = here;
    std::push_heap(heap->begin(), heap->end());
  }
  const double split = q[axis] - node.v[axis];
  const int next = (axis + 1) % 3;
  // The side holding the query goes first: near points found early tighten the bound that lets the
  // other side be skipped.
  const bool left_first = split < 0;
  Search(left_first ? begin : mid + 1, left_first ? mid : end, next, q, count, heap);
  // The other side can only hold nearer points when the splitting plane is nearer than the
  // worst kept (equally near counts: a lower item may lie there).
  if (heap->size() < count || split * split <= heap->front().distance) {
    Search(left_first ? mid + 1 : begin, left_first ? end : mid, next, q, count, heap);
  }
}

std::vector<uint32_t> NearestPoints::Nearest(double latitude, double longitude,
                                             size_t count) const {
  std::vector<uint32_t> items;
  double q[3];
  if (count == 0 || nodes_.empty() || !UnitVector(latitude, longitude, q)) return items;
  std::vector<Found> heap;
  heap.reserve(count + 1);
  Search(0, nodes_.size(), 0, q, count, &heap);
  // Turns the max-heap into ascending order, nearest first with ties by lower item.
  std::sort_heap(heap.begin(), heap.end());
  items.reserve(heap.size());
  for (const Found& f : heap) items.push_back(f.item);
  return items;
}
