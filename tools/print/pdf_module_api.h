#pragma once
#include <cstdint>
#include <string>

#include "core/aircraft/load_sheet_page.h"
#include "core/planning/nav_log_page.h"

// The printing module (nimbrel-pdf.so): the program's printed pages as PDF files on Qt Gui,
// loaded by nimbrel-tool only for --pdf. Its entry points are looked up by these names.
inline constexpr const char* kPdfModuleFile = "nimbrel-pdf.so";

// The build the module was made with: a module of another build is not used, as the records it
// is handed may differ.
using PdfModuleBuildFn = const char* (*)();
inline constexpr const char* kPdfModuleBuildSymbol = "nimbrel_pdf_build";
// Starts the Qt Gui application (on the offscreen platform unless QT_QPA_PLATFORM names another)
// and ends it.
using PdfModuleOpenFn = void* (*)();
inline constexpr const char* kPdfModuleOpenSymbol = "nimbrel_pdf_open";
using PdfModuleCloseFn = void (*)(void*);
inline constexpr const char* kPdfModuleCloseSymbol = "nimbrel_pdf_close";
// Each returns "" when the file was written, otherwise the reason.
using PdfModuleLoadSheetFn = std::string (*)(const std::string& path, const LoadSheetPage& page,
                                             const AircraftType& type, int32_t graph_options);
inline constexpr const char* kPdfModuleLoadSheetSymbol = "nimbrel_pdf_load_sheet";
using PdfModuleNavLogFn = std::string (*)(const std::string& path, const NavLogPage& page);
inline constexpr const char* kPdfModuleNavLogSymbol = "nimbrel_pdf_nav_log";

// What the tool and the module must agree on: the version, the compiler and the records' sizes.
inline std::string PdfModuleBuild() {
  return std::string(NIMBREL_VERSION_TEXT) + " " + __VERSION__ + " " +
         std::to_string(sizeof(LoadSheetPage)) + " " + std::to_string(sizeof(AircraftType)) + " " +
         std::to_string(sizeof(NavLogPage));
}
