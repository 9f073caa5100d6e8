// The CSV reader over any bytes.
#include "core/base/csv_reader.h"

#include "fuzz/fuzz_target.h"

NIMBREL_FUZZ_TARGET(csv_reader) {
  CsvReader reader(FuzzText(data, size));
  size_t records = 0;
  size_t last_line = 0;
  while (reader.Next()) {
    // Equal line numbers are allowed; only going backwards fails.
    FUZZ_CHECK(reader.line() >= last_line);
    last_line = reader.line();
    if (records++ == 0) {
      CsvColumns columns(reader.fields());
      columns.Find("id");
    }
    for (std::string_view field : reader.fields()) (void)field.size();
  }
  // Each record must use up at least one byte, so empty input gives none and the loop has to end.
  FUZZ_CHECK(records <= size);
  return 0;
}
