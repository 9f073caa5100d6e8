/*
 * Sends a job either to a chosen printer or, when the system lists none, to a PDF file through its
 * callbacks. Cancelling and failing both return false; only a failure shows a message. `paint` and
 * `save_pdf` are called without a check, so the job must set the one its route uses, while
 * `set_up_page` may be empty.
 */
#include "ui/base/print_output.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "ui/base/file_chooser.h"
#include "ui/base/message_box.h"

namespace {

bool SaveAsPdf(QWidget* parent, const PrintJob& job) {
  QFileDialog dialog(parent, job.dialog_title);
  dialog.setObjectName(QStringLiteral("printPdfDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(QStringLiteral("PDF Files (*.pdf)"));
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  // In the folder of the file offered (made when missing), at the size of the screen.
  const QFileInfo offered(job.pdf_initial_path);
  QDir().mkpath(offered.absolutePath());
  FitFileChooser(dialog, parent, offered.absolutePath());
  // Only the name is selected, since the dialog has already been given the folder.
  dialog.selectFile(offered.fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  const Status saved = job.save_pdf(dialog.selectedFiles().first().toStdString());
  if (!saved) {
    ShowMessage(parent, job.caption, QString::fromStdString(saved.message), MessageStyle::Error);
  }
  return saved.ok;
}

}  // namespace

bool HasPrinters() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

bool PrintPages(QWidget* parent, const PrintJob& job) {
  if (!HasPrinters()) return SaveAsPdf(parent, job);
  QPrinter printer(QPrinter::HighResolution);
  // Paper and margins are set before the dialog opens, so that it starts from them and the user's
  // changes there come last.
  if (job.set_up_page) job.set_up_page(printer);
  printer.setDocName(job.dialog_title);
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(job.dialog_title);
  if (dialog.exec() != QDialog::Accepted) return false;
  if (!job.paint(printer)) {
    ShowMessage(parent, job.caption, QStringLiteral("Unable to print."), MessageStyle::Error);
    return false;
  }
  return true;
}
