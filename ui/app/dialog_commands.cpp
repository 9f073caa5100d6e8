/*
 * Maps command numbers to functions that open the matching modal dialogs. The Open templates make
 * an opener from a dialog class, while commands that depend on the current view or take other
 * arguments have openers of their own. An opener returns only after its dialog has closed. Some
 * dialogs then name a further command, which goes back through the frame's RunCommand and so
 * through this same table.
 */
#include "ui/app/dialog_commands.h"

#include "core/base/commands.h"
#include "ui/aircraft/aircraft_list_dialog.h"
#include "ui/aircraft/weight_shift_dialog.h"
#include "ui/app/about_dialog.h"
#include "ui/app/convert_dialog.h"
#include "ui/app/main_frame.h"
#include "ui/app/nimbrel_app.h"
#include "ui/app/preferences_dialog.h"
#include "ui/app/unit_list_converter_dialog.h"
#include "ui/calculators/calc_dialog.h"
#include "ui/calculators/cross_wind_dialog.h"
#include "ui/calculators/descent_dialog.h"
#include "ui/calculators/find_wind_dialog.h"
#include "ui/calculators/fuel_quantity_calc_dialog.h"
#include "ui/calculators/ground_speed_dialog.h"
#include "ui/calculators/heading_time_dialog.h"
#include "ui/calculators/hold_entry_dialog.h"
#include "ui/calculators/hold_times_dialog.h"
#include "ui/calculators/rate_time_dialog.h"
#include "ui/calculators/sun_times_dialog.h"
#include "ui/calculators/time_dialog.h"
#include "ui/navdata/airport_view.h"
#include "ui/navdata/user_waypoints_dialog.h"
#include "ui/planning/distance_track_dialog.h"
#include "ui/planning/planning_view.h"

namespace {

// The dialog lives on the stack and exec blocks until it closes, so nothing outlives the call. The
// command is passed on, which lets one class serve several commands.
template <typename Dialog>
DialogOpener Open() {
  return [](CNimbrelApp& app, QWidget* parent, int command) {
    Dialog dialog(app, command, parent);
    dialog.exec();
  };
}

// Command 0 means that nothing follows. Other numbers need a frame to run them, and without one
// they are dropped.
void RunHandOver(CNimbrelApp& app, int command) {
  if (command == 0) return;
  if (CMainFrame* frame = app.frame()) frame->RunCommand(command);
}

// A dialog that can hand over to another command when it closes.
template <typename Dialog>
DialogOpener OpenWithHandOver() {
  return [](CNimbrelApp& app, QWidget* parent, int command) {
    // The number is copied out of the inner block so that the first dialog is already destroyed
    // when the next one opens. The next may hand over in turn, as it runs through the same table.
    int next = 0;
    {
      Dialog dialog(app, command, parent);
      dialog.exec();
      next = dialog.hand_over_command();
    }
    RunHandOver(app, next);
  };
}

// "Distance/Track...": in plan mode when the planning view is shown.
DialogOpener OpenDistanceTrack() {
  return [](CNimbrelApp& app, QWidget* parent, int command) {
    CMainFrame* frame = app.frame();
    // With no frame the cast gets null and yields null, so the plain dialog opens. With the
    // planning view shown, the view runs the dialog itself and returns the command to hand over
    // to, if there is one.
    if (auto* plan = qobject_cast<CPlanningView*>(frame ? frame->current_view() : nullptr)) {
      RunHandOver(app, plan->RunDistanceTrack());
      return;
    }
    OpenWithHandOver<CDistanceTrackDialog>()(app, parent, command);
  };
}

// "Preferences...": on its "Flight Planning" tab when the planning view is shown.
DialogOpener OpenPreferences() {
  return [](CNimbrelApp& app, QWidget* parent, int) {
    CMainFrame* frame = app.frame();
    const bool planning = qobject_cast<CPlanningView*>(frame ? frame->current_view() : nullptr);
    {
      // This dialog takes the starting tab instead of a command number. The block destroys it
      // before an airport view is refreshed.
      CPreferencesDialog dialog(app, planning, parent);
      dialog.exec();
    }
    // The airport file may have changed (even after Cancel), and with OK the units and format.
    if (auto* airports = qobject_cast<CAirportView*>(frame ? frame->current_view() : nullptr)) {
      airports->Refresh();
    }
  };
}

}  // namespace

// The map is built on the first call and then shared, so the returned reference stays valid. The
// frame uses it both to run a command and to decide whether its menu item is enabled, so an entry
// here is what turns an item on.
const std::map<int, DialogOpener>& DialogCommands() {
  static const std::map<int, DialogOpener> commands = {
      {ID_FILE_ABOUT, Open<CAboutDialog>()},
      {ID_FILE_PREFERENCES, OpenPreferences()},
      {ID_EDIT_AIRCRAFT, Open<CAircraftListDialog>()},
      {ID_CONVERT_FAHRENHEIT_CELSIUS, Open<CConvertDialog>()},
      {ID_CONVERT_POUNDS_KILOGRAMS, Open<CConvertDialog>()},
      {ID_CONVERT_MILLIBARS_INCHES, Open<CConvertDialog>()},
      {ID_CONVERT_FEET_METRES, Open<CConvertDialog>()},
      {ID_CONVERT_INCHES_MILLIMETRES, Open<CConvertDialog>()},
      {ID_CONVERT_INCHES_CENTIMETRES, Open<CConvertDialog>()},
      {ID_CONVERT_DISTANCE, Open<CUnitListConverterDialog>()},
      {ID_CONVERT_GALLONS_LITRES, Open<CUnitListConverterDialog>()},
      {ID_CALC_WEIGHT_SHIFT, Open<CWeightShiftDialog>()},
      {ID_CALC_DISTANCE_TRACK, OpenDistanceTrack()},
      {ID_CALC_HEADING_TIME, OpenWithHandOver<CHeadingTimeDialog>()},
      {ID_CALC_TIME_SPEED_DISTANCE, Open<CTimeSpeedDistanceDialog>()},
      {ID_CALC_FUEL_BURN, Open<CFuelBurnDialog>()},
      {ID_CALC_FUEL_QUANTITY, Open<CFuelQuantityCalcDialog>()},
      {ID_CALC_TIME, Open<CTimeDialog>()},
      {ID_CALC_DESCENT_RATE, Open<CDescentDialog>()},
      {ID_CALC_DENSITY_ALTITUDE, Open<CCalcDialog>()},
      {ID_CALC_PRESSURE_ALTITUDE, Open<CCalcDialog>()},
      {ID_CALC_STANDARD_TEMP, Open<CCalcDialog>()},
      {ID_CALC_TRUE_AIRSPEED, Open<CCalcDialog>()},
      {ID_CALC_MACH, Open<CCalcDialog>()},
      {ID_CALC_HOLD_TIMES, Open<CHoldTimesDialog>()},
      {ID_CALC_HOLD_VIEW, Open<CHoldEntryDialog>()},
      {ID_CALC_SUN_TIMES, Open<CSunTimesDialog>()},
      {ID_CALC_CROSS_WIND, Open<CCrossWindDialog>()},
      {ID_CALC_GROUND_SPEED, Open<CGroundSpeedDialog>()},
      {ID_CALC_FIND_WIND, Open<CFindWindDialog>()},
      {ID_EDIT_WAYPOINTS,
       [](CNimbrelApp& app, QWidget* parent, int) {
         // The second argument is a bool where the Open template would pass the command, hence a
         // separate opener.
         CUserWaypointsDialog dialog(app, false, parent);
         dialog.exec();
       }},
  };
  return commands;
}
