#pragma once
#include <cstdint>

#include "core/aircraft/aircraft_records.h"

// Option bits of the weight and balance graphs: one integer shared by every graph of the
// program, stored under "GraphOptions" (default -1, every bit set).
enum GraphOption : int32_t {
  kGraphLines = 1,     // guide lines from each point to the axes
  kGraphRamp = 2,      // the ramp point "R"
  kGraphTakeoff = 4,   // the takeoff point "T"
  kGraphZeroFuel = 8,  // the zero fuel point "Z"
  kGraphLanding = 16,  // the landing point "L"
};

struct GraphOptionItem {
  const char* text;
  int32_t bit;
};

// The option items of every graph menu, in menu order.
inline constexpr GraphOptionItem kGraphOptionItems[] = {{"Lines", kGraphLines},
                                                        {"Ramp", kGraphRamp},
                                                        {"Takeoff", kGraphTakeoff},
                                                        {"Zero fuel", kGraphZeroFuel},
                                                        {"Landing", kGraphLanding}};
inline constexpr const char* kGraphLateralItem = "Lateral";

inline bool HasGraphOption(int32_t options, int32_t bit) { return (options & bit) != 0; }
inline int32_t ToggleGraphOption(int32_t options, int32_t bit) { return options ^ bit; }

// Which places draw the lateral graph instead of the CG graph: off at every start, never stored.
struct LateralSwitches {
  bool view = false;          // graph area of the weight and balance view
  bool details = false;       // graph area of the details dialog
  bool graph_dialog = false;  // the graph dialog
  bool operator==(const LateralSwitches&) const = default;
};

// A type with lateral limits (a rotary type) has a lateral graph.
inline bool HasLateralLimits(const AircraftType& type) { return type.Has(TypeFlags::Rotary); }

// A place with a lateral switch (view, details dialog) draws the lateral graph when its switch is
// on and the type has lateral limits; a fixed-wing type always shows its CG graph, since the
// "Lateral" item that would turn the switch off is not offered for it.
inline bool DrawsLateralGraph(const AircraftType& type, bool lateral_switch) {
  return lateral_switch && HasLateralLimits(type);
}

// How the graph dialog is opened.
struct GraphDialogMode {
  bool lateral_allowed = true;
  bool cg_allowed = true;
  bool menu_disabled = false;

  // From the weight and balance view: both graphs, option menu.
  static GraphDialogMode WeightBalance() { return {true, true, false}; }
  // From the type editor: one graph, no menu.
  static GraphDialogMode TypeEditorCg() { return {false, true, true}; }
  static GraphDialogMode TypeEditorLateral() { return {true, false, true}; }
  bool operator==(const GraphDialogMode&) const = default;
};

// Opening a lateral-only dialog turns the dialog's switch on (it stays on afterwards).
inline bool OpeningTurnsLateralOn(const GraphDialogMode& mode) {
  return mode.lateral_allowed && !mode.cg_allowed;
}

// The dialog draws the lateral graph when lateral is allowed and its switch is on; with the CG
// graph also allowed, only for a type with lateral limits (see DrawsLateralGraph).
inline bool DialogDrawsLateralGraph(const GraphDialogMode& mode, const AircraftType& type,
                                    bool lateral_switch) {
  if (!mode.lateral_allowed || !lateral_switch) return false;
  return !mode.cg_allowed || HasLateralLimits(type);
}

// The dialog's pop-up menu offers "Lateral" when both graphs are allowed and the type has
// lateral limits.
inline bool DialogOffersLateralItem(const GraphDialogMode& mode, const AircraftType& type) {
  return mode.lateral_allowed && mode.cg_allowed && HasLateralLimits(type);
}
