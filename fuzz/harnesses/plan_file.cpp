// Flight plan files (".fp"): decode, look the type up, write and read again.
#include "core/planning/plan_file.h"

#include "core/aircraft/sample_aircraft.h"
#include "fuzz/fuzz_target.h"

NIMBREL_FUZZ_TARGET(plan_file) {
  const PlanFields fields = DecodeFlightPlanFile(FuzzText(data, size));
  DecodeFlightPlanFile(EncodeFlightPlanFile(fields));
  const std::string path = FuzzScratchFile("plan.fp", data, size);
  OpenFlightPlanFile(path, MakeSampleDatabase());
  return 0;
}
