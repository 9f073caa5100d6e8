#include "ui/base/custom_form_view.h"

#include <QLayout>
#include <QResizeEvent>

#include "ui/base/header_band.h"

namespace {

// The shape of the main window's client area (the view's own area lacks the menu bar).
ScreenShape WindowShape(const QWidget* view, QSize fallback) {
  const QWidget* top = view->window();
  return ShapeOf(top && top != view ? top->size() : fallback);
}

}  // namespace

CCustomFormView::CCustomFormView(AppHost& app, int command, QWidget* parent)
    : CView(app, command, parent) {
  if (parent) shape_ = ShapeOf(parent->window()->size());
}

int CCustomFormView::ShowMessage(const QString& text, MessageStyle style, MessageButtons buttons) {
  return ::ShowMessage(this, title(), text, style, buttons);
}

void CCustomFormView::ApplyLayout() {
  if (QLayout* old = layout()) delete old;  // the controls stay, parented to the view
  QLayout* fresh = CreateFormLayout(shape_);
  if (fresh) {
    fresh->setContentsMargins(4, header_band::kHeight + 4, 4, 4);
    setLayout(fresh);
    fresh->activate();  // place the controls now: this runs inside a resize
  }
  laid_out_ = true;
}

void CCustomFormView::resizeEvent(QResizeEvent* event) {
  const ScreenShape now = WindowShape(this, event->size());
  if (!laid_out_ || now != shape_) {
    shape_ = now;
    ApplyLayout();
  }
  CView::resizeEvent(event);
}
