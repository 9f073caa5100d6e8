/*
 * Turns plan fields into the text of a flight plan file and back, and saves and opens such files.
 * Saving builds the text, converts it to the disk encoding and writes it; opening runs these steps
 * backwards and then looks the type name up in the aircraft database. OpenFlightPlanFile raises
 * its flags in turn, first read and then apply, and sets a message whenever apply stays false.
 */
#include "core/planning/plan_file.h"

#include <filesystem>

#include "core/base/file_io.h"
#include "core/base/key_value_text.h"
#include "core/base/text_codec.h"

namespace {

// Each character is replaced on its own, so "KSEA\r\nKPDX" keeps its words apart with two spaces,
// and no value can begin a line that reads as another key.
std::string OneLine(std::string_view value) {
  std::string out(value);
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

}  // namespace

std::string FlightPlanText(const PlanFields& fields) {
  return "Aircraft=" + OneLine(fields.aircraft) + "\r\nTAS=" + OneLine(fields.tas) +
         "\r\nRoute=" + OneLine(fields.route) +
         "\r\nWindDir=" + OneLine(StoredWindDirection(fields)) +
         "\r\nWindSpeed=" + OneLine(fields.wind_speed) + "\r\n";
}

PlanFields ParseFlightPlanText(std::string_view text) {
  PlanFields f;
  f.aircraft = FindKeyValue(text, "Aircraft");
  f.tas = FindKeyValue(text, "TAS");
  f.route = FindKeyValue(text, "Route");
  ApplyStoredWindDirection(FindKeyValue(text, "WindDir"), &f);
  f.wind_speed = FindKeyValue(text, "WindSpeed");
  return f;
}

std::string EncodeFlightPlanFile(const PlanFields& fields) {
  return Utf8ToCp1252(FlightPlanText(fields));
}

PlanFields DecodeFlightPlanFile(std::string_view bytes) {
  return ParseFlightPlanText(Cp1252ToUtf8(bytes));
}

Status SaveFlightPlanFile(const std::string& path, const PlanFields& fields) {
  return WriteFileAtomic(path, EncodeFlightPlanFile(fields));
}

FlightPlanOpen OpenFlightPlanFile(const std::string& path, const AircraftDatabase& db) {
  FlightPlanOpen out;
  std::error_code ec;
  // With an error code the call does not throw for a missing file; the size check is then passed
  // over, and ReadWholeFile supplies the reason for the message. A file of exactly the limit is
  // still read.
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > kMaxPlanFileBytes) {
    out.message =
        UserMessage{UserMessage::Icon::Error, std::string(kUnableToOpenPlanMessage) +
                                                  "The file is too large to be a flight plan."};
    return out;
  }
  const FileBytes file = ReadWholeFile(path);
  if (!file.ok) {
    out.message =
        UserMessage{UserMessage::Icon::Error, std::string(kUnableToOpenPlanMessage) + file.error};
    return out;
  }
  // Set before the type lookup, because a file with an unknown type still counts as read.
  out.read = true;
  // Borrows the bytes of `file`, which has to stay alive until they are decoded.
  const std::string_view bytes(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
  out.fields = DecodeFlightPlanFile(bytes);
  const AircraftType* type = db.FindTypeByName(out.fields.aircraft);
  if (!type) {
    out.message = UserMessage{UserMessage::Icon::Information, kUnknownPlanAircraftMessage};
    return out;
  }
  out.apply = true;
  out.type_id = type->id;
  return out;
}
