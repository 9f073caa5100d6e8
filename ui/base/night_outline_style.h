#pragma once
#include <QColor>
#include <QProxyStyle>

// The program's style with the outlines of its controls drawn visibly at night. The platform
// style derives its outlines from the window's colour (a shade darker), which on the night ground
// leaves field borders, check boxes, radio buttons and list frames almost invisible. At night
// this style draws each control's outline again in `NightOutlineColour()`; by day it changes
// nothing.
class NightOutlineStyle : public QProxyStyle {
  Q_OBJECT
 public:
  // Takes the application's current style as its base.
  NightOutlineStyle();

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
};

// The night outline: a contrast of at least 3:1 with the night grounds (paper and window), the
// least that makes a control's boundary perceivable, yet dimmer than the text (luma below 100).
QColor NightOutlineColour();
