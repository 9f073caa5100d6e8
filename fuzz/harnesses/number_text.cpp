// The number readers: leading numbers, whole numbers and coordinates.
#include "core/base/number_text.h"

#include "core/navdata/lat_lon.h"
#include "fuzz/fuzz_target.h"

NIMBREL_FUZZ_TARGET(number_text) {
  const std::string_view text = FuzzText(data, size);
  // These two results are not checked; the calls only have to return on any bytes.
  ParseLeadingNumber(text);
  ParseLeadingInteger(text);
  // Refusing a text is fine, but an accepted value must lie within the limits, both ends included.
  if (const auto lat = ParseLatitude(text)) {
    FUZZ_CHECK(*lat >= -kMaxLatitudeSeconds && *lat <= kMaxLatitudeSeconds);
  }
  if (const auto lon = ParseLongitude(text)) {
    FUZZ_CHECK(*lon >= -kMaxLongitudeSeconds && *lon <= kMaxLongitudeSeconds);
  }
  return 0;
}
