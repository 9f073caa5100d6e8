#include "ui/app/custom_form_view.h"

#include <QLayout>
#include <QResizeEvent>

#include "ui/app/header_band.h"

CCustomFormView::CCustomFormView(CNimbrelApp& app, int command, QWidget* parent)
    : CView(app, command, parent) {}

int CCustomFormView::ShowMessage(const QString& text, MessageStyle style) {
  return ::ShowMessage(this, title(), text, style);
}

void CCustomFormView::ApplyLayout() {
  if (QLayout* old = layout()) delete old;  // the controls stay, parented to the view
  QLayout* fresh = CreateFormLayout(shape_);
  if (fresh) {
    fresh->setContentsMargins(4, header_band::kHeight + 4, 4, 4);
    setLayout(fresh);
  }
  laid_out_ = true;
}

void CCustomFormView::resizeEvent(QResizeEvent* event) {
  // The shape is the window's (a square window leaves the view less tall than wide).
  const ScreenShape now = ShapeOf(window() != this ? window()->size() : event->size());
  if (!laid_out_ || now != shape_) {
    shape_ = now;
    ApplyLayout();
  }
  CView::resizeEvent(event);
}
