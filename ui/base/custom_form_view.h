#pragma once
#include "ui/base/message_box.h"
#include "ui/base/screen_shape.h"
#include "ui/base/view_base.h"

class QLayout;

// Base of the form views: a header band, then the view's controls laid out for the window's
// shape. A derived view creates its controls once and places them in CreateFormLayout; the base
// calls it again whenever the shape changes.
class CCustomFormView : public CView {
  Q_OBJECT
 public:
  CCustomFormView(AppHost& app, int command, QWidget* parent = nullptr);

  ScreenShape shape() const { return shape_; }
  // The view's message box (caption: the view's title).
  int ShowMessage(const QString& text, MessageStyle style = MessageStyle::Information,
                  MessageButtons buttons = MessageButtons::Default);

 protected:
  // A fresh layout holding the view's controls for `shape`; nullptr leaves the area empty.
  virtual QLayout* CreateFormLayout(ScreenShape /*shape*/) { return nullptr; }
  // Re-lays out now (a derived constructor calls this once its controls exist).
  void ApplyLayout();
  void resizeEvent(QResizeEvent* event) override;

 private:
  ScreenShape shape_ = ScreenShape::Portrait;
  bool laid_out_ = false;
};
