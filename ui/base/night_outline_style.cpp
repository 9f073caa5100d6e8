/*
 * Lets the base style paint each element first and then, in night mode, lays a one-pixel outline
 * over the result; in the other order the base painting could cover the outline. The three
 * overrides divide the work: line edits, indicators and push buttons come through as primitives,
 * framed panes as a control element, combo and spin boxes as complex controls. Where an option is
 * cast, one of another type gives null and the element keeps its base look.
 */
#include "ui/base/night_outline_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include "ui/base/night_mode.h"

namespace {

// A rectangle's outline drawn on the pixels of its edge.
void DrawOutline(QPainter* painter, const QRect& rect, bool round) {
  // Below three pixels a side the outline would leave no interior; empty rectangles stop here too.
  if (rect.width() < 3 || rect.height() < 3) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, round);
  painter->setPen(QPen(NightOutlineColour(), 1));
  painter->setBrush(Qt::NoBrush);
  // A pen is centred on its path, so half a pixel inwards puts it on the outermost pixels: a width
  // of 10 from x = 0 gives a path from 0.5 to 9.5, which covers pixels 0 to 9.
  const QRectF edge = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
  if (round) {
    painter->drawRoundedRect(edge, 2, 2);
  } else {
    painter->drawRect(edge);
  }
  painter->restore();
}

void DrawRing(QPainter* painter, const QRect& rect) {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setPen(QPen(NightOutlineColour(), 1));
  painter->setBrush(Qt::NoBrush);
  // With whole-number coordinates an outline reaches one pixel past the given size, so both sides
  // are cut by one: 13 wide becomes 12 and covers pixels 0 to 12.
  painter->drawEllipse(rect.adjusted(0, 0, -1, -1));
  painter->restore();
}

}  // namespace

QColor NightOutlineColour() { return QColor(126, 94, 58); }

// A proxy style owns its base, so it gets a new instance made by name, not the application's own
// object.
NightOutlineStyle::NightOutlineStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void NightOutlineStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                      QPainter* painter, const QWidget* widget) const {
  QProxyStyle::drawPrimitive(element, option, painter, widget);
  if (!IsNightMode()) return;
  switch (element) {
    case PE_FrameLineEdit:
      // A field inside a combo box or spin box is framed by its owner.
      if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
          frame && frame->lineWidth > 0) {
        DrawOutline(painter, option->rect, true);
      }
      break;
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck:
      DrawOutline(painter, option->rect, false);
      break;
    case PE_IndicatorRadioButton:
      DrawRing(painter, option->rect);
      break;
    case PE_PanelButtonCommand:
      if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
          button && !(button->features & QStyleOptionButton::Flat)) {
        DrawOutline(painter, option->rect, true);
      }
      break;
    default:
      break;
  }
}

void NightOutlineStyle::drawControl(ControlElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
  QProxyStyle::drawControl(element, option, painter, widget);
  if (!IsNightMode() || element != CE_ShapedFrame) return;
  // Lists, trees and text panes: a frame that is drawn at all is drawn visibly.
  if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
    // HLine and VLine frames also arrive as CE_ShapedFrame; they are left out so that a separator
    // gains no box.
    const bool framed = frame->frameShape == QFrame::StyledPanel ||
                        frame->frameShape == QFrame::Panel || frame->frameShape == QFrame::Box ||
                        frame->frameShape == QFrame::WinPanel;
    if (framed && frame->lineWidth > 0) DrawOutline(painter, option->rect, false);
  }
}

void NightOutlineStyle::drawComplexControl(ComplexControl control,
                                           const QStyleOptionComplex* option, QPainter* painter,
                                           const QWidget* widget) const {
  QProxyStyle::drawComplexControl(control, option, painter, widget);
  if (!IsNightMode()) return;
  if (control == CC_ComboBox) {
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (combo && combo->frame) DrawOutline(painter, option->rect, true);
  } else if (control == CC_SpinBox) {
    const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
    if (spin && spin->frame) DrawOutline(painter, option->rect, true);
  }
}
