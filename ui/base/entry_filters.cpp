/*
 * Limits what a line edit takes by two means: an event filter that swallows key presses before the
 * field sees them, and validators that judge the whole text at each edit. Each helper is a child
 * of its field and is deleted with it.
 */
#include "ui/base/entry_filters.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace {

class DigitsOnlyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const QString text = key->text();
      const bool command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
      // Backspace and Enter carry control characters and arrow keys carry no text, so they pass,
      // as do Ctrl and Alt shortcuts.
      if (!command && !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isDigit()) {
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

class NumberCharsValidator : public QValidator {
 public:
  NumberCharsValidator(QObject* parent, bool colon) : QValidator(parent), colon_(colon) {}
  // Checks characters, not their order: "1-2.3" and an empty text are both Acceptable.
  State validate(QString& input, int&) const override {
    for (const QChar c : input) {
      if (!c.isDigit() && c != u'.' && c != u'-' && !(colon_ && c == u':')) return Invalid;
    }
    return Acceptable;
  }

 private:
  bool colon_;
};

class UpperCaseValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    // The field takes over the text as changed here.
    input = input.toUpper();
    return Acceptable;
  }
};

}  // namespace

void AcceptDigitsOnly(QLineEdit* field) { field->installEventFilter(new DigitsOnlyFilter(field)); }

void AcceptNumberCharsOnly(QLineEdit* field) {
  field->setValidator(new NumberCharsValidator(field, false));
}

void AcceptTimeCharsOnly(QLineEdit* field) {
  field->setValidator(new NumberCharsValidator(field, true));
}

// A field holds one validator, so this replaces a number or time validator set earlier.
void TypeUpperCase(QLineEdit* field) { field->setValidator(new UpperCaseValidator(field)); }
