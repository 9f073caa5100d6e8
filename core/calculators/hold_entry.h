#pragma once
#include <string>
#include <vector>

// The holding pattern entry (Direct, Offset or Parallel) for an inbound course, the approach
// course the aircraft flies to the fix and the turn direction, and the geometry of its diagram.

enum class HoldEntry { Direct, Offset, Parallel };

// The course lists: "0" to "360", step 10 (37 items); a course is its item position x 10.
inline constexpr int kHoldCourseCount = 37;
std::vector<std::string> HoldCourseItems();
inline constexpr const char* kHoldTypeItems[] = {"Standard", "Left hand"};

// Courses in degrees (0..360); `left_hand` for left turns. Left-hand sectors are the mirror
// images of the standard ones about the inbound course.
HoldEntry FindHoldEntry(int inbound, int approach, bool left_hand);
const char* HoldEntryWord(HoldEntry entry);
// "Entry: Direct" and so on.
std::string HoldEntryLabel(HoldEntry entry);

// The courses the entry dialog last showed, kept while the program runs (not saved).
struct HoldEntryCourses {
  int inbound = 360;
  int approach = 0;
};
HoldEntryCourses& RememberedHoldEntryCourses();

// The diagram, in pixels of a widget `width` x `height`; up on the picture is the inbound course.
struct HoldPixel {
  int x = 0, y = 0;
  bool operator==(const HoldPixel&) const = default;
};
struct HoldStroke {
  HoldPixel from, to;
  bool operator==(const HoldStroke&) const = default;
};
struct HoldDiagram {
  // The racetrack: a rectangle with corners rounded by a 50 x 50 ellipse.
  int left = 0, top = 0, right = 0, bottom = 0;
  int corner = 50;
  std::vector<HoldStroke> outbound_arrow;  // black
  HoldPixel fix_box;                       // top left of the 10 x 10 fix circle
  HoldPixel fix;                           // where the approach and the entry start
  HoldStroke approach;                     // blue: back along the way the aircraft arrives
  std::vector<HoldStroke> entry;           // blue: the entry path and its arrow head
  std::vector<HoldPixel> turn;             // blue pixels of the entry's turn (2 x 2 each)
};
// `wide_screen`: the landscape screen, where the racetrack is shorter.
HoldDiagram MakeHoldDiagram(int width, int height, bool wide_screen, int inbound, int approach,
                            bool left_hand);
