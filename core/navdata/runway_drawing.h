#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/navdata/nav_file_format.h"

// Geometry of the runways drawing: every runway at its true heading, relative length and
// position, north up, scaled to fit a drawing area in pixels, with its two designators placed
// beyond its ends. The drawing code only paints what LayoutRunwayDrawing returns.
//
// Positions come from the runway ends of the airport file, projected on a plane around the
// airport reference point (east distances shortened by the cosine of the latitude, one scale for
// both axes). A runway with a zero end coordinate, with an end more than 10 nm from the
// reference point, or with both ends at one point (such data is wrong) has no position: it is left
// out and named in a note. When no runway of the airport has a position, the layout is schematic:
// each runway takes its heading from its designators (runway numbers are magnetic and turned true
// with the airport's variation; compass letters such as "NE" are taken as true), its length from
// the file, and is centred on the reference point; parallel runways (same heading) stand side by
// side in the order of their L, C and R suffixes.

inline constexpr const char* kRunwayInfoNotAvailable = "Runway information not available.";
inline constexpr const char* kRunwaySchematicNote = "Schematic: runway positions unknown";
inline constexpr const char* kRunwaySchematicShortNote = "Schematic: positions unknown";
inline constexpr const char* kRunwayNotDrawnNote = "No position, not drawn: ";

inline constexpr int kRunwayAreaMargin = 30;   // the runway extent fills the area less this
inline constexpr int kReferenceCrossHalf = 5;  // pixels each way from the reference point
inline constexpr int kReferenceCrossPen = 2;
inline constexpr int kMaxRunwayPen = 10;

struct DrawPoint {
  double x = 0;
  double y = 0;
  bool operator==(const DrawPoint&) const = default;
};

struct DrawRect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;

  double right() const { return left + width; }
  double bottom() const { return top + height; }
  DrawPoint centre() const { return {left + width / 2, top + height / 2}; }
  bool Contains(const DrawRect& r) const {
    return r.left >= left && r.top >= top && r.right() <= right() && r.bottom() <= bottom();
  }
  bool Intersects(const DrawRect& r) const {
    return r.left < right() && left < r.right() && r.top < bottom() && top < r.bottom();
  }
  bool operator==(const DrawRect&) const = default;
};

// Size of a text in the label font, in pixels.
struct TextExtent {
  double width = 0;
  double height = 0;
};
using TextMeasure = std::function<TextExtent(std::string_view text)>;

enum class RunwayLayoutKind { NotAvailable, Surveyed, Schematic };

struct RunwayLabel {
  std::string text;
  DrawRect rect;  // the text is drawn centred in it
  bool operator==(const RunwayLabel&) const = default;
};

struct RunwayStroke {
  size_t index = 0;  // in the airport's runway list
  DrawPoint first;   // first end (first designator)
  DrawPoint second;
  int pen_width = 1;
  RunwayLabel first_label;
  RunwayLabel second_label;
  bool operator==(const RunwayStroke&) const = default;
};

struct RunwayDrawing {
  RunwayLayoutKind kind = RunwayLayoutKind::NotAvailable;
  std::string message;  // drawn centred in the area when not empty
  DrawPoint reference;  // the airport reference point, marked with a cross unless NotAvailable
  std::vector<RunwayStroke> runways;
  std::string note;  // one line at the bottom of the area when not empty (a shorter form when
                     // the long one does not fit)
  DrawRect note_rect;
  double pixels_per_foot = 0;
};

// Pen of a runway: width in feet / 50 + 1 pixels, at most kMaxRunwayPen.
int RunwayPenWidth(int32_t width_feet);

// Runway number of a designator (its leading digits), or -1 when it has none.
int RunwayNumber(std::string_view designator);

// True heading of travel from the first end, from the designators; nullopt when they tell none.
// `variation` is the airport's, degrees west positive.
std::optional<double> RunwayHeadingFromDesignators(const Runway& runway, double variation);

// The drawing of `runways` of the airport `header` in `area`, with labels measured by `measure`.
RunwayDrawing LayoutRunwayDrawing(const AirportHeader& header, const std::vector<Runway>& runways,
                                  const DrawRect& area, const TextMeasure& measure);
