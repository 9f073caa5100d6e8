#pragma once
#include <QColor>
#include <QFont>
#include <QRect>

#include "core/navdata/runway_drawing.h"

class QPainter;

// Colours and fonts of the runways drawing.
struct RunwayLook {
  QColor background{255, 255, 255};
  QColor runway{72, 72, 72};
  QColor label{0, 0, 0};
  QColor reference{200, 0, 0};
  QColor note{96, 96, 96};
  QFont font;  // designators, note and message
};

// The drawing's layout in `rect` with the look's font.
RunwayDrawing LayoutRunways(const AirportHeader& header, const std::vector<Runway>& runways,
                            const QRect& rect, const RunwayLook& look);

// Paints a laid-out drawing: background, runways, designators, reference cross, note, message.
void DrawRunways(QPainter& painter, const QRect& rect, const RunwayLook& look,
                 const RunwayDrawing& drawing);
