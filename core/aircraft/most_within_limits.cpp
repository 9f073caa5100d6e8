/*
 * Answers how much more can be loaded by trial rather than by formula. FindMostFuel and
 * FindMostPayload write each candidate amount into a copy of the type, and WithinLimitsEverywhere
 * computes that copy and checks its tanks, its limits and its route path. LargestFitting picks the
 * candidates, from the top of the range down. The caller's type is never changed; the answer comes
 * back as numbers and a ready sentence.
 */
#include "core/aircraft/most_within_limits.h"

#include <cmath>
#include <functional>

#include "core/aircraft/load_sheet_page.h"
#include "core/aircraft/loading_sheet.h"
#include "core/aircraft/route_cg.h"
#include "core/base/format.h"

namespace {

constexpr int kGridSteps = 1000;
constexpr int kNarrowingSteps = 60;

// The largest x in [0, top] for which `fits` holds, searched from `top` down on the grid, then
// narrowed. False when no grid value fits.
bool LargestFitting(double top, const std::function<bool(double)>& fits, double* out) {
  // Written as a negation so that NaN is turned away along with negative values.
  if (!(top >= 0) || !std::isfinite(top)) return false;
  if (fits(top)) {
    *out = top;
    return true;
  }
  // The scan steps down instead of halving the whole range, because fitting need not be a single
  // block from 0 up: a loading can be out of limits when light and within when heavier. The first
  // hit from above is therefore the one wanted.
  for (int i = kGridSteps - 1; i >= 0; --i) {
    const double x = top * i / kGridSteps;
    if (!fits(x)) continue;
    // From here lo fits and hi, the grid value tried just before, does not. Each halving keeps
    // that true, so the value returned has itself passed the test.
    double lo = x, hi = top * (i + 1) / kGridSteps;
    for (int k = 0; k < kNarrowingSteps && hi - lo > 0; ++k) {
      const double mid = lo + (hi - lo) / 2;
      // No double is left between the two ends, so further halving would change nothing.
      if (mid <= lo || mid >= hi) break;
      (fits(mid) ? lo : hi) = mid;
    }
    *out = lo;
    return true;
  }
  return false;
}

// A quantity shown never above the value found (but for the last bits of the search): rounded
// down to a tenth.
std::string TenthsDown(double value) {
  // 45.67 becomes 456.7, then 456, and shows as 45.6. The 1e-6 keeps a 12.3 that the search left
  // at 12.2999999999 from showing as 12.2.
  return FormatNumber("%.1f", std::floor(value * 10 + 1e-6) / 10);
}

std::string FuelUnitShort(const AircraftType& t) {
  if (t.Has(TypeFlags::FuelByWeight)) return WeightUnit(t);
  return t.Has(TypeFlags::FuelLitres) ? "L" : "gal";
}

}  // namespace

bool WithinLimitsEverywhere(AircraftType t, const Aircraft& aircraft,
                            const FuelDensities& densities) {
  for (int i = 0; i < TankCount(t); ++i) {
    const FuelTank& tank = t.tanks[i];
    // A negative burn counts as 0 here, so it cannot lower the need: start-up 2 and burn 10 need
    // 12, start-up 2 and burn -5 still need 2.
    const double needed = tank.startup_fuel + std::max(tank.fuel_burned, 0.0);
    if (!std::isfinite(tank.loaded_quantity) || !std::isfinite(needed) ||
        !(tank.loaded_quantity >= needed)) {
      return false;
    }
  }
  // Must run before the checks, since the route check reads the path stored in the results. The
  // type was taken by value, so the results land in the local copy.
  ComputeLoading(t, aircraft, densities);
  if (!CheckLimits(t).ok) return false;
  return CheckRoutePath(t).ok;
}

AircraftType WithFuelFraction(AircraftType t, double fraction) {
  for (int i = 0; i < TankCount(t); ++i)
    t.tanks[i].loaded_quantity = t.tanks[i].capacity * fraction;
  // -1 is the "Custom" selection: the tanks no longer hold what a named selection would give.
  t.fuel_selection = -1;
  return t;
}

MostFuel FindMostFuel(const AircraftType& type, const Aircraft& aircraft,
                      const FuelDensities& densities) {
  MostFuel out;
  double capacity = 0;
  for (int i = 0; i < TankCount(type); ++i) {
    const double c = type.tanks[i].capacity;
    if (!std::isfinite(c) || c < 0) {
      out.message = "The tank " + type.tanks[i].name + " has no usable capacity.";
      return out;
    }
    capacity += c;
  }
  if (!(capacity > 0)) {
    out.message = "The type has no fuel tanks.";
    return out;
  }
  auto fits = [&](double f) {
    return WithinLimitsEverywhere(WithFuelFraction(type, f), aircraft, densities);
  };
  double fraction = 0;
  if (!LargestFitting(1.0, fits, &fraction)) {
    out.message = "No fuel load keeps every point within limits.";
    return out;
  }
  out.ok = true;
  out.fraction = fraction;
  for (int i = 0; i < TankCount(type); ++i) {
    out.quantities.push_back(type.tanks[i].capacity * fraction);
    out.total += out.quantities.back();
  }
  const std::string unit = FuelUnitShort(type);
  const double now = LoadedFuel(type);
  out.message = (fraction >= 1 ? "Full tanks stay within limits: " : "Most fuel within limits: ") +
                TenthsDown(out.total) + " " + unit + " (" +
                FormatNumber("%.0f", std::floor(fraction * 100 + 1e-6)) +
                "% of capacity); loaded " + FormatNumber("%.1f", now) + " " + unit + ".";
  return out;
}

MostPayload FindMostPayload(const AircraftType& type, const Aircraft& aircraft,
                            const FuelDensities& densities, int station) {
  MostPayload out;
  if (station < 0 || station >= StationCount(type)) {
    out.message = "Choose a station.";
    return out;
  }
  const Station& s = type.stations[station];
  // The ramp weight without this station's load leaves room up to the max ramp weight.
  AircraftType empty = type;
  empty.stations[station].loaded_weight = 0;
  ComputeLoading(empty, aircraft, densities);
  // With a max ramp weight of 2400 and 2150 without this station, the search starts at 250. A
  // station max weight of 0 means no limit and leaves that figure alone.
  double top = type.max_ramp_weight - empty.results.ramp_weight;
  if (s.max_weight > 0 && s.max_weight < top) top = s.max_weight;
  auto fits = [&](double w) {
    AircraftType t = type;
    t.stations[station].loaded_weight = w;
    return WithinLimitsEverywhere(t, aircraft, densities);
  };
  double weight = 0;
  // A negative top means the loading is over the max ramp weight even with this station empty.
  if (!std::isfinite(top) || top < 0 || !LargestFitting(top, fits, &weight)) {
    out.message = "No weight in " + s.name + " keeps every point within limits.";
    return out;
  }
  out.ok = true;
  out.weight = weight;
  out.message = "Most in " + s.name + " within limits: " + TenthsDown(weight) + " " +
                WeightUnit(type) + "; loaded " + FormatNumber("%.1f", s.loaded_weight) + ".";
  return out;
}
