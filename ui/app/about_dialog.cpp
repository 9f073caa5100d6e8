/*
 * Shows the program's name and version in a box with just an OK button and no keypad, the text
 * centred between two stretches.
 */
#include "ui/app/about_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/base/app_settings.h"
#include "ui/app/nimbrel_app.h"

CAboutDialog::CAboutDialog(CNimbrelApp& app, int, QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("About"), parent) {
  auto* label = new QLabel(this);
  label->setObjectName(QStringLiteral("aboutText"));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setText(QStringLiteral("<p><b style='font-size:large'>Nimbrel</b></p>"
                                "<p>Version %1</p>"
                                "<p>A pilot's flight computer.</p>"
                                "<p>&copy; Harvelt Technologies</p>")
                     .arg(QString::fromUtf8(ProgramVersionText())));
  // CreateFieldsLayout places this label, so it is stored before InitDialog.
  text_ = label;
  SetButtons(kOk);
  SetKeypadShown(false);
  InitDialog();
}

// The shape is ignored: word wrap and equal stretches above and below suit tall and wide screens
// alike.
QLayout* CAboutDialog::CreateFieldsLayout(ScreenShape) {
  auto* layout = new QVBoxLayout;
  layout->addStretch();
  layout->addWidget(text_);
  layout->addStretch();
  return layout;
}
