#pragma once
#include <string>

// The process-wide result of the last two-way conversion or altitude calculation.
double& LastCalcResult();

// A pair of units converted both ways (the two-way converter, chosen by menu command).
struct TwoWayConversion {
  int command;
  const char* left_unit;
  const char* right_unit;
  double (*left_to_right)(double);
  double (*right_to_left)(double);
  const char* format;  // printf format of the result
};

// The text of a result too large to show (the input was beyond any real quantity).
inline constexpr const char* kConversionTooLarge = "---";

// The pair of a command, or nullptr.
const TwoWayConversion* FindTwoWayConversion(int command);

// Converts an input text as a row of the two-way converter does: empty input gives no result
// (nullopt-like: ok=false) and leaves LastCalcResult; otherwise stores the unformatted result. A
// result that is not finite reads kConversionTooLarge and is not stored.
struct ConversionText {
  bool ok = false;
  std::string text;
};
ConversionText ConvertTwoWay(const TwoWayConversion& pair, bool left_to_right,
                             const std::string& input);

// A converter from one unit chosen in a list to two others (distance and volume).
struct UnitListConversion {
  const char* title;
  const char* units[3];  // list texts
  struct Row {
    double first_factor;
    const char* first_label;
    double second_factor;
    const char* second_label;
  } rows[3];
  bool add_half_tenth;  // non-zero results get 0.05 added before "%.01f"
};

const UnitListConversion& DistanceConversion();
const UnitListConversion& VolumeConversion();

struct UnitListResult {
  std::string first;
  std::string second;
};
UnitListResult ConvertUnitList(const UnitListConversion& table, int unit_index, double value);
