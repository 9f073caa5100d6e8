/*
 * Writes a computed plan as the text of a GPX route, built up in one string. Stored longitudes
 * count west as positive, so each is negated and brought into GPX's range before it is printed.
 * Names and identifiers go through XmlEscape, since characters such as & would otherwise break the
 * document.
 */
#include "core/planning/plan_gpx.h"

#include <charconv>

#include "core/base/xml_escape.h"
#include "core/navdata/lat_lon.h"

namespace {

// Degrees with six decimals and a point.
std::string Degrees(double value) {
  char buffer[64];
  // Adding 0.0 turns a negative zero into plain zero, which would otherwise print as "-0.000000".
  // to_chars pays no attention to the locale.
  const auto r =
      std::to_chars(buffer, buffer + sizeof buffer, value + 0.0, std::chars_format::fixed, 6);
  return std::string(buffer, r.ptr);
}

const char* GpxType(LocationKind kind) {
  switch (kind) {
    case LocationKind::Airport:
      return "Airport";
    case LocationKind::NavAid:
      return "Navaid";
    case LocationKind::User:
      return "User waypoint";
  }
  return "";
}

}  // namespace

std::string FlightPlanGpx(const std::vector<PlanLeg>& legs, std::string_view route_name) {
  std::string name(route_name);
  if (name.empty()) {
    for (const PlanLeg& leg : legs) {
      if (!name.empty()) name += ' ';
      name += leg.identifier;
    }
  }
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"Nimbrel\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
      "  <rte>\n";
  if (!name.empty()) out += "    <name>" + XmlEscape(name) + "</name>\n";
  for (const PlanLeg& leg : legs) {
    const double lat = leg.latitude * kDegreesPerArcSecond;
    double lon = -leg.longitude * kDegreesPerArcSecond;  // GPX: east positive, -180 <= lon < 180
    // 180 degrees east and 180 west are the same meridian, and GPX has only -180 for it.
    if (lon >= 180) lon -= 360;
    out += "    <rtept lat=\"" + Degrees(lat) + "\" lon=\"" + Degrees(lon) + "\">\n";
    out += "      <name>" + XmlEscape(leg.identifier) + "</name>\n";
    if (!leg.name.empty()) out += "      <desc>" + XmlEscape(leg.name) + "</desc>\n";
    out += std::string("      <type>") + GpxType(leg.kind) + "</type>\n";
    out += "    </rtept>\n";
  }
  out += "  </rte>\n</gpx>\n";
  return out;
}
