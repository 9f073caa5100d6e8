#pragma once
#include <QLineEdit>
#include <memory>

#include "core/navdata/segmented_edit_model.h"
#include "ui/base/keypad_dialog.h"

// A one-line field made of numeric segments (the widget over SegmentedEditModel). Keys, typed
// characters and taps go to the model; the field shows its text with the current segment
// selected while it has the focus (select-all selects the whole text, and typing then starts
// again from the first segment). Tab, Return, Escape and F1 go on to the dialog. The keypad of
// CKeypadDialog types into it like into any numeric field; its "C" sets every segment to 0.
// Values are set through the derived fields' setters: QLineEdit::setText does not reach the
// segments.
class SegmentedEdit : public QLineEdit, public KeypadClearable {
  Q_OBJECT
 public:
  SegmentedEdit(std::unique_ptr<SegmentedEditModel> model, QWidget* parent);

  const SegmentedEditModel& model() const { return *model_; }
  int current_segment() const { return model_->current(); }

  // Every segment to 0 (or its minimum) and the first segment current.
  void ClearFromKeypad() override;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  SegmentedEditModel& mutable_model() { return *model_; }
  // Shows the model's text and selects the current segment.
  void Refresh();

  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  // Index of the character under a point (the text's length right of the text).
  int CharacterAt(QPoint pos);

  std::unique_ptr<SegmentedEditModel> model_;
  bool whole_selected_ = false;  // select-all shows the whole text until the next key or tap
};
