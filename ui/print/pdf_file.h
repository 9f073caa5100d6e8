#pragma once
#include <QPageSize>
#include <cstdint>
#include <string>

#include "core/aircraft/load_sheet_page.h"
#include "core/base/status.h"
#include "core/planning/nav_log_page.h"

class QPagedPaintDevice;

// The paper of printed pages: Letter where the locale measures in US units, else A4.
QPageSize LocalePageSize();
// Portrait pages with 15 mm margins (the paper size is left as the device has it).
void SetPrintMargins(QPagedPaintDevice& device);
// The locale's paper with the margins above.
void SetUpPrintedPage(QPagedPaintDevice& device);

// The pages as a PDF file on the locale's paper, written whole or not at all (a failure keeps
// any previous file and names the reason).
Status SaveLoadSheetPdf(const std::string& path, const LoadSheetPage& page,
                        const AircraftType& type, int32_t graph_options);
Status SaveNavLogPdf(const std::string& path, const NavLogPage& page);
