/*
 * Builds the two menus that switch graph options. The items share one GraphMenuTarget through a
 * shared pointer held by their handlers, so it lives as long as the menu's connections do. A
 * triggered item flips its bit or the lateral switch in the caller's storage and then calls the
 * target's callback. The pointers in the target must stay valid while the menu exists.
 */
#include "ui/aircraft/graph_menu.h"

#include <QAction>
#include <QMenu>
#include <iterator>
#include <memory>
#include <vector>

#include "core/aircraft/graph_options.h"

namespace {

using SharedTarget = std::shared_ptr<GraphMenuTarget>;

// Calling an empty std::function throws, so a target without a callback is allowed for here.
void Changed(const GraphMenuTarget& t) {
  if (t.changed) t.changed();
}

bool LateralAvailable(const GraphMenuTarget& t) {
  return t.lateral_available && t.lateral_available();
}

QAction* AddOptionItem(QMenu* menu, const GraphOptionItem& item, const SharedTarget& target) {
  QAction* action = menu->addAction(QString::fromUtf8(item.text));
  action->setObjectName(GraphItemName(item.bit));
  action->setCheckable(true);
  action->setChecked(target->options && HasGraphOption(*target->options, item.bit));
  const int32_t bit = item.bit;
  // The handler flips the stored bit and doesn't copy the item's check mark: the caller's integer
  // is what counts, and the mark only shows it.
  QObject::connect(action, &QAction::triggered, menu, [target, bit] {
    if (!target->options) return;
    *target->options = ToggleGraphOption(*target->options, bit);
    Changed(*target);
  });
  return action;
}

QAction* AddLateralItem(QMenu* menu, const SharedTarget& target) {
  QAction* action = menu->addAction(QString::fromUtf8(kGraphLateralItem));
  action->setObjectName(GraphItemName(0));
  action->setCheckable(true);
  action->setChecked(target->lateral_switch && *target->lateral_switch);
  QObject::connect(action, &QAction::triggered, menu, [target] {
    if (!target->lateral_switch) return;
    *target->lateral_switch = !*target->lateral_switch;
    Changed(*target);
  });
  return action;
}

}  // namespace

// Zero is no option bit and so can stand for the lateral item; a value not listed gives an empty
// name.
QString GraphItemName(int32_t bit) {
  switch (bit) {
    case 0:
      return QStringLiteral("graphLateral");
    case kGraphLines:
      return QStringLiteral("graphLines");
    case kGraphRamp:
      return QStringLiteral("graphRamp");
    case kGraphTakeoff:
      return QStringLiteral("graphTakeoff");
    case kGraphZeroFuel:
      return QStringLiteral("graphZeroFuel");
    case kGraphLanding:
      return QStringLiteral("graphLanding");
  }
  return QString();
}

QMenu* CreateGraphMenu(QWidget* parent, GraphMenuTarget target) {
  auto shared = std::make_shared<GraphMenuTarget>(std::move(target));
  auto* menu = new QMenu(QStringLiteral("Graph"), parent);
  menu->setObjectName(QStringLiteral("graphMenu"));
  std::vector<std::pair<QAction*, int32_t>> items;
  // The first table entry is paired with kGraphLines by hand and the loop below starts at 1, so
  // "Lines" must stay first in kGraphOptionItems.
  items.emplace_back(AddOptionItem(menu, kGraphOptionItems[0], shared), kGraphLines);
  QAction* lateral = AddLateralItem(menu, shared);
  menu->addSeparator();
  for (size_t i = 1; i < std::size(kGraphOptionItems); ++i) {
    items.emplace_back(AddOptionItem(menu, kGraphOptionItems[i], shared), kGraphOptionItems[i].bit);
  }
  // setChecked() emits toggled() but not triggered(), so bringing the marks up to date can't flip
  // a bit.
  auto refresh = [shared, items, lateral] {
    for (const auto& [action, bit] : items) {
      action->setChecked(shared->options && HasGraphOption(*shared->options, bit));
    }
    lateral->setEnabled(LateralAvailable(*shared));
    lateral->setChecked(shared->lateral_switch && *shared->lateral_switch);
  };
  refresh();
  QObject::connect(menu, &QMenu::aboutToShow, menu, refresh);
  return menu;
}

QMenu* CreateGraphPopupMenu(QWidget* parent, GraphMenuTarget target, bool with_lateral) {
  auto shared = std::make_shared<GraphMenuTarget>(std::move(target));
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("graphPopupMenu"));
  // Here `with_lateral` alone decides on the item; lateral_available is not asked, and the marks
  // are not refreshed later.
  if (with_lateral) AddLateralItem(menu, shared);
  for (const GraphOptionItem& item : kGraphOptionItems) AddOptionItem(menu, item, shared);
  return menu;
}
