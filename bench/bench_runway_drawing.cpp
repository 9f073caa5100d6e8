// Runways drawing layout: the largest airports of the OurAirports data (most runways) and every
// United States airport with runway positions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

#include "core/navdata/nav_file_writer.h"
#include "core/navdata/ourairports_import.h"
#include "core/navdata/runway_drawing.h"

namespace {

// Times LayoutRunwayDrawing on real airports without a window or fonts, since Measure supplies the
// text sizes. Both benchmarks use the list that UsAirports imports on its first call and keeps for
// the process, outside the timing loops. One lays out only the first airport, the other all of
// them, and both are skipped when the list is empty.
std::string DataFolder() {
  const char* env = std::getenv("NIMBREL_SHARED_DATA");
  return std::string(env && *env ? env : NIMBREL_SHARED_DATA) + "/ourairports";
}

// United States airports with at least one runway, most runways first.
const std::vector<Airport>& UsAirports() {
  static const std::vector<Airport> airports = [] {
    OurAirportsOptions o;
    o.folder = DataFolder();
    o.countries = {"US"};
    NavFileContent content;
    ImportSummary summary;
    std::vector<Airport> out;
    if (!ImportOurAirports(o, &content, &summary)) return out;
    for (Airport& a : content.airports) {
      if (!a.runways.empty()) out.push_back(std::move(a));
    }
    // A stable sort keeps airports with equal counts in import order, so the first one is the same
    // on every run over the same data.
    std::stable_sort(out.begin(), out.end(), [](const Airport& a, const Airport& b) {
      return a.runways.size() > b.runways.size();
    });
    return out;
  }();
  return airports;
}

// Every byte counts as 7 wide whatever the letter, so "KSFO" measures 28 by 15 on any machine.
TextExtent Measure(std::string_view text) { return {7.0 * text.size(), 15.0}; }

constexpr DrawRect kPortrait{0, 0, 232, 245};

void BM_LayoutMostRunways(benchmark::State& state) {
  const auto& airports = UsAirports();
  if (airports.empty()) {
    state.SkipWithError("no OurAirports data");
    return;
  }
  const Airport& a = airports.front();
  state.SetLabel(a.ident() + " " + std::to_string(a.runways.size()) + " runways");
  for (auto _ : state) {
    benchmark::DoNotOptimize(LayoutRunwayDrawing(a.header, a.runways, kPortrait, Measure));
  }
}
BENCHMARK(BM_LayoutMostRunways)->Unit(benchmark::kMicrosecond);

void BM_LayoutEveryUsAirport(benchmark::State& state) {
  const auto& airports = UsAirports();
  if (airports.empty()) {
    state.SkipWithError("no OurAirports data");
    return;
  }
  for (auto _ : state) {
    for (const Airport& a : airports) {
      benchmark::DoNotOptimize(LayoutRunwayDrawing(a.header, a.runways, kPortrait, Measure));
    }
  }
  // Counts airports, not passes, so the report gives layouts per second.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(airports.size()));
}
BENCHMARK(BM_LayoutEveryUsAirport)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
