/*
 * Edits one user waypoint in a dialog. The constructor converts the waypoint into
 * WaypointEditorFields and loads them into the widgets; accept collects the same fields again and
 * has AcceptWaypointEditor check and convert them. Only when that succeeds are waypoint_ and the
 * stored coordinate format changed. The hemispheres and the direction of the variation have
 * widgets of their own, apart from the numbers they belong to.
 */
#include "ui/navdata/user_waypoint_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/base/settings_keys.h"
#include "core/navdata/waypoint_editor.h"
#include "ui/base/whole_text.h"
#include "ui/navdata/coordinate_edit.h"
#include "ui/navdata/spin_button.h"

namespace {

constexpr int kMagVarMaxChars = 3;
// Highest value offered in the list. The box is editable, so other values can be typed, up to
// kMagVarMaxChars characters.
constexpr int kMagVarListMax = 24;

}  // namespace

CUserWaypointDialog::CUserWaypointDialog(AppHost& app, const UserWaypoint& waypoint,
                                         QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("User Waypoint"), parent),
      waypoint_(waypoint) {
  setObjectName(QStringLiteral("userWaypointDialog"));
  // The choice of format draws on both the setting stored by an earlier accept and the
  // application's own seconds setting.
  const bool seconds = WaypointEditorSecondsFormat(
      app.store().GetString(keys::kWaypointSeconds, ""), app.settings().seconds);
  const WaypointEditorFields fields = WaypointEditorFieldsFrom(waypoint, seconds);

  id_ = new QLineEdit(QString::fromStdString(fields.id), this);
  id_->setObjectName(QStringLiteral("id"));
  id_->setMaxLength(static_cast<int>(kWaypointIdMaxChars));
  name_ = new QLineEdit(QString::fromStdString(fields.name), this);
  name_->setObjectName(QStringLiteral("name"));
  name_->setMaxLength(static_cast<int>(kWaypointNameMaxChars));

  format_ = new QComboBox(this);
  format_->setObjectName(QStringLiteral("format"));
  format_->addItems({QStringLiteral("DD:MM.MM"), QStringLiteral("DD:MM:SS")});
  // Index 1 must stay "DD:MM:SS": the signal handler below and accept both read the format from
  // this position.
  format_->setCurrentIndex(fields.seconds_format ? 1 : 0);

  latitude_ = new CoordinateEdit(this);
  latitude_->setObjectName(QStringLiteral("latitude"));
  longitude_ = new CoordinateEdit(this);
  longitude_->setObjectName(QStringLiteral("longitude"));
  // Comes before the width is taken from longitude_ further down, so that its size hint is that of
  // a longitude field.
  longitude_->SetLongitude();
  // Both fields get their format before their values are set.
  for (CoordinateEdit* field : {latitude_, longitude_})
    field->SetSecondsMode(fields.seconds_format);
  latitude_->setFixedWidth(longitude_->sizeHint().width());  // the two fields line up
  latitude_->SetSeconds(fields.latitude_seconds);
  longitude_->SetSeconds(fields.longitude_seconds);
  latitude_spin_ = new CSpinButton(latitude_, this);
  longitude_spin_ = new CSpinButton(longitude_, this);

  north_south_ = new QComboBox(this);
  north_south_->setObjectName(QStringLiteral("northSouth"));
  north_south_->addItems({QStringLiteral("North"), QStringLiteral("South")});
  // The two hemisphere lists are coded the other way round from each other: South is index 1, but
  // East is index 0. A waypoint with south false and east false therefore shows North (0) and West
  // (1). accept reads them back by the same rule.
  north_south_->setCurrentIndex(fields.south ? 1 : 0);
  east_west_ = new QComboBox(this);
  east_west_->setObjectName(QStringLiteral("eastWest"));
  east_west_->addItems({QStringLiteral("East"), QStringLiteral("West")});
  east_west_->setCurrentIndex(fields.east ? 0 : 1);

  mag_var_ = new QComboBox(this);
  mag_var_->setObjectName(QStringLiteral("magVar"));
  mag_var_->setEditable(true);
  // Typed text is not added to the list, which stays at 0 to 24.
  mag_var_->setInsertPolicy(QComboBox::NoInsert);
  for (int i = 0; i <= kMagVarListMax; ++i) mag_var_->addItem(QString::number(i));
  mag_var_->lineEdit()->setMaxLength(kMagVarMaxChars);
  SetWholeEditText(mag_var_, QString::fromStdString(fields.mag_var));
  mag_var_->setMaxVisibleItems(8);
  var_east_ = new QCheckBox(QStringLiteral("East"), this);
  var_east_->setObjectName(QStringLiteral("varEast"));
  var_east_->setChecked(fields.var_east);

  id_label_ = MakeLabel(QStringLiteral("ID"));
  name_label_ = MakeLabel(QStringLiteral("Name"));
  format_label_ = MakeLabel(QStringLiteral("Format"));
  latitude_label_ = MakeLabel(QStringLiteral("Latitude"));
  longitude_label_ = MakeLabel(QStringLiteral("Longitude"));
  mag_var_label_ = MakeLabel(QStringLiteral("Mag Var"));

  // Connected after the initial index and formats are set, so it runs only for later changes. It
  // switches both coordinates together, so they can't show different formats.
  connect(format_, &QComboBox::currentIndexChanged, this, [this](int index) {
    latitude_->SetSecondsMode(index == 1);
    longitude_->SetSecondsMode(index == 1);
  });

  // Registers the fields the keypad types into. For the variation this is the line edit inside the
  // combo box, since that holds the text. ID and name are left out because they take free text.
  AddNumericField(latitude_);
  AddNumericField(longitude_);
  AddNumericField(mag_var_->lineEdit());

  SetButtons(kOk | kCancel);
  // Comes last, once the widgets and labels that CreateFieldsLayout arranges have been created.
  InitDialog();
}

QLabel* CUserWaypointDialog::MakeLabel(const QString& text) { return new QLabel(text, this); }

// Arranges the same widgets on a grid of four columns in one of two ways. Landscape uses rows 0 to
// 7, with each coordinate on a row of its own below its label; otherwise rows 0 to 5 are enough,
// with label, field, arrows and hemisphere side by side.
QLayout* CUserWaypointDialog::CreateFieldsLayout(ScreenShape shape) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  grid->addWidget(id_label_, 0, 0);
  grid->addWidget(id_, 0, 1, 1, 3);
  grid->addWidget(name_label_, 1, 0);
  grid->addWidget(name_, 1, 1, 1, 3);
  grid->addWidget(format_label_, 2, 0);
  grid->addWidget(format_, 2, 1, 1, 3);
  if (shape == ScreenShape::Landscape) {
    // Narrow column beside the keypad: each coordinate goes under its label.
    auto row = [](QWidget* field, QWidget* spin, QWidget* hemisphere) {
      // Each coordinate row is a box layout of its own across all four columns, so its widgets
      // don't have to follow the grid's column widths. The stretch at the end keeps them together
      // at the left.
      auto* layout = new QHBoxLayout;
      layout->setSpacing(4);
      layout->addWidget(field);
      layout->addWidget(spin);
      layout->addWidget(hemisphere);
      layout->addStretch();
      return layout;
    };
    grid->addWidget(latitude_label_, 3, 0, 1, 4);
    grid->addLayout(row(latitude_, latitude_spin_, north_south_), 4, 0, 1, 4);
    grid->addWidget(longitude_label_, 5, 0, 1, 4);
    grid->addLayout(row(longitude_, longitude_spin_, east_west_), 6, 0, 1, 4);
    auto* variation = new QHBoxLayout;
    variation->setSpacing(4);
    variation->addWidget(mag_var_);
    variation->addWidget(var_east_);
    variation->addStretch();
    grid->addWidget(mag_var_label_, 7, 0);
    grid->addLayout(variation, 7, 1, 1, 3);
  } else {
    // Here field, arrows and hemisphere have a grid column each, so the latitude and longitude
    // rows line up.
    grid->addWidget(latitude_label_, 3, 0);
    grid->addWidget(latitude_, 3, 1);
    grid->addWidget(latitude_spin_, 3, 2);
    grid->addWidget(north_south_, 3, 3);
    grid->addWidget(longitude_label_, 4, 0);
    grid->addWidget(longitude_, 4, 1);
    grid->addWidget(longitude_spin_, 4, 2);
    grid->addWidget(east_west_, 4, 3);
    grid->addWidget(mag_var_label_, 5, 0);
    grid->addWidget(mag_var_, 5, 1);
    grid->addWidget(var_east_, 5, 2, 1, 2);
  }
  // Spare width goes to the last column, so the labels and coordinate fields stay close together.
  grid->setColumnStretch(3, 1);
  return grid;
}

// Checks the entries before the dialog may close. On an error it shows the message and returns
// without calling the base class, so the dialog stays open with the entries as typed, and neither
// waypoint_ nor the store has changed.
void CUserWaypointDialog::accept() {
  WaypointEditorFields fields;
  fields.id = id_->text().toStdString();
  fields.name = name_->text().toStdString();
  fields.seconds_format = format_->currentIndex() == 1;
  fields.latitude_seconds = latitude_->GetSeconds();
  fields.longitude_seconds = longitude_->GetSeconds();
  fields.south = north_south_->currentIndex() == 1;
  fields.east = east_west_->currentIndex() == 0;
  // Passed on as text, since the box is editable and may hold something other than a list entry.
  fields.mag_var = mag_var_->currentText().toStdString();
  fields.var_east = var_east_->isChecked();
  const WaypointEditorResult result = AcceptWaypointEditor(fields);
  if (!result.status) {
    ShowMessage(QString::fromStdString(result.status.message), MessageStyle::Error);
    return;
  }
  waypoint_ = result.waypoint;
  // The format is stored together with an accepted waypoint; switching it in the list alone
  // doesn't save it.
  app().store().SetString(keys::kWaypointSeconds, result.seconds_setting);
  CKeypadDialog::accept();
}
