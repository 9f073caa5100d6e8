#pragma once
#include <string>

#include "core/calculators/rate_time.h"

// "Time": a running total of whole minutes to which "h:mm" durations are added ("+") or from
// which they are taken ("-"); the total never goes below 0:00.

inline constexpr const char* kTimeStepNegativeMessage =
    "Please enter the time without a minus sign: the \"-\" button subtracts it.";
inline constexpr const char* kTimeTotalTooLargeMessage = "The total would be too large.";

struct TimeStepResult {
  // The message (information icon), or empty. With a message the total is unchanged.
  std::string message;
  unsigned total = 0;  // minutes
};

// One "+" (add) or "-" step: the text holds exactly one ':', hours before it and minutes after it
// read as whole numbers (minutes may exceed 59). A text with a minus sign is refused.
TimeStepResult ApplyTimeStep(unsigned total, const std::string& text, bool add);

// The "Total:" text, "%u:%02u".
std::string TimeTotalText(unsigned total);
