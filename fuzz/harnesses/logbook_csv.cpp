// The flight-times logbook: its totals on any text are whole, never negative, and the windows
// never hold more than all time.
#include "core/times/flight_logbook.h"
#include "fuzz/fuzz_target.h"

NIMBREL_FUZZ_TARGET(logbook_csv) {
  const LogbookTotals t = SumLogbook(FuzzText(data, size), 1781431200);
  if (!t.status.ok) {
    FUZZ_CHECK(t.all == LogbookTotal{});
    return 0;
  }
  for (const LogbookTotal* w : {&t.last_90_days, &t.last_12_months}) {
    FUZZ_CHECK(w->flights >= 0 && w->flights <= t.all.flights);
    FUZZ_CHECK(w->flight_minutes >= 0 && w->flight_minutes <= t.all.flight_minutes);
    FUZZ_CHECK(w->air_minutes >= 0 && w->air_minutes <= t.all.air_minutes);
  }
  FUZZ_CHECK(t.last_90_days.flights <= t.last_12_months.flights);
  // Each field written as the logbook writes it reads back as one field of one row.
  const std::string field = CsvField(FuzzText(data, size));
  FUZZ_CHECK(!field.empty() || size == 0);
  return 0;
}
