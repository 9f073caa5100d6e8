/*
 * Edits a line of text made of numeric segments between fixed separators. Layout sets the segments
 * and their character positions, SetCurrent selects one and drops half-typed input, and
 * RefreshText rebuilds the text from the values. SetValue, the steps and AcceptChar change values
 * only, so their callers must refresh the text afterwards. CoordinateEditModel counts digits to
 * advance through three fields, while ClockEditModel collects digits into a run that it reads anew
 * as a time after each key.
 */
#include "core/navdata/segmented_edit_model.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "core/base/format.h"
#include "core/base/number_text.h"
#include "core/navdata/lat_lon.h"

// ---- SegmentedEditModel ----

bool SegmentedEditModel::SetValue(int i, int v) {
  Segment& s = segments_[i];
  // A value out of range is refused and leaves the segment as it was, including any typing in
  // progress.
  if (v < s.minimum || v > s.maximum) return false;
  s.value = v;
  s.typed = 0;
  s.has_typed = false;
  s.negative = v < 0;
  return true;
}

void SegmentedEditModel::StepUp(int i) {
  Segment& s = segments_[i];
  s.value += s.step;
  // Going past the maximum restarts at the minimum, whatever the size of the step.
  if (s.value > s.maximum) s.value = s.minimum;
  s.typed = 0;
  s.has_typed = false;
}

void SegmentedEditModel::StepDown(int i) {
  Segment& s = segments_[i];
  s.value -= s.step;
  if (s.value < s.minimum) s.value = s.maximum;
  s.typed = 0;
  s.has_typed = false;
}

bool SegmentedEditModel::AcceptChar(int i, char c) {
  Segment& s = segments_[i];
  if (c >= '0' && c <= '9') {
    const int digit = c - '0';
    // The typed value never exceeds the maximum, so this cannot overflow.
    int next = s.has_typed ? s.typed * 10 + digit : digit;
    // A digit that would exceed the maximum starts a new number: with a maximum of 59, typing 4,
    // 7, 5 gives 4, 47, 5.
    if (next > s.maximum) next = digit;
    s.typed = next;
    s.has_typed = true;
    s.value = s.negative ? -next : next;
    return true;
  }
  // The sign is kept apart from the typed magnitude, so digits typed after the minus extend the
  // number and keep its sign.
  if (c == '-' && s.minimum < 0) {
    s.negative = !s.negative;
    s.value = -s.value;
    return true;
  }
  return false;
}

void SegmentedEditModel::TypeChar(char) {}

void SegmentedEditModel::PressKey(EditKey key) {
  const int n = segment_count();
  if (n == 0) return;
  switch (key) {
    case EditKey::kSpace:
    case EditKey::kRight:
      SetCurrent((current_ + 1) % n);
      break;
    case EditKey::kLeft:
      // Adding n first keeps the remainder from going negative: of three segments, 0 leads to 2.
      SetCurrent((current_ + n - 1) % n);
      break;
    default:
      break;  // the current segment stays selected
  }
}

void SegmentedEditModel::EditValueByKey(EditKey key) {
  const int i = current();
  switch (key) {
    case EditKey::kBackspace:
    case EditKey::kDelete:
      SetValue(i, 0);
      break;
    case EditKey::kUp:
      StepUp(i);
      break;
    case EditKey::kDown:
      StepDown(i);
      break;
    default:
      break;
  }
  mutable_segment(i).digits = 0;
  RefreshText();
  // The qualified name selects the base handling of the movement keys; CoordinateEditModel's own
  // PressKey leads back here and would recurse.
  SegmentedEditModel::PressKey(key);
}

void SegmentedEditModel::Tap(int p) {
  const int n = segment_count();
  if (n == 0) return;
  int hit = n - 1;
  // The position just after the first segment still belongs to it, while after a later segment it
  // counts as the next one. Positions beyond the last segment select the last. With two-digit
  // hours and minutes, 2 selects the hours and 3 the minutes.
  if (p <= segments_[0].end) {
    hit = 0;
  } else {
    for (int i = 0; i < n; ++i) {
      if (segments_[i].end > p) {
        hit = i;
        break;
      }
    }
  }
  SetCurrent(hit);
}

// Positions are computed from the declared widths, so each format must produce exactly that many
// characters for Tap to hit the right segment. When there are fewer separators than gaps, the last
// one is repeated.
void SegmentedEditModel::Layout(std::vector<Segment> segments,
                                std::vector<std::string> separators) {
  segments_ = std::move(segments);
  separators_ = std::move(separators);
  int pos = static_cast<int>(prefix_.size());
  for (size_t i = 0; i < segments_.size(); ++i) {
    Segment& s = segments_[i];
    s.typed = 0;
    s.has_typed = false;
    s.digits = 0;
    s.start = pos;
    s.end = pos + s.width;
    pos = s.end;
    if (i + 1 < segments_.size() && !separators_.empty()) {
      pos += static_cast<int>(separators_[std::min(i, separators_.size() - 1)].size());
    }
  }
  // Set directly rather than through SetCurrent, so SegmentEntered is not called here.
  current_ = 0;
  RefreshText();
}

// Selects the current segment again, so that typing starts a new number.
void SegmentedEditModel::Enter() {
  if (!segments_.empty()) SetCurrent(current_);
}

// The index is not checked; callers must pass an existing segment.
void SegmentedEditModel::SetCurrent(int i) {
  current_ = i;
  Segment& s = segments_[i];
  s.typed = 0;
  s.has_typed = false;
  s.digits = 0;
  SegmentEntered();
}

void SegmentedEditModel::RefreshText() {
  text_ = prefix_;
  for (size_t i = 0; i < segments_.size(); ++i) {
    text_ += Format(segments_[i].format, segments_[i].value);
    if (i + 1 < segments_.size() && !separators_.empty()) {
      text_ += separators_[std::min(i, separators_.size() - 1)];
    }
  }
  text_ += suffix_;
}

// ---- CoordinateEditModel ----

namespace {

// Hundredths of a minute to whole seconds, rounded: 50 gives 30, and 99 gives 59, so the result
// never reaches 60. A whole second turned into hundredths and back returns unchanged, as the
// rounding is off by at most 0.3 seconds.
int HundredthsToSeconds(int h) { return static_cast<int>(h * 0.6 + 0.5); }
int SecondsToHundredths(int s) { return static_cast<int>(s * kOneSixtieth * 100 + 0.5); }

// Leading integer of a text part, or -1 when it does not fit an int.
int LeadingInt(std::string_view text) {
  const long v = ParseLeadingInteger(text);
  return v < INT_MIN || v > INT_MAX ? -1 : static_cast<int>(v);
}

}  // namespace

CoordinateEditModel::CoordinateEditModel() { LayoutFields(); }

void CoordinateEditModel::LayoutFields() {
  // The values are read before Layout replaces the segments, so they outlive a change of mode; on
  // the first call there are none yet.
  const int degrees = segment_count() ? value(0) : 0;
  const int minutes = segment_count() ? value(1) : 0;
  const int third = segment_count() ? value(2) : 0;
  std::vector<Segment> s(3);
  s[0].value = degrees;
  s[0].maximum = longitude_ ? 179 : 89;
  s[0].format = longitude_ ? "%03d" : "%02d";
  s[0].width = longitude_ ? 3 : 2;
  s[1].value = minutes;
  s[1].maximum = 59;
  s[2].value = third;
  s[2].maximum = seconds_mode_ ? 59 : 99;
  if (seconds_mode_) {
    Layout(std::move(s), {":"});
  } else {
    Layout(std::move(s), {":", "."});
  }
}

void CoordinateEditModel::SetLongitude() {
  longitude_ = true;
  LayoutFields();
}

void CoordinateEditModel::SetSecondsMode(bool on) {
  if (on == seconds_mode_) return;
  const int third = value(2);
  // Converted before the new layout, which takes over the bare number and would otherwise read 50
  // hundredths as 50 seconds.
  mutable_segment(2).value = on ? HundredthsToSeconds(third) : SecondsToHundredths(third);
  seconds_mode_ = on;
  LayoutFields();
}

void CoordinateEditModel::SetSeconds(int32_t s) {
  // Widened first, as the magnitude of the lowest 32-bit value does not fit in 32 bits. The sign
  // is dropped: 45296 and -45296 both give 12:34:56.
  const int64_t a = std::llabs(static_cast<int64_t>(s));
  SetValue(0, static_cast<int>(a / 3600));
  SetValue(1, static_cast<int>((a % 3600) / 60));
  const int sec = static_cast<int>(a % 60);
  SetValue(2, seconds_mode_ ? sec : SecondsToHundredths(sec));
  RefreshText();
}

int32_t CoordinateEditModel::GetSeconds() const {
  // Reverses SetSeconds: 12:34.93 gives 56 seconds and so 45296 again.
  const int third = seconds_mode_ ? value(2) : HundredthsToSeconds(value(2));
  return value(0) * 3600 + value(1) * 60 + third;
}

double CoordinateEditModel::GetDegrees() const {
  if (seconds_mode_) {
    return value(0) + value(1) * kOneSixtieth + value(2) * kDegreesPerArcSecond;
  }
  // Uses the hundredths unrounded, which GetSeconds cannot do.
  return value(0) + (value(1) + value(2) * 0.01) * kOneSixtieth;
}

void CoordinateEditModel::SetText(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return;
  const std::string_view rest = text.substr(colon + 1);
  const size_t colon2 = rest.find(':');
  if (colon2 == std::string_view::npos) return;
  // Each part is checked on its own, so one out of range leaves its field alone while the others
  // change. The third part is taken in the unit of the current mode.
  SetValue(0, LeadingInt(text.substr(0, colon)));
  SetValue(1, LeadingInt(rest.substr(0, colon2)));
  SetValue(2, LeadingInt(rest.substr(colon2 + 1)));
  RefreshText();
}

void CoordinateEditModel::TypeChar(char c) {
  const int i = current();
  if (c < '0' || c > '9' || !AcceptChar(i, c)) return;
  Segment& s = mutable_segment(i);
  ++s.digits;
  RefreshText();
  // A full field hands over to the next, so 123456 typed from the start of a latitude fills all
  // three.
  const int limit = i == 0 ? (longitude_ ? 3 : 2) : 2;
  if (s.digits >= limit) {
    s.digits = 0;
    if (i < 2) SetCurrent(i + 1);
  }
}

void CoordinateEditModel::PressKey(EditKey key) { EditValueByKey(key); }

// ---- ClockEditModel ----

ClockEditModel::ClockEditModel() {
  std::vector<Segment> s(2);
  s[0].maximum = 23;
  s[1].maximum = 59;
  Layout(std::move(s), {":"});
}

void ClockEditModel::SetTime(int hours, int minutes) {
  SetValue(0, hours);
  SetValue(1, minutes);
  RefreshText();
}

namespace {

// A run of typed digits read as a time from its first segment; false when it makes none.
// Parts left at -1 keep their value.
bool ReadRun(const std::string& run, int start, int* hours, int* minutes) {
  // Examples from the hours: 24 is no hour and gives 2:04, 130 gives 1:30, 175 gives 17:05 because
  // 75 is no minute, and 1745 gives 17:45. A part left at -1 passes the final range test.
  const size_t n = run.size();
  if (n == 0 || n > 4) return false;
  const int v = std::stoi(run);
  *hours = *minutes = -1;
  if (n == 1) {
    (start == 0 ? *hours : *minutes) = v;
  } else if (n == 2 && start == 0 && v <= 23) {
    *hours = v;
  } else if (n == 2 && start == 1 && v <= 59) {
    *minutes = v;
  } else if (n == 2) {
    *hours = v / 10;
    *minutes = v % 10;
  } else if (n == 3 && v % 100 <= 59) {
    *hours = v / 100;
    *minutes = v % 100;
  } else if (n == 3) {
    *hours = v / 10;
    *minutes = v % 10;
  } else {
    *hours = v / 100;
    *minutes = v % 100;
  }
  return *hours <= 23 && *minutes <= 59;
}

}  // namespace

void ClockEditModel::TypeChar(char c) {
  if (c == ':') {
    TypeColon();
    return;
  }
  if (c < '0' || c > '9') return;
  // A negative start means that the hours are settled and digits go to the minutes alone.
  if (run_start_ < 0) {
    TypeMinuteDigit(c);
    return;
  }
  run_ += c;
  int hours = -1, minutes = -1;
  if (!ReadRun(run_, run_start_, &hours, &minutes)) {
    // The digit that broke the run begins a new minute value: 17:45 followed by 5 becomes 17:05.
    MinutesOnly();
    TypeMinuteDigit(c);
    return;
  }
  if (hours >= 0) SetValue(0, hours);
  if (minutes >= 0) SetValue(1, minutes);
  // The hours stay current for their first digit; then the minutes are.
  if (current() == 0 && !(run_start_ == 0 && run_.size() == 1)) {
    // Selecting the minutes empties the run, so it is saved and put back with its start at the
    // hours. Later digits can then shift the reading: 13, then 130 as 1:30, then 1305 as 13:05.
    const std::string run = run_;
    SetCurrent(1);
    run_ = run;
    run_start_ = 0;
  }
  RefreshText();
}

void ClockEditModel::TypeMinuteDigit(char c) {
  if (!AcceptChar(1, c)) return;
  Segment& s = mutable_segment(1);
  if (++s.digits >= 2) s.digits = 0;
  RefreshText();
}

void ClockEditModel::PressKey(EditKey key) {
  EditValueByKey(key);
  // Needed for keys that stay in the segment, such as up or delete; otherwise the next digit would
  // extend the run typed before them.
  SegmentEntered();
}

void ClockEditModel::SegmentEntered() {
  run_.clear();
  run_start_ = current();
}

void ClockEditModel::MinutesOnly() {
  SetCurrent(1);
  // Must follow SetCurrent, which sets the start to the selected segment.
  run_start_ = -1;
}

void ClockEditModel::TypeColon() {
  if (run_start_ < 0) return;
  if (run_.empty()) {
    // Nothing typed yet: from the hours the colon moves on to the minutes.
    if (current() == 0) MinutesOnly();
    return;
  }
  // Three or more digits already include minutes, so the colon has nothing to separate.
  if (run_.size() > 2) return;
  const int hours = std::stoi(run_);
  if (hours > segment(0).maximum) return;
  SetValue(0, hours);
  // The run may already have filled the minutes: 17 typed there reads as minute 17 until the colon
  // makes it 17:00.
  SetValue(1, 0);
  MinutesOnly();
  RefreshText();
}
