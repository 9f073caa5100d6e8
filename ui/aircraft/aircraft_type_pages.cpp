// The ten pages of the aircraft type editor.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/aircraft/aircraft_type_dialog.h"
#include "ui/aircraft/editor_grid.h"
#include "ui/base/entry_filters.h"
#include "ui/base/field_style.h"

namespace {

// A page whose controls may not fit a small screen scrolls vertically.
QWidget* Scrolled(QWidget* page) {
  auto* area = new QScrollArea;
  // The scroll area takes ownership of the page. The page is not the tab widget's direct child, so
  // callers must return the area and not the page.
  area->setWidget(page);
  // Lets the page follow the width of the area, which matters because the horizontal scroll bar is
  // switched off.
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return area;
}

// The layout is installed on the page by its constructor. Pages built around a grid pass margin 0
// to give the grid the full width.
QVBoxLayout* PageLayout(QWidget* page, int margin = 3) {
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->setSpacing(3);
  return layout;
}

// The position of an item is its meaning: FillControls and ReadControls exchange only the index,
// so the items must keep the order of the name tables they come from.
QComboBox* MakeList(QWidget* parent, const char* name, std::initializer_list<const char*> items) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromUtf8(name));
  for (const char* item : items) list->addItem(QString::fromUtf8(item));
  return list;
}

QLabel* MakeNote(QWidget* parent, const char* text, const char* name) {
  auto* note = new QLabel(QString::fromUtf8(text), parent);
  note->setObjectName(QString::fromUtf8(name));
  // The notes are whole sentences, and without wrapping one would set the minimum width of its
  // page.
  note->setWordWrap(true);
  note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return note;
}

QPushButton* MakeButton(QWidget* parent, const char* text, const char* name) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QString::fromUtf8(name));
  // Otherwise Enter in a field could press one of the page's buttons instead of the dialog's own.
  button->setAutoDefault(false);
  return button;
}

// A list of names with "Add", "Edit" and "Delete" beside it.
QWidget* NamedList(QWidget* parent, QListWidget* list, QPushButton* add, QPushButton* edit,
                   QPushButton* remove) {
  auto* box = new QWidget(parent);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(3);
  // Keeps about three rows visible: with a font height of 14 pixels the minimum is 14 * 3 + 6 =
  // 48. On a smaller screen the page scrolls instead of squeezing the list.
  list->setMinimumHeight(list->fontMetrics().height() * 3 + 6);
  row->addWidget(list, 1);
  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(2);
  // Adding the list and buttons to this layout makes them children of the box, though they were
  // created on the page.
  for (QPushButton* b : {add, edit, remove}) buttons->addWidget(b);
  buttons->addStretch();
  row->addLayout(buttons);
  return box;
}

}  // namespace

QWidget* CAircraftTypeDialog::BuildInfoPage() {
  // Created without a parent; the scroll area takes it, and the tab widget then takes the area.
  auto* page = new QWidget;
  auto* layout = PageLayout(page);
  name_ = new QLineEdit(page);
  name_->setObjectName(QStringLiteral("name"));
  // Limits typing only. The name itself is checked when OK is pressed.
  name_->setMaxLength(kMaxTypeNameChars);
  // Decides what the MAC, lateral and stations pages show. It has no connection of its own: the
  // constructor's tab change handler applies it when the user leaves this page.
  rotary_ = new QCheckBox(QStringLiteral("Rotary aircraft"), page);
  rotary_->setObjectName(QStringLiteral("rotary"));
  layout->addWidget(new QLabel(QStringLiteral("Name"), page));
  layout->addWidget(name_);
  layout->addWidget(rotary_);
  layout->addStretch();
  return Scrolled(page);
}

QWidget* CAircraftTypeDialog::BuildWeightsPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(3, 3, 3, 3);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  // The chosen index also goes into the fuel burn label on the performance page. That connection
  // is made in the constructor, once the label exists.
  weight_units_ = MakeList(page, "weightUnits", {kWeightUnitNames[0], kWeightUnitNames[1]});
  arm_units_ = MakeList(page, "armUnits", {kArmUnitNames[0], kArmUnitNames[1]});
  grid->addWidget(new QLabel(QStringLiteral("Weight Units"), page), 0, 0);
  grid->addWidget(weight_units_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("ARM Units"), page), 1, 0);
  grid->addWidget(arm_units_, 1, 1);
  auto* heading = new QLabel(QStringLiteral("Max Weights"), page);
  // font() gives read-only access, so a copy is changed and set back.
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  grid->addWidget(heading, 2, 0, 1, 2);
  const char* labels[] = {"Ramp:", "Zero fuel:", "Takeoff:", "Landing:"};
  const char* names[] = {"maxRamp", "maxZeroFuel", "maxTakeoff", "maxLanding"};
  // Addresses of the members, so that the loop can store each new field in its own member. The
  // three arrays run in parallel and must keep the same order.
  QLineEdit** fields[] = {&max_ramp_, &max_zero_fuel_, &max_takeoff_, &max_landing_};
  for (int i = 0; i < 4; ++i) {
    QLineEdit* field = MakeNumberField(page);
    field->setObjectName(QString::fromUtf8(names[i]));
    AcceptDigitsOnly(field);
    AddNumericField(field);
    *fields[i] = field;
    // Rows 0 to 2 hold the units and the heading, so the four weights take rows 3 to 6, with
    // Takeoff (i = 2) in row 5.
    grid->addWidget(new QLabel(QString::fromUtf8(labels[i]), page), 3 + i, 0);
    grid->addWidget(field, 3 + i, 1);
  }
  grid->setColumnStretch(1, 1);
  // Row 7 is empty and takes the spare height, which keeps the fields together at the top.
  grid->setRowStretch(7, 1);
  return Scrolled(page);
}

// The page is returned without a scroll area: the grid has the stretch and takes whatever height
// is left above the Graph button. The stations and start-up pages are built in the same way.
QWidget* CAircraftTypeDialog::BuildCgPage() {
  auto* page = new QWidget;
  auto* layout = PageLayout(page, 0);
  envelope_ = MakeEditorGrid(page,
                             {{"Weight", "00000.0", Qt::AlignRight, false, 0, true},
                              {"Arm", "000.0", Qt::AlignRight, false, 0, true}},
                             kMaxEnvelopePoints);
  envelope_->setObjectName(QStringLiteral("envelope"));
  AddNumericGrid(envelope_);
  envelope_graph_ = MakeButton(page, "Graph", "envelopeGraph");
  // false asks OpenGraph for the weight and arm envelope; the lateral page passes true.
  connect(envelope_graph_, &QPushButton::clicked, this, [this] { OpenGraph(false); });
  layout->addWidget(envelope_, 1);
  layout->addWidget(envelope_graph_, 0, Qt::AlignRight);
  return page;
}

QWidget* CAircraftTypeDialog::BuildMacPage() {
  auto* page = new QWidget;
  auto* layout = PageLayout(page);
  // The controls sit in a widget of their own so that ShowRotaryControls can hide them with one
  // call and show the note in their place.
  mac_controls_ = new QWidget(page);
  auto* grid = new QGridLayout(mac_controls_);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(4);
  calculate_mac_ = new QCheckBox(QStringLiteral("Calculate % MAC"), mac_controls_);
  calculate_mac_->setObjectName(QStringLiteral("calculateMac"));
  leading_edge_ = MakeNumberField(mac_controls_);
  leading_edge_->setObjectName(QStringLiteral("leadingEdge"));
  mac_length_ = MakeNumberField(mac_controls_);
  mac_length_->setObjectName(QStringLiteral("macLength"));
  AddNumericField(leading_edge_);
  AddNumericField(mac_length_);
  grid->addWidget(calculate_mac_, 0, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Leading edge:"), mac_controls_), 1, 0);
  grid->addWidget(leading_edge_, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Length:"), mac_controls_), 2, 0);
  grid->addWidget(mac_length_, 2, 1);
  grid->setColumnStretch(1, 1);
  // Safe to connect this early, because UpdateMacFields touches only the two fields created above.
  // FillControls can already trigger it while the dialog is being set up.
  connect(calculate_mac_, &QCheckBox::toggled, this, &CAircraftTypeDialog::UpdateMacFields);
  mac_note_ = MakeNote(page, "MAC settings do not apply to rotary aircraft.", "macNote");
  layout->addWidget(mac_controls_);
  layout->addWidget(mac_note_);
  layout->addStretch();
  return Scrolled(page);
}

// The mirror image of the MAC page: here the controls show for rotary aircraft and the note for
// the others. Until ShowRotaryControls has run, neither is hidden.
QWidget* CAircraftTypeDialog::BuildLateralPage() {
  auto* page = new QWidget;
  auto* layout = PageLayout(page, 0);
  lateral_controls_ = new QWidget(page);
  auto* inner = new QVBoxLayout(lateral_controls_);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(3);
  lateral_ = MakeEditorGrid(lateral_controls_,
                            {{"Arm", "000.0", Qt::AlignRight, false, 0, true},
                             {"Lateral", "-00.0", Qt::AlignRight, false, 0, true}},
                            kMaxLateralPoints);
  lateral_->setObjectName(QStringLiteral("lateralEnvelope"));
  AddNumericGrid(lateral_);
  // A child of lateral_controls_, so the button disappears together with the grid.
  lateral_graph_ = MakeButton(lateral_controls_, "Graph", "lateralGraph");
  connect(lateral_graph_, &QPushButton::clicked, this, [this] { OpenGraph(true); });
  inner->addWidget(lateral_, 1);
  inner->addWidget(lateral_graph_, 0, Qt::AlignRight);
  lateral_note_ = MakeNote(page, "Lateral settings only apply to rotary aircraft.", "lateralNote");
  layout->addWidget(lateral_controls_, 1);
  layout->addWidget(lateral_note_);
  return page;
}

QWidget* CAircraftTypeDialog::BuildStationsPage() {
  auto* page = new QWidget;
  auto* layout = PageLayout(page, 0);
  // ShowRotaryControls hides the lateral column by its index kStationLateral, so a change in the
  // order of these columns must be carried over to that constant.
  stations_ = MakeEditorGrid(page,
                             {{"Station", "Pilot seat", Qt::AlignLeft, false, kMaxNameChars, true},
                              {"Arm", "000.0"},
                              {"Max", "0000"},
                              {"Lat", "-00.0"}},
                             kMaxStations);
  stations_->setObjectName(QStringLiteral("stations"));
  AddNumericGrid(stations_);
  layout->addWidget(stations_);
  return page;
}

QWidget* CAircraftTypeDialog::BuildFuelTanksPage() {
  auto* page = new QWidget;
  auto* layout = PageLayout(page);
  auto* choices = new QGridLayout;
  choices->setHorizontalSpacing(4);
  choices->setVerticalSpacing(2);
  // The index of each list goes to ApplyFuelChoices through the form, and the fuel unit also
  // selects the fuel burn label.
  fuel_units_ =
      MakeList(page, "fuelUnits", {kFuelUnitNames[0], kFuelUnitNames[1], kFuelUnitNames[2]});
  fuel_type_ = MakeList(page, "fuelType", {kFuelTypeNames[0], kFuelTypeNames[1]});
  choices->addWidget(new QLabel(QStringLiteral("Units:"), page), 0, 0);
  choices->addWidget(fuel_units_, 0, 1);
  choices->addWidget(new QLabel(QStringLiteral("Type"), page), 1, 0);
  choices->addWidget(fuel_type_, 1, 1);
  choices->setColumnStretch(1, 1);
  layout->addLayout(choices);
  layout->addWidget(new QLabel(QStringLiteral("Fuel tanks:"), page));
  // Left empty here. RefreshTanks fills it, and its row numbers are used directly as indexes into
  // type_.tanks.
  tank_list_ = new QListWidget(page);
  tank_list_->setObjectName(QStringLiteral("tanks"));
  auto* add = MakeButton(page, "Add", "addTank");
  auto* edit = MakeButton(page, "Edit", "editTank");
  auto* remove = MakeButton(page, "Delete", "deleteTank");
  connect(add, &QPushButton::clicked, this, &CAircraftTypeDialog::AddTank);
  connect(edit, &QPushButton::clicked, this, &CAircraftTypeDialog::EditTank);
  connect(remove, &QPushButton::clicked, this, &CAircraftTypeDialog::DeleteTank);
  // A double click makes its row current, so EditTank finds the right tank through currentRow.
  connect(tank_list_, &QListWidget::itemDoubleClicked, this, &CAircraftTypeDialog::EditTank);
  layout->addWidget(NamedList(page, tank_list_, add, edit, remove), 1);
  return Scrolled(page);
}

// Built like the tank list, with RefreshPresets filling it. The order of the rows is the order of
// type_.presets, so the list must not be sorted.
QWidget* CAircraftTypeDialog::BuildFuelQuantitiesPage() {
  auto* page = new QWidget;
  auto* layout = PageLayout(page);
  layout->addWidget(new QLabel(QStringLiteral("Custom quantities:"), page));
  preset_list_ = new QListWidget(page);
  preset_list_->setObjectName(QStringLiteral("presets"));
  auto* add = MakeButton(page, "Add", "addPreset");
  auto* edit = MakeButton(page, "Edit", "editPreset");
  auto* remove = MakeButton(page, "Delete", "deletePreset");
  connect(add, &QPushButton::clicked, this, &CAircraftTypeDialog::AddPreset);
  connect(edit, &QPushButton::clicked, this, &CAircraftTypeDialog::EditPreset);
  connect(remove, &QPushButton::clicked, this, &CAircraftTypeDialog::DeletePreset);
  connect(preset_list_, &QListWidget::itemDoubleClicked, this, &CAircraftTypeDialog::EditPreset);
  layout->addWidget(NamedList(page, preset_list_, add, edit, remove), 1);
  return Scrolled(page);
}

QWidget* CAircraftTypeDialog::BuildStartUpPage() {
  auto* page = new QWidget;
  auto* layout = PageLayout(page, 0);
  layout->addWidget(MakeNote(page, "Startup/Taxi/Takeoff fuel quantities", "startupNote"));
  // Rows are not added by this page: RefreshTanks writes one per tank, name first and quantity
  // second. ReadControls takes the quantity from column 1, so the column order matters.
  startup_ = MakeEditorGrid(
      page, {{"Tank", "Main", Qt::AlignLeft, true, 0, true}, {"Quantity", "000.0"}}, 0, false);
  startup_->setObjectName(QStringLiteral("startup"));
  AddNumericGrid(startup_);
  layout->addWidget(startup_, 1);
  return page;
}

QWidget* CAircraftTypeDialog::BuildPerformancePage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(3, 3, 3, 3);
  grid->setHorizontalSpacing(4);
  // The tab order of the pages does not matter for this field's unit: it is worked out from the
  // current choices each time either unit list changes.
  fuel_burn_ = MakeNumberField(page);
  fuel_burn_->setObjectName(QStringLiteral("fuelBurn"));
  tas_ = MakeNumberField(page);
  tas_->setObjectName(QStringLiteral("tas"));
  AddNumericField(fuel_burn_);
  AddNumericField(tas_);
  // Has no text yet. UpdateFuelBurnUnit sets it at the end of the constructor and again whenever
  // the fuel or weight unit changes.
  fuel_burn_unit_ = new QLabel(page);
  fuel_burn_unit_->setObjectName(QStringLiteral("fuelBurnUnit"));
  grid->addWidget(new QLabel(QStringLiteral("Fuel burn:"), page), 0, 0);
  grid->addWidget(fuel_burn_, 0, 1);
  grid->addWidget(fuel_burn_unit_, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("TAS:"), page), 1, 0);
  grid->addWidget(tas_, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("kts"), page), 1, 2);
  grid->setColumnStretch(1, 1);
  // As on the weights page, an empty last row takes the spare height.
  grid->setRowStretch(2, 1);
  return Scrolled(page);
}
