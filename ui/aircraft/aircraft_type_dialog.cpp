/*
 * Edits one aircraft type on a private copy, moving values between that copy and the controls
 * through a form of plain texts and indexes. Most fields stay in the controls until OK, when they
 * are read, checked and applied together. Tanks and presets are different: their sub-dialogs
 * change the copy directly, and the lists are refilled from it. Before a tank or preset is added
 * or edited, the rotary flag, fuel choices and start-up quantities are therefore stored in the
 * copy, so the sub-dialog sees what is on screen and a refill does not lose typed quantities.
 */
#include "ui/aircraft/aircraft_type_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/aircraft/editor_grid.h"
#include "ui/aircraft/fuel_quantity_dialog.h"
#include "ui/aircraft/fuel_tank_dialog.h"
#include "ui/base/help_window.h"
#include "ui/base/page_chooser.h"
#include "ui/base/qt_text.h"
#include "ui/base/whole_text.h"

namespace {

std::string Std(const QString& text) { return text.toStdString(); }

}  // namespace

CAircraftTypeDialog::CAircraftTypeDialog(AircraftHost& app, const AircraftType& type, EditMode mode,
                                         QWidget* parent)
    : CEditorDialog(app, QStringLiteral("Aircraft Type"), parent),
      type_(type),
      name_rule_{mode, mode == EditMode::Edit ? type.name : std::string()} {
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("tabs"));
  tabs_->setUsesScrollButtons(true);
  tabs_->setElideMode(Qt::ElideNone);
  tabs_->setDocumentMode(true);
  // The order here is the tab index used for the titles, the help topics and FieldProblem::tab. A
  // page added or moved must be matched there and in kTypeEditorTabCount.
  QWidget* pages[kTypeEditorTabCount] = {
      BuildInfoPage(),    BuildWeightsPage(),    BuildCgPage(),        BuildMacPage(),
      BuildLateralPage(), BuildStationsPage(),   BuildFuelTanksPage(), BuildFuelQuantitiesPage(),
      BuildStartUpPage(), BuildPerformancePage()};
  for (int tab = 0; tab < kTypeEditorTabCount; ++tab) {
    tabs_->addTab(pages[tab], QString::fromUtf8(TypeEditorTabTitle(tab)));
  }
  // Ten titles do not share one row of a small screen: a list chooses the page instead.
  page_chooser_ = new CPageChooser(tabs_, this);

  // The pages must be built first, since they create the controls. Start-up quantities are not
  // filled here but by RefreshTanks, which makes one row per tank.
  FillControls(MakeTypeEditorForm(type_));
  RefreshTanks(0);
  RefreshPresets(0);
  connect(tabs_, &QTabWidget::currentChanged, this, [this] {
    // The check box is on the first tab and the Graph buttons on others, so this tab change stores
    // the flag before OpenGraph copies type_. The other flag bits are kept.
    type_.flags = rotary_->isChecked() ? (type_.flags | TypeFlags::Rotary)
                                       : (type_.flags & ~TypeFlags::Rotary);
    ShowRotaryControls();
  });
  // Connected only after the pages are built and filled: the slot needs the two lists and the
  // label, which sit on three different pages.
  connect(fuel_units_, &QComboBox::currentIndexChanged, this,
          &CAircraftTypeDialog::UpdateFuelBurnUnit);
  connect(weight_units_, &QComboBox::currentIndexChanged, this,
          &CAircraftTypeDialog::UpdateFuelBurnUnit);
  ShowRotaryControls();
  // Called by hand because a check box sends toggled only on a change; a box that starts and stays
  // unchecked would leave both fields enabled.
  UpdateMacFields();
  UpdateFuelBurnUnit();
  InitEditorDialog();
}

QLayout* CAircraftTypeDialog::CreateFieldsLayout(ScreenShape shape) {
  tabs_->setMinimumWidth(FieldsMinimumWidth(shape));
  auto* layout = new QVBoxLayout;
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page_chooser_);
  layout->addWidget(tabs_, 1);
  return layout;
}

void CAircraftTypeDialog::FillControls(const TypeEditorForm& form) {
  name_->setText(QText(form.name));
  rotary_->setChecked(form.rotary);
  weight_units_->setCurrentIndex(form.weight_unit);
  arm_units_->setCurrentIndex(form.arm_unit);
  max_ramp_->setText(QText(form.max_ramp));
  max_zero_fuel_->setText(QText(form.max_zero_fuel));
  max_takeoff_->setText(QText(form.max_takeoff));
  max_landing_->setText(QText(form.max_landing));
  FillGridRows(envelope_, form.envelope);
  calculate_mac_->setChecked(form.calculate_mac);
  leading_edge_->setText(QText(form.mac_leading_edge));
  mac_length_->setText(QText(form.mac_length));
  FillGridRows(lateral_, form.lateral);
  FillGridRows(stations_, form.stations);
  fuel_units_->setCurrentIndex(form.fuel_unit);
  fuel_type_->setCurrentIndex(form.fuel_type);
  fuel_burn_->setText(QText(form.fuel_burn));
  SetWholeText(tas_, QText(form.tas));
}

// Reads the controls as they are, without checking anything. Callers run EndGridEdits first, so
// that a cell still being edited is dealt with before the grids are read.
TypeEditorForm CAircraftTypeDialog::ReadControls() const {
  TypeEditorForm form;
  form.name = Std(name_->text());
  form.rotary = rotary_->isChecked();
  form.weight_unit = weight_units_->currentIndex();
  form.arm_unit = arm_units_->currentIndex();
  form.max_ramp = Std(max_ramp_->text());
  form.max_zero_fuel = Std(max_zero_fuel_->text());
  form.max_takeoff = Std(max_takeoff_->text());
  form.max_landing = Std(max_landing_->text());
  ReadGridRows(envelope_, form.envelope);
  form.calculate_mac = calculate_mac_->isChecked();
  form.mac_leading_edge = Std(leading_edge_->text());
  form.mac_length = Std(mac_length_->text());
  ReadGridRows(lateral_, form.lateral);
  ReadGridRows(stations_, form.stations);
  form.fuel_unit = fuel_units_->currentIndex();
  form.fuel_type = fuel_type_->currentIndex();
  for (int i = 0; i < kMaxTanks; ++i) {
    // The grid has one row per tank, while the form has kMaxTanks slots. With two tanks, slots 0
    // and 1 come from the Quantity column and the rest are empty.
    form.startup[i] = i < startup_->rowCount() ? Std(startup_->ItemText(i, 1)) : std::string();
  }
  form.fuel_burn = Std(fuel_burn_->text());
  form.tas = Std(tas_->text());
  return form;
}

void CAircraftTypeDialog::EndGridEdits() {
  for (CGridListCtrl* grid : {envelope_, lateral_, stations_, startup_}) grid->EndEdit();
}

// Names, weights and grid rows other than the start-up quantities are left out; they reach type_
// in accept.
void CAircraftTypeDialog::SyncCopy() {
  EndGridEdits();
  const TypeEditorForm form = ReadControls();
  type_.flags =
      form.rotary ? (type_.flags | TypeFlags::Rotary) : (type_.flags & ~TypeFlags::Rotary);
  ApplyFuelChoices(form.fuel_unit, form.fuel_type, type_);
  ApplyStartupFuel(form.startup, type_);
}

// Swaps the controls of the MAC and lateral pages for a note where they do not apply. Hidden
// controls keep their contents, so unticking and ticking the box again loses nothing.
void CAircraftTypeDialog::ShowRotaryControls() {
  const bool rotary = rotary_->isChecked();
  mac_controls_->setVisible(!rotary);
  mac_note_->setVisible(rotary);
  lateral_controls_->setVisible(rotary);
  lateral_note_->setVisible(!rotary);
  stations_->setColumnHidden(kStationLateral, !rotary);
}

void CAircraftTypeDialog::UpdateMacFields() {
  leading_edge_->setEnabled(calculate_mac_->isChecked());
  mac_length_->setEnabled(calculate_mac_->isChecked());
}

void CAircraftTypeDialog::UpdateFuelBurnUnit() {
  fuel_burn_unit_->setText(QString::fromUtf8(
      FuelBurnUnitLabel(fuel_units_->currentIndex(), weight_units_->currentIndex())));
}

QString CAircraftTypeDialog::help_topic() const {
  return QText(TypeEditorHelpTopic(tabs_->currentIndex(), rotary_->isChecked()));
}

void CAircraftTypeDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelp(help_topic());
    return;
  }
  CEditorDialog::keyPressEvent(event);
}

void CAircraftTypeDialog::accept() {
  EndGridEdits();
  // Starts from type_ so that tanks and presets already edited are carried along. Working on a
  // second copy means a failed check leaves type_ as it was.
  AircraftType edited = type_;
  const FormCheck problem =
      ApplyTypeEditorForm(ReadControls(), host().aircraft().aircraft_db(), name_rule_, edited);
  if (problem) {
    Report(*problem);
    return;
  }
  type_ = edited;
  CEditorDialog::accept();
}

void CAircraftTypeDialog::Report(const FieldProblem& problem) {
  // The tab is changed first so that the control is on screen when the problem is reported on it.
  // Grid problems also pass the row and column of the cell.
  tabs_->setCurrentIndex(problem.tab);
  switch (static_cast<TypeEditorField>(problem.field)) {
    case TypeEditorField::Name:
      ReportProblem(problem.message, name_);
      break;
    case TypeEditorField::MaxRamp:
      ReportProblem(problem.message, max_ramp_);
      break;
    case TypeEditorField::Envelope:
      ReportProblem(problem.message, envelope_, problem.row, problem.column);
      break;
    case TypeEditorField::Lateral:
      ReportProblem(problem.message, lateral_, problem.row, problem.column);
      break;
    case TypeEditorField::Stations:
      ReportProblem(problem.message, stations_, problem.row, problem.column);
      break;
  }
}

void CAircraftTypeDialog::OpenGraph(bool lateral) {
  EndGridEdits();
  // The graph gets its own copy with the rows now on screen, so opening it does not change type_.
  // Only the rows being drawn are applied and checked; mistakes on other tabs do not stop it.
  AircraftType shown = type_;
  const TypeEditorForm form = ReadControls();
  const FormCheck problem =
      lateral ? ApplyLateralRows(form, shown) : ApplyEnvelopeRows(form, shown);
  if (problem) {
    Report(*problem);
    return;
  }
  if (graph_opener_) graph_opener_(host(), this, shown, lateral);
}

// ---- Fuel tanks ----

void CAircraftTypeDialog::RefreshTanks(int select) {
  // List rows, start-up rows and type_.tanks share one index, so both views are rebuilt together
  // from type_. Quantities typed since the last SyncCopy would be lost here.
  tank_list_->clear();
  startup_->DeleteAllRows();
  const auto startup = StartupFuelTexts(type_);
  for (int i = 0; i < TankCount(type_); ++i) {
    tank_list_->addItem(QText(type_.tanks[i].name));
    startup_->AddRow({QText(type_.tanks[i].name), QText(startup[i])});
  }
  // An index out of range, such as -1 for an empty list, leaves the selection alone.
  if (select >= 0 && select < tank_list_->count()) tank_list_->setCurrentRow(select);
}

void CAircraftTypeDialog::AddTank() {
  // The limit is checked before the sub-dialog opens, so nobody fills in a tank that cannot be
  // added.
  const std::string refusal = TankLimitMessage(type_);
  if (!refusal.empty()) {
    ShowMessage(QText(refusal));
    return;
  }
  SyncCopy();
  CFuelTankDialog dialog(host(), FuelTank{}, type_, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // AppendTank runs first and returns the new tank's index, which then becomes the selected row.
  RefreshTanks(AppendTank(type_, dialog.tank()));
}

void CAircraftTypeDialog::EditTank() {
  const int index = tank_list_->currentRow();
  // currentRow is -1 when nothing is selected.
  if (index < 0 || index >= TankCount(type_)) return;
  SyncCopy();
  CFuelTankDialog dialog(host(), type_.tanks[index], type_, this);
  if (dialog.exec() != QDialog::Accepted) return;
  type_.tanks[index] = dialog.tank();
  RefreshTanks(index);
}

void CAircraftTypeDialog::DeleteTank() {
  const int index = tank_list_->currentRow();
  if (index < 0 || index >= TankCount(type_)) return;
  if (ShowMessage(QText(DeleteItemQuestion(type_.tanks[index].name)), MessageStyle::Question) !=
      kIdOk) {
    return;
  }
  // Must come before RemoveTank: the typed quantities still match the old tank indexes here.
  SyncCopy();
  RemoveTank(type_, index);
  // Selects the tank that moved into the gap, or the new last one. Deleting index 2 of three gives
  // min(2, 1) = 1; deleting the only tank gives -1 and no selection.
  RefreshTanks(std::min(index, TankCount(type_) - 1));
}

// ---- Fuel quantity presets ----

void CAircraftTypeDialog::RefreshPresets(int select) {
  preset_list_->clear();
  for (int i = 0; i < PresetCount(type_); ++i) preset_list_->addItem(QText(type_.presets[i].name));
  if (select >= 0 && select < preset_list_->count()) preset_list_->setCurrentRow(select);
}

void CAircraftTypeDialog::AddPreset() {
  const std::string refusal = PresetLimitMessage(type_);
  if (!refusal.empty()) {
    ShowMessage(QText(refusal));
    return;
  }
  SyncCopy();
  // The flag is true for a new preset and false in EditPreset.
  CFuelQuantityDialog dialog(host(), FuelQuantityPreset{}, type_, true, this);
  if (dialog.exec() != QDialog::Accepted) return;
  RefreshPresets(AppendPreset(type_, dialog.preset()));
}

void CAircraftTypeDialog::EditPreset() {
  const int index = preset_list_->currentRow();
  if (index < 0 || index >= PresetCount(type_)) return;
  SyncCopy();
  CFuelQuantityDialog dialog(host(), type_.presets[index], type_, false, this);
  if (dialog.exec() != QDialog::Accepted) return;
  type_.presets[index] = dialog.preset();
  RefreshPresets(index);
}

void CAircraftTypeDialog::DeletePreset() {
  const int index = preset_list_->currentRow();
  if (index < 0 || index >= PresetCount(type_)) return;
  if (ShowMessage(QText(DeleteItemQuestion(type_.presets[index].name)), MessageStyle::Question) !=
      kIdOk) {
    return;
  }
  RemovePreset(type_, index);
  // Same choice of the next row as for tanks: deleting index 0 of two gives min(0, 0) = 0, the
  // preset that moved up.
  RefreshPresets(std::min(index, PresetCount(type_) - 1));
}
