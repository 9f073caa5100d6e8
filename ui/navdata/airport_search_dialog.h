#pragma once
#include "ui/base/keypad_dialog.h"
#include "ui/navdata/nav_host.h"

class CAirportSearchModel;
class QLabel;
class QTimer;
class QTreeView;

// "Airport Search": finds airports whose name or city contains a text and returns the chosen
// identifier (empty when no row was selected). The list follows the text as it is typed; Search
// (or Return) searches with messages for an empty text or no airports, and keeps the text.
class CAirportSearchDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CAirportSearchDialog(NavHost& app, QWidget* parent);

  QString ident() const { return ident_; }
  QLineEdit* text_field() const { return text_; }
  QTreeView* list() const { return list_; }
  CAirportSearchModel* results() const { return model_; }
  QLabel* count_label() const { return count_; }

  void Search();
  void Select();

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  // Shows the airports the text finds, once the search index is ready (until then the poll timer
  // asks again).
  void Follow();

  NavHost& host_;
  QLabel* prompt_;
  QLabel* count_;
  QLineEdit* text_;
  QPushButton* search_;
  QTreeView* list_;
  CAirportSearchModel* model_;
  QTimer* wait_;
  QPushButton* select_;
  QString ident_;
};
