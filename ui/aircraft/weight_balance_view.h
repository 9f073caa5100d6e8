#pragma once
#include "ui/app/custom_form_view.h"

// The "Weight - Balance" view: the loading sheet.
class CWeightBalanceView : public CCustomFormView {
  Q_OBJECT
 public:
  explicit CWeightBalanceView(CNimbrelApp& app, QWidget* parent = nullptr);
  QString title() const override { return QStringLiteral("Weight && Balance"); }
  void AddFileMenuItems(QMenu* file_menu) override;
  QMenu* CreateViewMenu(QWidget* parent) override;
};
