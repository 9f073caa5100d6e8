/*
 * Computes the positions of the Times view's labels and values for three screen shapes.
 * PlaceTimesControls derives columns and rows from the measured text sizes, lets a Placer fill one
 * entry per role, and finally clips the labels to the screen width. TimesBounds then gives the
 * rectangle around whatever was placed. Coordinates are pixels from the top left, and `width` is
 * the whole screen's width.
 */
#include "core/times/times_layout.h"

#include <algorithm>

namespace {

constexpr int kLabelWidth = 90;
constexpr int kAirTimeLabelWidth = 65;

// Collects the places for one layout. It holds the measures by reference, so they must outlive it.
struct Placer {
  const TimesMeasures& m;
  TimesPlaces places{};

  void Value(TimesRole role, int x, int y, int label_width) {
    TimesPlace& p = places[role];
    p.placed = true;
    p.label = {x, y, label_width, m.label_height};
    p.value = {x, y + m.label_height, m.value_width, m.value_height};
  }
  void Box(TimesRole role, int x, int y) {
    Value(role, x, y, role == kAirTime ? kAirTimeLabelWidth : kLabelWidth);
  }
  void Timer(int index, int x, int y, int name_width) {
    // Relies on kTimer1 to kTimer4 being consecutive in TimesRole; index runs from 0 to 3.
    TimesPlace& p = places[kTimer1 + index];
    p.placed = true;
    p.label = {x, y, name_width, m.label_height};
    p.value = {x, y + m.label_height, m.timer_width, m.timer_height};
  }
  // The GPS field reaches the edge; its value is `value_height` high.
  void Speed(int x, int y, int width, int value_height) {
    TimesPlace& p = places[kSpeed];
    p.placed = true;
    // `width` is the screen's width here, so the field's own width is what remains to the right of
    // x.
    p.label = {x, y, width - x, m.label_height};
    p.value = {x, y + m.label_height, width - x, value_height};
  }
};

// Labels end at the screen's edge (their texts are measured against what is left).
TimesPlaces Clipped(TimesPlaces places, int width) {
  // Only labels are shortened; values keep their full size. A label that starts beyond the edge
  // gets width 0, not a negative one.
  for (TimesPlace& place : places) {
    if (place.placed && place.label.right() > width) {
      place.label.width = std::max(0, width - place.label.x);
    }
  }
  return places;
}

}  // namespace

TimesPlaces PlaceTimesControls(TimesShape shape, int width, const TimesMeasures& m) {
  Placer p{m};
  const int top = m.label_height + 16;
  const int name_width = 2 * m.timer_width;
  if (shape == TimesShape::Portrait) {
    const int x1 = m.value_width / 4;
    const int x2 = width / 2;
    const int x3 = x2 + 2 * m.timer_width;
    const int row = m.label_height / 4 + m.value_height + m.label_height;
    // Timer names reach no further than the next column or the edge.
    const int name2 = std::min(name_width, x3 - x2 - 2);
    const int name3 = std::min(name_width, width - x3);
    p.Box(kUpperClock, x1, top);
    p.Box(kLowerClock, x2, top);
    p.Box(kStartup, x1, top + row);
    p.Box(kFlightTime, x2, top + row);
    p.Box(kTakeoff, x1, top + 2 * row);
    p.Box(kAirTime, x2, top + 2 * row);
    p.Box(kLanding, x1, top + 3 * row);
    p.Timer(0, x2, top + 3 * row, name2);
    p.Timer(1, x3, top + 3 * row, name3);
    p.Box(kShutdown, x1, top + 4 * row);
    p.Timer(2, x2, top + 4 * row, name2);
    p.Timer(3, x3, top + 4 * row, name3);
    p.Speed(x1, top + 5 * row, width, m.label_height);
    return Clipped(p.places, width);
  }
  const int row = m.label_height + m.value_height;
  int c[3] = {0, 0, 0};
  if (shape == TimesShape::Landscape) {
    c[0] = m.value_width / 4;
    c[1] = c[0] + 2 * m.value_width;
    c[2] = c[1] + 2 * m.value_width;
  } else {
    // Leaves a margin of one c[0] at both sides and 2 x c[0] between columns. With width 480 and
    // values 80 wide, c[0] is 40 and the columns start at 40, 200 and 360; the last ends at 440.
    c[0] = (width - 3 * m.value_width) / 6;
    c[1] = m.value_width + 3 * c[0];
    c[2] = 5 * c[0] + 2 * m.value_width;
  }
  p.Box(kUpperClock, c[0], top);
  p.Box(kLowerClock, c[1], top);
  p.Box(kStartup, c[0], top + row);
  p.Box(kShutdown, c[1], top + row);
  p.Box(kFlightTime, c[2], top + row);
  p.Box(kTakeoff, c[0], top + 2 * row);
  p.Box(kLanding, c[1], top + 2 * row);
  p.Box(kAirTime, c[2], top + 2 * row);
  p.Speed(c[2], top, width, m.value_height);
  const int timers_y = top + 3 * row + m.label_height / 2;
  if (shape == TimesShape::Landscape) {
    // Half a value width is kept free, a quarter at each side. With width 800 and values 80 wide
    // the step is 190: the timers start at 20, 210, 400 and 590, and the last step ends at 780.
    const int step = (width - m.value_width / 2) / 4;
    for (int i = 0; i < 4; ++i) {
      p.Timer(i, c[0] + i * step, timers_y, std::min(name_width, step - 2));
    }
  } else {
    const int slot = width / 4;
    // Each timer starts 4 pixels into its slot and its name ends at least 2 before the slot's end,
    // which leaves 6 between neighbouring names.
    for (int i = 0; i < 4; ++i) p.Timer(i, i * slot + 4, timers_y, std::min(name_width, slot - 6));
  }
  return Clipped(p.places, width);
}

TimesRect TimesBounds(const TimesPlaces& places) {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool first = true;
  for (const TimesPlace& p : places) {
    if (!p.placed) continue;
    for (const TimesRect& r : {p.label, p.value}) {
      // The first rectangle sets all four edges. Starting from the zeros instead would pull the
      // bounds to the screen's origin. With nothing placed the zeros remain and the result is
      // empty.
      if (first) {
        left = r.x, top = r.y, right = r.right(), bottom = r.bottom();
        first = false;
      }
      left = std::min(left, r.x);
      top = std::min(top, r.y);
      right = std::max(right, r.right());
      bottom = std::max(bottom, r.bottom());
    }
  }
  return {left, top, right - left, bottom - top};
}
