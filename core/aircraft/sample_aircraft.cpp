/*
 * Builds a small database in memory from fixed figures: one fixed-wing type, one rotary type and
 * an aircraft of each. The Set helpers append brace lists to the type's arrays and raise the
 * matching counts, and MakeSampleDatabase adds the finished types before the aircraft that refer
 * to them.
 */
#include "core/aircraft/sample_aircraft.h"

#include <initializer_list>

namespace {

// Filled by position from the brace lists below, so the order of the fields here matters.
struct StationSpec {
  const char* name;
  double max_weight;
  double arm;
  double lateral_arm;
};

struct TankSpec {
  const char* name;
  double capacity;
  double arm;
  double lateral_arm;
  double startup_fuel;
};

// Appends from the current count on, so it expects a new type whose count is 0 and a list that
// fits the array.
void SetEnvelope(AircraftType& t, std::initializer_list<EnvelopePoint> points) {
  for (const auto& p : points) t.envelope[t.envelope_count++] = p;
}

void SetLateral(AircraftType& t, std::initializer_list<LateralPoint> points) {
  for (const auto& p : points) t.lateral[t.lateral_count++] = p;
}

void SetStations(AircraftType& t, std::initializer_list<StationSpec> stations) {
  for (const auto& s : stations) {
    Station& st = t.stations[t.station_count++];
    st.name = s.name;
    st.max_weight = s.max_weight;
    st.arm = s.arm;
    st.lateral_arm = s.lateral_arm;
  }
}

void SetTanks(AircraftType& t, std::initializer_list<TankSpec> tanks) {
  for (const auto& s : tanks) {
    FuelTank& tank = t.tanks[t.tank_count++];
    tank.name = s.name;
    tank.capacity = s.capacity;
    tank.arm = s.arm;
    tank.lateral_arm = s.lateral_arm;
    tank.startup_fuel = s.startup_fuel;
  }
}

AircraftType MakeC172() {
  AircraftType t;
  t.name = "C172";
  t.modified_time = kSampleModifiedTime;
  t.flags = 0;
  t.max_ramp_weight = 2400;
  t.max_zero_fuel_weight = 0;
  t.max_takeoff_weight = 2400;
  t.max_landing_weight = 2400;
  t.tas = 100;
  t.fuel_burn = 9.0;
  // Pairs of weight and arm, in order around the outline. The forward edge stays at 35 up to 1950,
  // then slopes to 39 at 2400, which puts it at 37 halfway, at 2175; the aft edge is 47
  // throughout.
  SetEnvelope(t, {{1500, 35}, {1950, 35}, {2400, 39}, {2400, 47}, {1500, 47}});
  // A max weight of 0 means the station has no limit of its own; only the baggage stations have
  // one.
  SetStations(t, {{"Pilot seat", 0, 37, 0},
                  {"Right seat", 0, 37, 0},
                  {"Rear left", 0, 73, 0},
                  {"Rear right", 0, 73, 0},
                  {"Baggage 1", 150, 95, 0},
                  {"Baggage 2", 50, 123, 0}});
  SetTanks(t, {{"Main fuel", 50, 48, 0, 2.0}});
  return t;
}

AircraftType MakeR22() {
  AircraftType t;
  t.name = "R22";
  t.modified_time = kSampleModifiedTime;
  // The rotary flag brings the lateral arms and the lateral envelope into the route check.
  t.flags = TypeFlags::Rotary | TypeFlags::FuelLitres;
  t.max_ramp_weight = 1370;
  t.max_zero_fuel_weight = 0;
  t.max_takeoff_weight = 1370;
  t.max_landing_weight = 1370;
  t.tas = 100;
  t.fuel_burn = 9.0;
  SetEnvelope(t, {{920, 95.5}, {1275, 95.5}, {1370, 96.5}, {1370, 100}, {1175, 102}, {920, 102}});
  SetStations(t, {{"Pilot seat", 0, 78, 10.7}, {"Left seat", 0, 78, -9.3}});
  SetTanks(t, {{"Main fuel", 75, 108.6, -11.0, 2.0}, {"Aux fuel", 37, 103.8, 11.2, 2.0}});
  // Pairs of longitudinal and lateral arm: out along the positive side, then back along the
  // negative one, so the outline encloses a lateral CG of 0.
  SetLateral(
      t, {{95.5, 1.0}, {98, 2.6}, {102, 1.2}, {102, -0.5}, {98, -2.2}, {97, -2.2}, {95.5, -0.8}});
  return t;
}

Aircraft MakeAircraft(const char* ident, int32_t type_id, double weight, double arm) {
  Aircraft a;
  a.type_id = type_id;
  a.ident = ident;
  a.empty_weight = weight;
  a.empty_arm = arm;
  return a;
}

}  // namespace

AircraftDatabase MakeSampleDatabase() {
  AircraftDatabase db;
  // The types go in first because each aircraft stores the id that AddType returns. The order of
  // the calls also settles which type and which aircraft gets the lower id.
  const int32_t c172 = db.AddType(MakeC172());
  const int32_t r22 = db.AddType(MakeR22());
  db.AddAircraft(MakeAircraft("N123A", c172, 1550, 39));
  db.AddAircraft(MakeAircraft("N22R", r22, 800, 104.8));
  return db;
}
