#pragma once
#include <QLineEdit>
#include <QString>

// The edit box a CGridListCtrl places over one of its cells while that cell is edited.
// It refuses characters outside the permitted set (an empty set permits everything), ends the
// edit on Enter, cancels it on Escape, and reports any loss of focus (other than to its own
// pop-up menu) as the end of the edit. The list decides what happens then.
class CCellEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit CCellEdit(QWidget* parent);

  // Opens on a cell: shows `start_text` all selected. A limit of 0 means no limit; the limit
  // never cuts the starting text short.
  void Begin(int row, int column, const QString& start_text, const QString& permitted,
             int max_length, Qt::Alignment alignment);
  // The cell's text changed underneath the open editor: show and keep it as the starting text.
  void Restart(const QString& start_text);

  int row() const { return row_; }
  int column() const { return column_; }
  const QString& start_text() const { return start_text_; }
  const QString& permitted_chars() const { return permitted_; }
  bool cancelled() const { return cancelled_; }
  // The text the ended edit leaves in the cell: the starting text when cancelled.
  QString EndText() const { return cancelled_ ? start_text_ : text(); }

  // Pastes the clipboard's first line; with a permitted set, only when every character is
  // permitted (otherwise nothing is pasted and the beep sounds).
  void PasteClipboard();

 signals:
  // Enter or Escape: the edit ends and the list takes the focus back.
  void finishRequested();
  // The focus went elsewhere: the edit ends.
  void focusLost();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool AllPermitted(const QString& text) const;

  int row_ = 0;
  int column_ = 0;
  QString start_text_;
  QString permitted_;
  bool cancelled_ = false;
};
