/*
 * The style paints only an empty button bevel, and a child label laid over it supplies the
 * wrapping text. Height depends on width: heightForWidth measures the label inside the margins,
 * and sizeHint uses the same calculation.
 */
#include "ui/checklists/checklist_item_button.h"

#include <QLabel>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>

namespace {
constexpr int kMargin = 6;
}

CChecklistItemButton::CChecklistItemButton(QWidget* parent) : QAbstractButton(parent) {
  label_ = new QLabel(this);
  label_->setWordWrap(true);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Characters that look like markup in an item show as typed.
  label_->setTextFormat(Qt::PlainText);
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont bold = label_->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.15);
  label_->setFont(bold);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->addWidget(label_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  setFocusPolicy(Qt::NoFocus);  // the list keeps the focus, so the step keys keep working
}

void CChecklistItemButton::SetItemText(const QString& text) {
  label_->setText(text);
  // The text lives in the label, not in the base button's text, so assistive tools need it given
  // here.
  setAccessibleName(text);
  updateGeometry();
}

QString CChecklistItemButton::item_text() const { return label_->text(); }

QSize CChecklistItemButton::sizeHint() const {
  const int width = std::max(120, QAbstractButton::sizeHint().width());
  return {width, heightForWidth(width)};
}

QSize CChecklistItemButton::minimumSizeHint() const {
  return {60, fontMetrics().height() * 2 + 2 * kMargin};
}

int CChecklistItemButton::heightForWidth(int width) const {
  // The floor of 1 keeps the label's width positive when the button is narrower than its margins.
  const int text = label_->heightForWidth(std::max(1, width - 2 * kMargin));
  const int two_lines = label_->fontMetrics().height() * 2;
  // With 20-pixel lines, a one-line item gets max(20, 40) + 12 = 52 and a three-line item 72.
  return std::max(text, two_lines) + 2 * kMargin;
}

void CChecklistItemButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  option.initFrom(this);
  option.features = QStyleOptionButton::None;
  if (isDown())
    option.state |= QStyle::State_Sunken;
  else
    option.state |= QStyle::State_Raised;
  // Bevel only: the label, as a child widget, paints itself on top afterwards.
  painter.drawControl(QStyle::CE_PushButtonBevel, option);
}
