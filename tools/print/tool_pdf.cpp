#include "print/tool_pdf.h"

#include <QGuiApplication>
#include <cstdio>

#include "ui/print/pdf_file.h"

namespace {

int g_argc = 1;
char g_name[] = "nimbrel-tool";
char* g_argv[] = {g_name, nullptr};

}  // namespace

struct PdfPrinting::Gui {
  QGuiApplication app{g_argc, g_argv};
};

PdfPrinting::PdfPrinting() {
  if (QGuiApplication::instance()) return;
  // Qt's notes about the platform (no runtime folder and the like) are not the tool's output;
  // real failures come back as the saves' messages.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
  });
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  gui_ = std::make_unique<Gui>();
}

PdfPrinting::~PdfPrinting() = default;

Status PdfPrinting::SaveLoadSheet(const std::string& path, const LoadSheetPage& page,
                                  const AircraftType& type, int32_t graph_options) {
  return SaveLoadSheetPdf(path, page, type, graph_options);
}

Status PdfPrinting::SaveNavLog(const std::string& path, const NavLogPage& page) {
  return SaveNavLogPdf(path, page);
}
