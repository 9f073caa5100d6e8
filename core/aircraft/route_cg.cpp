/*
 * Follows a loading along its route and judges each point. TankBurnsAt splits the burn between
 * tanks, and ComputeRoutePath uses it to turn every waypoint into a weight and CG. CheckRoutePoint
 * compares one stored point with the limits; CheckRoutePath reports the first one that fails, and
 * RoutePathTable lists them all. The checks read the path from the type's results, not from the
 * route, so a type whose loading or route has changed must be computed again before it is checked.
 */
#include "core/aircraft/route_cg.h"

#include <algorithm>
#include <cmath>

#include "core/aircraft/load_sheet_page.h"
#include "core/base/format.h"

// With burns of 10 and 20 and a fraction of 0.5, proportional order gives 5 and 10. In sequence,
// 15 is to be taken: 10 from the first tank and the remaining 5 from the second.
std::vector<double> TankBurnsAt(const AircraftType& t, double fraction) {
  const int tanks = TankCount(t);
  std::vector<double> burned(tanks, 0.0);
  double left = 0;  // sequence: the fraction of the total burn still to take
  // Negative burns are left out of the total, so they do not reduce what the other tanks have to
  // give.
  for (int i = 0; i < tanks; ++i) left += std::max(t.tanks[i].fuel_burned, 0.0);
  left *= fraction;
  for (int i = 0; i < tanks; ++i) {
    const double burn = t.tanks[i].fuel_burned;
    // Besides the proportional order, this catches burns of 0 or below, which would give
    // std::clamp an upper bound under its lower one.
    if (t.burn_order == BurnOrder::Proportional || !(burn > 0)) {
      burned[i] = burn * fraction;
      continue;
    }
    burned[i] = std::clamp(left, 0.0, burn);
    left -= burned[i];
  }
  return burned;
}

std::vector<RoutePathPoint> ComputeRoutePath(const AircraftType& t, double w0, double m0, double n0,
                                             double d) {
  std::vector<RoutePathPoint> path;
  const size_t n = t.route.size();
  // A path needs a start and an end; the empty result is what CheckRoutePath later takes as having
  // no path.
  if (n < 2) return path;
  const bool rotary = t.Has(TypeFlags::Rotary);
  const double total = t.route.back().route_fuel;
  for (size_t k = 0; k < n; ++k) {
    // The landing point is the loading's own; on the way, the plan's share of the burn.
    double fraction = 0;
    // The last point takes the whole burn whatever the plan says, so it agrees with the landing
    // figures even when the plan's total is 0. In that case the points before it stay at fraction
    // 0.
    if (k + 1 == n) {
      fraction = 1;
    } else if (total > 0 && std::isfinite(total)) {
      // With 5.20 planned to this waypoint and 12.30 to the last, the fraction is about 0.42 of
      // the loading's own burn. The plan gives only the proportion, never the quantity.
      fraction = std::clamp(t.route[k].route_fuel / total, 0.0, 1.0);
      if (!(fraction >= 0)) fraction = 0;  // a route value that is not a number
    }
    const std::vector<double> burned = TankBurnsAt(t, fraction);
    RoutePathPoint p;
    p.identifier = t.route[k].identifier;
    double weight = w0, moment = m0, lateral = n0;
    for (int i = 0; i < TankCount(t); ++i) {
      const FuelTank& tank = t.tanks[i];
      // Fuel left in the tank at this point: 40 loaded, 2 for start-up and 10 burned leave 28.
      const double q = tank.loaded_quantity - tank.startup_fuel - burned[i];
      const double w = q * d;
      weight += w;
      // The arm is asked for at the quantity left, not at the loaded one, so a tank whose arm
      // shifts as it empties is followed along the route.
      moment += w * TankArmAt(tank, q);
      if (rotary) lateral += w * tank.lateral_arm;
      p.burned += burned[i];
    }
    p.weight = weight;
    // A weight of 0 is not caught here. The division then gives a value that is not finite, and
    // CheckRoutePoint reports the point as not computable.
    p.cg = (1 / weight) * moment;
    p.lateral_cg = (1 / weight) * lateral;
    path.push_back(p);
  }
  return path;
}

// The tests run in a fixed order and the first failure is returned: computable, weight,
// longitudinal CG, then lateral CG. The limits stay at their defaults when the point fails before
// they are looked up.
RoutePointCheck CheckRoutePoint(const AircraftType& t, size_t index) {
  RoutePointCheck check;
  const std::vector<RoutePathPoint>& path = t.results.route_path;
  if (index >= path.size()) return {RouteProblem::NotComputable, {}, {}};
  const RoutePathPoint& p = path[index];
  // Has to come first, because comparisons with NaN are false and such a point would otherwise
  // pass the weight and CG tests below.
  if (p.weight == 0 || !std::isfinite(p.weight) || !std::isfinite(p.cg) ||
      !std::isfinite(p.lateral_cg)) {
    check.problem = RouteProblem::NotComputable;
    return check;
  }
  const bool landing = index + 1 == path.size();
  const double max_weight = landing ? t.max_landing_weight : t.max_takeoff_weight;
  // A weight or CG exactly on its limit counts as within; only going past it fails.
  if (p.weight > max_weight) {
    check.problem = RouteProblem::OverWeight;
    return check;
  }
  check.limits = LongitudinalLimits(t, p.weight);
  // Limits equal to a default CgLimits stand for a weight at which the envelope gives none.
  if (check.limits == CgLimits{}) {
    check.problem = RouteProblem::NoLimits;
    return check;
  }
  if (p.cg > check.limits.aft) {
    check.problem = RouteProblem::Aft;
    return check;
  }
  if (p.cg < check.limits.forward) {
    check.problem = RouteProblem::Forward;
    return check;
  }
  if (t.Has(TypeFlags::Rotary)) {
    // The lateral limits depend on the longitudinal CG, not on the weight. They are kept for the
    // message, while LateralPosition decides the side.
    check.lateral_limits = LateralLimits(t, p.cg);
    const LateralSide side = LateralPosition(t, p.cg, p.lateral_cg);
    if (side == LateralSide::Right) check.problem = RouteProblem::Right;
    if (side == LateralSide::Left) check.problem = RouteProblem::Left;
  }
  return check;
}

namespace {

// Builds the sentence for one failed point from the point itself and the limits its check found,
// so the check must belong to the same point. For no problem the text is empty.
std::string ProblemText(const AircraftType& t, const RoutePathPoint& p, size_t index, size_t count,
                        const RoutePointCheck& c) {
  const std::string at = p.identifier + ": ";
  const std::string arm = " " + ArmUnit(t);
  const std::string weight = FormatNumber("%.0f", p.weight) + " " + WeightUnit(t);
  switch (c.problem) {
    case RouteProblem::None:
      break;
    case RouteProblem::NotComputable:
      return "The CG at " + p.identifier + " cannot be computed: check the loading.";
    case RouteProblem::OverWeight:
      return index + 1 == count ? "Weight at " + at + weight + ", max landing weight " +
                                      FormatNumber("%.0f", t.max_landing_weight)
                                : "Weight at " + at + weight + ", max takeoff weight " +
                                      FormatNumber("%.0f", t.max_takeoff_weight);
    case RouteProblem::NoLimits:
      return "CG leaves the envelope at " + at + "no CG limits at " + weight;
    case RouteProblem::Aft:
      return "CG leaves the envelope at " + at + FormatNumber("%.1f", p.cg) + arm + ", aft limit " +
             FormatNumber("%.1f", c.limits.aft);
    case RouteProblem::Forward:
      return "CG leaves the envelope at " + at + FormatNumber("%.1f", p.cg) + arm +
             ", forward limit " + FormatNumber("%.1f", c.limits.forward);
    case RouteProblem::Right:
      return "Lateral CG leaves the envelope at " + at + FormatNumber("%.2f", p.lateral_cg) + arm +
             ", right limit " + FormatNumber("%.2f", c.lateral_limits.right);
    case RouteProblem::Left:
      return "Lateral CG leaves the envelope at " + at + FormatNumber("%.2f", p.lateral_cg) + arm +
             ", left limit " + FormatNumber("%.2f", c.lateral_limits.left);
  }
  return {};
}

}  // namespace

RouteCheck CheckRoutePath(const AircraftType& t) {
  RouteCheck out;
  const std::vector<RoutePathPoint>& path = t.results.route_path;
  // Without a path the defaults stand: ok is true and the message is empty, so a loading without a
  // route is not held back by this check.
  if (path.size() < 2) return out;
  out.has_path = true;
  for (size_t k = 0; k < path.size(); ++k) {
    const RoutePointCheck c = CheckRoutePoint(t, k);
    if (c.problem == RouteProblem::None) continue;
    out.ok = false;
    out.first_out = static_cast<int>(k);
    out.message = ProblemText(t, path[k], k, path.size(), c);
    return out;
  }
  out.message = "CG stays within the envelope from " + path.front().identifier + " to " +
                path.back().identifier + ".";
  return out;
}

// The cells of each row must follow the order of the columns, including the lateral CG, which both
// add under the same condition.
PageTable RoutePathTable(const AircraftType& t) {
  PageTable table;
  const std::vector<RoutePathPoint>& path = t.results.route_path;
  if (path.size() < 2) return table;
  const bool rotary = t.Has(TypeFlags::Rotary);
  table.columns = {{"Waypoint", false}, {"Burned", true}, {"Weight", true}, {"CG", true}};
  if (rotary) table.columns.push_back({"Lat. CG", true});
  table.columns.push_back({"CG limits", true});
  table.columns.push_back({"Result", false});
  for (size_t k = 0; k < path.size(); ++k) {
    const RoutePathPoint& p = path[k];
    const RoutePointCheck c = CheckRoutePoint(t, k);
    PageRow row;
    row.cells = {p.identifier, FormatNumber("%.1f", p.burned), FormatNumber("%.1f", p.weight),
                 FormatNumber("%.2f", p.cg)};
    if (rotary) row.cells.push_back(FormatNumber("%.2f", p.lateral_cg));
    // Looked up again instead of taken from the check, which returns before finding limits for an
    // overweight point. That row can still show its CG limits.
    const CgLimits limits = LongitudinalLimits(t, p.weight);
    row.cells.push_back(limits == CgLimits{} || !std::isfinite(p.weight)
                            ? std::string(kPageNoValue)
                            : FormatNumber("%.2f", limits.forward) + "-" +
                                  FormatNumber("%.2f", limits.aft));
    const bool within = c.problem == RouteProblem::None;
    row.cells.push_back(within ? "within" : "OUT");
    row.style = within ? PageRowStyle::Plain : PageRowStyle::Alert;
    table.rows.push_back(std::move(row));
  }
  return table;
}
