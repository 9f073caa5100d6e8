#include "core/aircraft/weight_balance.h"

#include <algorithm>
#include <cmath>

namespace {

// Number of envelope points before the first one with arm 0.
int EnvelopeLength(const AircraftType& t) {
  const int n = EnvelopeCount(t);
  for (int i = 0; i < n; ++i) {
    if (t.envelope[i].arm == 0) return i;
  }
  return n;
}

// Number of lateral points before the first one with lateral arm 0.
int LateralLength(const AircraftType& t) {
  const int n = LateralCount(t);
  for (int i = 0; i < n; ++i) {
    if (t.lateral[i].lateral_arm == 0) return i;
  }
  return n;
}

}  // namespace

double FuelDensity(const AircraftType& type, const FuelDensities& densities) {
  if (type.Has(TypeFlags::FuelByWeight)) return 1.0;
  const double density = type.Has(TypeFlags::FuelJetA) ? densities.jet : densities.avgas;
  const bool kilograms = type.Has(TypeFlags::WeightKilograms);
  const bool litres = type.Has(TypeFlags::FuelLitres);
  if (densities.kilos_per_litre) {
    if (!kilograms && !litres) return density * kKplToPoundsPerGallon;
    if (!kilograms && litres) return density * kKilogramsToPounds;
    if (kilograms && !litres) return density * kLitresPerGallon;
    return density;
  }
  if (kilograms && !litres) return density * kPoundsToKilograms;
  if (kilograms && litres) return density * kPoundsPerGallonToKpl;
  if (!kilograms && litres) return density * kGallonsPerLitre;
  return density;
}

double TankArmAt(const FuelTank& tank, double q) {
  const int rows = RowCount(tank);
  if (rows == 0) return tank.arm;
  const auto& qs = tank.row_quantities;
  const auto& arms = tank.row_arms;
  if (q > qs[rows - 1]) return arms[rows - 1];
  if (q < qs[0]) return arms[0];
  int k = q > qs[0] ? 1 : 0;
  while (k < rows - 1 && qs[k] < q) ++k;
  if (k == 0 || qs[k] == q || qs[k] == qs[k - 1]) return arms[k];
  return arms[k - 1] + (arms[k] - arms[k - 1]) * (q - qs[k - 1]) / (qs[k] - qs[k - 1]);
}

double PercentMac(const AircraftType& type, double cg) {
  if (type.mac_length == 0) return 0;
  return (cg - type.mac_leading_edge) / type.mac_length * 100;
}

// The scans below follow the envelope lists as given. An edge of constant weight (or, in the
// lateral envelope, of constant longitudinal arm) has no interpolation: the scans pass over it,
// and when the value lies on it its two arms widen the limits found, so that every CG inside the
// envelope at that value passes, e.g. 39 to 47 at 2400 between (2400, 39) and (2400, 47).

CgLimits LongitudinalLimits(const AircraftType& t, double w) {
  const int n = EnvelopeLength(t);
  // The closed polygon the graph draws: after the last point comes the first.
  auto p = [&](int k) { return t.envelope[k < n ? k : k - n]; };
  auto level = [&](int k) { return p(k).weight == p(k + 1).weight; };
  if (n == 0) return {};

  // Forward edge: weights ascending.
  int i = 0;
  while (i < n && (level(i) || !(p(i).weight <= w && p(i + 1).weight >= w))) ++i;
  if (i == n) return {};
  CgLimits limits;
  {
    const EnvelopePoint a = p(i), b = p(i + 1);
    limits.forward = a.arm + (b.arm - a.arm) * (w - a.weight) / (b.weight - a.weight);
  }

  // Aft edge: weights descending.
  int j = 0;
  while (j < n && (level(j) || !(p(j).weight >= w && p(j + 1).weight <= w))) ++j;
  if (j < n) {
    const EnvelopePoint a = p(j), b = p(j + 1);
    limits.aft =
        a.arm == b.arm ? a.arm : b.arm + (a.arm - b.arm) * (w - b.weight) / (a.weight - b.weight);
  }

  for (int k = 0; k < n; ++k) {
    if (level(k) && p(k).weight == w) {
      limits.forward = std::min({limits.forward, p(k).arm, p(k + 1).arm});
      limits.aft = std::max({limits.aft, p(k).arm, p(k + 1).arm});
    }
  }
  return limits;
}

LateralLimitPair LateralLimits(const AircraftType& t, double x) {
  const int n = LateralLength(t);
  // The closed polygon the graph draws: after the last point comes the first.
  auto r = [&](int k) { return t.lateral[k < n ? k : k - n]; };
  auto upright = [&](int k) { return r(k).longitudinal_arm == r(k + 1).longitudinal_arm; };
  if (n == 0 || !(r(0).lateral_arm > 0)) return {};

  // Right boundary: longitudinal arms ascending, lateral arms positive.
  auto on_right = [&](int k) {
    return !upright(k) && r(k).longitudinal_arm <= x && r(k + 1).longitudinal_arm >= x;
  };
  int i = 0;
  while (!on_right(i)) {
    if (i + 1 >= n || r(i + 1).lateral_arm <= 0) return {};
    ++i;
  }
  LateralLimitPair limits;
  {
    const LateralPoint a = r(i), b = r(i + 1);
    limits.right = a.lateral_arm + (b.lateral_arm - a.lateral_arm) * (x - a.longitudinal_arm) /
                                       (b.longitudinal_arm - a.longitudinal_arm);
  }

  // Left boundary: longitudinal arms descending, lateral arms negative; 0 when not found.
  auto on_left = [&](int k) {
    return !upright(k) && r(k).longitudinal_arm >= x && r(k + 1).longitudinal_arm <= x;
  };
  // The scan ends with the closing edge back to the first point.
  int j = 1;
  while (j < n && r(j).lateral_arm > 0) ++j;
  for (; j < n; ++j) {
    if (on_left(j)) {
      const LateralPoint a = r(j), b = r(j + 1);
      limits.left = a.lateral_arm + (b.lateral_arm - a.lateral_arm) * (a.longitudinal_arm - x) /
                                        (a.longitudinal_arm - b.longitudinal_arm);
      break;
    }
  }

  for (int k = 0; k < n; ++k) {
    if (!upright(k) || r(k).longitudinal_arm != x) continue;
    const double y0 = r(k).lateral_arm, y1 = r(k + 1).lateral_arm;
    if (y0 > 0 && y1 > 0) limits.right = std::max({limits.right, y0, y1});
    if (y0 < 0 && y1 < 0) limits.left = std::min({limits.left, y0, y1});
  }
  return limits;
}

LimitReport CheckAllLimits(AircraftType& t) {
  LoadingResults& res = t.results;
  LimitReport report{{true, kWithinLimitsMessage}, {}};
  LimitCheck& check = report.check;
  res.ramp_ok = res.zero_fuel_ok = res.takeoff_ok = res.landing_ok = true;
  auto fail = [&](std::string message, bool* flag) {
    check.ok = false;
    check.message = message;
    report.failures.push_back(std::move(message));
    if (flag) *flag = false;
  };

  for (int i = 0; i < StationCount(t); ++i) {
    const Station& s = t.stations[i];
    if (s.max_weight != 0 && s.loaded_weight > s.max_weight)
      fail(s.name + kOverWeightSuffix, nullptr);
  }
  if (res.ramp_weight > t.max_ramp_weight) fail(kMaxRampMessage, &res.ramp_ok);
  if (t.max_zero_fuel_weight != 0 && res.zero_fuel_weight > t.max_zero_fuel_weight) {
    fail(kMaxZeroFuelMessage, &res.zero_fuel_ok);
  }

  if (res.takeoff_weight > t.max_takeoff_weight) {
    fail(kMaxTakeoffMessage, &res.takeoff_ok);
  } else {
    const CgLimits limits = LongitudinalLimits(t, res.takeoff_weight);
    if (res.takeoff_cg > limits.aft) fail(kTakeoffRearMessage, &res.takeoff_ok);
    if (res.takeoff_cg < limits.forward) fail(kTakeoffForwardMessage, &res.takeoff_ok);
  }
  if (res.landing_weight > t.max_landing_weight) {
    fail(kMaxLandingMessage, &res.landing_ok);
  } else {
    const CgLimits limits = LongitudinalLimits(t, res.landing_weight);
    if (res.landing_cg > limits.aft) fail(kLandingRearMessage, &res.landing_ok);
    if (res.landing_cg < limits.forward) fail(kLandingForwardMessage, &res.landing_ok);
  }

  auto lateral = [&](double cg, double lateral_cg, const char* right_message,
                     const char* left_message, bool* flag) {
    const LateralLimitPair limits = LateralLimits(t, cg);
    if (lateral_cg > 0 && lateral_cg > limits.right) fail(right_message, flag);
    if (lateral_cg < 0 && lateral_cg < limits.left) fail(left_message, flag);
  };
  lateral(res.ramp_cg, res.ramp_lateral_cg, kRampRightMessage, kRampLeftMessage, &res.ramp_ok);
  if (t.max_zero_fuel_weight != 0) {
    lateral(res.zero_fuel_cg, res.zero_fuel_lateral_cg, kZeroFuelRightMessage, kZeroFuelLeftMessage,
            &res.zero_fuel_ok);
  }
  lateral(res.takeoff_cg, res.takeoff_lateral_cg, kTakeoffRightMessage, kTakeoffLeftMessage,
          &res.takeoff_ok);
  lateral(res.landing_cg, res.landing_lateral_cg, kLandingRightMessage, kLandingLeftMessage,
          &res.landing_ok);

  // Comparisons with a value that is not a number are all false, so every check above passes it:
  // such a condition fails here, last, so that its message is the one shown.
  auto computable = [&](const char* condition, double weight, double cg, double lateral_cg,
                        bool* flag) {
    if (weight == 0) {
      fail(std::string(condition) + kZeroWeightSuffix, flag);
    } else if (!std::isfinite(weight) || !std::isfinite(cg) || !std::isfinite(lateral_cg)) {
      fail(std::string(condition) + kNotANumberSuffix, flag);
    }
  };
  computable("Zero fuel", res.zero_fuel_weight, res.zero_fuel_cg, res.zero_fuel_lateral_cg,
             &res.zero_fuel_ok);
  computable("Ramp", res.ramp_weight, res.ramp_cg, res.ramp_lateral_cg, &res.ramp_ok);
  computable("Takeoff", res.takeoff_weight, res.takeoff_cg, res.takeoff_lateral_cg,
             &res.takeoff_ok);
  computable("Landing", res.landing_weight, res.landing_cg, res.landing_lateral_cg,
             &res.landing_ok);
  return report;
}

LimitCheck CheckLimits(AircraftType& type) { return CheckAllLimits(type).check; }

void ComputeLoading(AircraftType& t, double empty_weight, double empty_arm,
                    double empty_lateral_arm, const FuelDensities& densities) {
  const bool rotary = t.Has(TypeFlags::Rotary);
  LoadingResults& res = t.results;

  double w0 = empty_weight;
  double m0 = empty_weight * empty_arm;
  double n0 = rotary ? empty_weight * empty_lateral_arm : 0.0;
  for (int i = 0; i < StationCount(t); ++i) {
    Station& s = t.stations[i];
    s.moment = s.loaded_weight * s.arm;
    s.lateral_moment = rotary ? s.loaded_weight * s.lateral_arm : 0.0;
    m0 += s.moment;
    n0 += s.lateral_moment;
    w0 += s.loaded_weight;
  }
  res.zero_fuel_weight = w0;
  res.zero_fuel_cg = (1 / w0) * m0;
  res.zero_fuel_lateral_cg = (1 / w0) * n0;

  const double d = FuelDensity(t, densities);
  struct Sum {
    double weight = 0, moment = 0, lateral_moment = 0;
  } ramp, takeoff, landing;
  auto fill = [&](const FuelTank& tank, double quantity, TankCondition& c, Sum& sum) {
    c.quantity = quantity;
    c.weight = quantity * d;
    c.arm = TankArmAt(tank, quantity);
    c.moment = c.weight * c.arm;
    c.lateral_moment = rotary ? c.weight * tank.lateral_arm : 0.0;
    sum.weight += c.weight;
    sum.moment += c.moment;
    sum.lateral_moment += c.lateral_moment;
  };
  for (int i = 0; i < TankCount(t); ++i) {
    FuelTank& tank = t.tanks[i];
    const double qr = tank.loaded_quantity;
    const double qt = qr - tank.startup_fuel;
    const double ql = qt - tank.fuel_burned;
    fill(tank, qr, tank.ramp, ramp);
    fill(tank, qt, tank.takeoff, takeoff);
    fill(tank, ql, tank.landing, landing);
  }
  res.ramp_fuel_weight = ramp.weight;
  res.startup_fuel_weight = ramp.weight - takeoff.weight;

  auto condition = [&](const Sum& fuel, double& weight, double& cg, double& lateral_cg) {
    weight = w0 + fuel.weight;
    cg = (1 / weight) * (m0 + fuel.moment);
    lateral_cg = (1 / weight) * (n0 + fuel.lateral_moment);
  };
  condition(ramp, res.ramp_weight, res.ramp_cg, res.ramp_lateral_cg);
  condition(takeoff, res.takeoff_weight, res.takeoff_cg, res.takeoff_lateral_cg);
  condition(landing, res.landing_weight, res.landing_cg, res.landing_lateral_cg);

  const bool mac = t.mac_leading_edge != 0;
  res.ramp_mac = mac ? PercentMac(t, res.ramp_cg) : 0.0;
  res.takeoff_mac = mac ? PercentMac(t, res.takeoff_cg) : 0.0;
  res.landing_mac = mac ? PercentMac(t, res.landing_cg) : 0.0;

  CheckLimits(t);
}

void ComputeLoading(AircraftType& type, const Aircraft& aircraft, const FuelDensities& densities) {
  ComputeLoading(type, aircraft.empty_weight, aircraft.empty_arm, aircraft.empty_lateral_arm,
                 densities);
}
