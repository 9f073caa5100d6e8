#pragma once
#include <QSize>

// The shape of the main window's client area, which picks the layout of views and dialogs.
enum class ScreenShape { Portrait, Landscape, Square };

inline ScreenShape ShapeOf(QSize size) {
  if (size.width() == size.height()) return ScreenShape::Square;
  return size.width() > size.height() ? ScreenShape::Landscape : ScreenShape::Portrait;
}

// Logical size of the device-like window in each shape.
inline QSize DefaultWindowSize(ScreenShape shape) {
  switch (shape) {
    case ScreenShape::Landscape:
      return {320, 240};
    case ScreenShape::Square:
      return {240, 240};
    case ScreenShape::Portrait:
      break;
  }
  return {240, 320};
}
