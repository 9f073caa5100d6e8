#include "ui/app/dialog_commands.h"

#include "core/app/commands.h"
#include "ui/aircraft/aircraft_list_dialog.h"
#include "ui/aircraft/weight_shift_dialog.h"
#include "ui/app/about_dialog.h"
#include "ui/app/convert_dialog.h"
#include "ui/app/main_frame.h"
#include "ui/app/nimbrel_app.h"
#include "ui/app/unit_list_converter_dialog.h"
#include "ui/calculators/cross_wind_dialog.h"
#include "ui/calculators/find_wind_dialog.h"
#include "ui/calculators/ground_speed_dialog.h"
#include "ui/calculators/heading_time_dialog.h"
#include "ui/navdata/user_waypoints_dialog.h"
#include "ui/planning/distance_track_dialog.h"
#include "ui/planning/planning_view.h"

namespace {

template <typename Dialog>
DialogOpener Open() {
  return [](CNimbrelApp& app, QWidget* parent, int command) {
    Dialog dialog(app, command, parent);
    dialog.exec();
  };
}

void RunHandOver(CNimbrelApp& app, int command) {
  if (command == 0) return;
  if (CMainFrame* frame = app.frame()) frame->RunCommand(command);
}

// A dialog that can hand over to another command when it closes.
template <typename Dialog>
DialogOpener OpenWithHandOver() {
  return [](CNimbrelApp& app, QWidget* parent, int command) {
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
    if (auto* plan = qobject_cast<CPlanningView*>(frame ? frame->current_view() : nullptr)) {
      RunHandOver(app, plan->RunDistanceTrack());
      return;
    }
    OpenWithHandOver<CDistanceTrackDialog>()(app, parent, command);
  };
}

}  // namespace

const std::map<int, DialogOpener>& DialogCommands() {
  static const std::map<int, DialogOpener> commands = {
      {ID_FILE_ABOUT, Open<CAboutDialog>()},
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
      {ID_CALC_CROSS_WIND, Open<CCrossWindDialog>()},
      {ID_CALC_GROUND_SPEED, Open<CGroundSpeedDialog>()},
      {ID_CALC_FIND_WIND, Open<CFindWindDialog>()},
      {ID_EDIT_WAYPOINTS,
       [](CNimbrelApp& app, QWidget* parent, int) {
         CUserWaypointsDialog dialog(app, false, parent);
         dialog.exec();
       }},
  };
  return commands;
}
