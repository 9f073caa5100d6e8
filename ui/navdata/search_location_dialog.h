#pragma once
#include <QString>

#include "ui/base/keypad_dialog.h"
#include "ui/navdata/nav_host.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// What "Search Location" searches, and the kind it returns.
enum class SearchKind { kAirports = 0, kNavAids = 1 };

// "Search Location": finds an airport (by name or city) or a navigation aid (by name) in the
// open airport file. Usage:
//   CSearchLocationDialog dialog(app, SearchKind::kAirports, parent);
//   if (dialog.exec() == QDialog::Accepted && !dialog.identifier().isEmpty()) {
//     use dialog.identifier() and dialog.kind();
//   }
// "Select" (or a double tap on a row) closes it with OK; with no row selected the identifier is
// empty.
class CSearchLocationDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CSearchLocationDialog(NavHost& app, SearchKind initial_kind, QWidget* parent = nullptr);

  const QString& identifier() const { return identifier_; }
  SearchKind kind() const;

  QComboBox* kind_list() const { return kind_list_; }
  QLineEdit* search_text() const { return text_; }
  QPushButton* search_button() const { return search_; }
  QTreeWidget* results() const { return results_; }
  QPushButton* view_button() const { return view_; }
  QPushButton* select_button() const { return select_; }

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  // Empties the list and sets its columns for the kind; "View" only for navigation aids.
  void ApplyKind();
  void Search();
  void View();
  void Select();

  NavHost& host_;
  QString identifier_;
  QLabel* kind_label_;
  QComboBox* kind_list_;
  QLabel* text_label_;
  QLineEdit* text_;
  QPushButton* search_;
  QTreeWidget* results_;
  QPushButton* view_;
  QPushButton* select_;
};
