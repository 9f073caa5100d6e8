// The airport file: open, every lookup and both searches.
#include "core/navdata/airport_file.h"

#include "core/base/settings_store.h"
#include "core/navdata/nav_data.h"
#include "core/navdata/nav_file_format.h"
#include "fuzz/fuzz_target.h"

NIMBREL_FUZZ_TARGET(airport_file) {
  const std::string path = FuzzScratchFile("airports.nav", data, size);
  MemorySettingsStore settings;
  NavData nav(settings);
  if (!nav.OpenAirportFile(path)) return 0;
  const AirportFile& file = nav.file();
  // At most 64 records are walked, which bounds the work for one input however many records its
  // file holds.
  for (size_t i = 0; i < file.airport_count() && i < 64; ++i) {
    Airport airport;
    file.ReadAirportAt(i, &airport);
    // The key goes back through the lookups by ident, so they also run on idents taken from the
    // file itself, not only on the fixed ones below.
    const std::string ident = KeyText(file.airport_key(i));
    nav.LoadAirport(ident);
    AirportHeader header;
    std::string name;
    nav.GetAirportSummary(ident, &header, &name);
  }
  for (size_t i = 0; i < file.navaids().size() && i < 64; ++i) {
    const NavAid& record = file.navaids()[i];
    std::string name;
    file.NavAidName(record, &name);
    NavAid found;
    nav.FindNavAid(KeyText(record.key), &found, &name);
  }
  // These run whatever the file holds, so misses, the empty ident and a five-letter one are tried
  // on each file that opens.
  for (const char* ident : {"KBOS", "EHAM", "", "A", "ZZZZZ", "BOS"}) {
    nav.LoadAirport(ident);
    NavAid found;
    std::string name;
    nav.FindNavAid(ident, &found, &name);
  }
  // "\xe9" is a lone high byte, which is not valid UTF-8.
  for (const char* text : {"", "a", "port", "\xe9"}) {
    nav.SearchAirports(text);
    nav.SearchNavAids(text);
  }
  return 0;
}
