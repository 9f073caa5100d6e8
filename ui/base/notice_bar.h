#pragma once
#include <QLabel>
#include <QPointer>
#include <QString>

// A notice across the top of the window, over whatever view is shown, that stays until the
// pilot taps it: for what must be seen wherever they are (a GPS receiver lost in flight). It
// never changes the window's layout: its owner places it over the view.
class CNoticeBar : public QLabel {
  Q_OBJECT
 public:
  explicit CNoticeBar(QWidget* parent);

  // Shows `text` (a newer notice replaces the one shown), then "Tap to close."
  void ShowNotice(const QString& text);
  // The notice has been seen elsewhere (the dialog that reported it): it goes.
  void Acknowledge();
  // Lies across the top of `widget` (a sibling: the current view), as high as its text, and
  // follows its size.
  void Cover(QWidget* widget);

 signals:
  void Acknowledged();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place();

  QPointer<QWidget> covered_;
};
