#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Capacities of the fixed-size record arrays, and text limits.
inline constexpr int kMaxEnvelopePoints = 20;
inline constexpr int kMaxStations = 15;
inline constexpr int kMaxTanks = 6;
inline constexpr int kMaxPresets = 10;
inline constexpr int kMaxLateralPoints = 20;
inline constexpr int kMaxTankRows = 20;
inline constexpr int kMaxNameChars = 15;      // room of every name and ident
inline constexpr int kMaxTypeNameChars = 12;  // what the type editor accepts
inline constexpr int kMaxIdentChars = 8;      // what the aircraft dialog accepts

// Bits of AircraftType::flags.
struct TypeFlags {
  static constexpr uint32_t FuelByWeight = 0x01;     // fuel entered as weight
  static constexpr uint32_t FuelLitres = 0x02;       // fuel volume in litres, else US gallons
  static constexpr uint32_t ArmCentimetres = 0x04;   // arms in centimetres, else inches
  static constexpr uint32_t WeightKilograms = 0x08;  // weights in kilograms, else pounds
  static constexpr uint32_t FuelJetA = 0x10;         // Jet A, else AV Gas
  static constexpr uint32_t Rotary = 0x40;           // lateral arms and lateral envelope apply
};

struct EnvelopePoint {
  double weight = 0;
  double arm = 0;
  bool operator==(const EnvelopePoint&) const = default;
};

// Positive lateral arms are to the right.
struct LateralPoint {
  double longitudinal_arm = 0;
  double lateral_arm = 0;
  bool operator==(const LateralPoint&) const = default;
};

struct Station {
  std::string name;
  double loaded_weight = 0;  // current loading
  double max_weight = 0;     // 0 = no limit
  double arm = 0;
  double moment = 0;  // computed
  double lateral_arm = 0;
  double lateral_moment = 0;  // computed
  bool operator==(const Station&) const = default;
};

// Fuel of one tank in one condition (ramp, takeoff or landing), computed.
struct TankCondition {
  double quantity = 0;
  double weight = 0;
  double arm = 0;
  double moment = 0;
  double lateral_moment = 0;
  bool operator==(const TankCondition&) const = default;
};

struct FuelTank {
  std::string name;
  double capacity = 0;  // in the type's fuel unit
  double arm = 0;       // fixed arm, used when the table is empty
  double lateral_arm = 0;
  double loaded_quantity = 0;                         // ramp quantity of the current loading
  double startup_fuel = 0;                            // used for start-up, taxi and takeoff
  double fuel_burned = 0;                             // burned in flight in the current loading
  TankCondition ramp;                                 // computed
  TankCondition takeoff;                              // computed
  TankCondition landing;                              // computed
  int32_t row_count = 0;                              // variable-arm table rows; 0 = fixed arm
  std::array<double, kMaxTankRows> row_quantities{};  // ascending
  std::array<double, kMaxTankRows> row_arms{};
  bool operator==(const FuelTank&) const = default;
};

struct FuelQuantityPreset {
  std::string name;
  std::array<double, kMaxTanks> quantities{};  // per tank, in tank order
  bool operator==(const FuelQuantityPreset&) const = default;
};

// How a loading's burn is taken from the tanks along a route: every tank at once in proportion to
// its own burn, or the tanks one after the other in tank order (each down by its own burn before
// the next one starts).
enum class BurnOrder : int32_t { Proportional = 0, Sequence = 1 };

// A waypoint of the planned route: the plan's fuel used from takeoff to it (0 at the first).
struct RouteWaypoint {
  std::string identifier;
  double route_fuel = 0;
  bool operator==(const RouteWaypoint&) const = default;
};

// The loaded aircraft at a route waypoint (computed).
struct RoutePathPoint {
  std::string identifier;
  double burned = 0;  // fuel quantity burned since takeoff
  double weight = 0;
  double cg = 0;
  double lateral_cg = 0;
  bool operator==(const RoutePathPoint&) const = default;
};

// Results of ComputeLoading and CheckLimits.
struct LoadingResults {
  double zero_fuel_weight = 0;
  double ramp_weight = 0;
  double takeoff_weight = 0;
  double landing_weight = 0;
  double ramp_fuel_weight = 0;
  double startup_fuel_weight = 0;  // ramp fuel weight minus takeoff fuel weight
  double zero_fuel_cg = 0;
  double ramp_cg = 0;
  double takeoff_cg = 0;
  double landing_cg = 0;
  double zero_fuel_lateral_cg = 0;
  double ramp_lateral_cg = 0;
  double takeoff_lateral_cg = 0;
  double landing_lateral_cg = 0;
  double ramp_mac = 0;  // % MAC, only when the MAC leading edge is non-zero
  double takeoff_mac = 0;
  double landing_mac = 0;
  bool ramp_ok = false;
  bool zero_fuel_ok = false;
  bool takeoff_ok = false;
  bool landing_ok = false;
  // Takeoff to landing through the route's waypoints; empty without a route of 2 waypoints.
  std::vector<RoutePathPoint> route_path;
  bool operator==(const LoadingResults&) const = default;
};

struct AircraftType {
  int32_t id = 0;
  std::string name;
  std::array<EnvelopePoint, kMaxEnvelopePoints> envelope{};
  std::array<Station, kMaxStations> stations{};
  std::array<FuelTank, kMaxTanks> tanks{};
  std::array<FuelQuantityPreset, kMaxPresets> presets{};
  std::array<LateralPoint, kMaxLateralPoints> lateral{};
  int32_t modified_time = 0;  // seconds since 2000-01-01 00:00 UTC
  int32_t envelope_count = 0;
  int32_t station_count = 0;
  int32_t tank_count = 0;
  int32_t preset_count = 0;
  int32_t lateral_count = 0;
  uint32_t flags = 0;  // TypeFlags
  double max_ramp_weight = 0;
  double max_zero_fuel_weight = 0;  // 0 = no limit
  double max_takeoff_weight = 0;
  double max_landing_weight = 0;
  double mac_leading_edge = 0;  // 0 = no % MAC
  double mac_length = 0;
  double tas = 0;        // knots
  double fuel_burn = 0;  // fuel unit per hour
  LoadingResults results;
  // Weight and balance view's fuel choice: -1 Custom, 0 Full, 1 3/4, 2 1/2, 3 1/4, 4 + k preset k.
  int32_t fuel_selection = 0;
  // The planned route of the loading (not stored in aircraft.db) and the type's burn order.
  std::vector<RouteWaypoint> route;
  BurnOrder burn_order = BurnOrder::Proportional;

  bool Has(uint32_t flag) const { return (flags & flag) != 0; }
  bool operator==(const AircraftType&) const = default;
};

struct Aircraft {
  int32_t id = 0;
  int32_t type_id = 0;
  std::string ident;
  double empty_weight = 0;
  double empty_arm = 0;
  double empty_lateral_arm = 0;  // 0 unless the type is Rotary
  bool operator==(const Aircraft&) const = default;
};

// Counts clipped to the capacities, for loops over the arrays.
inline int ClipCount(int32_t count, int capacity) {
  return count < 0 ? 0 : (count > capacity ? capacity : count);
}
inline int EnvelopeCount(const AircraftType& t) {
  return ClipCount(t.envelope_count, kMaxEnvelopePoints);
}
inline int StationCount(const AircraftType& t) { return ClipCount(t.station_count, kMaxStations); }
inline int TankCount(const AircraftType& t) { return ClipCount(t.tank_count, kMaxTanks); }
// The fuel of the type's current loading at ramp: every tank's loaded quantity.
inline double LoadedFuel(const AircraftType& t) {
  double fuel = 0;
  for (int i = 0; i < TankCount(t); ++i) fuel += t.tanks[static_cast<size_t>(i)].loaded_quantity;
  return fuel;
}
inline int PresetCount(const AircraftType& t) { return ClipCount(t.preset_count, kMaxPresets); }
inline int LateralCount(const AircraftType& t) {
  return ClipCount(t.lateral_count, kMaxLateralPoints);
}
inline int RowCount(const FuelTank& tank) { return ClipCount(tank.row_count, kMaxTankRows); }
