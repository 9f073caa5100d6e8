/*
 * Converts between numbers and the texts of form fields. The reading functions compare the typed
 * text with the text first shown, exactly and before any parsing.
 */
#include "core/aircraft/editor_fields.h"

#include "core/base/format.h"
#include "core/base/number_text.h"

std::string OneDecimal(double value) { return FormatNumber("%.1f", value); }

std::string OneDecimalOrEmpty(double value) {
  return value == 0 ? std::string() : OneDecimal(value);
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

double ReadDecimal(std::string_view text, std::string_view shown, double stored) {
  // With 12.34 stored and "12.3" shown, an untouched field returns 12.34, while "12.30" differs as
  // text and is parsed to 12.3.
  return text == shown ? stored : ParseLeadingNumber(text);
}

double ReadWhole(std::string_view text, std::string_view shown, double stored) {
  return text == shown ? stored : static_cast<double>(ParseLeadingInteger(text));
}
