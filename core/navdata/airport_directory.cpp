/*
 * Turns navigation data into the rows, captions and messages of the airport directory and its
 * search. No state is held here: the current airport lives in the NavData passed in, and the last
 * successful search text in the SettingsStore. ShowAirportIdent changes the current airport, so
 * AirportTabRows and CanViewRunways reflect a new one only when called after it. CheckAirportIdent
 * is a separate step that ShowAirportIdent does not perform.
 */
#include "core/navdata/airport_directory.h"

#include "core/base/settings_keys.h"

namespace {

// Characters of a UTF-8 text (continuation bytes are not counted).
size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (unsigned char c : text) {
    // Continuation bytes have the form 10xxxxxx. "é" is C3 A9: C3 masks to C0 and is counted, A9
    // masks to 80 and is not, which makes one character.
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

Status CheckAirportIdent(std::string_view ident) {
  // An empty text fails this check, although ShowAirportIdent takes it as a request to clear.
  const size_t n = CharacterCount(ident);
  if (n == 3 || n == 4) return Status::Ok();
  return Status::Fail(kAirportIdentLengthMessage);
}

AirportShowResult ShowAirportIdent(NavData& nav, std::string_view ident) {
  if (ident.empty()) {
    nav.ClearCurrentAirport();
    return AirportShowResult::Cleared;
  }
  return nav.LoadAirport(ident) != 0 ? AirportShowResult::Shown : AirportShowResult::NotFound;
}

std::string AirportNotFoundMessage(const NavData& nav, const std::string& airport_path) {
  if (nav.is_loaded()) return kAirportNotFoundMessage;
  return std::string(kNoAirportFileText) + "\n" + airport_path;
}

std::string AirportFileNotice(const NavData& nav, const std::string& airport_path, bool sample) {
  if (!nav.is_loaded()) return std::string(kNoAirportFileText) + ": " + airport_path;
  return sample ? kSampleAirportNotice : "";
}

std::vector<InfoRow> AirportTabRows(const NavData& nav, AirportTab tab, bool metric,
                                    bool with_seconds, std::string_view find_button) {
  switch (tab) {
    case AirportTab::Info:
      if (!nav.has_current_airport()) return AirportInstructionRows(find_button);
      return AirportInfoRows(nav.current_airport(), metric, with_seconds);
    case AirportTab::Comm: {
      std::vector<InfoRow> rows;
      if (!nav.has_current_airport()) return rows;
      for (const AirportFrequency& f : nav.current_airport().frequencies) {
        rows.push_back({f.label, f.frequency});
      }
      return rows;
    }
    // The runway list is filled by AirportRunwayRows instead, so this tab falls through to the
    // empty result.
    case AirportTab::Runways:
      break;
  }
  return {};
}

std::vector<InfoRow> AirportRunwayRows(const Airport& airport, bool metric) {
  std::vector<InfoRow> rows;
  for (const Runway& r : airport.runways) {
    rows.push_back({RunwayDesignatorText(r), RunwaySizeText(r, metric)});
  }
  return rows;
}

bool CanViewRunways(const NavData& nav) {
  return nav.has_current_airport() && !nav.current_airport().runways.empty();
}

std::string RunwaysCaption(const Airport& airport) { return "Runways - " + airport.ident(); }

std::string RunwaysElevationText(int32_t feet, bool metric) {
  return ElevationText(feet, metric) + " ";
}

AirportSearchOutcome SearchAirportsFor(const NavData& nav, SettingsStore& store,
                                       std::string_view text) {
  AirportSearchOutcome out;
  if (text.empty()) {
    out.message = kSearchTextEmptyMessage;
    return out;
  }
  out.rows = nav.SearchAirports(text);
  if (out.rows.empty()) {
    out.message = kNoAirportsFoundMessage;
  } else {
    // Stored only after a hit, so a failed search leaves the earlier stored text in place.
    store.SetString(keys::kAirportSearch, text);
  }
  return out;
}
