/*
 * Turns a view command number into a newly allocated view, handing the application and the parent
 * on to its constructor. No pointer is kept here, so the view's lifetime rests with its parent or
 * the caller.
 */
#include "ui/app/view_factory.h"

#include "core/base/commands.h"
#include "ui/aircraft/weight_balance_view.h"
#include "ui/app/nimbrel_app.h"
#include "ui/checklists/check_list_view.h"
#include "ui/inflight/nearest_view.h"
#include "ui/navdata/airport_view.h"
#include "ui/planning/planning_view.h"
#include "ui/times/timer_view.h"
#include "ui/timezones/time_zones_view.h"

CView* CreateView(CNimbrelApp& app, int command, QWidget* parent) {
  switch (command) {
    case ID_VIEW_WEIGHT_BALANCE:
      return new CWeightBalanceView(app, parent);
    case ID_VIEW_TIMES:
      return new CTimerView(app, parent);
    case ID_VIEW_AIRPORT_DIRECTORY:
      return new CAirportView(app, parent);
    case ID_VIEW_FLIGHT_PLANNING:
      return new CPlanningView(app, parent);
    case ID_VIEW_CHECKLIST:
      return new CCheckListView(app, parent);
    case ID_VIEW_TIME_ZONES:
      return new CTimeZonesView(app, parent);
    case ID_VIEW_NEAREST:
      return new CNearestView(app, parent);
    default:
      // Reached by numbers that name no view, so callers must test the result before using it.
      return nullptr;
  }
}
