#include "ui/times/timer_view.h"

#include "core/app/commands.h"
#include "ui/base/menu_helpers.h"

CTimerView::CTimerView(CNimbrelApp& app, QWidget* parent) : CView(app, ID_VIEW_TIMES, parent) {}

QMenu* CTimerView::CreateViewMenu(QWidget* parent) {
  auto* menu = new QMenu(QStringLiteral("Times"), parent);
  for (const char* item :
       {"Reset Times", "Local Time", "HH:MM", "Copy", "Timers...", "Copy to Wexlow Flight Log"}) {
    AddUnavailableItem(menu, QString::fromUtf8(item));
  }
  return menu;
}

void CTimerView::AddEditMenuItems(QMenu* edit_menu) {
  AddUnavailableItem(edit_menu, QStringLiteral("GPS..."));
}
