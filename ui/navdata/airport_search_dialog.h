#pragma once
#include "ui/base/keypad_dialog.h"
#include "ui/navdata/nav_host.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// "Airport Search": finds airports whose name or city contains a text and returns the chosen
// identifier (empty when no row was selected).
class CAirportSearchDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CAirportSearchDialog(NavHost& app, QWidget* parent);

  QString ident() const { return ident_; }
  QLineEdit* text_field() const { return text_; }
  QTreeWidget* list() const { return list_; }

  void Search();
  void Select();

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  NavHost& host_;
  QLabel* prompt_;
  QLineEdit* text_;
  QPushButton* search_;
  QTreeWidget* list_;
  QPushButton* select_;
  QString ident_;
};
