/*
 * Holds the fixed table of views and looks entries up by command number; callers get pointers into
 * static storage, which they must not free.
 */
#include "core/base/view_table.h"

namespace {
constexpr ViewInfo kViews[] = {
    {32880, "Weight - Balance", "Weight&Balance"},
    {32881, "Times", "Times"},
    {32954, "Airport Directory", "AirportDirectory"},
    {33030, "Flight Planning", "FlightPlanning"},
    {33123, "Checklist", "CheckList"},
    {33127, "Time Zones", "TimeZones"},
    {33140, "Nearest", "Nearest"},
};
}  // namespace

const ViewInfo* Views(int* count) {
  *count = static_cast<int>(sizeof(kViews) / sizeof(kViews[0]));
  return kViews;
}

const ViewInfo* FindView(int32_t command) {
  // Bound by reference so that the returned address is the table entry's, not a loop copy's.
  for (const ViewInfo& v : kViews) {
    if (v.command == command) return &v;
  }
  return nullptr;
}
