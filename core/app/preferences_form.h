#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/base/app_settings.h"
#include "core/navdata/nav_file_format.h"

// The "Preferences" dialog without its widgets: the texts it shows for the application's
// settings, the density unit switch, the airport file lines and the checks of OK.

enum PreferencesTab : int { kAirportDirectoryTab = 0, kFlightPlanningTab = 1, kTimeZoneTab = 2 };
inline constexpr int kPreferencesTabCount = 3;
inline constexpr const char* kPreferencesTabTitles[kPreferencesTabCount] = {
    "Airport Directory", "Flight Planning", "Time Zone"};

// List texts, in list order (index 1 is the set flag).
inline constexpr const char* kLatLonFormatNames[] = {"DD:MM.MM", "DD:MM:SS"};
inline constexpr const char* kDensityUnitNames[] = {"pounds per gallon", "kilos per litre"};

// Densities are accepted within these bounds of the unit they are entered in (every fuel an
// aircraft burns lies well inside them); both bounds are included.
struct DensityBounds {
  double low;
  double high;
};
inline constexpr DensityBounds kPoundsPerGallonBounds = {1.0, 20.0};
inline constexpr DensityBounds kKilosPerLitreBounds = {0.1, 2.4};
// A custom offset: the zones of the world run from UTC-12 to UTC+14.
inline constexpr int kMinZoneOffsetMinutes = -720;
inline constexpr int kMaxZoneOffsetMinutes = 840;

struct PreferencesForm {
  std::string avgas;  // "%.2f"
  std::string jet;    // "%.2f"
  bool kilos_per_litre = false;
  bool seconds = false;
  bool metric = false;
  bool custom_zone = false;
  std::string offset;  // "%i" when custom, else empty
  bool operator==(const PreferencesForm&) const = default;
};

// The texts shown when the dialog opens.
PreferencesForm MakePreferencesForm(const AppSettings& settings);

// The unit list changed from the unit shown: a density text that is one whole number becomes its
// value in the other unit ("%.2f"); any other text is left as typed, for OK to report.
std::string ConvertDensityText(std::string_view text, bool to_kilos_per_litre);

enum class PreferencesField { AvGas, Jet, Offset };
struct PreferencesProblem {
  std::string message;
  PreferencesField field = PreferencesField::AvGas;
  int tab = kFlightPlanningTab;
  bool operator==(const PreferencesProblem&) const = default;
};

// OK: checks the densities (whole numbers within the bounds of the chosen unit) and, with a
// custom zone, the offset (whole minutes within the world's zones). At the first failure returns
// its message and field and leaves `settings` unchanged; otherwise writes the form into it.
std::optional<PreferencesProblem> ApplyPreferencesForm(const PreferencesForm& form,
                                                       AppSettings& settings);

// The airport file lines: "Airport file: " with the file's description (its name when the
// description is empty, "{ no file loaded }" without a file), and the validity date, if any, for
// the caller to write in the system's short date format after "Valid until ".
struct AirportFileLines {
  std::string file;
  std::optional<ValidUntil> valid_until;
  bool operator==(const AirportFileLines&) const = default;
};
inline constexpr const char* kAirportFilePrefix = "Airport file: ";
inline constexpr const char* kNoAirportFile = "{ no file loaded }";
inline constexpr const char* kValidUntilPrefix = "Valid until ";
AirportFileLines MakeAirportFileLines(bool loaded, const std::string& description,
                                      const std::string& path, uint32_t valid_until);
