#include "core/calculators/rate_time.h"

#include <cmath>
#include <optional>

#include "core/base/format.h"
#include "core/base/number_text.h"
#include "core/calculators/calc_text.h"

namespace {

enum class Rounding { None, Tenth };

// Which rules differ between the two calculators.
struct RateTimeRules {
  Rounding amount_rounding;
  const char* only_amount_message;
  const char* zero_time_message;  // only an amount, with a time typed as 0:00
  const char* zero_rate_message;  // only an amount, with a rate typed as 0
  // Only a rate given: the amount is 0 (Time/Speed/Distance) or the time is 0:00 (Fuel Burn).
  bool only_rate_gives_time;
};

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// "%.1f", never "-0.0"; nullopt beyond the shown size.
std::optional<std::string> TenthsText(double value) {
  if (!(std::fabs(value) < kLargestRateTimeResult)) return std::nullopt;
  std::string text = Format("%.1f", value);
  if (text == "-0.0") text = "0.0";
  return text;
}

RateTimeResult Solve(const RateTimeFields& fields, const RateTimeRules& rules) {
  RateTimeResult r;
  r.fields = fields;
  double time = 0;
  if (!fields.time.empty()) {
    const std::optional<double> parsed = ParseHoursMinutes(fields.time);
    if (!parsed) {
      r.message = kInvalidTimeFormatMessage;
      return r;
    }
    time = *parsed;
  }
  const double rate = ParseLeadingNumber(fields.rate);
  const double amount = ParseLeadingNumber(fields.amount);
  // Hours and minutes each finite can still add up beyond range.
  if (!std::isfinite(time)) {
    r.message = kTooLargeMessage;
    return r;
  }
  const bool has_time = time != 0, has_rate = rate != 0, has_amount = amount != 0;

  auto put_number = [&r](std::string& field, double value) {
    const std::optional<std::string> text = TenthsText(value);
    if (!text) {
      r.message = kTooLargeMessage;
      return;
    }
    field = *text;
  };
  auto put_time = [&r](double hours) {
    if (std::isfinite(hours) && hours < 0) {
      r.message = kNegativeTimeMessage;
      return;
    }
    const std::optional<std::string> text =
        hours < kLargestRateTimeResult ? FormatHoursMinutes(hours) : std::nullopt;
    if (!text) {
      r.message = kTooLargeMessage;
      return;
    }
    r.fields.time = *text;
  };

  if (has_time && has_amount && has_rate) {
    r.message = kLeaveOneEmptyMessage;
  } else if (has_time) {
    if (has_rate) {
      const double product = time * rate;
      put_number(r.fields.amount,
                 rules.amount_rounding == Rounding::Tenth ? RoundToTenth(product) : product);
    } else {
      put_number(r.fields.rate, amount / time);  // 0 / time when no amount is given either
    }
  } else if (has_rate) {
    if (has_amount) {
      put_time(amount / rate);
    } else if (rules.only_rate_gives_time) {
      put_time(0);
    } else {
      put_number(r.fields.amount, 0);
    }
  } else if (has_amount) {
    // A time or a rate typed as 0 was entered, but gives nothing to solve with.
    const bool typed_zero_rate = rate == 0 && !IsBlank(fields.rate);
    r.message = !fields.time.empty() ? rules.zero_time_message
                : typed_zero_rate    ? rules.zero_rate_message
                                     : rules.only_amount_message;
  }
  return r;
}

}  // namespace

RateTimeResult CalculateTimeSpeedDistance(const RateTimeFields& fields) {
  return Solve(fields, {Rounding::Tenth, kEnterSpeedOrTimeMessage, kZeroTimeSpeedMessage,
                        kZeroSpeedMessage, false});
}

RateTimeResult CalculateFuelBurn(const RateTimeFields& fields) {
  return Solve(fields, {Rounding::None, kEnterFuelBurnOrTimeMessage, kZeroTimeFuelBurnMessage,
                        kZeroFuelBurnMessage, true});
}
