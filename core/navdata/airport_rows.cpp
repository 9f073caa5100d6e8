/*
 * Formats airport, runway and navigation-aid values as the label and value rows of the information
 * lists. The functions keep no state; the row builders combine the small text functions with the
 * latitude and longitude formatters. Stored values are in feet, and the metric flag converts them
 * only for display.
 */
#include "core/navdata/airport_rows.h"

#include <cmath>

#include "core/base/format.h"
#include "core/navdata/lat_lon.h"

std::string ElevationText(int32_t feet, bool metric) {
  // Rounded to whole metres: 1000 feet is 304.8 and shows as "305M".
  return metric ? Format("%.0fM", feet * kMetresPerFoot) : Format("%i'", feet);
}

std::string VariationText(float variation) {
  // Negative variation is east. The letter carries the sign, so -15.5 gives "15.5°E", and 0 gives
  // "0.0°W".
  return Format("%.1f\xC2\xB0", std::fabs(variation)) + (variation < 0 ? "E" : "W");
}

std::string RunwayDesignatorText(const Runway& runway) {
  return runway.first_end + "/" + runway.second_end;
}

std::string RunwaySizeText(const Runway& runway, bool metric) {
  // The text names no unit. 11901 by 150 feet gives "3627 X 46" in metres.
  const double factor = metric ? kMetresPerFoot : 1.0;
  return Format("%.0f X %.0f", runway.length * factor, runway.width * factor);
}

std::vector<InfoRow> AirportInfoRows(const Airport& airport, bool metric, bool with_seconds) {
  std::vector<InfoRow> rows;
  if (!airport.name.empty()) rows.push_back({"Name:", airport.name});
  if (!airport.city.empty()) rows.push_back({"City:", airport.city});
  const AirportHeader& h = airport.header;
  rows.push_back({"Elev:", ElevationText(h.elevation, metric)});
  rows.push_back({"Var:", VariationText(h.variation)});
  rows.push_back({"Lat:", FormatLatitude(h.latitude, with_seconds)});
  rows.push_back({"Lon:", FormatLongitude(h.longitude, with_seconds)});
  // An offset of 0 gets no row.
  if (h.utc_offset != 0) rows.push_back({"UTC:", Format("%i", h.utc_offset)});
  return rows;
}

std::vector<InfoRow> AirportInstructionRows(std::string_view find_button) {
  return {{"", "Enter airport identifier to view, then"},
          {"", "click Show, or click " + std::string(find_button) + " to search"},
          {"", "for an airport by name."}};
}

std::vector<InfoRow> NavAidInfoRows(const NavAid& record, std::string_view name,
                                    bool with_seconds) {
  // Unlike the airport rows, the name row stays even when the name is empty.
  return {{"ID:", record.ident()},
          {"Name:", std::string(name)},
          {"Type:", NavAidTypeText(record.type)},
          {"Lat:", FormatLatitude(record.latitude, with_seconds)},
          {"Lon:", FormatLongitude(record.longitude, with_seconds)},
          {"Freq:", Format("%.1f", record.frequency)}};
}
