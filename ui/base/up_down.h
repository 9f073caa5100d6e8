#pragma once
#include <QWidget>

class QToolButton;

// Two arrow buttons, up above down, named `name` + "Up" and `name` + "Down".
class CUpDown : public QWidget {
  Q_OBJECT
 public:
  CUpDown(const QString& name, QWidget* parent);
  QToolButton* up() const { return up_; }
  QToolButton* down() const { return down_; }

 private:
  QToolButton* up_;
  QToolButton* down_;
};
