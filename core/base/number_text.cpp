#include "core/base/number_text.h"

#include <cstdlib>
#include <string>

double ParseLeadingNumber(std::string_view text) {
  const std::string copy(text);
  return std::strtod(copy.c_str(), nullptr);
}

long ParseLeadingInteger(std::string_view text) {
  const std::string copy(text);
  return std::strtol(copy.c_str(), nullptr, 10);
}
