#pragma once
#include <QString>
#include <cstdint>
#include <functional>

class QMenu;
class QWidget;

// What a graph option menu works on: the option bits shared by every graph
// (AppSettings::graph_options) and the lateral switch of the place that shows the menu
// (one of CNimbrelDoc::lateral_switches()).
struct GraphMenuTarget {
  int32_t* options = nullptr;
  bool* lateral_switch = nullptr;
  // True when the type shown has lateral limits (HasLateralLimits); asked each time.
  std::function<bool()> lateral_available;
  // Called after an item toggled its bit or the switch: redraw the graph.
  std::function<void()> changed;
};

// Object names of the menu items: "graphLines", "graphLateral", "graphRamp", "graphTakeoff",
// "graphZeroFuel", "graphLanding".
QString GraphItemName(int32_t bit);  // 0 names the "Lateral" item

// The "Graph" menu of the weight and balance view: "Lines", "Lateral", a separator, "Ramp",
// "Takeoff", "Zero fuel", "Landing". The option items are always enabled and checked by their
// bits; "Lateral" is enabled when the type has lateral limits and checked by the switch. Checks
// are brought up to date whenever the menu opens.
QMenu* CreateGraphMenu(QWidget* parent, GraphMenuTarget target);

// The pop-up menu of a graph area: "Lateral" (only when `with_lateral`; checked by the switch),
// then "Lines", "Ramp", "Takeoff", "Zero fuel", "Landing" checked by their bits.
QMenu* CreateGraphPopupMenu(QWidget* parent, GraphMenuTarget target, bool with_lateral);
