#include "ui/aircraft/weight_balance_view.h"

#include "core/app/commands.h"
#include "ui/app/menu_helpers.h"

CWeightBalanceView::CWeightBalanceView(CNimbrelApp& app, QWidget* parent)
    : CCustomFormView(app, ID_VIEW_WEIGHT_BALANCE, parent) {}

void CWeightBalanceView::AddFileMenuItems(QMenu* file_menu) {
  AddUnavailableItem(file_menu, QStringLiteral("Save weight && balance..."));
  AddUnavailableItem(file_menu, QStringLiteral("Open weight && balance..."));
  file_menu->addSeparator();
}

QMenu* CWeightBalanceView::CreateViewMenu(QWidget* parent) {
  auto* menu = new QMenu(QStringLiteral("Graph"), parent);
  AddUnavailableItem(menu, QStringLiteral("CG Graph..."));
  AddUnavailableItem(menu, QStringLiteral("Lateral Graph..."));
  return menu;
}
