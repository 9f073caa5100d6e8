/*
 * Runs the flight planning form: it turns the typed aircraft, speed, route and wind into legs, a
 * summary and a fuel plan, and tracks the active leg from the GPS fix. User actions that change
 * the plan end in Compute, which reads the fields, replaces legs_ and fuel_plan_ and refills the
 * list. Printing, export, the active leg band and the hand-over to weight and balance work from
 * those stored results, not from a fresh computation of the legs. plan_type_ is a copy of the
 * chosen database record and has to be renewed whenever the database or the choice changes. Leg
 * rows and fuel rows share one list, so the legs must be shown first and the fuel rows added after
 * them.
 */
#include "ui/planning/planning_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/aircraft/loading_text.h"
#include "core/base/clock_text.h"
#include "core/base/commands.h"
#include "core/base/conversions.h"
#include "core/base/file_io.h"
#include "core/base/format.h"
#include "core/base/text_codec.h"
#include "core/gps/fix_age.h"
#include "core/planning/distance_track.h"
#include "core/planning/location_lookup.h"
#include "core/planning/nav_log_page.h"
#include "core/planning/plan_file.h"
#include "core/planning/plan_fuel.h"
#include "core/planning/plan_gpx.h"
#include "core/planning/route_file.h"
#include "core/planning/route_import.h"
#include "ui/base/column_fit.h"
#include "ui/base/entry_filters.h"
#include "ui/base/field_style.h"
#include "ui/base/frozen_column.h"
#include "ui/base/long_press.h"
#include "ui/base/print_output.h"
#include "ui/base/qt_text.h"
#include "ui/base/text_file.h"
#include "ui/base/whole_text.h"
#include "ui/planning/distance_track_dialog.h"
#include "ui/planning/fuel_plan_dialog.h"
#include "ui/planning/location_search.h"
#include "ui/planning/quick_pick.h"
#include "ui/print/nav_log_printer.h"
#include "ui/print/pdf_file.h"

namespace {

const QString kPlanFilter = QStringLiteral("Flight Plan Files (*.fp)");
// Each entry holds a single pattern, because FilterExtension takes the extension for a bare file
// name from the first pattern of the chosen entry.
const QString kRouteExportFilter =
    QStringLiteral("GPX Files (*.gpx);;Garmin Flight Plans (*.fpl);;Route as Text (*.txt)");
// Used only for opening, so the first entry may join both patterns: no extension is ever derived
// from it.
const QString kRouteImportFilter =
    QStringLiteral("Routes (*.gpx *.fpl);;GPX Files (*.gpx);;Garmin Flight Plans (*.fpl)");

// The extension of a filter's first pattern: ".fpl" of "Garmin Flight Plans (*.fpl)".
QString FilterExtension(const QString& filter) {
  // For "Garmin Flight Plans (*.fpl)" the star is at index 21, the scan starts at 23 and stops at
  // the closing bracket at 26, and mid(22, 4) gives ".fpl".
  const int star = filter.indexOf(QStringLiteral("*."));
  // A filter without a pattern, such as the empty one left by a cancelled dialog, gives an empty
  // extension, and appending that changes nothing.
  if (star < 0) return {};
  int end = star + 2;
  while (end < filter.size() && filter[end].isLetterOrNumber()) ++end;
  return filter.mid(star + 1, end - star - 1);
}

// Keeps a line edit's text in upper case as it is typed.
void KeepUpperCase(QLineEdit* field) {
  // textEdited reports the user's edits only, so the setText below does not call this handler
  // again.
  QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
    const QString upper = text.toUpper();
    if (upper == text) return;
    // setText moves the cursor to the end; without putting it back, typing in the middle of a
    // route would jump to its end after one lower case letter.
    const int cursor = field->cursorPosition();
    field->setText(upper);
    field->setCursorPosition(cursor);
  });
}

// What a fuel plan row's short name stands for.
std::string FuelRowName(const std::string& id) {
  if (id == "Trip") return "Trip fuel and time";
  if (id == "Cont") return "Contingency";
  if (id == "Resv") return "Reserve";
  if (id == "Taxi") return "Taxi fuel";
  if (id == "Min") return "Minimum fuel at ramp";
  if (id == "Land") return "Fuel expected on landing";
  // An unknown name is shown as it stands, so a new kind of row still gets a tooltip.
  return id;
}

// A path with the extension added when the name has none.
QString WithExtension(QString path, const QString& extension) {
  // "trip" becomes "trip.fp", while "trip.v2" already has the suffix "v2" and is kept. An empty
  // path means a cancelled dialog and must stay empty for the callers' checks.
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += extension;
  return path;
}

}  // namespace

// Works in a fixed order: create the widgets, connect them, fill in the type and the stored
// entries, lay out, compute once, and only then watch the database. Later steps use what earlier
// ones made, so new widgets belong before the layout call and new stored entries before Calc.
CPlanningView::CPlanningView(PlanningHost& app, QWidget* parent)
    : CCustomFormView(app, ID_VIEW_FLIGHT_PLANNING, parent), host_(app) {
  aircraft_label_ = new QLabel(QStringLiteral("Aircraft"), this);
  aircraft_ = new QComboBox(this);
  aircraft_->setObjectName(QStringLiteral("aircraft"));
  aircraft_->setEditable(true);
  // Typed text is never added to the list, so every item keeps a type id as its data.
  aircraft_->setInsertPolicy(QComboBox::NoInsert);
  aircraft_->setMinimumContentsLength(4);
  // The box is sized for a few characters instead of its longest name, so a long type name cannot
  // widen the form.
  aircraft_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  KeepUpperCase(aircraft_->lineEdit());
  tas_label_ = new QLabel(QStringLiteral("TAS"), this);
  tas_ = MakeNumberField(this, 7);
  tas_->setObjectName(QStringLiteral("tas"));
  AcceptNumberCharsOnly(tas_);
  kts_label_ = new QLabel(QStringLiteral("kts"), this);
  route_label_ = new QLabel(QStringLiteral("Route"), this);
  route_ = new QLineEdit(this);
  route_->setObjectName(QStringLiteral("route"));
  KeepUpperCase(route_);
  wind_label_ = new QLabel(QStringLiteral("Wind"), this);
  wind_dir_ = MakeNumberField(this, 3);
  wind_dir_->setObjectName(QStringLiteral("wind_direction"));
  AcceptNumberCharsOnly(wind_dir_);
  at_label_ = new QLabel(QStringLiteral("@"), this);
  wind_speed_ = MakeNumberField(this, 2);
  wind_speed_->setObjectName(QStringLiteral("wind_speed"));
  for (QLineEdit* f : {tas_, wind_dir_, wind_speed_}) f->setMinimumWidth(30);
  AcceptNumberCharsOnly(wind_speed_);
  mag_ = new QCheckBox(QStringLiteral("Mag"), this);
  mag_->setObjectName(QStringLiteral("mag"));
  calc_ = new QPushButton(QStringLiteral("Calc"), this);
  calc_->setObjectName(QStringLiteral("calc"));
  // The caption's width plus 16 pixels is the least the button may shrink to, so a narrow row
  // cannot cut its text.
  calc_->setMinimumWidth(QFontMetrics(calc_->font()).horizontalAdvance(calc_->text()) + 16);
  calc_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);

  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("legs"));
  list_->setRootIsDecorated(false);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setUniformRowHeights(true);
  list_->setMinimumSize(60, 40);
  list_->setAllColumnsShowFocus(true);
  QStringList titles;
  for (const PlanColumn& c : kPlanColumns) titles << QString::fromLatin1(c.title);
  list_->setHeaderLabels(titles);
  // Otherwise Qt would give the last column all the spare width, leaving none for the fitting
  // below to share out.
  list_->header()->setStretchLastSection(false);
  list_->header()->setSectionsMovable(false);
  // Columns as wide as their texts, sharing what room is left; where the eight do not fit (a
  // portrait screen) the identifier stays in view while the others scroll.
  KeepColumnsFitted(list_);
  FreezeFirstColumn(list_);
  // The menu items ask for paths through this function object, so set_file_chooser can replace the
  // dialogs without touching the file operations.
  choose_file_ = [this](bool save, const QString& caption, const QString& initial,
                        const QString& filter) {
    if (!save) return QFileDialog::getOpenFileName(this, caption, initial, filter);
    // A name typed without extension takes the chosen filter's.
    QString selected;
    QString path = QFileDialog::getSaveFileName(this, caption, initial, filter, &selected);
    // With "Garmin Flight Plans (*.fpl)" chosen, "trip" becomes "trip.fpl". This has to happen
    // here, as the chosen filter is not returned to the caller, whose own default extension then
    // applies only if there is still none.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += FilterExtension(selected);
    return path;
  };
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("summary"));
  summary_->setWordWrap(true);  // a long summary wraps: it never widens the window
  band_ = new QLabel(this);
  band_->setObjectName(QStringLiteral("activeLeg"));
  band_->setWordWrap(true);  // two lines that wrap on a narrow screen, never cut
  // Plain text keeps Qt from guessing rich text, so identifiers and messages are shown literally.
  band_->setTextFormat(Qt::PlainText);
  band_->setFrameShape(QFrame::StyledPanel);
  band_->hide();
  fuel_plan_label_ = new QLabel(this);
  fuel_plan_label_->setObjectName(QStringLiteral("fuelPlan"));
  fuel_plan_label_->setWordWrap(true);
  fuel_plan_label_->setTextFormat(Qt::PlainText);

  // ShowContextMenu casts each of these to a line edit, and treats any that is not the route as a
  // quick pick field. A widget of another kind must not join this loop without a change there.
  for (QWidget* w : std::initializer_list<QWidget*>{route_, tas_, wind_dir_, wind_speed_}) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    EnableLongPressMenu(w);
    connect(w, &QWidget::customContextMenuRequested, this,
            [this, w](const QPoint& pos) { ShowContextMenu(w, pos); });
  }
  connect(calc_, &QPushButton::clicked, this, &CPlanningView::Calc);
  // activated is sent for the user's choice only, not for setCurrentIndex. The code can therefore
  // select an item without running SelectType, which would replace the TAS entry and compute.
  connect(aircraft_, &QComboBox::activated, this,
          [this](int index) { SelectType(aircraft_->itemData(index).value<int32_t>()); });

  // Start: the first type, then the stored entries, then the computation.
  FillAircraftList();
  // The first type is a fallback: it stands when the stored name below finds no type. With an
  // empty database plan_type_ keeps its default values.
  if (aircraft_->count() > 0) {
    aircraft_->setCurrentIndex(0);
    const int id = aircraft_->itemData(0).value<int32_t>();
    if (const AircraftType* t = app.aircraft().aircraft_db().FindType(id)) {
      plan_type_ = *t;
      app.aircraft().set_current_type_id(id);
      SetWholeText(tas_, QText(TasTextForType(*t, tas_->text().toStdString())));
    }
  }
  const PlanFields stored = LoadPlanSettings(app.store());
  if (const AircraftType* t = FindTypeByNamePrefix(app.aircraft().aircraft_db(), stored.aircraft)) {
    plan_type_ = *t;
    app.aircraft().set_current_type_id(t->id);
    // The list position is looked up by the type's id, since an id is not an index.
    aircraft_->setCurrentIndex(aircraft_->findData(t->id));
  }
  // A first run has no stored TAS: the chosen type's cruise speed stands.
  if (!stored.tas.empty()) {
    SetWholeText(tas_, QText(stored.tas));
  } else {
    SetWholeText(tas_, QText(TasTextForType(plan_type_, tas_->text().toStdString())));
  }
  route_->setText(QText(stored.route));
  mag_->setChecked(stored.magnetic_wind);
  SetWholeText(wind_dir_, QText(stored.wind_direction));
  SetWholeText(wind_speed_, QText(stored.wind_speed));
  // From here on closing the view stores the entries. Set any earlier, it could let half-filled
  // fields replace the stored ones.
  fields_exist_ = true;
  ApplyLayout();
  Calc();
  db_watch_ = std::make_unique<AircraftDbWatch>(app.aircraft(), [this] { ReloadTypes(); });
}

// Defined here because the header only declares AircraftDbWatch, and unique_ptr needs the full
// type to delete it. db_watch_ is the last member and so is destroyed first, before the plan data
// that its callback uses.
CPlanningView::~CPlanningView() = default;

// Finds the plan's type again by id after the list is rebuilt, as positions may have shifted.
// Unlike SelectType it leaves the TAS entry alone, so an edit in the database does not overwrite
// what the user typed.
void CPlanningView::ReloadTypes() {
  const int32_t id = plan_type_.id;
  FillAircraftList();
  int index = aircraft_->findData(id);
  // findData gives -1 when the plan's type was deleted; the first remaining type takes its place.
  if (index < 0 && aircraft_->count() > 0) index = 0;
  const AircraftType* t =
      index < 0 ? nullptr
                : host_.aircraft().aircraft_db().FindType(aircraft_->itemData(index).toInt());
  // With no types left the plan gets a blank type and nothing is computed, so the legs already
  // shown stay.
  if (!t) {
    plan_type_ = AircraftType{};
    return;
  }
  aircraft_->setCurrentIndex(index);
  // Copied even when the id is unchanged, because the record's fuel burn or tanks may have been
  // edited.
  plan_type_ = *t;
  host_.aircraft().set_current_type_id(t->id);
  Compute(false);
}

// Stores each type's id as item data, which is how findData and SelectType get from a row to a
// record. The names are shown in upper case, so the text in the box may differ from the record's
// own name.
void CPlanningView::FillAircraftList() {
  aircraft_->clear();
  for (const AircraftType& t : host_.aircraft().aircraft_db().types) {
    aircraft_->addItem(QText(t.name).toUpper(), t.id);
  }
}

// Places the widgets the constructor made and creates only layouts itself, so it can serve for
// another screen shape without losing entries.
QLayout* CPlanningView::CreateFormLayout(ScreenShape shape) {
  auto* outer = new QVBoxLayout;
  outer->setContentsMargins(3, 2, 3, 2);
  outer->setSpacing(2);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  auto* wind = new QHBoxLayout;
  wind->setSpacing(3);
  wind->addWidget(wind_dir_, 1);
  wind->addWidget(at_label_);
  wind->addWidget(wind_speed_, 1);
  wind->addWidget(mag_);
  wind->addWidget(calc_);
  // The leg list's eight columns fit a landscape screen in a slightly smaller font.
  QFont list_font = font();
  // The size is taken from the view's font each time, not from the list's, so repeated layouts do
  // not shrink it further: 10 points always gives 8.5.
  if (shape == ScreenShape::Landscape) list_font.setPointSizeF(list_font.pointSizeF() * 0.85);
  list_->setFont(list_font);
  if (shape != ScreenShape::Portrait) {
    // Aircraft and TAS share the first row, leaving the height to the legs.
    auto* top = new QHBoxLayout;
    top->setSpacing(3);
    top->addWidget(aircraft_, 3);
    top->addWidget(tas_label_);
    top->addWidget(tas_, 1);
    top->addWidget(kts_label_);
    grid->addWidget(aircraft_label_, 0, 0);
    grid->addLayout(top, 0, 1);
    grid->addWidget(route_label_, 1, 0);
    grid->addWidget(route_, 1, 1);
    grid->addWidget(wind_label_, 2, 0);
    grid->addLayout(wind, 2, 1);
  } else {
    auto* tas = new QHBoxLayout;
    tas->setSpacing(3);
    tas->addWidget(tas_, 1);
    tas->addWidget(kts_label_);
    tas->addStretch(2);
    grid->addWidget(aircraft_label_, 0, 0);
    grid->addWidget(aircraft_, 0, 1);
    grid->addWidget(tas_label_, 1, 0);
    grid->addLayout(tas, 1, 1);
    grid->addWidget(route_label_, 2, 0);
    grid->addWidget(route_, 2, 1);
    grid->addWidget(wind_label_, 3, 0);
    grid->addLayout(wind, 3, 1);
  }
  grid->setColumnStretch(1, 1);
  outer->addLayout(grid);
  outer->addWidget(band_);
  // The list is the only item here with a stretch factor, so it takes the height the others leave.
  outer->addWidget(list_, 1);
  outer->addWidget(summary_);
  outer->addWidget(fuel_plan_label_);
  return outer;
}

// The aircraft is whatever text the box shows, perhaps half typed. Computations therefore take the
// burn from plan_type_, and SavePlanTo puts in the type's real name.
PlanFields CPlanningView::CurrentFields() const {
  PlanFields f;
  f.aircraft = aircraft_->currentText().toStdString();
  f.tas = tas_->text().toStdString();
  f.route = route_->text().toStdString();
  f.wind_direction = wind_dir_->text().toStdString();
  f.wind_speed = wind_speed_->text().toStdString();
  f.magnetic_wind = mag_->isChecked();
  return f;
}

// Leaves out the aircraft and computes nothing: the caller selects the type and runs Calc.
void CPlanningView::ApplyFields(const PlanFields& fields) {
  SetWholeText(tas_, QText(fields.tas));
  route_->setText(QText(fields.route));
  SetWholeText(wind_dir_, QText(fields.wind_direction));
  mag_->setChecked(fields.magnetic_wind);
  SetWholeText(wind_speed_, QText(fields.wind_speed));
}

void CPlanningView::ShowUserMessage(const UserMessage& message) {
  const MessageStyle style = message.icon == UserMessage::Icon::Error ? MessageStyle::Error
                             : message.icon == UserMessage::Icon::Exclamation
                                 ? MessageStyle::Exclamation
                                 : MessageStyle::Information;
  ShowMessage(QText(message.text), style);
}

void CPlanningView::Calc() { Compute(true); }

// Reads the fields, computes the legs and, if the table changed, renews everything that depends on
// them. With report false the computation's message is dropped, which suits changes made outside
// the entry fields.
void CPlanningView::Compute(bool report) {
  LocationLookup lookup(host_.nav_data(), host_.waypoints().waypoints());
  const FlightPlanResult result =
      ComputeFlightPlan(MakePlanInputs(CurrentFields(), plan_type_.fuel_burn), lookup);
  // The route is written back as the computation returned it, even when the table stays as it was.
  route_->setText(QText(result.route));
  // Without a changed table the previous legs, rows and fuel plan all stay, so they still belong
  // together.
  if (result.table_changed) {
    // The order matters: the fuel plan is computed from legs_, and ShowDisplay clears the whole
    // list, so the fuel rows can only be added after it.
    legs_ = result.legs;
    ShowDisplay(result.display);
    fuel_plan_ = ComputeFuelPlanNow(lookup);
    ShowFuelPlan();
    // The active leg belongs to the old route and must not be carried over to legs of another
    // number.
    active_.Reset(legs_.size());
    UpdateActiveLeg();
  }
  // The message comes last, so the new result is already on display behind it.
  if (report && result.message) ShowUserMessage(*result.message);
}

void CPlanningView::OnTick() { UpdateActiveLeg(); }

void CPlanningView::UpdateActiveLeg() {
  const std::optional<GpsFreshFix> fix = FreshFix(host_.gps_fix(), host_.MonotonicNow());
  // One point makes no leg, so the band needs at least two entries as well as a fresh fix.
  if (!fix || legs_.size() < 2) {
    band_->hide();
    return;
  }
  const LatLon here{fix->latitude, fix->longitude};
  // active_ keeps its leg between ticks, so it has to see the new position before leg() is read
  // below.
  active_.Update(RoutePositions(legs_), here);
  // The fuel on board: the loading's at takeoff, less the burn since the recorded takeoff.
  std::optional<double> fuel_now;
  const int64_t now = host_.UtcNow();
  // Only a ramp fuel that came from the loading counts as fuel on board; otherwise fuel_now stays
  // empty and the leg is described without it.
  if (fuel_plan_.ok && fuel_plan_.ramp_from_loading) {
    double hours = 0;
    if (const std::optional<int64_t> takeoff = host_.recorded_takeoff()) {
      // A takeoff later than the clock counts as zero hours, so the fuel cannot rise above the
      // amount at takeoff.
      hours = std::max<int64_t>(0, now - *takeoff) / 3600.0;
    }
    // With 40 at the ramp, 1 for taxi, a burn of 10 an hour and a takeoff 5400 seconds ago, this
    // is 40 - 1 - 15 = 24. With no recorded takeoff it is 39.
    fuel_now = fuel_plan_.ramp_fuel - fuel_plan_.taxi - plan_type_.fuel_burn * hours;
  }
  const ActiveLegStatus status = DescribeActiveLeg(legs_, active_.leg(), here, fix->ground_speed,
                                                   fuel_now, plan_type_.fuel_burn);
  const auto lines = ActiveLegTexts(status, now, fuel_plan_.unit);
  const QString text = QText(lines[0]) + QLatin1Char('\n') + QText(lines[1]);
  // Setting the same text on every tick would make the wrapping label lay itself out again for
  // nothing.
  if (band_->text() != text) band_->setText(text);
  band_->show();
}

// Reads the loading file afresh on each call, so a loading saved since the last computation
// counts. It only returns the plan; the caller stores it and calls ShowFuelPlan.
FuelPlan CPlanningView::ComputeFuelPlanNow(LocationLookup& lookup) {
  if (legs_.size() < 2) return {};
  // The fuel of the weight and balance loading, read without messages.
  std::optional<double> ramp;
  const FileBytes file = ReadWholeFile(host_.paths().DataOrProgramFile(kWeightTextFileName));
  if (file.ok) {
    // The loading file is in code page 1252, while the texts here are UTF-8; names with accents
    // would not survive without the conversion.
    const std::string text = Cp1252ToUtf8(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
    AircraftType type;
    Aircraft aircraft;
    // The loading is applied to local records, leaving the document's aircraft untouched. A
    // loading that cannot be applied, or is of another type, leaves ramp empty and the plan is
    // computed without it.
    if (ApplyLoadingText(text, host_.aircraft().aircraft_db(), type, aircraft).ok &&
        type.id == plan_type_.id) {
      ramp = LoadedFuel(type);
    }
  }
  return ComputeFuelPlan(MakePlanInputs(CurrentFields(), plan_type_.fuel_burn), legs_, plan_type_,
                         host_.aircraft().fuel_policies().For(plan_type_.id), lookup, ramp);
}

int CPlanningView::leg_row_count() const {
  int n = 0;
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    // Leg rows carry no data in this role, which reads as false and counts 1; fuel rows hold true
    // and count 0.
    n += !list_->topLevelItem(i)->data(0, Qt::UserRole).toBool();
  }
  return n;
}

void CPlanningView::ShowFuelPlan() {
  // The fuel plan's rows follow the legs in the list, set apart; its refusal (other than a leg
  // without time, which the summary names) shows under the summary.
  for (int i = list_->topLevelItemCount() - 1; i >= 0; --i) {
    if (list_->topLevelItem(i)->data(0, Qt::UserRole).toBool()) delete list_->takeTopLevelItem(i);
  }
  bool leg_problem = false;
  // The last entry is the destination and starts no leg, so its problem is not looked at. Writing
  // i + 1 < size also holds for an empty route, where size - 1 would wrap around to a huge number.
  for (size_t i = 0; i + 1 < legs_.size(); ++i) leg_problem |= legs_[i].problem != LegProblem::None;
  const bool refused = legs_.size() >= 2 && !fuel_plan_.ok && !leg_problem;
  fuel_plan_label_->setText(refused ? QText(fuel_plan_.message) : QString());
  fuel_plan_label_->setVisible(refused);
  // Returns only after old fuel rows and an old refusal are gone, so a cleared route leaves
  // neither behind.
  if (legs_.size() < 2) return;
  QList<QTreeWidgetItem*> items;
  const std::vector<PlanRowTexts> rows = FuelPlanRows(fuel_plan_);
  for (const PlanRowTexts& row : rows) {
    auto* item = new QTreeWidgetItem;
    // This mark is what sets fuel rows apart from legs, for leg_row_count and for the removal
    // above.
    item->setData(0, Qt::UserRole, true);
    for (size_t c = 0; c < kPlanColumnCount; ++c) {
      item->setText(int(c), QText(row[c]));
      if (c > 0) item->setTextAlignment(int(c), Qt::AlignRight | Qt::AlignVCenter);
    }
    // The alternate's row carries the airport's identifier instead of a fixed name, so it is
    // compared first.
    item->setToolTip(0, QText(row[0] == fuel_plan_.alternate ? "Alternate" : FuelRowName(row[0])));
    items << item;
  }
  list_->addTopLevelItems(items);
}

void CPlanningView::EditFuelPlanSettings() {
  // Fuel policies are kept by type id, and id 0 stands for no type, so there would be nothing to
  // attach the settings to.
  if (plan_type_.id == 0) {
    ShowMessage(QStringLiteral("Choose the plan's aircraft type first."));
    return;
  }
  CFuelPlanDialog dialog(host_, plan_type_, host_.aircraft().fuel_policies().For(plan_type_.id),
                         this);
  if (dialog.exec() != QDialog::Accepted) return;
  const Status saved = host_.aircraft().SetFuelPolicy(dialog.policy());
  if (!saved) ShowMessage(QText(saved.message), MessageStyle::Error);
  // Runs even after a failed save, so the display follows whatever policy the aircraft document
  // now holds.
  Compute(false);
}

// Clears the fuel rows along with the legs, so ShowFuelPlan has to follow to bring them back.
void CPlanningView::ShowDisplay(const PlanDisplay& display) {
  list_->clear();
  // The rows are filled before they join the list, which then fits its columns once (filled a
  // cell at a time, it measured every cell again after each).
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(display.rows.size()));
  for (const PlanRowTexts& row : display.rows) {
    auto* item = new QTreeWidgetItem;
    for (size_t c = 0; c < kPlanColumnCount; ++c) {
      item->setText(int(c), QText(row[c]));
      // The identifier keeps the default alignment; the other columns are set to the right so
      // their figures line up.
      if (c > 0) item->setTextAlignment(int(c), Qt::AlignRight | Qt::AlignVCenter);
    }
    items << item;
  }
  list_->addTopLevelItems(items);
  summary_->setText(QText(display.summary));
}

void CPlanningView::SelectType(int type_id) {
  const AircraftType* t = host_.aircraft().aircraft_db().FindType(type_id);
  // An id that is not in the database changes nothing, not even the computed plan.
  if (!t) return;
  plan_type_ = *t;
  host_.aircraft().set_current_type_id(type_id);
  SetWholeText(tas_, QText(TasTextForType(*t, tas_->text().toStdString())));
  Calc();
}

// Does not compute, so several identifiers can be picked from the route menu before one Calc;
// SearchAndAppend computes for itself.
void CPlanningView::AppendIdentifier(const QString& identifier) {
  route_->setText(QText(AppendToRoute(route_->text().toStdString(), identifier.toStdString())));
}

void CPlanningView::SearchAndAppend() {
  if (auto found = SearchLocation(host_, 0, this)) {
    AppendIdentifier(QText(found->identifier));
    Calc();
  }
}

int CPlanningView::RunDistanceTrack() {
  CDistanceTrackDialog dialog(host_, true, this);
  dialog.exec();
  // The dialog's result code is not used: the button it remembers tells whether the route is to
  // change.
  const DistanceTrackPlanButton button = dialog.plan_button();
  if (button != DistanceTrackPlanButton::None) {
    route_->setText(QText(
        RouteAfterDistanceTrack(route_->text().toStdString(), button, RememberedDistanceTrack())));
    Calc();
  }
  return dialog.hand_over_command();
}

// Built anew for each request, so the recent and user lists are up to date. Only Search and Clear
// compute; picking from a list just adds to the route.
QMenu* CPlanningView::BuildRouteMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->addAction(QStringLiteral("Search"), this, &CPlanningView::SearchAndAppend);
  auto add_list = [this, menu](const QString& title, const std::vector<std::string>& items) {
    QMenu* sub = menu->addMenu(title);
    for (const std::string& id : items) {
      const QString text = QText(id);
      // The text is captured by value, because the action runs long after this loop has ended.
      sub->addAction(text, this, [this, text] { AppendIdentifier(text); });
    }
    // An empty list is shown greyed out instead of left out, so the menu keeps its shape.
    sub->setEnabled(!items.empty());
  };
  const NavData& nav = host_.nav_data();
  add_list(QStringLiteral("Airports"), nav.recent_airports());
  add_list(QStringLiteral("Nav"), nav.recent_navaids());
  std::vector<std::string> users;
  for (const UserWaypoint& w : host_.waypoints().waypoints()) users.push_back(w.identifier);
  add_list(QStringLiteral("User"), users);
  menu->addSeparator();
  menu->addAction(QStringLiteral("Clear"), this, [this] {
    route_->clear();
    Calc();
  });
  return menu;
}

QMenu* CPlanningView::BuildQuickPickMenu(QLineEdit* field, QWidget* parent) {
  QuickPickList list;
  if (field == tas_)
    list = TasQuickPick();
  else if (field == wind_dir_)
    list = WindDirectionQuickPick();
  else
    list = WindSpeedQuickPick();
  return BuildQuickPickPopup(list, LastCalcResult(), field, parent);
}

void CPlanningView::ShowContextMenu(QWidget* field, const QPoint& pos) {
  // The cast relies on the constructor connecting this handler to line edits only.
  QMenu* menu = field == route_ ? BuildRouteMenu(this)
                                : BuildQuickPickMenu(static_cast<QLineEdit*>(field), this);
  // popup returns at once, so the menu cannot live on the stack. It deletes itself on closing;
  // without this each request would leave one behind as a child of the view.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(field->mapToGlobal(pos));
}

void CPlanningView::AddFileMenuItems(QMenu* file_menu) {
  file_menu->addAction(QStringLiteral("Save flight plan..."), this, &CPlanningView::SavePlan);
  file_menu->addAction(QStringLiteral("Open flight plan..."), this, &CPlanningView::OpenPlan);
  file_menu->addAction(QStringLiteral("Import route..."), this, &CPlanningView::ImportRoute);
  file_menu->addAction(QStringLiteral("Export route..."), this, &CPlanningView::ExportRoute);
  QAction* print = file_menu->addAction(QStringLiteral("Print navigation log..."), this,
                                        &CPlanningView::PrintNavLog);
  print->setObjectName(QStringLiteral("printNavLog"));
  file_menu->addSeparator();
}

void CPlanningView::AddEditMenuItems(QMenu* edit_menu) {
  edit_menu->addSeparator();
  // A doubled ampersand shows as one; a single one would mark a shortcut letter.
  edit_menu->addAction(QStringLiteral("Use fuel in Weight && Balance"), this,
                       &CPlanningView::UseFuelInWeightBalance);
  QAction* settings = edit_menu->addAction(QStringLiteral("Fuel plan settings..."), this,
                                           &CPlanningView::EditFuelPlanSettings);
  settings->setObjectName(QStringLiteral("fuelPlanSettings"));
}

// Puts the plan's fuel into the loading file and then opens the weight and balance view, which
// makes the file the link between the two. Any refusal or failed save returns before the switch.
void CPlanningView::UseFuelInWeightBalance() {
  const DataPaths& paths = host_.paths();
  const std::string current = paths.DataOrProgramFile(kWeightTextFileName);
  std::string loading;
  // A missing file is no error and starts from an empty loading. A file that exists but cannot be
  // read stops here, so it is not overwritten.
  if (FileExists(current)) {
    const std::optional<std::string> text = LoadTextFile(this, current);
    if (!text) return;
    loading = *text;
  }
  LocationLookup lookup(host_.nav_data(), host_.waypoints().waypoints());
  // Computed again because the loading file may have changed since the last Calc, and the minimum
  // at ramp must be checked against the present figures.
  fuel_plan_ = ComputeFuelPlanNow(lookup);
  ShowFuelPlan();
  const PlanFuelResult result = UsePlanFuelInLoading(
      loading, host_.aircraft().aircraft_db(), plan_type_.id, legs_, &fuel_plan_,
      host_.aircraft().fuel_policies().For(plan_type_.id).burn_order);
  if (!result.ok) {
    ShowMessage(QText(result.message), MessageStyle::Error);
    return;
  }
  // Reading may fall back to the program's own file, but writing always goes to the data folder.
  if (!SaveTextFile(this, paths.DataFile(kWeightTextFileName), result.loading_text)) return;
  // This view goes away with the switch: switch once its menu action has returned.
  if (QWidget* window = app().main_window()) {
    // The timer is tied to the main window and captures the host, not this view, which will be
    // gone by the time the switch is done.
    QTimer::singleShot(0, window, [&host = app()] { host.SwitchView(ID_VIEW_WEIGHT_BALANCE); });
  }
}

void CPlanningView::PrintNavLog() {
  if (legs_.empty()) {
    ShowMessage(QStringLiteral("There is no computed route to print."));
    return;
  }
  const AirportFile& airports = host_.nav_data().file();
  PlanFields fields = CurrentFields();
  fields.route = route_->text().toStdString();
  const NavLogPage page = BuildNavLogPage(
      fields, plan_type_, legs_, RouteAirport(legs_.front(), airports),
      RouteAirport(legs_.back(), airports), LocalDateText(UtcSecondsNow()), &fuel_plan_);
  PrintJob job;
  job.caption = QStringLiteral("Flight Planning");
  job.dialog_title = QStringLiteral("Print navigation log");
  job.pdf_initial_path = QText(JoinPath(host_.paths().UserFolder(), "Navigation log.pdf"));
  job.set_up_page = SetUpPrintedPage;
  // The leading colons pick the free function; without them the name would find this method. Both
  // lambdas hold page by reference, so the job must not outlive this call.
  job.paint = [&](QPagedPaintDevice& device) { return ::PrintNavLog(device, page); };
  job.save_pdf = [&](const std::string& path) { return SaveNavLogPdf(path, page); };
  PrintPages(this, job);
}

bool CPlanningView::SavePlanTo(const QString& path) {
  PlanFields fields = CurrentFields();
  // The file gets the type's full name, not the box's upper case or half-typed text.
  fields.aircraft = plan_type_.name;
  const Status status = SaveFlightPlanFile(path.toStdString(), fields);
  if (!status.ok) ShowMessage(QText(status.message), MessageStyle::Error);
  return status.ok;
}

void CPlanningView::OpenPlanFrom(const QString& path) {
  const FlightPlanOpen open =
      OpenFlightPlanFile(path.toStdString(), host_.aircraft().aircraft_db());
  // read, apply and message are separate results: a file can bring a message and still be applied,
  // or be read and computed without its entries being taken over.
  if (open.message) ShowUserMessage(*open.message);
  if (open.apply) {
    // The type is set without SelectType, which would fill in its cruise speed and compute too
    // early. The TAS from the file comes in with ApplyFields, and one Calc follows.
    if (const AircraftType* t = host_.aircraft().aircraft_db().FindType(open.type_id)) {
      plan_type_ = *t;
      host_.aircraft().set_current_type_id(t->id);
      aircraft_->setCurrentIndex(aircraft_->findData(t->id));
    }
    ApplyFields(open.fields);
  }
  if (open.read) Calc();
}

bool CPlanningView::ExportRouteTo(const QString& path) {
  // ExportRoute makes the same check before asking for a path; this one covers direct callers.
  if (legs_.empty()) {
    ShowMessage(QStringLiteral("There is no computed route to export."));
    return false;
  }
  const std::string file = path.toStdString();
  const Status status = WriteFileAtomic(file, FlightPlanExport(legs_, RouteFileFormatOfPath(file)));
  if (!status.ok) ShowMessage(QText(status.message), MessageStyle::Error);
  return status.ok;
}

bool CPlanningView::ImportRouteFrom(const QString& path) {
  const std::string name = QFileInfo(path).fileName().toStdString();
  const RouteFileRead read = ReadRouteFile(path.toStdString());
  if (!read.ok) {
    ShowMessage(QText(RouteFileErrorMessage(name, read.error)), MessageStyle::Error);
    return false;
  }
  LocationLookup lookup(host_.nav_data(), host_.waypoints().waypoints());
  // The leading colons pick the free type and function over this class's ImportRoute, which takes
  // no arguments.
  const ::RouteImport route = ::ImportRoute(read.points, lookup, host_.nav_data().file());
  if (!route.ok) {
    ShowMessage(QText(RouteFileErrorMessage(name, route.message)), MessageStyle::Error);
    return false;
  }
  if (!route.new_waypoints.empty()) {
    const std::string question =
        NewWaypointsQuestion(route.new_waypoints, host_.settings().seconds);
    // Asked before anything is changed, so declining leaves both the waypoints and the route as
    // they were.
    if (ShowMessage(QText(question), MessageStyle::Question) != kIdOk) return false;
    const Status saved = host_.waypoints().AddWaypoints(route.new_waypoints);
    // A failed save is reported but does not stop the import; the route is still entered and
    // computed.
    if (!saved.ok) ShowMessage(QText(saved.message), MessageStyle::Error);
  }
  route_->setText(QText(route.route));
  // Compute builds its own lookup, so the waypoints just added can be found, which the lookup
  // above was not made for.
  Calc();
  return true;
}

void CPlanningView::SavePlan() {
  const QString initial = QText(JoinPath(host_.paths().UserFolder(), kPlanFileInitialName));
  const QString path = choose_file_(true, QStringLiteral("Save flight plan"),
                                    initial + QStringLiteral(".fp"), kPlanFilter);
  // The dialog has usually added the extension already; this covers a replaced chooser that
  // returns a bare name.
  if (!path.isEmpty()) SavePlanTo(WithExtension(path, QStringLiteral(".fp")));
}

void CPlanningView::OpenPlan() {
  const QString path = choose_file_(false, QStringLiteral("Open flight plan"),
                                    QText(host_.paths().data_folder), kPlanFilter);
  if (!path.isEmpty()) OpenPlanFrom(path);
}

void CPlanningView::ExportRoute() {
  // Checked before the dialog, so nobody picks a file name only to be refused.
  if (legs_.empty()) {
    ShowMessage(QStringLiteral("There is no computed route to export."));
    return;
  }
  const QString initial = QText(JoinPath(host_.paths().data_folder, "Route.gpx"));
  const QString path =
      choose_file_(true, QStringLiteral("Export route"), initial, kRouteExportFilter);
  if (!path.isEmpty()) ExportRouteTo(WithExtension(path, QStringLiteral(".gpx")));
}

void CPlanningView::ImportRoute() {
  const QString path = choose_file_(false, QStringLiteral("Import route"),
                                    QText(host_.paths().data_folder), kRouteImportFilter);
  if (!path.isEmpty()) ImportRouteFrom(path);
}

void CPlanningView::OnCloseView() {
  // Stores the entries, not the legs: the constructor computes those again when the view is next
  // opened.
  if (fields_exist_) SavePlanSettings(app().store(), CurrentFields());
}

// Compiled here, apart from the search dialog whose kind enumeration has the same name.
