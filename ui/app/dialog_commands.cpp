#include "ui/app/dialog_commands.h"

#include "core/app/commands.h"
#include "ui/aircraft/aircraft_list_dialog.h"
#include "ui/aircraft/weight_shift_dialog.h"
#include "ui/app/about_dialog.h"
#include "ui/app/convert_dialog.h"
#include "ui/app/unit_list_converter_dialog.h"
#include "ui/navdata/user_waypoints_dialog.h"

namespace {

template <typename Dialog>
DialogOpener Open() {
  return [](CNimbrelApp& app, QWidget* parent, int command) {
    Dialog dialog(app, command, parent);
    dialog.exec();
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
      {ID_EDIT_WAYPOINTS,
       [](CNimbrelApp& app, QWidget* parent, int) {
         CUserWaypointsDialog dialog(app, false, parent);
         dialog.exec();
       }},
  };
  return commands;
}
