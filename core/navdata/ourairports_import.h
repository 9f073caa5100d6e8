#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/status.h"
#include "core/navdata/nav_file_writer.h"

// Builds airport-file contents from the OurAirports CSV files (airports.csv, runways.csv,
// airport-frequencies.csv, navaids.csv) of one folder.
//
// Mapping:
// - Airports of the chosen kinds (default: large, medium and small airports, seaplane bases and
//   heliports; closed airports and balloonports are left out) and countries (iso_country).
// - Identifier: the first of icao_code, gps_code, ident, local_code that has 3 or 4 characters,
//   all A-Z or 0-9, else the iata_code. Airports with none (such as "US-1234" without an IATA
//   code) are left out. Colliding identifiers are granted in rounds: first every airport's first
//   choice, then the second, and so on, and IATA codes last of all; within a round larger airport
//   kinds come first, then the lower OurAirports id. An airport whose choices are all taken is
//   left out.
// - Positions in arc-seconds (rounded), longitude west-positive (the CSV is east-positive);
//   elevation in feet (empty = 0); city = municipality; UTC offset 0 (unknown).
// - Magnetic variation: OurAirports airports carry none. Each airport takes the
//   magnetic_variation_deg of the nearest navigation aid that has one (from the whole
//   navaids.csv, whatever the country filter) within 500 nm, sign turned to west-positive;
//   none within 500 nm gives 0.
// - Runways: closed ones left out; the 10 longest kept, longest first; designators le_ident and
//   he_ident (at most 4 characters), end coordinates (empty = 0), length and width in feet.
// - Frequencies, in CSV order: label = type ("TWR"), value = the MHz with 1 to 3 decimals and,
//   when the description says more than the type, a space and the description
//   ("119.9 Seattle Tower").
// - Navigation aids of the chosen countries with an identifier of 1 to 4 characters A-Z or 0-9:
//   VOR 1, VORTAC 2, TACAN 3, VOR-DME 4, NDB 5, NDB-DME 7, DME 9 (other types left out).
//   Frequency in kHz for NDB and NDB-DME, in MHz for the others. Variation from the navaid's own
//   magnetic_variation_deg, else as for airports. Navaids sharing an identifier are all kept, side
//   by side in the table, the preferred first (the one a lookup without a position finds):
//   VORTAC, VOR-DME, VOR, TACAN, DME, NDB-DME, NDB in that order, then HIGH, MEDIUM, LOW power,
//   then the lower id.
// - Texts are stored as Windows-1252 (characters outside it become '?'), cut to their fields.
struct OurAirportsOptions {
  std::string folder;
  std::vector<std::string> countries;  // ISO 3166 codes; empty = every country
  // OurAirports types to keep; empty = every type.
  std::vector<std::string> kinds = {"large_airport", "medium_airport", "small_airport",
                                    "seaplane_base", "heliport"};
  std::string description;
  uint32_t valid_until = 0;
};

struct ImportSummary {
  size_t airport_rows = 0;
  size_t airports_kept = 0;
  size_t airports_other_kind = 0;
  size_t airports_other_country = 0;
  size_t airports_bad_position = 0;
  size_t airports_without_identifier = 0;
  size_t airports_identifier_taken = 0;
  size_t airports_without_variation = 0;
  size_t runways_kept = 0;
  size_t runways_closed = 0;
  size_t runways_beyond_ten = 0;
  size_t frequencies_kept = 0;
  size_t navaid_rows = 0;
  size_t navaids_kept = 0;
  size_t navaids_other_country = 0;
  size_t navaids_other_type = 0;
  size_t navaids_bad_identifier = 0;
  size_t navaids_sharing_identifier = 0;  // kept navaids whose identifier another one has
};

// Fails with a message naming the file (and line) that cannot be read or parsed.
Status ImportOurAirports(const OurAirportsOptions& options, NavFileContent* content,
                         ImportSummary* summary);

// "119.9", "122.95", "118.025", "128.0".
std::string FrequencyMhzText(double mhz);
