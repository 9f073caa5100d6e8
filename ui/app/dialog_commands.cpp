#include "ui/app/dialog_commands.h"

#include "core/app/commands.h"
#include "ui/aircraft/aircraft_list_dialog.h"
#include "ui/aircraft/weight_shift_dialog.h"
#include "ui/app/about_dialog.h"
#include "ui/app/convert_dialog.h"
#include "ui/app/main_frame.h"
#include "ui/app/nimbrel_app.h"
#include "ui/app/unit_list_converter_dialog.h"
#include "ui/calculators/heading_time_dialog.h"
#include "ui/planning/distance_track_dialog.h"
#include "ui/planning/planning_view.h"
#include "ui/navdata/user_waypoints_dialog.h"

namespace {

template <typename Dialog>
DialogOpener Open() {
  return [](CNimbrelApp& app, QWidget* parent, int command) {
    Dialog dialog(app, command, parent);
    dialog.exec();
  };
}

// A dialog that can hand over to another command when it closes.
template <typename Dialog>
DialogOpener OpenWithHandOver() {
  return [](CNimbrelApp& app, QWidget* parent, int command) {
    Dialog dialog(app, command, parent);
    dialog.exec();
    dialog.RunHandOver();
  };
}

// "Distance/Track...": in plan mode when the planning view is shown.
DialogOpener OpenDistanceTrack() {
  return [](CNimbrelApp& app, QWidget* parent, int command) {
    CMainFrame* frame = app.frame();
    if (auto* plan = qobject_cast<CPlanningView*>(frame ? frame->current_view() : nullptr)) {
      plan->RunDistanceTrack();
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
      {ID_EDIT_WAYPOINTS,
       [](CNimbrelApp& app, QWidget* parent, int) {
         CUserWaypointsDialog dialog(app, false, parent);
         dialog.exec();
       }},
  };
  return commands;
}
