#pragma once
#include <string>
#include <vector>

#include "core/aircraft/aircraft_records.h"
#include "core/aircraft/weight_balance.h"

// The most fuel, or the most payload in one station, that keeps a loading within limits at
// every point: the four conditions of CheckLimits and every point of the route's path.

// The loading is within limits everywhere: CheckLimits passes, every point of the path is
// within (CheckRoutePath), and every tank holds at least its start-up fuel and its burn. Any
// value that is not finite fails.
bool WithinLimitsEverywhere(AircraftType type, const Aircraft& aircraft,
                            const FuelDensities& densities);

struct MostFuel {
  bool ok = false;
  std::string message;             // the answer, or why there is none
  double fraction = 0;             // of every tank's capacity
  double total = 0;                // fuel quantity at ramp, all tanks
  std::vector<double> quantities;  // per tank
};

// Every tank filled to the same fraction of its capacity, the burn as loaded: the largest
// fraction (up to full) within limits everywhere. Found on a grid of 1/1000 of the capacity from
// full down, then narrowed between the last fraction within and the one above it.
MostFuel FindMostFuel(const AircraftType& type, const Aircraft& aircraft,
                      const FuelDensities& densities);
// The loading with every tank at `fraction` of its capacity.
AircraftType WithFuelFraction(AircraftType type, double fraction);

struct MostPayload {
  bool ok = false;
  std::string message;
  double weight = 0;  // the station's weight
};

// The largest weight in station `station` (fuel as loaded) within limits everywhere, up to the
// station's max weight, found as for the fuel between 0 and the most the max ramp weight leaves.
MostPayload FindMostPayload(const AircraftType& type, const Aircraft& aircraft,
                            const FuelDensities& densities, int station);
