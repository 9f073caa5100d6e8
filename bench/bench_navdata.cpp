// Airport file speed on the world file built from the OurAirports data:
// open, identifier lookups, name searches, and the build itself.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <random>

#include "core/base/file_io.h"
#include "core/base/settings_store.h"
#include "core/navdata/airport_file.h"
#include "core/navdata/nav_data.h"
#include "core/navdata/nav_file_writer.h"
#include "core/navdata/ourairports_import.h"

namespace {

// Google Benchmark cases sharing one world file, which the first case to run imports and writes to
// disk before its own timing starts. Each case calls NeedWorld first and gives up if the file
// could not be made. Where the object under test is created decides what is measured: before the
// loop, opening stays out of the times; inside it, every iteration pays for opening and for an
// index built on first use. DataFolder prefers the environment variable, unless it is empty, to
// the compiled-in path.
std::string DataFolder() {
  const char* env = std::getenv("NIMBREL_SHARED_DATA");
  return std::string(env && *env ? env : NIMBREL_SHARED_DATA) + "/ourairports";
}

// The world file, built once into a temporary folder.
const std::string& WorldFile() {
  // The initialiser runs once per process and its result is kept, even an empty path after a
  // failure, so later benchmarks skip at once instead of trying the import again.
  static const std::string path = [] {
    OurAirportsOptions o;
    o.folder = DataFolder();
    NavFileContent content;
    ImportSummary summary;
    std::vector<uint8_t> bytes;
    if (!ImportOurAirports(o, &content, &summary) || !BuildNavFile(content, &bytes))
      return std::string();
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("nimbrel-bench-world-" + std::to_string(getpid()) + ".nav"))
                                 .string();
    if (!WriteFileAtomic(file, bytes)) return std::string();
    std::atexit([] { std::filesystem::remove(WorldFile()); });
    return file;
  }();
  return path;
}

// An empty path stands for any failed step of the build. The caller must return on false, before
// its timing loop.
bool NeedWorld(benchmark::State& state) {
  if (!WorldFile().empty()) return true;
  state.SkipWithError(("no OurAirports data in " + DataFolder()).c_str());
  return false;
}

void BM_OpenWorldFile(benchmark::State& state) {
  if (!NeedWorld(state)) return;
  for (auto _ : state) {
    // Made and destroyed in each iteration, so the time covers closing as well as opening.
    AirportFile file;
    const Status s = file.Open(WorldFile());
    benchmark::DoNotOptimize(s.ok);
  }
}
BENCHMARK(BM_OpenWorldFile)->Unit(benchmark::kMillisecond);

// Identifiers of every airport in the file, shuffled.
std::vector<std::string> RandomIdents(const AirportFile& file) {
  std::vector<std::string> idents;
  for (size_t i = 0; i < file.airport_count(); ++i) idents.push_back(KeyText(file.airport_key(i)));
  // The fixed seed repeats the same order from run to run, and the shuffle keeps lookups from
  // walking the records in file order.
  std::shuffle(idents.begin(), idents.end(), std::mt19937(42));
  return idents;
}

void BM_LoadAirportRandomIdent(benchmark::State& state) {
  if (!NeedWorld(state)) return;
  MemorySettingsStore settings;
  NavData nav(settings);
  nav.OpenAirportFile(WorldFile());
  const std::vector<std::string> idents = RandomIdents(nav.file());
  size_t i = 0;
  for (auto _ : state) {
    // The remainder wraps round the list when there are more iterations than identifiers: with 3
    // of them the picks go 0, 1, 2, 0. The list must not be empty.
    benchmark::DoNotOptimize(nav.LoadAirport(idents[i++ % idents.size()]));
  }
}
BENCHMARK(BM_LoadAirportRandomIdent)->Unit(benchmark::kMicrosecond);

void BM_GetAirportSummaryRandomIdent(benchmark::State& state) {
  if (!NeedWorld(state)) return;
  AirportFile file;
  file.Open(WorldFile());
  const std::vector<std::string> idents = RandomIdents(file);
  AirportHeader header;
  std::string name;
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(file.ReadAirportSummary(idents[i++ % idents.size()], &header, &name));
  }
}
BENCHMARK(BM_GetAirportSummaryRandomIdent)->Unit(benchmark::kMicrosecond);

void BM_SearchAirports(benchmark::State& state, const char* text) {
  if (!NeedWorld(state)) return;
  AirportFile file;
  file.Open(WorldFile());
  size_t rows = 0;
  for (auto _ : state) {
    rows = file.SearchAirports(text).size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK_CAPTURE(BM_SearchAirports, san, "san")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchAirports, international, "international")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchAirports, airport, "airport")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchAirports, x, "x")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchAirports, san_francisco, "san francisco")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchAirports, nothing, "qqqqq")->Unit(benchmark::kMillisecond);

// A keystroke of search as you type: the airports found, and the rows of a screenful read for
// the list (the rest are read when scrolled to).
void BM_FindAirportsKeystroke(benchmark::State& state, const char* text) {
  if (!NeedWorld(state)) return;
  AirportFile file;
  file.Open(WorldFile());
  // Runs before the loop, so the cost of the index stays out of the keystroke times; its result is
  // dropped.
  file.SearchAirports("x");  // the index, built when the dialog opens
  size_t rows = 0;
  SearchRow row;
  for (auto _ : state) {
    const std::vector<uint32_t> found = file.FindAirports(text);
    // Stops at the smaller of the two limits: 7 matches read 7 rows, 2,000 matches read 20. Each
    // read reuses the same row.
    for (size_t i = 0; i < found.size() && i < 20; ++i) file.AirportRowAt(found[i], &row);
    rows = found.size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK_CAPTURE(BM_FindAirportsKeystroke, san, "san")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindAirportsKeystroke, international, "international")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindAirportsKeystroke, airport, "airport")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindAirportsKeystroke, x, "x")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindAirportsKeystroke, nothing, "qqqqq")->Unit(benchmark::kMillisecond);

// The scan of every record the index replaces.
void BM_ScanAirports(benchmark::State& state, const char* text) {
  if (!NeedWorld(state)) return;
  AirportFile file;
  file.Open(WorldFile());
  for (auto _ : state) benchmark::DoNotOptimize(file.ScanAirports(text).size());
}
BENCHMARK_CAPTURE(BM_ScanAirports, san, "san")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanAirports, airport, "airport")->Unit(benchmark::kMillisecond);

// The first search after opening the file: it builds the index.
void BM_OpenAndFirstSearch(benchmark::State& state) {
  if (!NeedWorld(state)) return;
  for (auto _ : state) {
    // A new object each time, since an index built in one iteration would otherwise serve the
    // next. Opening is timed too; the difference from BM_OpenWorldFile is roughly the index and
    // the search.
    AirportFile file;
    file.Open(WorldFile());
    benchmark::DoNotOptimize(file.SearchAirports("san").size());
  }
}
BENCHMARK(BM_OpenAndFirstSearch)->Unit(benchmark::kMillisecond);

void BM_SearchNavAids(benchmark::State& state) {
  if (!NeedWorld(state)) return;
  AirportFile file;
  file.Open(WorldFile());
  for (auto _ : state) benchmark::DoNotOptimize(file.SearchNavAids("san").size());
}
BENCHMARK(BM_SearchNavAids)->Unit(benchmark::kMillisecond);

// The 20 airports nearest random places (the first query builds the index, before the timing).
void BM_NearestAirports(benchmark::State& state) {
  if (!NeedWorld(state)) return;
  AirportFile file;
  file.Open(WorldFile());
  file.NearestAirports(0, 0, 20);
  std::mt19937 rng(42);
  // The sine of the latitude is drawn evenly, not the latitude itself, which spreads the places
  // evenly over the globe instead of crowding them at the poles. A draw of 0.5 gives 30 degrees,
  // so the belt from 0 to 30 gets as many places as the whole cap from 30 to 90.
  std::uniform_real_distribution<double> unit(-1, 1);
  std::uniform_real_distribution<double> lon(-180, 180);
  std::vector<std::pair<double, double>> places;
  // Drawn ahead of the loop so that the random numbers and the arcsine are not timed.
  for (int i = 0; i < 1024; ++i)
    places.emplace_back(std::asin(unit(rng)) * 180 / std::numbers::pi, lon(rng));
  size_t i = 0;
  for (auto _ : state) {
    const auto& [lat, lo] = places[i++ % places.size()];
    benchmark::DoNotOptimize(file.NearestAirports(lat, lo, 20));
  }
}
BENCHMARK(BM_NearestAirports)->Unit(benchmark::kMicrosecond);

// Building the index of positions: what the first nearest-airports query adds.
void BM_OpenAndFirstNearest(benchmark::State& state) {
  if (!NeedWorld(state)) return;
  for (auto _ : state) {
    AirportFile file;
    file.Open(WorldFile());
    benchmark::DoNotOptimize(file.NearestAirports(37.6, -122.4, 20));
  }
}
BENCHMARK(BM_OpenAndFirstNearest)->Unit(benchmark::kMillisecond);

// Reading the four CSV files and building the file's bytes (no disk write).
void BM_BuildWorldInProcess(benchmark::State& state) {
  // By now the same import and build have worked once in this process, so the loop leaves their
  // results unchecked.
  if (!NeedWorld(state)) return;
  OurAirportsOptions o;
  o.folder = DataFolder();
  for (auto _ : state) {
    NavFileContent content;
    ImportSummary summary;
    std::vector<uint8_t> bytes;
    ImportOurAirports(o, &content, &summary);
    BuildNavFile(content, &bytes);
    benchmark::DoNotOptimize(bytes.size());
  }
}
// Five iterations are fixed here instead of letting the library repeat until its minimum time is
// reached.
BENCHMARK(BM_BuildWorldInProcess)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
