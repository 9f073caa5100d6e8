#include "ui/planning/planning_view.h"

#include "core/app/commands.h"

CPlanningView::CPlanningView(CNimbrelApp& app, QWidget* parent) : CCustomFormView(app, ID_VIEW_FLIGHT_PLANNING, parent) {}
