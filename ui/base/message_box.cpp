#include "ui/base/message_box.h"

#include <QMessageBox>

#include "ui/base/header_band.h"

int ShowMessage(QWidget* parent, const QString& title, const QString& text, MessageStyle style) {
  QMessageBox box(parent);
  box.setWindowTitle(CaptionFromTitle(title));
  box.setText(text);
  switch (style) {
    case MessageStyle::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MessageStyle::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case MessageStyle::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case MessageStyle::Error:
      box.setIcon(QMessageBox::Critical);
      break;
    case MessageStyle::Plain:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  if (style == MessageStyle::Question) {
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  return box.exec() == QMessageBox::Ok ? kIdOk : kIdCancel;
}
