#include "ui/navdata/airport_view.h"

#include "core/app/commands.h"

CAirportView::CAirportView(CNimbrelApp& app, QWidget* parent) : CCustomFormView(app, ID_VIEW_AIRPORT_DIRECTORY, parent) {}
