#pragma once
#include "core/aircraft/weight_balance.h"
#include "core/base/app_settings.h"

// The fuel densities of the user's preferences.
inline FuelDensities DensitiesOf(const AppSettings& s) {
  return {s.avgas_density, s.jet_density, s.kilos_per_litre};
}
