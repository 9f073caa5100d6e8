#include "core/calculators/time_total.h"

#include <algorithm>
#include <limits>

#include "core/base/format.h"
#include "core/base/number_text.h"

TimeStepResult ApplyTimeStep(unsigned total, const std::string& text, bool add) {
  TimeStepResult r;
  r.total = total;
  if (std::count(text.begin(), text.end(), ':') != 1) {
    r.message = kInvalidTimeFormatMessage;
    return r;
  }
  // "-0:30" is no negative number but still means a subtraction.
  if (text.find('-') != std::string::npos) {
    r.message = kTimeStepNegativeMessage;
    return r;
  }
  const size_t colon = text.find(':');
  const long hours = ParseLeadingInteger(std::string_view(text).substr(0, colon));
  const long minutes = ParseLeadingInteger(std::string_view(text).substr(colon + 1));
  // In double: hours up to the range of long times 60 cannot overflow, and the sum is exact
  // while it stays within the total's range.
  const double step = static_cast<double>(hours) * 60 + static_cast<double>(minutes);
  constexpr double kMaxTotal = std::numeric_limits<unsigned>::max();
  if (add) {
    if (step + total > kMaxTotal) {
      r.message = kTimeTotalTooLargeMessage;
      return r;
    }
    r.total = total + static_cast<unsigned>(step);
  } else {
    r.total = step < total ? total - static_cast<unsigned>(step) : 0;
  }
  return r;
}

std::string TimeTotalText(unsigned total) { return Format("%u:%02u", total / 60, total % 60); }
