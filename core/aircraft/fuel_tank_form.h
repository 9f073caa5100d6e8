#pragma once
#include <array>
#include <string>

#include "core/aircraft/aircraft_records.h"
#include "core/aircraft/editor_fields.h"

// The "Fuel Tank" dialog without its widgets: the texts it shows for one tank and its OK checks.

enum class FuelTankField { Name, Capacity, Table, Arm, Lateral };
// Table columns as shown ("#" first).
enum TankTableColumn : int { kTankRowQuantity = 1, kTankRowArm = 2 };
// The arm mode list.
enum TankArmMode : int { kFixedArm, kVariableArm };
inline constexpr const char* kTankArmModeNames[] = {"Fixed", "Variable"};

struct FuelTankForm {
  std::string name;
  std::string capacity;
  int arm_mode = kFixedArm;
  std::string arm;
  std::array<std::array<std::string, 2>, kMaxTankRows> rows;  // quantity, arm
  std::string lateral;
  bool operator==(const FuelTankForm&) const = default;
};

// The texts shown for a tank: the table rows in use with one decimal, the others empty.
FuelTankForm MakeFuelTankForm(const FuelTank& tank);

// OK: checks the form in the dialog's order and, when every check passes, writes it into `tank`
// (the dialog's copy). At the first failure returns the message and the failing control and
// leaves `tank` unchanged.
FormCheck ApplyFuelTankForm(const FuelTankForm& form, bool rotary, FuelTank& tank);
