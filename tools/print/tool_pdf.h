#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/aircraft/load_sheet_page.h"
#include "core/base/status.h"
#include "core/planning/nav_log_page.h"

// nimbrel-tool's --pdf: the printed pages of the program as PDF files, through the printing module
// (loaded when this is made; while it exists a Qt Gui application runs on the offscreen platform
// unless QT_QPA_PLATFORM names another, so the tool needs no display). Without the module, as in a
// build without the user interface, the saves fail and say why.
class PdfPrinting {
 public:
  PdfPrinting();
  ~PdfPrinting();

  Status SaveLoadSheet(const std::string& path, const LoadSheetPage& page, const AircraftType& type,
                       int32_t graph_options);
  Status SaveNavLog(const std::string& path, const NavLogPage& page);

 private:
  struct Gui;  // the loaded module and its Qt Gui application
  std::unique_ptr<Gui> gui_;
};
