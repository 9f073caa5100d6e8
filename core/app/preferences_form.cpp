/*
 * Turns the application settings into the texts of the preferences dialog and back.
 * MakePreferencesForm fills the form, ConvertDensityText rewrites a density when the unit changes,
 * and ApplyPreferencesForm checks everything before it stores anything. MakeAirportFileLines
 * separately builds the lines about the airport file.
 */
#include "core/app/preferences_form.h"

#include <filesystem>

#include "core/aircraft/weight_balance.h"
#include "core/base/format.h"
#include "core/base/number_text.h"

namespace {

std::string DensityText(double value) { return Format("%.2f", value); }

std::optional<PreferencesProblem> CheckDensity(std::string_view text, const char* fuel,
                                               bool kilos_per_litre, PreferencesField field,
                                               double* out) {
  const DensityBounds bounds = kilos_per_litre ? kKilosPerLitreBounds : kPoundsPerGallonBounds;
  double value = 0.0;
  // Both the parse and the bounds must pass before `out` is written. An entry of 6.00 is accepted
  // in pounds per gallon (1.0 to 20.0) but refused in kilos per litre, where the limit is 2.4.
  if (ParseWholeNumber(text, &value) && value >= bounds.low && value <= bounds.high) {
    *out = value;
    return std::nullopt;
  }
  const char* unit = kDensityUnitNames[kilos_per_litre ? 1 : 0];
  return PreferencesProblem{Format("Please enter the %s density as a number from %.2f to %.2f %s.",
                                   fuel, bounds.low, bounds.high, unit),
                            field, kFlightPlanningTab};
}

}  // namespace

PreferencesForm MakePreferencesForm(const AppSettings& s) {
  PreferencesForm form;
  form.avgas = DensityText(s.avgas_density);
  form.jet = DensityText(s.jet_density);
  form.kilos_per_litre = s.kilos_per_litre;
  form.seconds = s.seconds;
  form.metric = s.metric;
  // An offset of 0 stands for no custom zone, and the offset text then stays empty.
  form.custom_zone = s.time_zone_offset != 0;
  if (form.custom_zone) form.offset = Format("%i", s.time_zone_offset);
  return form;
}

std::string ConvertDensityText(std::string_view text, bool to_kilos_per_litre) {
  double value = 0.0;
  if (!ParseWholeNumber(text, &value)) return std::string(text);
  return DensityText(value * (to_kilos_per_litre ? kPoundsPerGallonToKpl : kKplToPoundsPerGallon));
}

std::optional<PreferencesProblem> ApplyPreferencesForm(const PreferencesForm& form,
                                                       AppSettings& settings) {
  // Parsed values wait in locals until every check has passed; writing them to `settings` earlier
  // would leave it half changed when a later field fails.
  double avgas = 0.0;
  double jet = 0.0;
  if (auto problem = CheckDensity(form.avgas, "AV Gas", form.kilos_per_litre,
                                  PreferencesField::AvGas, &avgas)) {
    return problem;
  }
  if (auto problem =
          CheckDensity(form.jet, "Jet A", form.kilos_per_litre, PreferencesField::Jet, &jet)) {
    return problem;
  }
  // Stays 0 without a custom zone, which clears any earlier offset; text left in the offset field
  // is then not checked.
  int32_t offset = 0;
  if (form.custom_zone) {
    if (!ParseWholeInt32(form.offset, &offset) || offset < kMinZoneOffsetMinutes ||
        offset > kMaxZoneOffsetMinutes) {
      return PreferencesProblem{
          Format("Please enter the offset of local time from zulu as whole minutes from %i to %i.",
                 kMinZoneOffsetMinutes, kMaxZoneOffsetMinutes),
          PreferencesField::Offset, kTimeZoneTab};
    }
  }
  settings.avgas_density = avgas;
  settings.jet_density = jet;
  settings.kilos_per_litre = form.kilos_per_litre;
  settings.seconds = form.seconds;
  settings.metric = form.metric;
  settings.time_zone_offset = offset;
  return std::nullopt;
}

AirportFileLines MakeAirportFileLines(bool loaded, const std::string& description,
                                      const std::string& path, uint32_t valid_until) {
  AirportFileLines lines;
  if (!loaded) {
    lines.file = std::string(kAirportFilePrefix) + kNoAirportFile;
    return lines;
  }
  const std::string shown =
      description.empty() ? std::filesystem::path(path).filename().string() : description;
  lines.file = kAirportFilePrefix + shown;
  // A value of 0 means no validity date, so the optional stays empty.
  if (valid_until != 0) lines.valid_until = DecodeValidUntil(valid_until);
  return lines;
}
