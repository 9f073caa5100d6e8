/*
 * Reads routes from GPX and flight plan XML, and writes computed plans as either format or as a
 * plain line of identifiers. ReadRouteText sends the text through ParseXml into one RouteReader,
 * which takes the format from the root element, gathers points as elements open and close, and
 * settles the route in Finish. Finish has to wait for the end of a good parse, because only then
 * is it known whether a GPX file has a route and what a flight plan's waypoint table holds.
 * FlightPlanExport picks the writer for a format.
 */
#include "core/planning/route_file.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "core/base/format.h"
#include "core/base/xml_escape.h"
#include "core/base/number_text.h"
#include "core/base/safe_xml.h"
#include "core/navdata/lat_lon.h"
#include "core/planning/plan_gpx.h"

namespace {

constexpr std::string_view kGpx11 = "http://www.topografix.com/GPX/1/1";
constexpr std::string_view kGpx10 = "http://www.topografix.com/GPX/1/0";
constexpr std::string_view kFpl = "http://www8.garmin.com/xmlschemas/FlightPlan/v1";
// In bytes, for the text of one element before trimming.
constexpr size_t kMaxValueLength = 256;
// A flight plan's waypoint table may list more places than its route uses.
constexpr size_t kMaxTableEntries = 1000;

// Drops the four characters XML counts as white space and leaves others, such as a no-break space,
// in place.
std::string_view Trim(std::string_view s) {
  while (!s.empty() &&
         (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) {
    s.remove_prefix(1);
  }
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

std::string TooManyPointsMessage() {
  return Format("more than %zu points: a route file holds at most %zu", kRouteFileMaxPoints,
                kRouteFileMaxPoints);
}

// A latitude (limit 90) or longitude (limit 180) in decimal degrees; nullopt when it is not a
// finite number in range.
std::optional<double> Coordinate(std::string_view text, double limit) {
  double v = 0;
  // The limits themselves are allowed, so 90 and -90 pass as latitudes. NaN needs the separate
  // test, since both comparisons are false for it.
  if (!ParseWholeNumber(text, &v) || !std::isfinite(v) || v < -limit || v > limit) {
    return std::nullopt;
  }
  return v;
}

// Collects the text of the elements a reader asks for, bounded.
class ValueCollector : public XmlHandler {
 public:
  // Appends, so the text of an element may arrive in several pieces; the limit is tested against
  // their sum before the value grows.
  void Text(std::string_view text) override {
    if (!collecting_) return;
    if (value_.size() + text.size() > kMaxValueLength) {
      Fail("a value longer than 256 characters");
      return;
    }
    value_.append(text);
  }

 protected:
  // From here on Text keeps what arrives, until TakeValue. Clearing drops what an earlier element
  // left behind.
  void Collect() {
    collecting_ = true;
    value_.clear();
  }
  // The value collected, trimmed; collecting ends.
  std::string TakeValue() {
    collecting_ = false;
    return std::string(Trim(value_));
  }
  bool collecting() const { return collecting_; }

  // Borrowed, not owned: the result has to outlive the reader.
  RouteFileRead* out_ = nullptr;

 private:
  bool collecting_ = false;
  std::string value_;
};

// Both formats in one handler: the root element chooses.
class RouteReader : public ValueCollector {
 public:
  explicit RouteReader(RouteFileRead* out) { out_ = out; }

  void Start(const XmlName& n, const XmlAttributes& attributes) override {
    if (depth() == 1) {
      // GPX needs one of its two namespaces, while a flight plan may also come without any. The
      // root's namespace is remembered, and elements below it have to share it to be read.
      if (n.local == "gpx" && (n.uri == kGpx11 || n.uri == kGpx10)) {
        out_->format = RouteFileFormat::Gpx;
      } else if (n.local == "flight-plan" && (n.uri == kFpl || n.uri.empty())) {
        out_->format = RouteFileFormat::Fpl;
      } else {
        Fail(
            "neither GPX nor a Garmin flight plan: the document is no <gpx> of GPX 1.1 or 1.0 "
            "and no <flight-plan>");
        return;
      }
      uri_ = n.uri;
      return;
    }
    if (n.uri != uri_) return;  // other namespaces: extensions
    if (out_->format == RouteFileFormat::Gpx) {
      StartGpx(n, attributes);
    } else {
      StartFpl(n);
    }
  }

  // Makes the same namespace test as Start, so elements skipped on opening are skipped on closing
  // too. The handlers count on depth() being equal at an element's start and end.
  void End(const XmlName& n) override {
    if (depth() == 1 || n.uri != uri_) return;
    if (out_->format == RouteFileFormat::Gpx) {
      EndGpx(n);
    } else {
      EndFpl(n);
    }
  }

  // After a parse without errors: the route of the file.
  void Finish() {
    if (out_->format == RouteFileFormat::Gpx) {
      // A route is preferred to loose waypoints even when it has no points; ReadRouteText then
      // reports the file as empty.
      if (routes_ > 0) {
        out_->points = std::move(route_points_);
        return;
      }
      // The flag matters only now that the file is known to have no route.
      if (too_many_waypoints_) {
        out_->ok = false;
        out_->error = TooManyPointsMessage();
        return;
      }
      out_->points = std::move(waypoints_);
      return;
    }
    // Each reference is looked up by all three parts, then by identifier alone, and the first
    // entry that fits is taken. If the table lists ABC as a VOR and then ABC as an NDB, a
    // reference to the NDB with a matching country code finds the second, while one without a type
    // takes the first.
    for (const FplRef& ref : refs_) {
      const RoutePoint* found = nullptr;
      for (const FplEntry& e : table_) {  // identifier, type and country code
        if (e.point.identifier == ref.identifier && e.point.type == ref.type &&
            e.country == ref.country) {
          found = &e.point;
          break;
        }
      }
      for (size_t i = 0; !found && i < table_.size(); ++i) {  // else the identifier alone
        if (table_[i].point.identifier == ref.identifier) found = &table_[i].point;
      }
      if (!found) {
        out_->ok = false;
        out_->error =
            Format("the route point %.40s is not in the waypoint table", ref.identifier.c_str());
        // Drops the points resolved so far, so a failed reading does not hand back part of a
        // route.
        out_->points.clear();
        return;
      }
      out_->points.push_back(*found);
    }
  }

 private:
  struct FplEntry {
    RoutePoint point;
    std::string country;
    // These tell a coordinate of 0, which is valid, from one that was not given.
    bool has_lat = false, has_lon = false;
  };
  // A route point carries no position of its own; Finish takes it from the waypoint table.
  struct FplRef {
    std::string identifier, type, country;
  };

  // GPX: depth 2 <rte>/<wpt>, 3 <rtept> in the first route; a point's fields one deeper.
  void StartGpx(const XmlName& n, const XmlAttributes& attributes) {
    // While a point is open, only its direct children are read. The <type> inside a point's <link>
    // lies one level deeper and so does not replace the point's own type.
    if (point_depth_ != 0) {
      if (depth() == point_depth_ + 1 &&
          (n.local == "name" || n.local == "desc" || n.local == "cmt" || n.local == "type")) {
        Collect();
      }
      return;
    }
    if (depth() == 2 && n.local == "rte") {
      // True for the first <rte> only; the points and names of later routes are passed over.
      in_first_route_ = ++routes_ == 1;
    } else if (depth() == 3 && in_first_route_ && n.local == "name") {
      Collect();
    } else if ((depth() == 3 && in_first_route_ && n.local == "rtept") ||
               (depth() == 2 && n.local == "wpt")) {
      StartGpxPoint(n.local == "rtept", attributes);
    }
  }
  void StartGpxPoint(bool route_point, const XmlAttributes& attributes) {
    // Starts from an empty point, so a field missing here does not keep the value of the point
    // before.
    point_ = RoutePoint{};
    for (const std::string_view key : {"lat", "lon"}) {
      const std::optional<std::string_view> value = attributes.Find(key);
      const double limit = key == "lat" ? 90 : 180;
      const std::optional<double> v = value ? Coordinate(*value, limit) : std::nullopt;
      if (!v) {
        Fail(value ? Format("%s=\"%.40s\" is not a %s from %g to %g", std::string(key).c_str(),
                            std::string(*value).c_str(), key == "lat" ? "latitude" : "longitude",
                            -limit, limit)
                   : std::string(route_point ? "a <rtept>" : "a <wpt>") + " without lat and lon");
        return;
      }
      (key == "lat" ? point_.latitude : point_.longitude) = *v;
    }
    // Opens the point only after both coordinates have passed. The depth is 3 for <rtept> and 2
    // for <wpt>, and EndGpx closes the point on returning to it.
    point_depth_ = depth();
    point_in_route_ = route_point;
  }

  void EndGpx(const XmlName& n) {
    if (point_depth_ != 0) {
      if (depth() == point_depth_) {
        // Has to go back to 0 here, or the elements that follow would be taken for fields of this
        // point.
        point_depth_ = 0;
        if (point_in_route_) {
          // One route point too many fails at once. One waypoint too many is only noted, since a
          // route later in the file may make the waypoints needless.
          if (route_points_.size() >= kRouteFileMaxPoints) {
            Fail(TooManyPointsMessage());
            return;
          }
          route_points_.push_back(point_);
        } else if (waypoints_.size() >= kRouteFileMaxPoints) {
          too_many_waypoints_ = true;
        } else {
          waypoints_.push_back(point_);
        }
        return;
      }
      // Children that StartGpx did not ask for arrive here with collecting off.
      if (!collecting()) return;
      std::string value = TakeValue();
      if (n.local == "name") {
        point_.identifier = std::move(value);
      } else if (n.local == "desc") {
        point_.description = std::move(value);
      } else if (n.local == "cmt") {
        // Fills only an empty description, whereas <desc> overwrites, so a <desc> with text wins
        // in either order.
        if (point_.description.empty()) point_.description = std::move(value);
      } else if (n.local == "type") {
        point_.type = std::move(value);
      }
      return;
    }
    // Outside a point, the first route's <name> is the only element at this depth that starts
    // collecting, so its name need not be tested again.
    if (depth() == 3 && in_first_route_ && collecting()) {
      out_->name = TakeValue();
    } else if (depth() == 2 && n.local == "rte") {
      in_first_route_ = false;
    }
  }

  // Flight plan: depth 2 <waypoint-table> and <route>; 3 <waypoint>, <route-name> and
  // <route-point>; 4 their fields.
  void StartFpl(const XmlName& n) {
    if (depth() == 2) {
      // Only the first <route> opens the route section. Later ones get None, which keeps their
      // children from being read.
      section_ = n.local == "waypoint-table" ? Section::Table
                 : n.local == "route"        ? (routes_++ == 0 ? Section::Route : Section::None)
                                             : Section::None;
    } else if (depth() == 3 && section_ == Section::Table && n.local == "waypoint") {
      if (table_.size() >= kMaxTableEntries) {
        Fail(Format("more than %zu waypoints in the waypoint table", kMaxTableEntries));
        return;
      }
      // A fresh entry replaces the one moved into the table and keeps the previous waypoint's
      // fields and flags out of this one.
      entry_ = FplEntry{};
      in_item_ = true;
    } else if (depth() == 3 && section_ == Section::Route && n.local == "route-point") {
      if (refs_.size() >= kRouteFileMaxPoints) {
        Fail(TooManyPointsMessage());
        return;
      }
      ref_ = FplRef{};
      in_item_ = true;
    } else if (depth() == 3 && section_ == Section::Route && n.local == "route-name") {
      Collect();
    } else if (depth() == 4 && in_item_) {
      // Every field of an item is collected, and EndFpl decides by name what to keep, so the
      // length limit holds for unknown fields as well.
      Collect();
    }
  }

  void EndFpl(const XmlName& n) {
    if (depth() == 2) {
      section_ = Section::None;
      return;
    }
    if (depth() == 3 && section_ == Section::Route && n.local == "route-name") {
      out_->name = TakeValue();
      return;
    }
    if (depth() == 3 && in_item_) {
      // Cleared before the checks, so elements between items are not collected as fields.
      in_item_ = false;
      if (section_ == Section::Table) {
        // Checked at the closing tag because the fields may come in any order.
        if (entry_.point.identifier.empty() || !entry_.has_lat || !entry_.has_lon) {
          Fail("a <waypoint> without identifier, lat and lon");
          return;
        }
        table_.push_back(std::move(entry_));
      } else {
        if (ref_.identifier.empty()) {
          Fail("a <route-point> without waypoint-identifier");
          return;
        }
        refs_.push_back(std::move(ref_));
      }
      return;
    }
    if (depth() != 4 || !collecting()) return;
    std::string value = TakeValue();
    if (section_ == Section::Table) {
      TakeTableValue(n.local, std::move(value));
    } else if (n.local == "waypoint-identifier") {
      ref_.identifier = std::move(value);
    } else if (n.local == "waypoint-type") {
      ref_.type = std::move(value);
    } else if (n.local == "waypoint-country-code") {
      ref_.country = std::move(value);
    }
  }

  void TakeTableValue(std::string_view field, std::string value) {
    if (field == "identifier") {
      entry_.point.identifier = std::move(value);
    } else if (field == "type") {
      entry_.point.type = std::move(value);
    } else if (field == "country-code") {
      entry_.country = std::move(value);
    } else if (field == "comment") {
      entry_.point.description = std::move(value);
    } else if (field == "lat" || field == "lon") {
      const double limit = field == "lat" ? 90 : 180;
      // TakeValue has already trimmed the text, so white space around the number does not matter.
      const std::optional<double> v = Coordinate(value, limit);
      if (!v) {
        Fail(Format("<%s>%.40s</%s> is not a %s from %g to %g", std::string(field).c_str(),
                    value.c_str(), std::string(field).c_str(),
                    field == "lat" ? "latitude" : "longitude", -limit, limit));
        return;
      }
      (field == "lat" ? entry_.point.latitude : entry_.point.longitude) = *v;
      (field == "lat" ? entry_.has_lat : entry_.has_lon) = true;
    }
  }

  std::string uri_;
  // Counts the <rte> or <route> elements met so far.
  int routes_ = 0;
  // GPX
  bool in_first_route_ = false;
  // Depth of the open <rtept> or <wpt>, 0 when none is open.
  size_t point_depth_ = 0;
  bool point_in_route_ = false;
  RoutePoint point_;
  std::vector<RoutePoint> route_points_, waypoints_;
  bool too_many_waypoints_ = false;
  // Flight plan
  enum class Section { None, Table, Route } section_ = Section::None;
  // Set between the start and end of a <waypoint> or <route-point>.
  bool in_item_ = false;
  FplEntry entry_;
  FplRef ref_;
  std::vector<FplEntry> table_;
  std::vector<FplRef> refs_;
};

// Degrees with six decimals and a point.
std::string Degrees(double value) {
  char buffer[64];
  // to_chars writes no closing zero character, so the string has to end at r.ptr.
  const auto r =
      std::to_chars(buffer, buffer + sizeof buffer, value + 0.0, std::chars_format::fixed, 6);
  return std::string(buffer, r.ptr);
}

// Every navigation aid is written as VOR, because LocationKind makes no finer distinction. Table
// and route points both take their type from here, so a lookup by identifier and type finds its
// entry again.
const char* FplType(LocationKind kind) {
  switch (kind) {
    case LocationKind::Airport:
      return "AIRPORT";
    case LocationKind::NavAid:
      return "VOR";
    case LocationKind::User:
      return "USER WAYPOINT";
  }
  return "USER WAYPOINT";
}

std::string RouteWords(const std::vector<PlanLeg>& legs) {
  std::string words;
  for (const PlanLeg& leg : legs) {
    if (!words.empty()) words += ' ';
    words += leg.identifier;
  }
  return words;
}

}  // namespace

RouteFileRead ReadRouteText(std::string_view text) {
  RouteFileRead out;
  RouteReader reader(&out);
  const XmlParse parse = ParseXml(text, reader, kRouteFileMaxBytes);
  if (!parse.ok) {
    out.error = parse.error;
    out.points.clear();
    return out;
  }
  // Set before Finish, which takes it back when the points cannot be settled.
  out.ok = true;
  reader.Finish();
  // A well-formed document without points is a failure too, so a result that is ok has at least
  // one point.
  if (out.ok && out.points.empty()) {
    out.ok = false;
    out.error = out.format == RouteFileFormat::Gpx ? "the file holds no route and no waypoints"
                                                   : "the flight plan holds no route points";
  }
  return out;
}

RouteFileRead ReadRouteFile(const std::string& path) {
  RouteFileRead out;
  const std::optional<std::string> text = ReadXmlFile(path, kRouteFileMaxBytes, &out.error);
  if (!text) return out;
  return ReadRouteText(*text);
}

std::string FlightPlanFpl(const std::vector<PlanLeg>& legs, std::string_view route_name) {
  const std::string name = route_name.empty() ? RouteWords(legs) : std::string(route_name);
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<flight-plan xmlns=\"http://www8.garmin.com/xmlschemas/FlightPlan/v1\">\n"
      "  <waypoint-table>\n";
  // Points at the legs already written to the table, so a place passed twice is listed once: KSEA
  // KPDX KSEA gives two table entries and three route points. One identifier used for two kinds of
  // place gets an entry for each kind.
  std::vector<const PlanLeg*> listed;
  for (const PlanLeg& leg : legs) {
    bool seen = false;
    for (const PlanLeg* l : listed) {
      seen = seen || (l->identifier == leg.identifier && l->kind == leg.kind);
    }
    if (seen) continue;
    listed.push_back(&leg);
    double lon = -leg.longitude * kDegreesPerArcSecond;  // east positive, -180 <= lon < 180
    if (lon >= 180) lon -= 360;
    out += "    <waypoint>\n";
    out += "      <identifier>" + XmlEscape(leg.identifier) + "</identifier>\n";
    out += std::string("      <type>") + FplType(leg.kind) + "</type>\n";
    // Left empty here and in the route points alike, so the two still match when compared by
    // country code.
    out += "      <country-code></country-code>\n";
    out += "      <lat>" + Degrees(leg.latitude * kDegreesPerArcSecond) + "</lat>\n";
    out += "      <lon>" + Degrees(lon) + "</lon>\n";
    if (!leg.name.empty()) out += "      <comment>" + XmlEscape(leg.name) + "</comment>\n";
    out += "    </waypoint>\n";
  }
  out += "  </waypoint-table>\n  <route>\n";
  out += "    <route-name>" + XmlEscape(name) + "</route-name>\n";
  out += "    <flight-plan-index>1</flight-plan-index>\n";
  // The route points repeat only identifier and type. Their positions stand in the table, which
  // therefore needs an entry for each of them.
  for (const PlanLeg& leg : legs) {
    out += "    <route-point>\n";
    out += "      <waypoint-identifier>" + XmlEscape(leg.identifier) + "</waypoint-identifier>\n";
    out += std::string("      <waypoint-type>") + FplType(leg.kind) + "</waypoint-type>\n";
    out += "      <waypoint-country-code></waypoint-country-code>\n";
    out += "    </route-point>\n";
  }
  out += "  </route>\n</flight-plan>\n";
  return out;
}

std::string FlightPlanRouteLine(const std::vector<PlanLeg>& legs) {
  return RouteWords(legs) + "\n";
}

std::string FlightPlanExport(const std::vector<PlanLeg>& legs, RouteFileFormat format) {
  // No route name is passed on, so both XML forms name the route by its identifiers.
  switch (format) {
    case RouteFileFormat::Gpx:
      return FlightPlanGpx(legs);
    case RouteFileFormat::Fpl:
      return FlightPlanFpl(legs);
    case RouteFileFormat::Text:
      return FlightPlanRouteLine(legs);
  }
  return {};
}

// Letter case counts, so "GPX" is refused. For an unknown word *format keeps its value.
bool ParseRouteFileFormat(std::string_view text, RouteFileFormat* format) {
  if (text == "gpx") {
    *format = RouteFileFormat::Gpx;
  } else if (text == "fpl") {
    *format = RouteFileFormat::Fpl;
  } else if (text == "text" || text == "txt") {
    *format = RouteFileFormat::Text;
  } else {
    return false;
  }
  return true;
}

RouteFileFormat RouteFileFormatOfPath(std::string_view path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.find_last_of("/\\");
  // A dot before the last separator belongs to a folder: "plans.v2/route" has no extension and
  // counts as GPX. Both kinds of slash are taken as separators.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
    return RouteFileFormat::Gpx;
  }
  std::string ext(path.substr(dot + 1));
  // Lowers ASCII letters, so "Trip.FPL" is recognized as a flight plan. An extension not tested
  // below falls back to GPX.
  for (char& c : ext) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (ext == "fpl") return RouteFileFormat::Fpl;
  if (ext == "txt") return RouteFileFormat::Text;
  return RouteFileFormat::Gpx;
}
