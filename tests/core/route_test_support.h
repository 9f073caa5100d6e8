#pragma once
#include <vector>

#include "core/aircraft/aircraft_records.h"

// "TWIN": a two-tank type whose tank order carries the CG aft in mid-route. Fuel by weight
// (pounds), so a quantity is its weight. Envelope 35.0 to 45.0 in from 900 to 1600 lbs.
//   empty 1000 lbs at 40.0 in (moment 40000)
//   "Front" tank: capacity 150 at 20 in; "Rear" tank: capacity 150 at 100 in; no start-up fuel
//   "Nose locker" station at 10 in, no max weight
inline AircraftType TwinTankType() {
  AircraftType t;
  t.id = 1;
  t.name = "TWIN";
  t.flags = TypeFlags::FuelByWeight;
  const EnvelopePoint envelope[] = {{900, 35}, {1600, 35}, {1600, 45}, {900, 45}};
  for (const EnvelopePoint& p : envelope) t.envelope[t.envelope_count++] = p;
  t.max_ramp_weight = t.max_takeoff_weight = t.max_landing_weight = 1600;
  t.stations[0].name = "Nose locker";
  t.stations[0].arm = 10;
  t.station_count = 1;
  t.tanks[0].name = "Front";
  t.tanks[0].capacity = 150;
  t.tanks[0].arm = 20;
  t.tanks[1].name = "Rear";
  t.tanks[1].capacity = 150;
  t.tanks[1].arm = 100;
  t.tank_count = 2;
  t.tas = 100;
  t.fuel_burn = 50;
  return t;
}

inline Aircraft TwinTankAircraft() {
  Aircraft a;
  a.id = 1;
  a.type_id = 1;
  a.ident = "N2TK";
  a.empty_weight = 1000;
  a.empty_arm = 40;
  return a;
}

// 100 lbs in each tank; the route burns 150: 100 from the front tank and 50 from the rear.
// Waypoints DEP (0), MID1 (50), MID2 (100), ARR (150).
inline AircraftType TwinTankLoaded(BurnOrder order) {
  AircraftType t = TwinTankType();
  t.tanks[0].loaded_quantity = 100;
  t.tanks[0].fuel_burned = 100;
  t.tanks[1].loaded_quantity = 100;
  t.tanks[1].fuel_burned = 50;
  t.fuel_selection = -1;
  t.burn_order = order;
  t.route = {{"DEP", 0}, {"MID1", 50}, {"MID2", 100}, {"ARR", 150}};
  return t;
}
