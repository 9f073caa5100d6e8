#pragma once
#include <optional>
#include <string>

// The altitude and airspeed calculator: density altitude, pressure altitude, standard
// temperature, true airspeed and Mach from up to three typed numbers. Feet, degrees Celsius,
// knots; the altimeter in inches of mercury or millibars (told apart by size).

enum class AltitudeCalc {
  DensityAltitude,
  PressureAltitude,
  StandardTemperature,
  TrueAirspeed,
  Mach
};

// The dialog's texts for one calculation: caption, the three input labels (nullptr hides the
// label and its field), the result label and the message for an empty first field.
struct AltitudeCalcTexts {
  const char* caption;
  const char* labels[3];
  const char* result_label;
  const char* missing_first_field;
};
const AltitudeCalcTexts& TextsOf(AltitudeCalc calc);

// Each input field takes at most this many characters.
inline constexpr int kAltitudeFieldLimit = 8;

// Shown instead of a result that is not a finite number of sensible size.
inline constexpr const char* kAltitudeNoValue = "---";

struct AltitudeResult {
  // False when the first field is empty: the result is empty, the last result is kept, and the
  // message asks for the first field (shown when the pilot presses "Calculate", not at start).
  bool computed = false;
  std::string result;   // the result text
  std::string message;  // information message, or empty
  // What the result text reads as a number (0 for an empty or "---" result), the value that
  // becomes the last calculator result when `computed`.
  double value = 0;
};

// Calculate on the three fields' texts (a hidden field's text is not read by its calculation).
// `calc` is nullopt for a command without a row: the result is "0".
AltitudeResult CalculateAltitude(std::optional<AltitudeCalc> calc, const std::string& field1,
                                 const std::string& field2, const std::string& field3);
