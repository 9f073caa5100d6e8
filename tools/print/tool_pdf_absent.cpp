/*
 * Implements PdfPrinting for a tool built without the user interface: making one loads nothing,
 * and both saves ignore their arguments and fail with one fixed message.
 */
#include "print/tool_pdf.h"

namespace {

constexpr const char* kNoPrinting =
    "this nimbrel-tool was built without the user interface and cannot write PDF files";

}  // namespace

struct PdfPrinting::Gui {};

PdfPrinting::PdfPrinting() = default;
PdfPrinting::~PdfPrinting() = default;

Status PdfPrinting::SaveLoadSheet(const std::string&, const LoadSheetPage&, const AircraftType&,
                                  int32_t) {
  return Status::Fail(kNoPrinting);
}

Status PdfPrinting::SaveNavLog(const std::string&, const NavLogPage&) {
  return Status::Fail(kNoPrinting);
}
