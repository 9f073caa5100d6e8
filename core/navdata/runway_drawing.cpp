/*
 * Turns an airport's runway list into pixel geometry in stages. Runways first become segments in
 * feet around the reference point, either projected from their end coordinates or built from their
 * designators. PlaceAt then scales the segments, flips them to a downward y axis and finds room
 * for the labels, while LayoutRunwayDrawing picks the scale and finally shifts the result into the
 * area. Each segment carries its index in the caller's list, through which designators and widths
 * are looked up, since some runways may be left out on the way.
 */
#include "core/navdata/runway_drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/base/format.h"
#include "core/navdata/airport_rows.h"
#include "core/navdata/lat_lon.h"

namespace {

constexpr double kFeetPerNauticalMile = 6076.115485564304;
constexpr double kFeetPerDegree = 60.0 * kFeetPerNauticalMile;  // a nautical mile per minute
// Runway ends farther from the reference point are taken as wrong (a sign error in the data).
constexpr double kMaxRunwayEndDistance = 10 * kFeetPerNauticalMile;
constexpr double kMinRunwayEndSeparation = 1;  // feet
constexpr double kLabelGap = 2;                // between a runway end and its label
constexpr double kLabelSpacing = 3;            // between two labels
constexpr double kLinePadding = 1;             // between a label and a line
constexpr double kEdge = 2;                    // everything keeps this far from the area's edges
constexpr double kMaxPixelsPerFoot = 1.0;      // for an extent of (almost) nothing
constexpr int kLabelPushSteps = 8;             // half label heights a label may move outwards
constexpr int kLabelShiftSteps = 6;            // quarter label widths it may move across the runway
constexpr double kPushCostFactor = 1.5;        // labels side by side look tidier than stacked ones
constexpr double kParallelAxisTolerance = 5;   // degrees
constexpr double kSchematicSpacingShare = 1.0 / 6;  // of the longest runway, between parallels

struct CompassPoint {
  const char* name;
  double heading;
};
constexpr CompassPoint kCompassPoints[] = {{"N", 0},   {"NNE", 22.5},  {"NE", 45},  {"ENE", 67.5},
                                           {"E", 90},  {"ESE", 112.5}, {"SE", 135}, {"SSE", 157.5},
                                           {"S", 180}, {"SSW", 202.5}, {"SW", 225}, {"WSW", 247.5},
                                           {"W", 270}, {"WNW", 292.5}, {"NW", 315}, {"NNW", 337.5}};

// A runway in feet on the plane around the reference point: x east, y north.
struct WorldRunway {
  size_t index = 0;
  DrawPoint first;
  DrawPoint second;
};

// The remainder keeps the sign of its input, so a runway 01 with 20 degrees of west variation
// gives -10 and then 350.
double NormalizeHeading(double h) {
  h = std::fmod(h, 360.0);
  return h < 0 ? h + 360.0 : h;
}

// Angle between two headings taken as axes (0..90).
double AxisDifference(double a, double b) {
  // Opposite directions count as the same axis: 10 and 185 differ by 175, which gives 5.
  const double d = std::fmod(std::fabs(a - b), 180.0);
  return std::min(d, 180.0 - d);
}

// Angle between two headings (0..180).
double HeadingDifference(double a, double b) {
  // Takes the shorter way round: 350 and 10 differ by 340, which gives 20.
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

// West variation is subtracted to get from magnetic to true: runway 09 with 10 degrees west gives
// 80. A number of 0 or above 36 yields nothing, and the compass names are tried only when there
// are no leading digits; they must match the whole designator.
std::optional<double> EndHeading(std::string_view designator, double variation) {
  const int number = RunwayNumber(designator);
  if (number >= 1 && number <= 36) return NormalizeHeading(number * 10.0 - variation);
  if (number < 0) {
    for (const CompassPoint& p : kCompassPoints) {
      if (designator == p.name) return p.heading;
    }
  }
  return std::nullopt;
}

// -1 left, 0 centre (or none), +1 right: the letter after the runway number.
int SuffixRank(std::string_view designator) {
  size_t i = 0;
  while (i < designator.size() && designator[i] >= '0' && designator[i] <= '9') ++i;
  // Without a number in front, a letter is not a suffix, so compass names such as "S" rank as
  // centre.
  if (i == 0 || i >= designator.size()) return 0;
  switch (designator[i]) {
    case 'L':
      return -1;
    case 'R':
      return 1;
    default:
      return 0;
  }
}

bool HasPosition(const Runway& r) {
  return r.first_latitude != 0 && r.second_latitude != 0 && r.first_longitude != 0 &&
         r.second_longitude != 0;
}

double ArcSecondDifference(int32_t a, int32_t b) {
  // Widened to 64 bits before subtracting, as the difference of two 32-bit values may not fit in
  // 32 bits.
  return static_cast<double>(static_cast<int64_t>(a) - b) * kDegreesPerArcSecond;
}

DrawPoint Project(int32_t lat, int32_t lon, const AirportHeader& ref) {
  const double north = ArcSecondDifference(lat, ref.latitude) * kFeetPerDegree;
  double west = ArcSecondDifference(lon, ref.longitude);
  // Takes the short way across the 180 degree meridian: from 179.9 west to 179.95 east the raw
  // difference is -359.85, which becomes 0.15 west. Without this the end would land on the far
  // side of the globe and be rejected as too distant.
  if (west > 180) west -= 360;
  if (west < -180) west += 360;
  const double cos_lat = std::cos(ArcSecondsToDegrees(ref.latitude) * kDegreesToRadians);
  // The source counts west positive and the plane counts east positive, hence the minus. At 60
  // degrees latitude the cosine halves the east distance.
  return {-west * cos_lat * kFeetPerDegree, north};
}

// A runway whose four end coordinates are known, whose ends lie near the reference point and
// apart from each other.
std::optional<WorldRunway> Surveyed(const AirportHeader& header, const Runway& r, size_t index) {
  if (!HasPosition(r)) return std::nullopt;
  const WorldRunway w{index, Project(r.first_latitude, r.first_longitude, header),
                      Project(r.second_latitude, r.second_longitude, header)};
  for (const DrawPoint& p : {w.first, w.second}) {
    if (std::hypot(p.x, p.y) > kMaxRunwayEndDistance) return std::nullopt;
  }
  if (std::hypot(w.second.x - w.first.x, w.second.y - w.first.y) < kMinRunwayEndSeparation) {
    return std::nullopt;  // both ends at one point
  }
  return w;
}

// Each runway goes either into the result or, by its index, into `not_drawn`, both in list order.
std::vector<WorldRunway> SurveyedRunways(const AirportHeader& header,
                                         const std::vector<Runway>& runways,
                                         std::vector<size_t>* not_drawn) {
  std::vector<WorldRunway> out;
  for (size_t i = 0; i < runways.size(); ++i) {
    if (auto w = Surveyed(header, runways[i], i)) {
      out.push_back(*w);
    } else {
      not_drawn->push_back(i);
    }
  }
  return out;
}

// Gathers runways of nearly the same axis into groups, spreads each group sideways about the
// reference point, and returns the segments in list order. Runways without a heading or a positive
// length go to `not_drawn`.
std::vector<WorldRunway> SchematicRunways(const AirportHeader& header,
                                          const std::vector<Runway>& runways,
                                          std::vector<size_t>* not_drawn) {
  struct Item {
    size_t index;
    double heading;
    double length;
    int rank;  // across the group's heading: -1 left, +1 right
  };
  struct Group {
    double heading;
    std::vector<Item> items;
  };
  std::vector<Group> groups;
  double longest = 0;
  for (size_t i = 0; i < runways.size(); ++i) {
    const Runway& r = runways[i];
    const std::optional<double> heading = RunwayHeadingFromDesignators(r, header.variation);
    if (!heading || r.length <= 0) {
      not_drawn->push_back(i);
      continue;
    }
    // The suffix of the end the heading came from, seen along the first end's heading.
    int rank = SuffixRank(r.first_end);
    if (RunwayNumber(r.first_end) < 0 && RunwayNumber(r.second_end) >= 0) {
      // Left and right swap when seen from the opposite end: an R at the second end lies on the
      // left looking from the first.
      rank = -SuffixRank(r.second_end);
    }
    longest = std::max(longest, static_cast<double>(r.length));
    Item item{i, *heading, static_cast<double>(r.length), rank};
    // A group keeps the heading of its first member rather than an average, so which runways join
    // it can depend on their order in the list.
    auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
      return AxisDifference(g.heading, item.heading) < kParallelAxisTolerance;
    });
    if (group == groups.end()) {
      groups.push_back({item.heading, {}});
      group = groups.end() - 1;
    }
    // Ranks in a group must refer to one direction. With no variation, 27R in a group heading 90
    // turns from +1 to -1, the same side as 09L.
    if (HeadingDifference(group->heading, item.heading) > 90) item.rank = -item.rank;
    group->items.push_back(item);
  }

  std::vector<WorldRunway> out;
  const double spacing = longest * kSchematicSpacingShare;
  for (Group& g : groups) {
    // Stable, so runways of equal rank keep their list order and the layout does not vary between
    // calls.
    std::stable_sort(g.items.begin(), g.items.end(),
                     [](const Item& a, const Item& b) { return a.rank < b.rank; });
    const double h = g.heading * kDegreesToRadians;
    // Unit vector to the right of the heading, with x east and y north: for heading 0 it is (1,
    // 0), due east.
    const DrawPoint right{std::cos(h), -std::sin(h)};
    // Centres the group on the reference point. With a longest runway of 9000 feet the spacing is
    // 1500, so two parallels sit at -750 and +750, and three at -1500, 0 and +1500.
    const double middle = (static_cast<double>(g.items.size()) - 1) / 2;
    for (size_t k = 0; k < g.items.size(); ++k) {
      const Item& item = g.items[k];
      const double offset = (static_cast<double>(k) - middle) * spacing;
      const DrawPoint centre{right.x * offset, right.y * offset};
      // The runway's own heading is used here, not the group's, so members a few degrees apart
      // keep their true angle. The first end lies behind the centre, as the heading is that of
      // travel away from it.
      const double hr = item.heading * kDegreesToRadians;
      const DrawPoint half{std::sin(hr) * item.length / 2, std::cos(hr) * item.length / 2};
      out.push_back({item.index,
                     {centre.x - half.x, centre.y - half.y},
                     {centre.x + half.x, centre.y + half.y}});
    }
  }
  // Grouping has broken the list order; restoring it also fixes the order in which labels get
  // their places.
  std::sort(out.begin(), out.end(),
            [](const WorldRunway& a, const WorldRunway& b) { return a.index < b.index; });
  return out;
}

DrawRect Inflate(const DrawRect& r, double by) {
  return {r.left - by, r.top - by, r.width + 2 * by, r.height + 2 * by};
}

DrawRect Union(const DrawRect& a, const DrawRect& b) {
  const double left = std::min(a.left, b.left);
  const double top = std::min(a.top, b.top);
  return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

// Grown by half the pen on all sides, since the stroke is painted wider than the bare line.
DrawRect SegmentBounds(DrawPoint a, DrawPoint b, double half_pen) {
  return Inflate(
      {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(a.x - b.x), std::fabs(a.y - b.y)},
      half_pen);
}

// Whether the segment a-b passes through the rectangle (Liang-Barsky clipping).
bool SegmentCrossesRect(DrawPoint a, DrawPoint b, const DrawRect& r) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  // The stretch t0..t1 of the segment (0 at a, 1 at b) still inside the edges tested so far. For a
  // line from x 0 to 10 and a rectangle from 4 to 6, the left edge raises t0 to 0.4 and the right
  // edge lowers t1 to 0.6. Merely touching the rectangle counts as crossing it.
  double t0 = 0;
  double t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - r.left, r.right() - a.x, a.y - r.top, r.bottom() - a.y};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this edge: no crossing point exists, and dividing would fail, so only the side
    // on which the segment lies matters.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  return true;
}

// The label's rectangle beyond `end`, away from `other`, moved `push` pixels further out and
// `shift` pixels across the runway.
DrawRect LabelRect(DrawPoint end, DrawPoint other, const TextExtent& extent, double clearance,
                   double push, double shift, bool is_first) {
  double ox = end.x - other.x;
  double oy = end.y - other.y;
  const double length = std::hypot(ox, oy);
  // At a scale of zero, or nearly so, both ends fall together and give no direction.
  if (length < 1e-9) {  // a point: first label above, second below
    ox = 0;
    oy = is_first ? -1 : 1;
  } else {
    ox /= length;
    oy /= length;
  }
  const double hw = extent.width / 2;
  const double hh = extent.height / 2;
  // Distance from the label's centre to its border along the runway's direction, so that the
  // border and not the centre is what keeps clear of the end. For a 30 by 12 label and direction
  // (0.6, 0.8) it is the smaller of 25 and 7.5. The tests on ox and oy avoid dividing by zero for
  // runways along an axis.
  double t = std::numeric_limits<double>::infinity();
  if (std::fabs(ox) > 1e-9) t = hw / std::fabs(ox);
  if (std::fabs(oy) > 1e-9) t = std::min(t, hh / std::fabs(oy));
  const double d = t + clearance + push;
  // The pair (-oy, ox) is the runway's direction turned by a right angle, so `shift` leaves the
  // distance along the runway unchanged.
  const double cx = end.x + ox * d - oy * shift;
  const double cy = end.y + oy * d + ox * shift;
  return {cx - hw, cy - hh, extent.width, extent.height};
}

// Measured once per runway and handed to PlaceAt, which may run 42 times for one drawing. The list
// runs parallel to the segments, not to the airport's runways.
struct LabelExtents {
  TextExtent first;
  TextExtent second;
};

struct Placement {
  std::vector<RunwayStroke> strokes;
  // Covers the cross, the strokes with their pens, and the labels; the scale search tests this
  // rectangle.
  DrawRect bounds;
};

// Runways, labels and the reference cross at `scale`, the reference point at (0, 0).
Placement PlaceAt(double scale, const std::vector<WorldRunway>& world,
                  const std::vector<Runway>& runways, const std::vector<LabelExtents>& extents) {
  Placement out;
  const double cross = kReferenceCrossHalf + kReferenceCrossPen / 2.0;
  const DrawRect cross_rect = {-cross, -cross, 2 * cross, 2 * cross};
  out.bounds = cross_rect;
  for (const WorldRunway& w : world) {
    RunwayStroke s;
    s.index = w.index;
    // World y grows northwards while pixel y grows downwards, hence the minus.
    s.first = {w.first.x * scale, -w.first.y * scale};
    s.second = {w.second.x * scale, -w.second.y * scale};
    s.pen_width = RunwayPenWidth(runways[w.index].width);
    s.first_label.text = runways[w.index].first_end;
    s.second_label.text = runways[w.index].second_end;
    out.bounds = Union(out.bounds, SegmentBounds(s.first, s.second, s.pen_width / 2.0));
    out.strokes.push_back(std::move(s));
  }

  // Labels are placed only after all strokes exist, so that a label also avoids the lines of
  // runways later in the list.
  std::vector<DrawRect> placed = {cross_rect};  // labels keep off the cross too
  auto collides_with_label = [&](const DrawRect& r) {
    const DrawRect padded = Inflate(r, kLabelSpacing);
    return std::any_of(placed.begin(), placed.end(),
                       [&](const DrawRect& p) { return p.Intersects(padded); });
  };
  auto collides_with_line = [&](const DrawRect& r) {
    return std::any_of(out.strokes.begin(), out.strokes.end(), [&](const RunwayStroke& s) {
      return SegmentCrossesRect(s.first, s.second, Inflate(r, s.pen_width / 2.0 + kLinePadding));
    });
  };
  // Beyond the end if that place is free; else the nearest free place further out or across
  // the runway, preferring one that no line crosses.
  auto place = [&](RunwayLabel& label, DrawPoint end, DrawPoint other, const TextExtent& extent,
                   int pen, bool is_first) {
    // A label without text keeps its zero rectangle and takes no room from the others.
    if (label.text.empty()) return;
    const double clearance = pen / 2.0 + kLabelGap;
    std::optional<DrawRect> best;
    std::optional<DrawRect> best_over_line;
    double best_cost = 0;
    double best_over_line_cost = 0;
    // Tries 9 pushes by 13 shifts and keeps the cheapest free place. For a 20 by 12 label one push
    // step costs 6 * 1.5 = 9 and one shift step costs 5, so a single step sideways wins over a
    // single step outwards.
    for (int k = 0; k <= kLabelPushSteps; ++k) {
      for (int j = -kLabelShiftSteps; j <= kLabelShiftSteps; ++j) {
        const double push = k * extent.height / 2;
        const double shift = j * extent.width / 4;
        const double cost = std::hypot(push * kPushCostFactor, shift);
        // Skipping places that cannot win saves the collision tests; on equal cost the earlier one
        // stays.
        if (best && cost >= best_cost) continue;
        const DrawRect r = LabelRect(end, other, extent, clearance, push, shift, is_first);
        if (collides_with_label(r)) continue;
        if (!collides_with_line(r)) {
          best = r;
          best_cost = cost;
        } else if (!best_over_line || cost < best_over_line_cost) {
          best_over_line = r;
          best_over_line_cost = cost;
        }
      }
    }
    // Crossing a line is accepted before overlapping a label. If every place overlaps one, the
    // label goes straight beyond its end regardless, so a label with text still gets a rectangle.
    if (!best) best = best_over_line;
    if (!best) best = LabelRect(end, other, extent, clearance, 0, 0, is_first);
    label.rect = *best;
    placed.push_back(*best);
    out.bounds = Union(out.bounds, *best);
  };
  // The order matters: each label placed becomes an obstacle for those after it, so earlier
  // runways get the better places.
  for (size_t i = 0; i < out.strokes.size(); ++i) {
    RunwayStroke& s = out.strokes[i];
    place(s.first_label, s.first, s.second, extents[i].first, s.pen_width, true);
    place(s.second_label, s.second, s.first, extents[i].second, s.pen_width, false);
  }
  return out;
}

void Translate(DrawPoint& p, double dx, double dy) {
  p.x += dx;
  p.y += dy;
}

void Translate(DrawRect& r, double dx, double dy) {
  r.left += dx;
  r.top += dy;
}

// The first of the texts that fits the width, else the last.
std::string FirstThatFits(const std::vector<std::string>& texts, double width,
                          const TextMeasure& measure) {
  // The list must not be empty, as its last entry is returned when nothing fits.
  for (const std::string& text : texts) {
    if (measure(text).width <= width) return text;
  }
  return texts.back();
}

std::string NotDrawnNote(const std::vector<Runway>& runways, const std::vector<size_t>& not_drawn,
                         double width, const TextMeasure& measure) {
  std::string list;
  for (size_t i : not_drawn) {
    if (!list.empty()) list += ", ";
    list += RunwayDesignatorText(runways[i]);
  }
  const std::string count =
      not_drawn.size() == 1 ? std::string("1 runway") : Format("%zu runways", not_drawn.size());
  // From most to least detail: the designators, then the count, then a short count such as "Not
  // drawn: 2", which is used even if it is too wide.
  return FirstThatFits({kRunwayNotDrawnNote + list, kRunwayNotDrawnNote + count,
                        Format("Not drawn: %zu", not_drawn.size())},
                       width, measure);
}

}  // namespace

// A 150 foot runway gets 4 pixels; from 450 feet on the limit of 10 applies, and a width of 0
// still gives 1.
int RunwayPenWidth(int32_t width_feet) { return std::clamp(width_feet / 50 + 1, 1, kMaxRunwayPen); }

int RunwayNumber(std::string_view designator) {
  int number = 0;
  size_t digits = 0;
  // Stopping after three digits keeps the number from overflowing; "09L" gives 9.
  while (digits < designator.size() && digits < 3 && designator[digits] >= '0' &&
         designator[digits] <= '9') {
    number = number * 10 + (designator[digits] - '0');
    ++digits;
  }
  return digits == 0 ? -1 : number;
}

std::optional<double> RunwayHeadingFromDesignators(const Runway& runway, double variation) {
  if (auto h = EndHeading(runway.first_end, variation)) return h;
  // The second designator tells the opposite direction: with no variation, 27 there gives 270 +
  // 180, wrapped to 90.
  if (auto h = EndHeading(runway.second_end, variation)) return NormalizeHeading(*h + 180);
  return std::nullopt;
}

RunwayDrawing LayoutRunwayDrawing(const AirportHeader& header, const std::vector<Runway>& runways,
                                  const DrawRect& area, const TextMeasure& measure) {
  RunwayDrawing out;
  if (header.latitude == 0 && header.longitude == 0) {
    out.message = kRunwayInfoNotAvailable;
    return out;
  }
  std::vector<size_t> not_drawn;
  std::vector<WorldRunway> world;
  bool any_surveyed = false;
  // One runway with a usable position decides for the surveyed layout; the schematic one is used
  // only when there is none, so the two are never mixed.
  for (size_t i = 0; i < runways.size() && !any_surveyed; ++i) {
    any_surveyed = Surveyed(header, runways[i], i).has_value();
  }
  if (any_surveyed) {
    out.kind = RunwayLayoutKind::Surveyed;
    world = SurveyedRunways(header, runways, &not_drawn);
    if (!not_drawn.empty()) out.note = NotDrawnNote(runways, not_drawn, area.width, measure);
  } else {
    out.kind = RunwayLayoutKind::Schematic;
    world = SchematicRunways(header, runways, &not_drawn);
    out.note =
        FirstThatFits({kRunwaySchematicNote, kRunwaySchematicShortNote}, area.width, measure);
  }
  if (world.empty()) {
    // Starting afresh drops the kind and note set above, so the result reads as not available.
    out = RunwayDrawing();
    out.message = kRunwayInfoNotAvailable;
    return out;
  }

  DrawRect inner = area;
  if (!out.note.empty()) {
    const double h = measure(out.note).height;
    out.note_rect = {area.left, area.bottom() - h, area.width, h};
    // The note takes a strip at the bottom, and the runways are fitted and centred in what
    // remains. The height stops at 0 when the area is lower than the note.
    inner.height = std::max(0.0, inner.height - h - kLabelGap);
  }

  std::vector<LabelExtents> extents;
  double min_x = 0, max_x = 0, min_y = 0, max_y = 0;  // the reference point is part of it
  for (const WorldRunway& w : world) {
    const Runway& r = runways[w.index];
    extents.push_back({measure(r.first_end), measure(r.second_end)});
    for (const DrawPoint& p : {w.first, w.second}) {
      min_x = std::min(min_x, p.x);
      max_x = std::max(max_x, p.x);
      min_y = std::min(min_y, p.y);
      max_y = std::max(max_y, p.y);
    }
  }

  // The extent fills the area less the margin; labels may then need a smaller scale.
  double scale = kMaxPixelsPerFoot;
  // Guards against dividing by zero. An inner width of 570 less the margin of 30, over 9000 feet,
  // gives 0.06 pixels per foot.
  if (max_x - min_x > 0) {
    scale = std::min(scale, (inner.width - kRunwayAreaMargin) / (max_x - min_x));
  }
  if (max_y - min_y > 0) {
    scale = std::min(scale, (inner.height - kRunwayAreaMargin) / (max_y - min_y));
  }
  // An area smaller than the margin would give a negative scale, which would mirror the drawing.
  scale = std::max(scale, 0.0);
  auto fits = [&](const Placement& p) {
    return p.bounds.width <= inner.width - 2 * kEdge && p.bounds.height <= inner.height - 2 * kEdge;
  };
  Placement placement = PlaceAt(scale, world, runways, extents);
  if (!fits(placement)) {
    // Labels and pens keep their pixel size, so the scale that fits cannot be computed by
    // proportion and is found by halving. `hi` is always a scale that failed and `lo` one that
    // fitted, or 0 if none did; then all runways shrink onto the reference point.
    double lo = 0;
    double hi = scale;
    for (int i = 0; i < 40; ++i) {
      const double mid = (lo + hi) / 2;
      if (fits(PlaceAt(mid, world, runways, extents))) {
        lo = mid;
      } else {
        hi = mid;
      }
    }
    scale = lo;
    // The last scale tried may have been one that did not fit, so the layout is made again at the
    // chosen one.
    placement = PlaceAt(scale, world, runways, extents);
  }

  // Centre everything in the area.
  const DrawPoint centre = inner.centre();
  const DrawPoint bounds_centre = placement.bounds.centre();
  const double dx = centre.x - bounds_centre.x;
  const double dy = centre.y - bounds_centre.y;
  // PlaceAt puts the reference point at (0, 0), so after the shift it lies at the offset itself.
  out.reference = {dx, dy};
  for (RunwayStroke& s : placement.strokes) {
    Translate(s.first, dx, dy);
    Translate(s.second, dx, dy);
    Translate(s.first_label.rect, dx, dy);
    Translate(s.second_label.rect, dx, dy);
  }
  out.runways = std::move(placement.strokes);
  out.pixels_per_foot = scale;
  return out;
}
