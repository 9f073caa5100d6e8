#pragma once
#include "ui/base/view_base.h"

// The "Times" view: the flight-times log and timers.
class CTimerView : public CView {
  Q_OBJECT
 public:
  explicit CTimerView(CNimbrelApp& app, QWidget* parent = nullptr);
  QMenu* CreateViewMenu(QWidget* parent) override;
  void AddEditMenuItems(QMenu* edit_menu) override;
};
