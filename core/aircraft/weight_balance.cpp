#include "core/aircraft/weight_balance.h"

#include <algorithm>
#include <cmath>

#include "core/aircraft/route_cg.h"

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

// The scans below follow the envelope list as given. An edge of constant weight has no
// interpolation: the scans pass over it, and when the weight lies on it its two arms widen the
// limits found, so that every CG inside the envelope at that weight passes, e.g. 39 to 47 at
// 2400 between (2400, 39) and (2400, 47).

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

namespace {

// The drawn lateral envelope: its points up to the first with lateral arm 0, closed.
struct LateralOutline {
  const AircraftType& t;
  int n;
  explicit LateralOutline(const AircraftType& type) : t(type), n(LateralLength(type)) {
    if (n < 3) n = 0;
  }
  const LateralPoint& operator[](int k) const { return t.lateral[k < n ? k : k - n]; }
};

// Lateral arm of the edge a-b at longitudinal arm x (strictly between its ends).
double CrossingAt(const LateralPoint& a, const LateralPoint& b, double x) {
  return a.lateral_arm + (b.lateral_arm - a.lateral_arm) * (x - a.longitudinal_arm) /
                             (b.longitudinal_arm - a.longitudinal_arm);
}

// Calls `take` with every lateral arm where the outline meets longitudinal arm x: each point
// at x and each edge crossing x between its ends.
template <typename Take>
void ForEachCrossing(const LateralOutline& outline, double x, Take take) {
  for (int k = 0; k < outline.n; ++k) {
    const LateralPoint& a = outline[k];
    const LateralPoint& b = outline[k + 1];
    if (a.longitudinal_arm == x) take(a.lateral_arm);
    if ((a.longitudinal_arm < x && x < b.longitudinal_arm) ||
        (b.longitudinal_arm < x && x < a.longitudinal_arm)) {
      take(CrossingAt(a, b, x));
    }
  }
}

}  // namespace

LateralLimitPair LateralLimits(const AircraftType& t, double x) {
  const LateralOutline outline(t);
  bool found = false;
  LateralLimitPair limits;
  ForEachCrossing(outline, x, [&](double y) {
    limits.left = found ? std::min(limits.left, y) : y;
    limits.right = found ? std::max(limits.right, y) : y;
    found = true;
  });
  return limits;
}

LateralSide LateralPosition(const AircraftType& t, double x, double lateral) {
  // A value that is not a number fails the check of computable values instead.
  if (std::isnan(x) || std::isnan(lateral)) return LateralSide::Within;
  const LateralOutline outline(t);
  // The outline's crossings nearest below and above the lateral CG.
  bool on_outline = false, any = false;
  double below = -INFINITY, above = INFINITY;
  ForEachCrossing(outline, x, [&](double y) {
    any = true;
    if (y == lateral) on_outline = true;
    if (y < lateral) below = std::max(below, y);
    if (y > lateral) above = std::min(above, y);
  });
  if (on_outline) return LateralSide::Within;
  if (!any) {
    if (lateral == 0) return LateralSide::Within;
    return lateral > 0 ? LateralSide::Right : LateralSide::Left;
  }
  // Even-odd: the edges that cross x above the lateral CG, each end counted on one side only;
  // an edge of constant longitudinal arm crosses nothing.
  bool inside = false;
  for (int k = 0; k < outline.n; ++k) {
    const LateralPoint& a = outline[k];
    const LateralPoint& b = outline[k + 1];
    if ((a.longitudinal_arm > x) != (b.longitudinal_arm > x) && CrossingAt(a, b, x) > lateral) {
      inside = !inside;
    }
  }
  // An edge of constant longitudinal arm at x holds every lateral arm between its ends.
  for (int k = 0; k < outline.n; ++k) {
    const LateralPoint& a = outline[k];
    const LateralPoint& b = outline[k + 1];
    if (a.longitudinal_arm == x && b.longitudinal_arm == x &&
        std::min(a.lateral_arm, b.lateral_arm) <= lateral &&
        lateral <= std::max(a.lateral_arm, b.lateral_arm)) {
      return LateralSide::Within;
    }
  }
  if (inside) return LateralSide::Within;
  if (above == INFINITY) return LateralSide::Right;
  if (below == -INFINITY) return LateralSide::Left;
  return lateral - below < above - lateral ? LateralSide::Right : LateralSide::Left;
}

namespace {

struct ConditionValues {
  double weight;
  double cg;
  double lateral_cg;
};

ConditionValues ValuesOf(const AircraftType& t, LoadCondition c) {
  const LoadingResults& r = t.results;
  switch (c) {
    case LoadCondition::ZeroFuel:
      return {r.zero_fuel_weight, r.zero_fuel_cg, r.zero_fuel_lateral_cg};
    case LoadCondition::Ramp:
      return {r.ramp_weight, r.ramp_cg, r.ramp_lateral_cg};
    case LoadCondition::Takeoff:
      return {r.takeoff_weight, r.takeoff_cg, r.takeoff_lateral_cg};
    case LoadCondition::Landing:
      break;
  }
  return {r.landing_weight, r.landing_cg, r.landing_lateral_cg};
}

// The max weight check of a condition fails (a zero fuel limit of 0 is not set).
bool OverMaxWeight(const AircraftType& t, LoadCondition c) {
  const double weight = ValuesOf(t, c).weight;
  switch (c) {
    case LoadCondition::ZeroFuel:
      return t.max_zero_fuel_weight != 0 && weight > t.max_zero_fuel_weight;
    case LoadCondition::Ramp:
      return weight > t.max_ramp_weight;
    case LoadCondition::Takeoff:
      return weight > t.max_takeoff_weight;
    case LoadCondition::Landing:
      break;
  }
  return weight > t.max_landing_weight;
}

// Highest weight of the envelope's points (up to the first with arm 0); 0 without points.
double EnvelopeTopWeight(const AircraftType& t) {
  double top = 0;
  for (int i = 0; i < EnvelopeLength(t); ++i) top = std::max(top, t.envelope[i].weight);
  return top;
}

}  // namespace

CgLimits ConditionCgLimits(const AircraftType& t, LoadCondition c) {
  double weight = ValuesOf(t, c).weight;
  if (c == LoadCondition::Ramp) {
    const double top = EnvelopeTopWeight(t);
    if (top > 0 && weight > top && weight <= t.max_ramp_weight) weight = top;
  }
  return LongitudinalLimits(t, weight);
}

bool WithinCgEnvelope(const AircraftType& t, LoadCondition c) {
  if (OverMaxWeight(t, c)) return false;
  const CgLimits limits = ConditionCgLimits(t, c);
  const double cg = ValuesOf(t, c).cg;
  return cg >= limits.forward && cg <= limits.aft;
}

bool WithinLateralEnvelope(const AircraftType& t, LoadCondition c) {
  if (!t.Has(TypeFlags::Rotary)) return true;
  const ConditionValues v = ValuesOf(t, c);
  if (!std::isfinite(v.cg) || !std::isfinite(v.lateral_cg)) return false;
  return LateralPosition(t, v.cg, v.lateral_cg) == LateralSide::Within;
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

  // Each condition's max weight; only when it passes, its CG against the envelope.
  struct Longitudinal {
    LoadCondition condition;
    const char* over;
    const char* rear;
    const char* forward;
    bool* flag;
  };
  const Longitudinal longitudinal[] = {
      {LoadCondition::Ramp, kMaxRampMessage, kRampRearMessage, kRampForwardMessage, &res.ramp_ok},
      {LoadCondition::ZeroFuel, kMaxZeroFuelMessage, kZeroFuelRearMessage, kZeroFuelForwardMessage,
       &res.zero_fuel_ok},
      {LoadCondition::Takeoff, kMaxTakeoffMessage, kTakeoffRearMessage, kTakeoffForwardMessage,
       &res.takeoff_ok},
      {LoadCondition::Landing, kMaxLandingMessage, kLandingRearMessage, kLandingForwardMessage,
       &res.landing_ok},
  };
  for (const Longitudinal& c : longitudinal) {
    if (OverMaxWeight(t, c.condition)) {
      fail(c.over, c.flag);
      continue;
    }
    const CgLimits limits = ConditionCgLimits(t, c.condition);
    const double cg = ValuesOf(t, c.condition).cg;
    if (cg > limits.aft) fail(c.rear, c.flag);
    if (cg < limits.forward) fail(c.forward, c.flag);
  }

  // Lateral: right of the drawn lateral envelope or left of it, whatever the sign.
  struct Lateral {
    LoadCondition condition;
    const char* right;
    const char* left;
    bool* flag;
  };
  const Lateral lateral[] = {
      {LoadCondition::Ramp, kRampRightMessage, kRampLeftMessage, &res.ramp_ok},
      {LoadCondition::ZeroFuel, kZeroFuelRightMessage, kZeroFuelLeftMessage, &res.zero_fuel_ok},
      {LoadCondition::Takeoff, kTakeoffRightMessage, kTakeoffLeftMessage, &res.takeoff_ok},
      {LoadCondition::Landing, kLandingRightMessage, kLandingLeftMessage, &res.landing_ok},
  };
  if (t.Has(TypeFlags::Rotary)) {
    for (const Lateral& c : lateral) {
      const ConditionValues v = ValuesOf(t, c.condition);
      const LateralSide side = LateralPosition(t, v.cg, v.lateral_cg);
      if (side == LateralSide::Right) fail(c.right, c.flag);
      if (side == LateralSide::Left) fail(c.left, c.flag);
    }
  }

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
  res.route_path = ComputeRoutePath(t, w0, m0, n0, d);

  CheckLimits(t);
}

void ComputeLoading(AircraftType& type, const Aircraft& aircraft, const FuelDensities& densities) {
  ComputeLoading(type, aircraft.empty_weight, aircraft.empty_arm, aircraft.empty_lateral_arm,
                 densities);
}
