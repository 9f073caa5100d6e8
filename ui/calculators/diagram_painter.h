#pragma once
#include <QColor>

#include "core/calculators/diagram_geometry.h"

class QPainter;

// Painting the calculators' diagrams as their core layouts give them.

// The diagrams' colours in the current day or night look.
QColor DiagramInk();    // the aircraft (black by day)
QColor DiagramGreen();  // (0, 192, 0) by day
QColor DiagramBlue();   // (0, 0, 255) by day
QColor DiagramRed();    // (255, 0, 0) by day

// A line in `colour`, `width` pixels wide.
void PaintDiagramLine(QPainter& painter, const DiagramLine& line, const QColor& colour, int width);
// A text in `colour` with the painter's font, placed as its anchor says.
void PaintDiagramText(QPainter& painter, const DiagramText& text, const QColor& colour);
