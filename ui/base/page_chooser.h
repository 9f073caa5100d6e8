#pragma once
#include <QWidget>

class QComboBox;
class QTabWidget;
class QToolButton;

// Chooses the page of a tab widget whose tab titles cannot share one row of a small screen: a
// drop-down list of every title between "previous" and "next" arrows, in place of the tab bar
// (which it hides). It follows the tab widget's page and the tab widget follows it.
class CPageChooser : public QWidget {
  Q_OBJECT
 public:
  CPageChooser(QTabWidget* tabs, QWidget* parent);

  QComboBox* list() const { return list_; }
  QToolButton* previous_button() const { return previous_; }
  QToolButton* next_button() const { return next_; }

 private:
  void Follow(int page);

  QTabWidget* tabs_;
  QComboBox* list_;
  QToolButton* previous_;
  QToolButton* next_;
};
