#pragma once
#include <QWidget>

class QToolButton;

// The up/down arrows beside an entry field: each press sends the field an Up or Down key and
// gives it the focus (a segmented field steps its current segment).
class CSpinButton : public QWidget {
  Q_OBJECT
 public:
  CSpinButton(QWidget* buddy, QWidget* parent);

  QToolButton* up() const { return up_; }
  QToolButton* down() const { return down_; }

  QSize sizeHint() const override;

 private:
  void Send(int key);

  QWidget* buddy_;
  QToolButton* up_;
  QToolButton* down_;
};
