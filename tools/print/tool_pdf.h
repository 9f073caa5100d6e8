#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/aircraft/load_sheet_page.h"
#include "core/base/status.h"
#include "core/planning/nav_log_page.h"

// nimbrel-tool's --pdf: the printed pages of the program as PDF files. While it exists a Qt Gui
// application runs on the offscreen platform (unless QT_QPA_PLATFORM names another), so the tool
// needs no display. A tool built without the user interface cannot print and says so.
class PdfPrinting {
 public:
  PdfPrinting();
  ~PdfPrinting();

  Status SaveLoadSheet(const std::string& path, const LoadSheetPage& page, const AircraftType& type,
                       int32_t graph_options);
  Status SaveNavLog(const std::string& path, const NavLogPage& page);

 private:
  struct Gui;  // the Qt Gui application, when this tool can print
  std::unique_ptr<Gui> gui_;
};
