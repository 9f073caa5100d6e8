/*
 * Turns lists of ready numbers into a pop-up menu whose actions write into a line edit. The list
 * functions return plain data, and BuildQuickPickPopup lays it out: last result, a sub-menu per
 * group, then the flat values.
 */
#include "ui/planning/quick_pick.h"

#include <QLineEdit>
#include <QMenu>

#include "core/base/format.h"
#include "ui/base/whole_text.h"

namespace {

// Both ends are included when the step divides the range: 0 to 30 by 2 gives 16 values. The step
// must be above 0 for the loop to end.
std::vector<int> Steps(int from, int to, int step) {
  std::vector<int> v;
  for (int x = from; x <= to; x += step) v.push_back(x);
  return v;
}

// Writes a chosen value; the field's typing limit does not cut it (a "%.1f" result can be longer).
void Put(QLineEdit* field, const QString& text) { SetWholeText(field, text); }

void AddValues(QMenu* menu, const std::vector<int>& values, QLineEdit* field) {
  for (int v : values) {
    const QString text = QString::number(v);
    // With `field` as the context object, Qt drops the connection when the field is destroyed, so
    // the captured pointer is not used after that.
    menu->addAction(text, field, [field, text] { Put(field, text); });
  }
}

}  // namespace

QuickPickList TasQuickPick() {
  return {{{QStringLiteral("100-150"), Steps(100, 150, 5)},
           {QStringLiteral("150-200"), Steps(150, 200, 5)}},
          {}};
}

QuickPickList WindDirectionQuickPick() {
  return {{{QStringLiteral("0-90"), Steps(0, 90, 10)},
           {QStringLiteral("90-180"), Steps(90, 180, 10)},
           {QStringLiteral("180-270"), Steps(180, 270, 10)},
           {QStringLiteral("270-350"), {270, 280, 290, 300, 310, 320, 340, 350}}},
          {}};
}

QuickPickList WindSpeedQuickPick() { return {{}, Steps(0, 30, 2)}; }

QMenu* BuildQuickPickPopup(const QuickPickList& list, double last_result, QLineEdit* field,
                           QWidget* parent) {
  auto* menu = new QMenu(parent);
  if (last_result != 0) {
    const QString text = QString::fromStdString(FormatNumber("%.1f", last_result));
    menu->addAction(text, field, [field, text] { Put(field, text); });
  }
  for (const QuickPickList::Group& g : list.groups)
    AddValues(menu->addMenu(g.title), g.values, field);
  AddValues(menu, list.values, field);
  return menu;
}
