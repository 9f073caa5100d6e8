#pragma once
#include <QLabel>
#include <QString>

// A one-line label for a text that may be longer than the room it has (a place's name): it shows
// as much as fits, ending in "…", and the whole text as its tool tip.
class ElidedLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ElidedLabel(QWidget* parent = nullptr);

  void SetFullText(const QString& text);
  const QString& full_text() const { return full_text_; }

  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Elide();

  QString full_text_;
};
