#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/aircraft/aircraft_records.h"

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nimbrel-aircraft-XXXXXX");
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A type whose envelope is given; no stations or tanks.
inline AircraftType EnvelopeType(const std::vector<EnvelopePoint>& points) {
  AircraftType t;
  for (const auto& p : points) t.envelope[t.envelope_count++] = p;
  return t;
}

// A rotary type whose lateral envelope is given.
inline AircraftType LateralType(const std::vector<LateralPoint>& points) {
  AircraftType t;
  t.flags = TypeFlags::Rotary;
  for (const auto& p : points) t.lateral[t.lateral_count++] = p;
  return t;
}
