#pragma once
#include <QString>
#include <vector>

class QLineEdit;
class QMenu;
class QWidget;

// Ready values offered on a number field's context gesture: either sub-menus of values or one
// flat list.
struct QuickPickList {
  struct Group {
    QString title;
    std::vector<int> values;
  };
  std::vector<Group> groups;  // sub-menus; empty for a flat list
  std::vector<int> values;    // the flat list
};

// "TAS": "100-150" and "150-200" in steps of 5.
QuickPickList TasQuickPick();
// "Wind Dir": "0-90", "90-180", "180-270" in steps of 10 and "270-350" without 330.
QuickPickList WindDirectionQuickPick();
// Wind speed: 0, 2, 4 ... 30.
QuickPickList WindSpeedQuickPick();

// The pop-up menu: when `last_result` is not 0 a first item shows it with "%.1f"; choosing an
// item writes its text into `field`.
QMenu* BuildQuickPickPopup(const QuickPickList& list, double last_result, QLineEdit* field,
                           QWidget* parent);
