#pragma once
#include <QColor>

#include "core/calculators/diagram_geometry.h"

class QPainter;

// Painting the calculators' diagrams as their core layouts give them.

inline const QColor kDiagramGreen(0, 192, 0);
inline const QColor kDiagramBlue(0, 0, 255);
inline const QColor kDiagramRed(255, 0, 0);

// A line in `colour`, `width` pixels wide.
void PaintDiagramLine(QPainter& painter, const DiagramLine& line, const QColor& colour, int width);
// A text in `colour` with the painter's font, placed as its anchor says.
void PaintDiagramText(QPainter& painter, const DiagramText& text, const QColor& colour);
