/*
 * Sets up the printed page and saves the load sheet or the navigation log as a PDF. Both savers
 * pass their printer function to SavePdf, which builds the document in memory and hands the
 * finished bytes to WriteFileAtomic, so a failed paint never reaches the file.
 */
#include "ui/print/pdf_file.h"

#include <QBuffer>
#include <QLocale>
#include <QPageLayout>
#include <QPdfWriter>
#include <functional>

#include "core/base/file_io.h"
#include "ui/print/load_sheet_printer.h"
#include "ui/print/nav_log_printer.h"

namespace {

constexpr int kPdfDotsPerInch = 300;

Status SavePdf(const std::string& path, const std::string& title,
               const std::function<bool(QPagedPaintDevice&)>& paint) {
  QByteArray bytes;
  {
    // The inner block destroys the writer and then its buffer before `bytes` is read below, so the
    // document is complete by then.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kPdfDotsPerInch);
    writer.setTitle(QString::fromStdString(title));
    writer.setCreator(QStringLiteral("Nimbrel"));
    // The page must be set up before `paint` begins its painter, because the page size, margins
    // and resolution determine the area the canvas measures.
    SetUpPrintedPage(writer);
    if (!paint(writer)) return Status::Fail("Unable to print " + path + ".");
  }
  return WriteFileAtomic(path, std::string_view(bytes.constData(), bytes.size()));
}

}  // namespace

QPageSize LocalePageSize() {
  // Other systems, including the UK imperial one, get A4.
  return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize(QPageSize::Letter)
                                                                    : QPageSize(QPageSize::A4);
}

void SetPrintMargins(QPagedPaintDevice& device) {
  device.setPageOrientation(QPageLayout::Portrait);
  device.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

Status SaveLoadSheetPdf(const std::string& path, const LoadSheetPage& page,
                        const AircraftType& type, int32_t graph_options) {
  return SavePdf(path, page.title, [&](QPagedPaintDevice& device) {
    return PrintLoadSheet(device, page, type, graph_options);
  });
}

Status SaveNavLogPdf(const std::string& path, const NavLogPage& page) {
  return SavePdf(path, page.title,
                 [&](QPagedPaintDevice& device) { return PrintNavLog(device, page); });
}

void SetUpPrintedPage(QPagedPaintDevice& device) {
  device.setPageSize(LocalePageSize());
  SetPrintMargins(device);
}
