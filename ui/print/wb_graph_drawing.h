#pragma once
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <cstdint>

#include "core/aircraft/aircraft_records.h"
#include "core/aircraft/cg_graph_geometry.h"

class QPainter;
class QPaintDevice;

// Colours and fonts of the weight and balance graphs.
struct GraphLook {
  QColor background{255, 255, 255};
  QColor envelope_fill{192, 192, 192};
  QColor envelope_outline{0, 0, 255};
  QColor ink{0, 0, 0};  // axes, ticks, labels and limit lines
  QColor ramp{255, 0, 255};
  QColor takeoff{0, 128, 0};
  QColor landing{0, 0, 128};
  QColor zero_fuel{0, 0, 0};
  QColor out_of_limits{255, 0, 0};
  QColor route{200, 110, 0};  // the path along the planned route
  QColor missing_text{255, 0, 0};
  QString font_family = QStringLiteral("Tahoma");
  int label_points = 8;
  int label_weight = 400;
  int missing_points = 10;
  int missing_weight = 700;

  // The point's condition colour, or the out-of-limits colour.
  QColor ColourOf(const GraphPoint& point) const;
};

// Pen unit: the device's vertical logical pixels per inch over 72 (at least 1).
int PenUnit(const QPaintDevice* device);
// A font of `points` points on the device: pixel height points x dpi / 72 (integer division).
QFont GraphFont(const GraphLook& look, int points, int weight, const QPaintDevice* device);

// Label measures of the graphs on a device: the room left of the axis for `room_text`, the
// label height, a digit's and the widest point letter's width, and the diamond's half-size.
LabelMetrics GraphLabelMetrics(const GraphLook& look, const QPaintDevice* device,
                               const char* room_text);

// The CG graph of `type` (nothing when null) filling `rect`, with the points and guide lines that
// the option bits select.
void DrawCgGraph(QPainter& painter, const QRect& rect, const GraphLook& look,
                 const AircraftType* type, int32_t options);
// The lateral graph of `type`.
void DrawLateralGraph(QPainter& painter, const QRect& rect, const GraphLook& look,
                      const AircraftType* type, int32_t options);
