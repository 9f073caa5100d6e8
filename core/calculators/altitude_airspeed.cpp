/*
 * Works out one altitude or airspeed figure from up to three typed texts. CalculateAltitude parses
 * the fields, and the chosen case feeds them through the small formula helpers, whose raw results
 * must pass Showable before they become text. The field order differs by calculation, so the same
 * variable is an altitude in one case and a speed in another. The numeric value is read back from
 * the finished text at the end.
 */
#include "core/calculators/altitude_airspeed.h"

#include <cmath>

#include "core/base/format.h"
#include "core/base/number_text.h"

namespace {

constexpr const char* kInvalidAltimeter =
    "Invalid altimeter.  Enter a value in either inches, between 28.0 and 31.0, or millibars, "
    "between 948 and 1050.";
constexpr const char* kEnterSpeed = "Please enter a true air speed.";
constexpr const char* kNoResultNote =
    "No result: these values lie outside the standard atmosphere the formula covers.";
// Results beyond this size are not shown (they fit neither an integer nor the field).
constexpr double kLargestResult = 1e9;
// Nothing is colder than absolute zero.
constexpr double kAbsoluteZeroCelsius = -273.15;

// Indexed by the AltitudeCalc value, so the rows must stay in the order of the enumerators. The
// degree sign is a separate literal because a following "C" would be read as another hex digit of
// the escape.
const AltitudeCalcTexts kTexts[] = {
    {"Density Altitude",
     {"Altitude", "Altimeter",
      "Temperature (\xC2\xB0"
      "C)"},
     "Density Altitude",
     "Please enter the altitude."},
    {"Pressure Altitude",
     {"Altitude", "Altimeter", nullptr},
     "Pressure Altitude",
     "Please enter the altitude."},
    {"Standard Temperature",
     {"Pressure Altitude", nullptr, nullptr},
     "Standard Temperature",
     "Please enter the pressure altitude."},
    {"True Air Speed",
     {"Pressure Altitude",
      "Temperature (\xC2\xB0"
      "C)",
      "Air Speed"},
     "True Air Speed",
     "Please enter the pressure altitude."},
    {"MACH",
     {"Indicated Air Speed", "Pressure Altitude", nullptr},
     "MACH",
     "Please enter the indicated air speed."},
};

// Millibars (above 948) become inches; valid from 28.0 to 31.0 inches, both included.
bool NormaliseAltimeter(double& altimeter) {
  // Converts in place: 1013 becomes about 29.91. The caller's value stays changed even when the
  // range check fails, so it must then be replaced or abandoned.
  if (altimeter > 948.0) altimeter *= 0.02953;
  return altimeter >= 28.0 && altimeter <= 31.0;
}

double PressureAltitude(double altitude, double altimeter_inches) {
  // At 29.92 inches the bracket is nearly 0 and adds only about 1 foot; a lower altimeter setting
  // raises the result.
  return altitude + 145442.2 * (1 - std::pow(altimeter_inches * 0.03342105245567867, 0.190261));
}

double StandardTemperature(double pressure_altitude) {
  return 15.0 - pressure_altitude * 0.0019812;
}

double MachNumber(double speed, double pressure_altitude) {
  // The speed gives a pressure ratio q at sea level, which is then rescaled by s, the pressure
  // ratio at the altitude. At altitude 0 s is 1 and the formula collapses to speed * 0.00151176,
  // so 200 knots gives about 0.30. Far above the atmosphere the base of s turns negative and the
  // result is NaN, which Showable rejects.
  const double q = std::pow(1 + 0.2 * std::pow(speed * 0.0015117647041038062, 2), 3.5);
  const double s = std::pow(1 - 1e-6 * pressure_altitude * 6.8755856, 5.2558797);
  return std::sqrt(5 * (std::pow((q - 1) * 29.92126 / (s * 29.92126) + 1, 0.2857142857142857) - 1));
}

bool Showable(double value) { return std::isfinite(value) && std::fabs(value) < kLargestResult; }

// printf of a rounded value, without the "-" of a value that rounds to zero.
std::string FormatRounded(const char* format, double value, double half_step) {
  // The half step must match the format's precision, 0.5 for "%.0f" and 0.05 for "%.1f": -0.3 then
  // shows as "0", not "-0".
  if (std::fabs(value) < half_step) value = 0;
  return Format(format, value);
}

}  // namespace

const AltitudeCalcTexts& TextsOf(AltitudeCalc calc) { return kTexts[static_cast<int>(calc)]; }

AltitudeResult CalculateAltitude(std::optional<AltitudeCalc> calc, const std::string& field1,
                                 const std::string& field2, const std::string& field3) {
  AltitudeResult r;
  if (field1.empty()) {
    if (calc) r.message = TextsOf(*calc).missing_first_field;
    return r;
  }
  r.computed = true;
  const double a = ParseLeadingNumber(field1);
  const double b = ParseLeadingNumber(field2);
  const double c = ParseLeadingNumber(field3);
  std::string text = "0";
  // Replaces any message set earlier in the case, and returns a copy of the result with `computed`
  // still true.
  auto no_result = [&] {
    r.result = kAltitudeNoValue;
    r.message = kNoResultNote;
    r.value = 0;
    return r;
  };
  if (!calc) {
    r.result = text;
    return r;
  }
  switch (*calc) {
    case AltitudeCalc::PressureAltitude: {
      // A missing altimeter reads as 0 and leaves the result at "0".
      if (b == 0) break;
      double altimeter = b;
      if (!NormaliseAltimeter(altimeter)) {
        // An altimeter out of range still gives a result here, computed at 29.92 inches and shown
        // with the message; the density altitude case leaves the result empty instead.
        r.message = kInvalidAltimeter;
        altimeter = 29.92;
      }
      const double pa = PressureAltitude(a, altimeter);
      if (!Showable(pa)) return no_result();
      text = FormatRounded("%.0f", pa, 0.5);
      break;
    }
    case AltitudeCalc::DensityAltitude: {
      // Without an altimeter the typed altitude is taken as the pressure altitude.
      double pa = a;
      if (b != 0) {
        double altimeter = b;
        if (!NormaliseAltimeter(altimeter)) {
          r.message = kInvalidAltimeter;
          text.clear();
          break;
        }
        pa = PressureAltitude(a, altimeter);
      }
      const double standard = StandardTemperature(pa) - kAbsoluteZeroCelsius;
      const double temperature = c - kAbsoluteZeroCelsius;
      // At or below absolute zero the formula has no meaning (though the ratio may be finite).
      if (!(standard > 0 && temperature > 0)) return no_result();
      // Both temperatures are absolute here. At pressure altitude 0 and 30 degrees the ratio is
      // 288.15 / 303.15, giving roughly 1,724 feet; at the standard temperature the correction is
      // 0.
      const double da =
          pa + (standard * 504.74459923278823) * (1 - std::pow(standard / temperature, 0.234969));
      if (!Showable(da)) return no_result();
      // Showable has already limited the size, so the conversion to int cannot overflow.
      text = Format("%i", static_cast<int>(da));  // truncated toward zero
      break;
    }
    case AltitudeCalc::StandardTemperature: {
      const double t = StandardTemperature(a);
      // Colder than absolute zero lies beyond the atmosphere the formula covers.
      if (!Showable(t) || t < kAbsoluteZeroCelsius) return no_result();
      text = FormatRounded("%.1f", t, 0.05) +
             "\xC2\xB0"
             "C";
      break;
    }
    case AltitudeCalc::Mach: {
      if (a == 0) {
        r.message = kEnterSpeed;
        text.clear();
        break;
      }
      const double m = MachNumber(a, b);
      if (!Showable(m)) return no_result();
      text = Format("%.2f", m);
      break;
    }
    case AltitudeCalc::TrueAirspeed: {
      if (c == 0) {
        r.message = kEnterSpeed;
        text.clear();
        break;
      }
      // Keeps the square root below from getting a negative operand; the negated comparison would
      // also catch NaN.
      if (!(b > kAbsoluteZeroCelsius)) return no_result();
      const double m = MachNumber(c, a);
      // Takes the heating by the airflow out of the typed temperature: at Mach 0.5 the absolute
      // temperature is divided by 1.04.
      const double static_temperature = (b + 273.15) / (1 + 0.16 * m * m) - 273.15;
      const double tas = std::sqrt(static_temperature + 273.15) * 38.967854 * m;
      if (!Showable(tas)) return no_result();
      text = FormatRounded("%.0f", tas, 0.5);
      break;
    }
  }
  r.result = text;
  // Read from the text so that the stored number equals the one shown, rounding or truncation
  // included.
  r.value = ParseLeadingNumber(text);
  return r;
}
