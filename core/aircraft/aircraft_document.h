#pragma once
#include <cstdint>
#include <functional>

#include "core/aircraft/aircraft_database.h"
#include "core/aircraft/fuel_policy.h"
#include "core/base/status.h"

inline constexpr const char* kNoMoreTypesMessage = "Error: No more aircraft types can be added.";
inline constexpr const char* kNoMoreAircraftMessage = "Error: No more aircraft can be added.";

// The aircraft database as the document keeps it. Changes go through the operations below, which
// write aircraft.db at once; a failed save keeps the database in memory and reports the failure.
// An add that the database refuses (ids used up, or the type list full) reports
// kNoMoreTypesMessage or kNoMoreAircraftMessage and sets `new_id` to 0.
class AircraftDocument {
 public:
  virtual const AircraftDatabase& aircraft_db() const = 0;
  virtual Status AddType(AircraftType type, int32_t* new_id = nullptr) = 0;
  virtual Status AddAircraft(Aircraft aircraft, int32_t* new_id = nullptr) = 0;
  virtual Status ReplaceType(AircraftType type) = 0;
  virtual Status ReplaceAircraft(const Aircraft& aircraft) = 0;
  virtual Status DeleteType(int32_t id) = 0;
  virtual Status DeleteAircraft(int32_t id) = 0;
  // Views that show copies of types or aircraft watch the database: `changed` runs after every
  // change made through the operations above (saved or not). Returns the handle to unwatch with.
  virtual int WatchAircraftDb(std::function<void()> changed) = 0;
  virtual void UnwatchAircraftDb(int handle) = 0;
  // The fuel planning settings of the types (fuelplan.txt), and changing one type's settings,
  // which writes the file at once (a failed save keeps the change in memory and is reported).
  virtual const FuelPolicyTable& fuel_policies() const = 0;
  virtual Status SetFuelPolicy(const TypeFuelPolicy& policy) = 0;
  // The type chosen last in any view (0: none).
  virtual int current_type_id() const = 0;
  virtual void set_current_type_id(int id) = 0;

 protected:
  ~AircraftDocument() = default;
};

// Watches the aircraft database for as long as it lives.
class AircraftDbWatch {
 public:
  AircraftDbWatch(AircraftDocument& doc, std::function<void()> changed)
      : doc_(doc), handle_(doc.WatchAircraftDb(std::move(changed))) {}
  ~AircraftDbWatch() { doc_.UnwatchAircraftDb(handle_); }
  AircraftDbWatch(const AircraftDbWatch&) = delete;
  AircraftDbWatch& operator=(const AircraftDbWatch&) = delete;

 private:
  AircraftDocument& doc_;
  int handle_;
};
