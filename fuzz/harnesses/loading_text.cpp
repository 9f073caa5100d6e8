// The loading text of ".wb" files and "weight.txt", applied to the sample aircraft.
#include "core/aircraft/loading_text.h"

#include "core/aircraft/sample_aircraft.h"
#include "core/aircraft/weight_balance.h"
#include "core/base/text_codec.h"
#include "fuzz/fuzz_target.h"

NIMBREL_FUZZ_TARGET(loading_text) {
  static const AircraftDatabase db = MakeSampleDatabase();
  const std::string text = Cp1252ToUtf8(FuzzText(data, size));
  AircraftType type = db.types.front();
  Aircraft aircraft = db.aircraft.front();
  const LoadingApply applied = ApplyLoadingText(text, db, type, aircraft);
  if (!applied.ok) return 0;
  ComputeLoading(type, aircraft, FuelDensities{});
  CheckLimits(type);
  // What the view writes back can be read again.
  const std::string written = BuildLoadingText(type, aircraft);
  AircraftType type2 = db.types.front();
  Aircraft aircraft2 = db.aircraft.front();
  FUZZ_CHECK(ApplyLoadingText(written, db, type2, aircraft2).ok);
  return 0;
}
