/*
 * Works out sun times for a position taken from one of three panels and shows them in a zulu and a
 * local column. The location list picks the panel; once a panel's calculation has a position it
 * ends in RunSunTimes, which adds the date and the UTC offset field and fills the result rows. An
 * airport calculation also writes its position into the coordinate fields and its offset into the
 * UTC field. Hemispheres live in south_ and east_, with north and west positive, and ShowLetters
 * must follow a change to either. The constructor makes the widgets once; a new layout just places
 * them again.
 */
#include "ui/calculators/sun_times_dialog.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "core/navdata/lat_lon.h"
#include "core/navdata/user_waypoint.h"
#include "core/timezones/airport_zone.h"
#include "ui/base/elided_label.h"
#include "ui/base/entry_filters.h"
#include "ui/base/field_style.h"
#include "ui/base/qt_text.h"
#include "ui/base/whole_text.h"
#include "ui/navdata/airport_search_dialog.h"
#include "ui/navdata/coordinate_edit.h"
#include "ui/navdata/spin_button.h"

namespace {

constexpr int kUtcMaxChars = 6;  // "-13.75"

// A QPushButton in a dialog is auto-default unless told otherwise, so Enter in a field could press
// one of these; that is switched off here.
QPushButton* MakeButton(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

// A list of identifiers: narrow, room for a four-letter identifier.
void MakeNarrow(QComboBox* list) {
  // The width hint comes from the minimum contents length, not from the longest item, so a long
  // identifier cannot widen the panel. One character and a zero icon size keep the hint small, and
  // the expanding policy then lets the list take what the grid can give.
  list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  list->setMinimumContentsLength(1);
  list->setIconSize(QSize(0, 0));
  list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QGridLayout* NewGrid(QWidget* page) {
  // A widget holds one layout at a time and refuses a second, so the old one goes first. Deleting
  // a layout leaves the widgets it placed alive, as they are children of the page, and they can be
  // placed again at once.
  delete page->layout();
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(3);
  grid->setVerticalSpacing(2);
  return grid;
}

}  // namespace

CSunTimesDialog::CSunTimesDialog(NavHost& app, int /*command*/, QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("Sun Rise - Sun Set"), parent), host_(app) {
  setObjectName(QStringLiteral("sunTimesDialog"));
  location_label_ = new QLabel(QStringLiteral("Location:"), this);
  location_ = new QComboBox(this);
  location_->setObjectName(QStringLiteral("location"));
  // The order must match the Location enum and page_: the list's index goes straight to the panel
  // stack, and it is also the number saved in the settings.
  location_->addItems(
      {QStringLiteral("Airport"), QStringLiteral("Lat/Lon"), QStringLiteral("Waypoint")});
  panels_ = new QStackedWidget(this);
  for (QWidget*& page : page_) {
    page = new QWidget(panels_);
    panels_->addWidget(page);
  }

  airport_label_ = new QLabel(QStringLiteral("Airport:"), page_[kAirport]);
  latitude_label_ = new QLabel(QStringLiteral("Latitude:"), page_[kLatLon]);
  longitude_label_ = new QLabel(QStringLiteral("Longitude:"), page_[kLatLon]);
  format_label_ = new QLabel(QStringLiteral("Format:"), page_[kLatLon]);
  waypoint_label_ = new QLabel(QStringLiteral("Waypoint:"), page_[kWaypoint]);

  // Airport panel.
  airport_ = new QComboBox(page_[kAirport]);
  airport_->setObjectName(QStringLiteral("airport"));
  airport_->setEditable(true);
  // Typed text must not become an item by itself; the items come from the recent airports, which
  // FillAirports reads.
  airport_->setInsertPolicy(QComboBox::NoInsert);
  MakeNarrow(airport_);
  TypeUpperCase(airport_->lineEdit());
  lookup_ = MakeButton(QStringLiteral("Lookup"), "lookup", page_[kAirport]);
  airport_calculate_ = MakeButton(QStringLiteral("Calculate"), "airportCalculate", page_[kAirport]);
  name_ = new ElidedLabel(page_[kAirport]);
  name_->setObjectName(QStringLiteral("airportName"));
  zone_note_ = new ElidedLabel(page_[kAirport]);
  zone_note_->setObjectName(QStringLiteral("airportZone"));

  // Lat/Lon panel.
  latitude_ = new CoordinateEdit(page_[kLatLon]);
  latitude_->setObjectName(QStringLiteral("latitude"));
  longitude_ = new CoordinateEdit(page_[kLatLon]);
  longitude_->setObjectName(QStringLiteral("longitude"));
  longitude_->SetLongitude();
  latitude_spin_ = new CSpinButton(latitude_, page_[kLatLon]);
  longitude_spin_ = new CSpinButton(longitude_, page_[kLatLon]);
  north_south_ = MakeButton(QStringLiteral("N"), "northSouth", page_[kLatLon]);
  east_west_ = MakeButton(QStringLiteral("W"), "eastWest", page_[kLatLon]);
  for (QPushButton* b : {north_south_, east_west_}) {
    // One letter: as narrow as the widest of "N", "S", "W" and "E".
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(QLatin1Char('W')) + 16);
  }
  format_ = new QComboBox(page_[kLatLon]);
  format_->setObjectName(QStringLiteral("format"));
  format_->addItems({QStringLiteral("DD:MM.MM"), QStringLiteral("DD:MM:SS")});
  lat_lon_calculate_ = MakeButton(QStringLiteral("Calculate"), "latLonCalculate", page_[kLatLon]);

  // Waypoint panel.
  waypoint_ = new QComboBox(page_[kWaypoint]);
  waypoint_->setObjectName(QStringLiteral("waypoint"));
  MakeNarrow(waypoint_);
  waypoint_calculate_ =
      MakeButton(QStringLiteral("Calculate"), "waypointCalculate", page_[kWaypoint]);
  waypoint_name_ = new ElidedLabel(page_[kWaypoint]);
  waypoint_name_->setObjectName(QStringLiteral("waypointName"));

  date_label_ = new QLabel(QStringLiteral("Date:"), this);
  date_ = new QDateEdit(QDate::currentDate(), this);
  date_->setObjectName(QStringLiteral("date"));
  date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  date_->setCalendarPopup(true);
  date_->setDateRange(QDate(1900, 1, 1), QDate(2199, 12, 31));
  utc_label_ = new QLabel(QStringLiteral("UTC Offset:"), this);
  utc_ = MakeNumberField(this, kUtcMaxChars);
  utc_->setObjectName(QStringLiteral("utcOffset"));
  utc_->setMinimumWidth(40);
  AcceptNumberCharsOnly(utc_);
  utc_spin_ = new CSpinButton(utc_, this);
  utc_spin_->setObjectName(QStringLiteral("utcSpin"));

  for (int row = 0; row < kSunRowCount; ++row) {
    row_label_[row] = new QLabel(QString::fromLatin1(SunRowLabel(row)), this);
    zulu_[row] = MakeResultLabel(this);
    zulu_[row]->setObjectName(QStringLiteral("zulu%1").arg(row));
    local_[row] = MakeResultLabel(this);
    local_[row]->setObjectName(QStringLiteral("local%1").arg(row));
  }

  connect(location_, &QComboBox::currentIndexChanged, panels_, &QStackedWidget::setCurrentIndex);
  // The activated signal comes from the user's choice and not from setCurrentIndex, so
  // CalculateAirport can refill the list and select in it without starting itself again.
  connect(airport_, &QComboBox::activated, this, [this](int) { CalculateAirport(); });
  // With an empty field the click does nothing. CalculateAirport would clear the results before it
  // noticed that there is no identifier.
  connect(airport_calculate_, &QPushButton::clicked, this, [this] {
    if (!airport_->currentText().trimmed().isEmpty()) CalculateAirport();
  });
  connect(lookup_, &QPushButton::clicked, this, &CSunTimesDialog::Lookup);
  connect(lat_lon_calculate_, &QPushButton::clicked, this, &CSunTimesDialog::CalculateLatLon);
  connect(waypoint_, &QComboBox::activated, this, [this](int) { CalculateWaypoint(); });
  connect(waypoint_calculate_, &QPushButton::clicked, this, &CSunTimesDialog::CalculateWaypoint);
  // The letter buttons flip the hemisphere without calculating; the new sign counts from the next
  // calculation on.
  connect(north_south_, &QPushButton::clicked, this, [this] {
    south_ = !south_;
    ShowLetters();
  });
  connect(east_west_, &QPushButton::clicked, this, [this] {
    east_ = !east_;
    ShowLetters();
  });
  connect(format_, &QComboBox::currentIndexChanged, this, [this](int index) {
    latitude_->SetSecondsMode(index == 1);
    longitude_->SetSecondsMode(index == 1);
  });
  connect(utc_spin_->up(), &QToolButton::clicked, this, [this] { StepUtc(1); });
  connect(utc_spin_->down(), &QToolButton::clicked, this, [this] { StepUtc(-1); });

  AddNumericField(latitude_);
  AddNumericField(longitude_);
  AddNumericField(utc_);
  // The panels, the date and the results leave no room for the keypad on a small screen; the
  // coordinates also step with their spin buttons.
  SetKeypadShown(false);
  SetButtons(kOk | kCancel);
  InitDialog();

  // Opening: the format of the "Lat/Lon Format" preference, zero positions, the lists, then the
  // settings and the first calculation.
  const bool seconds = app.settings().seconds;
  // The index signal comes only when the index changes. For index 0, which the list already has,
  // nothing would reach the coordinate fields, so both are set directly below. This has to come
  // before LoadSettings, because LoadCoordinate goes back to the mode it finds in the field.
  format_->setCurrentIndex(seconds ? 1 : 0);
  latitude_->SetSecondsMode(seconds);
  longitude_->SetSecondsMode(seconds);
  FillAirports();
  FillWaypoints();
  LoadSettings();
  if (location_->currentIndex() != kAirport) {
    CalculateLatLon();
  } else if (airport_->count() > 0) {
    // FillAirports puts back the edit text it found, which is empty at opening, so the first
    // recent airport is selected here. Passing false keeps the dialog from opening with a message
    // if that airport is not found.
    airport_->setCurrentIndex(0);
    CalculateAirport(false);
  }
}

// Puts the saved state into the widgets without calculating. A coordinate that is not ok leaves
// its field as it was and its hemisphere at north or west.
void CSunTimesDialog::LoadSettings() {
  const SunTimesSettings s = LoadSunTimesSettings(app().store());
  location_->setCurrentIndex(s.location);
  panels_->setCurrentIndex(s.location);
  // The flags hold the sign apart from the text: a saved negative latitude is south, and a saved
  // negative longitude is east, because west counts as positive.
  south_ = s.latitude.ok && s.latitude.negative;
  east_ = s.longitude.ok && s.longitude.negative;
  LoadCoordinate(latitude_, s.latitude);
  LoadCoordinate(longitude_, s.longitude);
  SetWholeText(utc_, QText(s.utc_offset));
  ShowLetters();
  ClearResults();
}

void CSunTimesDialog::LoadCoordinate(CoordinateEdit* field, const SavedCoordinate& saved) {
  if (!saved.ok) return;
  // The text goes in the form it was saved in; the field then shows the dialog's format.
  const bool mode = field->seconds_mode();
  // The field has to be in the saved form while it takes the text, or minutes and seconds could be
  // read the wrong way. For example, a position saved as DD:MM:SS is set in seconds mode, and the
  // field then returns to DD:MM.MM if that is what the dialog shows.
  field->SetSecondsMode(saved.seconds_form);
  field->SetText(QText(SavedCoordinateFieldText(saved)));
  field->SetSecondsMode(mode);
}

// Clearing the list and adding items can change the edit text of an editable list, so what was
// typed is kept aside and put back. The selected index is not restored; a caller that needs one
// sets it afterwards.
void CSunTimesDialog::FillAirports() {
  const QString text = airport_->currentText();
  airport_->clear();
  for (const std::string& id : host_.nav_data().recent_airports()) airport_->addItem(QText(id));
  SetWholeEditText(airport_, text);
}

// Sorts positions in the waypoint store rather than the waypoints themselves, and keeps each
// position as the item's data. If the store holds ZED, then ABC, and ABC compares lower, the order
// becomes 1, 0 and the list shows ABC with data 1. The stable sort leaves equal identifiers in
// stored order, and their data still tells them apart.
void CSunTimesDialog::FillWaypoints() {
  const std::vector<UserWaypoint>& points = host_.waypoints().waypoints();
  std::vector<int> order(points.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&points](int a, int b) {
    return CompareWaypointIdentifiers(points[a].identifier, points[b].identifier) < 0;
  });
  waypoint_->clear();
  for (int index : order) waypoint_->addItem(QText(points[index].identifier), index);
}

// Can run again for a new screen shape. The panels' grids are remade first, then the outer column:
// location, date and offset, the panel stack, and the results.
QLayout* CSunTimesDialog::CreateFieldsLayout(ScreenShape /*shape*/) {
  // One column in every shape: without the keypad a landscape screen leaves the fields about
  // the width of a portrait one beside its buttons.
  ApplyFieldFont(0.85);
  LayOutPanels();
  auto* outer = new QVBoxLayout;
  outer->setSpacing(2);
  auto* top = new QGridLayout;
  top->setHorizontalSpacing(3);
  top->setVerticalSpacing(2);
  top->addWidget(location_label_, 0, 0);
  top->addWidget(location_, 0, 1);
  auto* utc = new QHBoxLayout;
  utc->setSpacing(1);
  utc->addWidget(utc_);
  utc->addWidget(utc_spin_);
  top->addWidget(date_label_, 1, 0);
  top->addWidget(date_, 1, 1);
  top->addWidget(utc_label_, 2, 0);
  top->addLayout(utc, 2, 1);
  top->setColumnStretch(1, 1);
  outer->addLayout(top);
  outer->addWidget(panels_);
  // ShowResults changes column spans in this grid later, so the member must point at the grid of
  // the newest layout.
  results_ = new QGridLayout;
  results_->setHorizontalSpacing(4);
  results_->setVerticalSpacing(1);
  for (int row = 0; row < kSunRowCount; ++row) {
    results_->addWidget(row_label_[row], row, 0);
    results_->addWidget(zulu_[row], row, 1);
    results_->addWidget(local_[row], row, 2);
  }
  results_->setColumnStretch(1, 1);
  results_->setColumnStretch(2, 1);
  outer->addLayout(results_);
  outer->addStretch(1);
  return outer;
}

void CSunTimesDialog::LayOutPanels() {
  QGridLayout* a = NewGrid(page_[kAirport]);
  a->addWidget(airport_label_, 0, 0);
  a->addWidget(airport_, 0, 1);
  a->addWidget(lookup_, 0, 2);
  a->addWidget(name_, 1, 0, 1, 2);
  a->addWidget(airport_calculate_, 1, 2);
  a->addWidget(zone_note_, 2, 0, 1, 3);
  a->setColumnStretch(1, 1);
  // The empty row below the last one takes the spare height, so the rows stay together at the top
  // when another panel makes the stack taller.
  a->setRowStretch(3, 1);

  QGridLayout* l = NewGrid(page_[kLatLon]);
  // Field, spin button and letter stay side by side at the left; the stretch at the end takes the
  // remaining width.
  auto coordinate = [this](CoordinateEdit* field, CSpinButton* spin, QPushButton* letter) {
    auto* row = new QHBoxLayout;
    row->setSpacing(1);
    row->addWidget(field);
    row->addWidget(spin);
    row->addSpacing(2);
    row->addWidget(letter);
    row->addStretch(1);
    return row;
  };
  l->addWidget(latitude_label_, 0, 0);
  l->addLayout(coordinate(latitude_, latitude_spin_, north_south_), 0, 1);
  l->addWidget(longitude_label_, 1, 0);
  l->addLayout(coordinate(longitude_, longitude_spin_, east_west_), 1, 1);
  auto* format = new QHBoxLayout;
  format->setSpacing(3);
  format->addWidget(format_);
  format->addWidget(lat_lon_calculate_);
  l->addWidget(format_label_, 2, 0);
  l->addLayout(format, 2, 1);
  l->setColumnStretch(1, 1);

  QGridLayout* w = NewGrid(page_[kWaypoint]);
  w->addWidget(waypoint_label_, 0, 0);
  w->addWidget(waypoint_, 0, 1);
  w->addWidget(waypoint_calculate_, 0, 2);
  w->addWidget(waypoint_name_, 1, 0, 1, 3);
  w->setColumnStretch(1, 1);
  w->setRowStretch(2, 1);
}

void CSunTimesDialog::ApplyFieldFont(double scale) {
  // Each call starts from the dialog's own font, so repeated layouts do not shrink the text
  // further: 10 points at 0.85 give 8.5 every time.
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() * scale);
  panels_->setFont(small);  // the panels' children take it
  for (QPushButton* b : {lookup_, airport_calculate_, lat_lon_calculate_, waypoint_calculate_}) {
    b->setFont(small);
    FitButtonToText(b, 14);
  }
  // The list type is spelled out because the pointers are of different widget classes, from which
  // the loop could not deduce a common type.
  for (QWidget* w : std::initializer_list<QWidget*>{location_label_, location_, date_label_, date_,
                                                    utc_label_, utc_}) {
    w->setFont(small);
  }
  for (int row = 0; row < kSunRowCount; ++row) {
    for (QWidget* w : std::initializer_list<QWidget*>{row_label_[row], zulu_[row], local_[row]})
      w->setFont(small);
  }
}

void CSunTimesDialog::ShowLetters() {
  north_south_->setText(south_ ? QStringLiteral("S") : QStringLiteral("N"));
  east_west_->setText(east_ ? QStringLiteral("E") : QStringLiteral("W"));
}

// Empties the texts but leaves the spans and visibility from the last results; ShowResults sets
// those again for each row.
void CSunTimesDialog::ClearResults() {
  for (int row = 0; row < kSunRowCount; ++row) {
    zulu_[row]->clear();
    local_[row]->clear();
  }
}

void CSunTimesDialog::ShowResults(const SunTimesResult& r) {
  for (int row = 0; row < kSunRowCount; ++row) {
    zulu_[row]->setText(QText(r.zulu[row]));
    local_[row]->setText(QText(r.local[row]));
    // "Sun up all day" and the like take the room of both columns.
    const bool polar = r.state[row];
    if (results_) {
      // The span is given when a widget is added, so the label is taken out and put back: over
      // columns 1 and 2 for a polar row, over column 1 otherwise. The local label is hidden in the
      // first case, as it would share column 2.
      results_->removeWidget(zulu_[row]);
      results_->addWidget(zulu_[row], row, 1, 1, polar ? 2 : 1);
    }
    local_[row]->setVisible(!polar);
  }
}

// The common end of the calculations. The UTC field is read here, so an offset meant for this run
// must be in it before the call. A message comes after the rows are filled, so the results already
// stand behind it.
void CSunTimesDialog::RunSunTimes(double latitude, double longitude) {
  const QDate d = date_->date();
  const SunTimesResult r =
      SunTimes({{d.year(), d.month(), d.day()}, latitude, longitude, utc_->text().toStdString()});
  ClearResults();
  ShowResults(r);
  if (!r.message.empty()) ShowMessage(QText(r.message));
}

// Looks up the identifier and, if it is found, moves the airport's position and offset into the
// fields before calculating. The results are cleared first, so a failed lookup does not leave
// another airport's times on show; it also empties the name and zone lines.
void CSunTimesDialog::CalculateAirport(bool report_not_found) {
  ClearResults();
  const QString ident = airport_->currentText().trimmed().toUpper();
  if (ident.isEmpty()) return;
  NavData& nav = host_.nav_data();
  AirportHeader header;
  std::string name;
  if (!nav.GetAirportSummary(ident.toStdString(), &header, &name)) {
    name_->SetFullText(QString());
    zone_note_->SetFullText(QString());
    if (report_not_found) ShowMessage(QStringLiteral("Airport not found."));
    return;
  }
  // The airport is marked as recent before the list is refilled from the recent airports.
  // Refilling loses the selection, so the identifier, already in upper case, is then found and
  // selected again.
  nav.TouchRecentAirport(ident.toStdString());
  FillAirports();
  airport_->setCurrentIndex(airport_->findText(ident, Qt::MatchExactly));
  name_->SetFullText(QText(name));
  latitude_->SetSeconds(header.latitude);
  longitude_->SetSeconds(header.longitude);
  // The header's values are signed arc seconds. A latitude of -122400 is 34 degrees south and sets
  // south_; a longitude of -8100 is 2.25 degrees east and sets east_.
  south_ = header.latitude < 0;
  east_ = header.longitude < 0;
  ShowLetters();
  // Must come before RunSunTimes, which reads the offset back from the field.
  FillAirportOffset(ident, header);
  RunSunTimes(ArcSecondsToDegrees(header.latitude), ArcSecondsToDegrees(header.longitude));
}

// Decides whether the airport's offset may replace the text in the field. The offset depends on
// the date, so a new date can change it for the same airport. The zone note is updated even when a
// typed offset stays.
void CSunTimesDialog::FillAirportOffset(const QString& ident, const AirportHeader& header) {
  const QDate d = date_->date();
  const AirportOffset offset = AirportUtcOffset(
      SystemZonePlaces(), ident.toStdString(), ArcSecondsToDegrees(header.latitude),
      ArcSecondsToDegrees(header.longitude), header.utc_offset, d.year(), d.month(), d.day());
  zone_note_->SetFullText(QText(offset.note));
  // An offset typed (or stepped) for the airport shown stays; another airport, or a field still
  // holding the offset filled before, takes the airport's offset for the date.
  const bool typed = ident == offset_airport_ && utc_->text().trimmed() != filled_offset_;
  if (!typed) {
    // An unknown offset empties the field, so the previous airport's value is not taken for this
    // one's.
    filled_offset_ = offset.known ? QText(offset.hours) : QString();
    SetWholeText(utc_, filled_offset_);
  }
  offset_airport_ = ident;
}

void CSunTimesDialog::Lookup() {
  CAirportSearchDialog dialog(host_, this);
  // Cancelling, or accepting without an identifier, leaves the dialog as it was. Otherwise the
  // choice goes the same way as a typed identifier.
  if (dialog.exec() != QDialog::Accepted || dialog.ident().isEmpty()) return;
  SetWholeEditText(airport_, dialog.ident());
  CalculateAirport();
}

void CSunTimesDialog::CalculateLatLon() {
  double latitude = latitude_->GetDegrees();
  if (latitude == 0) return;
  double longitude = longitude_->GetDegrees();
  if (longitude == 0) return;
  // The letters carry the sign: 33.5 with S becomes -33.5, and 151.25 with E becomes -151.25, as
  // RunSunTimes counts north and west as positive.
  if (south_) latitude = -latitude;
  if (east_) longitude = -longitude;
  RunSunTimes(latitude, longitude);
}

void CSunTimesDialog::CalculateWaypoint() {
  const std::vector<UserWaypoint>& points = host_.waypoints().waypoints();
  // The item's data is the waypoint's place in the store, not its row in the sorted list. With
  // nothing selected the data would convert to 0, the first waypoint, so that case is made -1. The
  // range check covers a store that has become shorter since the list was filled.
  const int index = waypoint_->currentIndex() < 0 ? -1 : waypoint_->currentData().toInt();
  if (index < 0 || index >= static_cast<int>(points.size())) return;
  const UserWaypoint& point = points[index];
  waypoint_name_->SetFullText(QText(point.name));
  RunSunTimes(ArcSecondsToDegrees(point.latitude), ArcSecondsToDegrees(point.longitude));
}

// After an airport calculation the coordinate fields hold the airport's position, so the new
// offset shows at once without another lookup and without FillAirportOffset touching the stepped
// value.
void CSunTimesDialog::StepUtc(int step) {
  SetWholeText(utc_, QText(StepUtcOffset(utc_->text().toStdString(), step)));
  CalculateLatLon();
}

// The coordinate texts are saved as they stand in the fields, with the hemisphere flags beside
// them; LoadSettings puts both back.
void CSunTimesDialog::accept() {
  SaveSunTimesSettings(app().store(),
                       {location_->currentIndex(), latitude_->text().toStdString(), south_,
                        longitude_->text().toStdString(), east_, utc_->text().toStdString()});
  CKeypadDialog::accept();
}
