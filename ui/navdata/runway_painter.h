#pragma once
#include <QColor>
#include <QFont>
#include <QRect>

#include "core/navdata/runway_drawing.h"
#include "ui/base/night_mode.h"

class QPainter;

// Colours and fonts of the runways drawing; the colours of the day or night look at construction.
struct RunwayLook {
  QColor background = ShadeOf(Shade::Paper);
  QColor runway = ShadeOf(Shade::Runway);
  QColor label = ShadeOf(Shade::Ink);
  QColor reference = ShadeOf(Shade::Reference);
  QColor note = ShadeOf(Shade::Note);
  QFont font;  // designators, note and message
};

// The drawing's layout in `rect` with the look's font.
RunwayDrawing LayoutRunways(const AirportHeader& header, const std::vector<Runway>& runways,
                            const QRect& rect, const RunwayLook& look);

// Paints a laid-out drawing: background, runways, designators, reference cross, note, message.
void DrawRunways(QPainter& painter, const QRect& rect, const RunwayLook& look,
                 const RunwayDrawing& drawing);
