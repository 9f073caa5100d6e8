#pragma once
#include <QString>
#include <functional>
#include <string>

#include "core/base/status.h"

class QPagedPaintDevice;
class QWidget;

// Prints a document's pages. Where the system has printers, the print dialog chooses one (its
// own "print to file" included); without printers a file dialog (Qt's own, the same on every
// platform) asks for a PDF file. `paint` paints the pages on a printer; `save_pdf` writes them
// as a PDF file; `set_up_page` gives the printer its paper and margins. A failure is shown in a
// message box with `caption`; cancelling does nothing. Returns true when the pages were printed or
// saved.
struct PrintJob {
  QString caption;           // the message box's caption
  QString dialog_title;      // "Print load sheet"
  QString pdf_initial_path;  // the PDF file offered in the file dialog, in the folder it opens
  std::function<void(QPagedPaintDevice&)> set_up_page;
  std::function<bool(QPagedPaintDevice&)> paint;
  std::function<Status(const std::string& path)> save_pdf;
};
bool PrintPages(QWidget* parent, const PrintJob& job);

// Whether the system has printers (else PrintPages asks for a PDF file).
bool HasPrinters();
