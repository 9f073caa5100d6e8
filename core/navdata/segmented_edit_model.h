#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Behaviour of the segmented entry fields, without any widget: a one-line text made of numeric
// segments joined by fixed separators. A widget forwards typed characters, keys and taps and
// shows text() with the characters selection_start()..selection_end() selected.
//
// Entering a segment (by key, tap or after its digits are complete) starts a new number in it:
// its typed digits and digit counter are emptied, so a value typed earlier never prefixes the
// new one.

enum class EditKey { kSpace, kRight, kLeft, kUp, kDown, kBackspace, kDelete, kOther };

class SegmentedEditModel {
 public:
  struct Segment {
    int value = 0;
    int minimum = 0;
    int maximum = 0;
    int step = 1;
    const char* format = "%02d";  // how the value is shown
    int width = 2;                // characters of the initial text
    int typed = 0;                // value of the typed digits
    bool has_typed = false;       // typed digits buffer not empty
    bool negative = false;        // sign flag, only used when minimum < 0
    int digits = 0;               // accepted digits since entering the segment
    int start = 0;                // character range in the text
    int end = 0;

    bool operator==(const Segment&) const = default;
  };

  virtual ~SegmentedEditModel() = default;

  const std::string& text() const { return text_; }
  int current() const { return current_; }
  int selection_start() const { return segments_.empty() ? 0 : segments_[current_].start; }
  int selection_end() const { return segments_.empty() ? 0 : segments_[current_].end; }
  int segment_count() const { return static_cast<int>(segments_.size()); }
  const Segment& segment(int i) const { return segments_[i]; }
  int value(int i) const { return segments_[i].value; }

  // Programmatic value: ignored when outside minimum..maximum; empties the typed digits.
  bool SetValue(int i, int v);
  // Value + step (wrapping to the minimum) and value - step (wrapping to the maximum).
  void StepUp(int i);
  void StepDown(int i);
  // Offers a typed character to segment i: a digit is appended to its typed digits (restarting
  // with the digit alone when the value would exceed the maximum); a minus sign flips the sign
  // only when the minimum is negative. Returns whether the character was accepted.
  bool AcceptChar(int i, char c);

  // Input events. The base ignores typed characters.
  virtual void TypeChar(char c);
  // Space and Right move to the next segment, Left to the previous one (both wrap); other keys
  // only select the current segment again.
  virtual void PressKey(EditKey key);
  // Selects the segment under character position p.
  void Tap(int p);
  // The field is entered again (it gets the focus): the current segment starts a new number.
  void Enter();

 protected:
  // Builds the segments and their character ranges from each segment's width and the separators
  // (one between every pair, or one per gap); the current segment becomes 0.
  void Layout(std::vector<Segment> segments, std::vector<std::string> separators);
  // Makes segment i current and starts a new number in it.
  void SetCurrent(int i);
  // Called whenever a segment becomes current or is entered again.
  virtual void SegmentEntered() {}
  void RefreshText();
  // Backspace and Delete zero the current segment, Up and Down step it; then the base keys.
  void EditValueByKey(EditKey key);
  Segment& mutable_segment(int i) { return segments_[i]; }

 private:
  std::string prefix_;  // both empty in this system, kept for the layout rule
  std::string suffix_;
  std::vector<Segment> segments_;
  std::vector<std::string> separators_;
  std::string text_;
  int current_ = 0;
};

// Degrees : minutes . hundredths (decimal-minutes mode) or degrees : minutes : seconds.
class CoordinateEditModel : public SegmentedEditModel {
 public:
  CoordinateEditModel();  // latitude, decimal minutes: "00:00.00"

  // Longitude kind: degrees 0..179 shown with three digits ("000:00.00").
  void SetLongitude();
  // Switches between seconds and decimal-minutes mode, converting the third segment.
  void SetSecondsMode(bool on);
  bool seconds_mode() const { return seconds_mode_; }
  bool is_longitude() const { return longitude_; }

  // Loads |s| arc-seconds.
  void SetSeconds(int32_t s);
  // Magnitude in arc-seconds and in degrees.
  int32_t GetSeconds() const;
  double GetDegrees() const;
  // Loads "degrees:minutes:third" (leading digits of each part; nothing changes when a ':' is
  // missing; an out-of-range part leaves its segment unchanged).
  void SetText(std::string_view text);

  void TypeChar(char c) override;
  void PressKey(EditKey key) override;

 private:
  void LayoutFields();

  bool longitude_ = false;
  bool seconds_mode_ = false;
};

// Hours : minutes. The digits typed since the pilot entered a segment (a tap, a key, the focus)
// are read as one time, so a whole time typed with or without its colon gives that time
// whichever segment was current ("14:30", "1430", "930", "9:30"):
// - from the hours: one or two digits are the hours (two move on to the minutes; a second
//   digit that would pass 23 begins the minutes), three are h:mm (hh:m when mm passes 59),
//   four hh:mm;
// - from the minutes: one or two digits are the minutes (two above 59 are h:m), three and four
//   as from the hours;
// - ':' makes the digits before it the hours; the minutes then take only minutes.
// Digits that make no time start the minutes again with the last digit.
class ClockEditModel : public SegmentedEditModel {
 public:
  ClockEditModel();  // "00:00"

  struct Time {
    int hours = 0;
    int minutes = 0;
    bool operator==(const Time&) const = default;
  };

  // Out-of-range parts leave their segment unchanged.
  void SetTime(int hours, int minutes);
  Time GetTime() const { return {value(0), value(1)}; }

  void TypeChar(char c) override;
  void PressKey(EditKey key) override;

 protected:
  void SegmentEntered() override;

 private:
  void TypeColon();
  // The minutes take only minutes from here on (after ':' or digits that made no time).
  void MinutesOnly();
  void TypeMinuteDigit(char c);

  std::string run_;    // digits typed since the pilot entered a segment
  int run_start_ = 0;  // the segment the run began in; -1: the minutes take only minutes
};
