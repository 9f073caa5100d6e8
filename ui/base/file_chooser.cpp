#include "ui/base/file_chooser.h"

#include <QDir>
#include <QFileDialog>
#include <QLayout>
#include <QWidget>

void FitFileChooser(QFileDialog& dialog, QWidget* parent, const QString& folder) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setViewMode(QFileDialog::List);
  if (!folder.isEmpty() && QDir(folder).exists()) dialog.setDirectory(folder);
  // The places panel beside the list takes half of a pocket screen, and the view mode and
  // forward buttons leave the folder list no room to show its folder.
  for (const char* name : {"sidebar", "listModeButton", "detailModeButton", "forwardButton"}) {
    if (auto* part = dialog.findChild<QWidget*>(QString::fromLatin1(name))) part->hide();
  }
  dialog.setSizeGripEnabled(false);
  // Labels short enough for the narrow column beside the fields.
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Folder:"));
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Name:"));
  dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Type:"));
  QWidget* screen = parent ? parent->window() : nullptr;
  while (screen && screen->parentWidget()) screen = screen->parentWidget()->window();
  if (screen) {
    dialog.setMinimumSize(0, 0);
    if (QLayout* layout = dialog.layout()) layout->setSizeConstraint(QLayout::SetNoConstraint);
    dialog.setGeometry(screen->geometry());
  }
  dialog.setProperty(kFittedChooserProperty, true);
}
