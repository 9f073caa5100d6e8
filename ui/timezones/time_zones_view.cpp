#include "ui/timezones/time_zones_view.h"

#include "core/app/commands.h"

CTimeZonesView::CTimeZonesView(CNimbrelApp& app, QWidget* parent)
    : CView(app, ID_VIEW_TIME_ZONES, parent) {}
