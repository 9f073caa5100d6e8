#pragma once
#include "core/planning/nav_log_page.h"

class QPagedPaintDevice;

// Paints the navigation log on `device` (a PDF writer or a printer): on each page the title, the
// plan's fields, the departure and destination frequencies and the legs' column titles, then as
// many legs as fit with room to write in the actual time and fuel; the summary after the last
// leg and "Page n of m" at the foot. False when the device cannot be painted on.
bool PrintNavLog(QPagedPaintDevice& device, const NavLogPage& page);
