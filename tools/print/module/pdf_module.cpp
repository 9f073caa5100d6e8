// The printing module: nimbrel-tool loads it for --pdf (see tools/print/pdf_module_api.h).
#include <QGuiApplication>
#include <cstdio>
#include <memory>

#include "tools/print/pdf_module_api.h"
#include "ui/print/pdf_file.h"

namespace {

int g_argc = 1;
char g_name[] = "nimbrel-tool";
char* g_argv[] = {g_name, nullptr};

std::string Reason(const Status& saved) { return saved ? "" : saved.message; }

}  // namespace

extern "C" {

__attribute__((visibility("default"))) const char* nimbrel_pdf_build() {
  static const std::string build = PdfModuleBuild();
  return build.c_str();
}

__attribute__((visibility("default"))) void* nimbrel_pdf_open() {
  if (QGuiApplication::instance()) return nullptr;
  // Qt's notes about the platform (no runtime folder and the like) are not the tool's output;
  // real failures come back as the saves' messages.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
  });
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return new QGuiApplication(g_argc, g_argv);
}

__attribute__((visibility("default"))) void nimbrel_pdf_close(void* app) {
  delete static_cast<QGuiApplication*>(app);
}

__attribute__((visibility("default"))) std::string nimbrel_pdf_load_sheet(const std::string& path,
                                                                          const LoadSheetPage& page,
                                                                          const AircraftType& type,
                                                                          int32_t graph_options) {
  return Reason(SaveLoadSheetPdf(path, page, type, graph_options));
}

__attribute__((visibility("default"))) std::string nimbrel_pdf_nav_log(const std::string& path,
                                                                       const NavLogPage& page) {
  return Reason(SaveNavLogPdf(path, page));
}

}  // extern "C"
