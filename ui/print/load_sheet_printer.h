#pragma once
#include <cstdint>

#include "core/aircraft/aircraft_records.h"
#include "core/aircraft/load_sheet_page.h"

class QPagedPaintDevice;

// Paints the load sheet on one page of `device` (a PDF writer or a printer): the header, the
// stations and fuel tables, the conditions, the verdict, and the CG graph of the computed `type`
// (beside it the lateral graph for a Rotary type) with the points the option bits select.
// False when the device cannot be painted on.
bool PrintLoadSheet(QPagedPaintDevice& device, const LoadSheetPage& page, const AircraftType& type,
                    int32_t graph_options);
