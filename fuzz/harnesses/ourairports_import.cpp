// The OurAirports import over four CSV files taken from the input, separated by "\n#\n":
// airports.csv, runways.csv, airport-frequencies.csv, navaids.csv.
#include "core/navdata/ourairports_import.h"

#include "core/navdata/nav_file_writer.h"
#include "fuzz/fuzz_target.h"

NIMBREL_FUZZ_TARGET(ourairports_import) {
  // Splitting stops at four parts, so any further separator stays inside the navaids text.
  const auto parts = FuzzSplit(FuzzText(data, size), "\n#\n", 4);
  static const char* const names[] = {"airports.csv", "runways.csv", "airport-frequencies.csv",
                                      "navaids.csv"};
  for (size_t i = 0; i < 4; ++i) {
    // A missing part is written as an empty file. Skipping it would leave the file of an earlier
    // input in the shared scratch folder, and the result would then depend on more than this
    // input.
    const std::string_view part = i < parts.size() ? parts[i] : std::string_view();
    FuzzScratchFile(names[i], reinterpret_cast<const uint8_t*>(part.data()), part.size());
  }
  OurAirportsOptions options;
  options.folder = FuzzScratchFolder();
  options.kinds.clear();
  NavFileContent content;
  ImportSummary summary;
  if (!ImportOurAirports(options, &content, &summary)) return 0;
  FUZZ_CHECK(summary.airports_kept <= summary.airport_rows);
  return 0;
}
