// flight.txt, the current flight's times: a text is taken whole, as a consistent flight that
// writes back to a text read as the same, or not at all.
#include "core/times/flight_file.h"

#include "fuzz/fuzz_target.h"

NIMBREL_FUZZ_TARGET(flight_file) {
  std::string error;
  const std::optional<FlightTimes> times = ParseFlightFile(FuzzText(data, size), &error);
  if (!times) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(!(times->landing && !times->takeoff));
  FUZZ_CHECK(!(times->shutdown && !times->startup));
  std::string again_error;
  const std::optional<FlightTimes> again = ParseFlightFile(FlightFileText(*times), &again_error);
  FUZZ_CHECK(again && *again == *times);
  return 0;
}
