/*
 * Lists the places nearest to an origin and starts a flight plan to one of them. Refresh() takes
 * the origin from a fresh GPS fix or else from the place in the stored options, searches the
 * navigation data around it, and writes the results into the rows. Row i of the list always shows
 * places_[i], and Selected() depends on that to turn the current row into a place. Refresh() also
 * records the origin used and whether it was a fix; OnTick() uses the latter to decide whether to
 * refresh, and DirectTo() plans from the former.
 */
#include "ui/inflight/nearest_view.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

#include "core/base/commands.h"
#include "core/base/settings_keys.h"
#include "core/gps/fix_age.h"
#include "core/inflight/nearest_options.h"
#include "core/planning/plan_fields.h"
#include "ui/base/column_fit.h"
#include "ui/base/field_style.h"
#include "ui/base/frozen_column.h"
#include "ui/base/header_band.h"
#include "ui/base/qt_text.h"
#include "ui/gps/gps_link.h"
#include "ui/inflight/nearest_options_dialog.h"

namespace {

// Below this ground speed the aircraft is on the ground: times use the plan's true airspeed.
constexpr double kFlyingSpeedKt = 30;
// The user waypoint "Direct to" plans from.
constexpr const char* kPresentPosition = "PPOS";

// Rounds to whole knots: "GS" and 117.6 give "GS 118 kt".
QString SpeedText(const char* what, double knots) {
  return QStringLiteral("%1 %2 kt").arg(QLatin1String(what)).arg(std::lround(knots));
}

}  // namespace

CNearestView::CNearestView(InflightHost& app, QWidget* parent)
    : CCustomFormView(app, ID_VIEW_NEAREST, parent), host_(app) {
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("nearestStatus"));
  status_->setWordWrap(true);
  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("nearestList"));
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setMinimumSize(60, 40);
  QStringList titles;
  for (const char* t : kNearestColumns) titles << QString::fromUtf8(t);
  list_->setHeaderLabels(titles);
  list_->header()->setStretchLastSection(false);
  list_->header()->setSectionsMovable(false);
  KeepColumnsFitted(list_);
  FreezeFirstColumn(list_);
  from_ = new QPushButton(QStringLiteral("Options..."), this);
  from_->setObjectName(QStringLiteral("nearestOptions"));
  direct_ = new QPushButton(QStringLiteral("Direct to"), this);
  direct_->setObjectName(QStringLiteral("directTo"));
  FitButtonToText(from_);
  FitButtonToText(direct_);

  connect(from_, &QPushButton::clicked, this, &CNearestView::EditOptions);
  connect(direct_, &QPushButton::clicked, this, &CNearestView::DirectTo);
  // A tap on a row offers what to do with the place.
  connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    // The click has already made the tapped row current, so Selected() is the tapped place.
    const NearestPlace* place = Selected();
    if (!place || !item) return;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("nearestRowMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (place->kind == LocationKind::Airport) {
      menu->addAction(QStringLiteral("Airport Directory"), this, &CNearestView::OpenSelected);
    }
    menu->addAction(QStringLiteral("Direct to %1").arg(QText(place->ident)), this,
                    &CNearestView::DirectTo);
    const QRect row = list_->visualItemRect(item);
    // popup() returns at once and ticks go on while the menu is open. The actions therefore look
    // up Selected() again when triggered; keeping `place` would leave a pointer into places_ that
    // a Refresh() invalidates.
    menu->popup(list_->viewport()->mapToGlobal(row.bottomLeft()));
  });
  ApplyLayout();
  Refresh();
}

QLayout* CNearestView::CreateFormLayout(ScreenShape /*shape*/) {
  auto* layout = new QVBoxLayout;
  // The top margin keeps the status text clear of the header band.
  layout->setContentsMargins(2, header_band::kHeight + 2, 2, 2);
  layout->setSpacing(2);
  layout->addWidget(status_);
  layout->addWidget(list_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(from_);
  buttons->addStretch();
  buttons->addWidget(direct_);
  layout->addLayout(buttons);
  return layout;
}

QMenu* CNearestView::CreateViewMenu(QWidget* parent) {
  auto* menu = new QMenu(QStringLiteral("Nearest"), parent);
  menu->addAction(QStringLiteral("Airport Directory"), this, &CNearestView::OpenSelected);
  menu->addAction(QStringLiteral("Direct to"), this, &CNearestView::DirectTo);
  menu->addSeparator();
  menu->addAction(QStringLiteral("Options..."), this, &CNearestView::EditOptions);
  return menu;
}

// Chooses the position and speed the list is worked out from, with the text that explains them. A
// fix wins over the place in the options. When neither gives a position, it stays empty and the
// text says why.
CNearestView::Origin CNearestView::CurrentOrigin() const {
  Origin o;
  const double tas = PlanTrueAirspeed(host_.store());
  const std::optional<GpsFreshFix> fix = FreshFix(host_.gps_fix(), host_.MonotonicNow());
  if (fix) {
    o.position = LatLon{fix->latitude, fix->longitude};
    // With a plan airspeed of 110 kt, a fix at 12 kt gives "GPS fix · TAS 110 kt" and one at 95 kt
    // gives "GPS fix · GS 95 kt". Exactly 30 kt counts as flying.
    const bool flying = fix->ground_speed >= kFlyingSpeedKt;
    o.speed_kt = flying ? fix->ground_speed : tas;
    o.text = QStringLiteral("GPS fix");
    if (o.speed_kt > 0) o.text += QStringLiteral(" · ") + SpeedText(flying ? "GS" : "TAS", o.speed_kt);
    return o;
  }
  const NearestOptions options = LoadNearestOptions(host_.store());
  // The lookup covers the user's own waypoints as well as the navigation data, so either can serve
  // as the place to list from.
  LocationLookup lookup(host_.nav_data(), host_.waypoints().waypoints());
  o.position = ResolvePlace(options.from, lookup);
  o.speed_kt = tas;
  if (!o.position) {
    o.text = options.from.empty()
                 ? QStringLiteral("No GPS fix. Choose a place to list from in Options.")
                 : QStringLiteral("No GPS fix, and \"%1\" is not a known place.")
                       .arg(QText(options.from));
    return o;
  }
  o.text = QStringLiteral("No fix: from %1").arg(QText(options.from));
  if (tas > 0) o.text += QStringLiteral(" · ") + SpeedText("TAS", tas);
  return o;
}

// The speed comes from the caller's origin, so the search uses the same speed as the status line
// shows; the rest is read from the store on each call.
NearestSettings CNearestView::CurrentSettings(double speed_kt) const {
  const NearestOptions options = LoadNearestOptions(host_.store());
  NearestSettings s;
  s.min_runway_ft = options.min_runway_ft;
  s.include_navaids = options.include_navaids;
  s.speed_kt = speed_kt;
  s.wind = NearestWindOf(options, host_.store());
  return s;
}

void CNearestView::Refresh() {
  const Origin origin = CurrentOrigin();
  // Taken as text before places_ is cleared, since Selected() points into places_. The identifier
  // finds the place again when it has moved to another row.
  const QString selected = Selected() ? QText(Selected()->ident) : QString();
  places_.clear();
  if (origin.position) {
    places_ = FindNearestPlaces(host_.nav_data().file(), *origin.position,
                                CurrentSettings(origin.speed_kt));
  }
  QString status = origin.text;
  if (origin.position && places_.empty()) status += QStringLiteral("\nNothing found nearby.");
  status_->setText(status);
  // DirectTo() plans from this position, the one the list was made for, rather than from a newer
  // fix.
  shown_from_ = origin.position;
  // Relies on the wording in CurrentOrigin(): only the text for a fix begins with "GPS"; those
  // without one begin with "No".
  shown_fresh_ = origin.text.startsWith(QStringLiteral("GPS"));

  // Rows changed in place, so that a tick keeps the selection and the scroll position.
  if (list_->topLevelItemCount() != static_cast<int>(places_.size())) {
    // Only a changed number of rows rebuilds the list. The new rows are blank and nothing is
    // selected; the loop below fills them and selects the earlier place again if it is still
    // listed.
    list_->clear();
    QList<QTreeWidgetItem*> items;
    for (size_t i = 0; i < places_.size(); ++i) items << new QTreeWidgetItem;
    list_->addTopLevelItems(items);
  }
  for (size_t i = 0; i < places_.size(); ++i) {
    const auto texts = NearestRowTexts(places_[i]);
    QTreeWidgetItem* item = list_->topLevelItem(static_cast<int>(i));
    for (size_t c = 0; c < texts.size(); ++c) {
      const QString text = QText(texts[c]);
      if (item->text(static_cast<int>(c)) != text) item->setText(static_cast<int>(c), text);
      if (c > 0) item->setTextAlignment(static_cast<int>(c), Qt::AlignRight | Qt::AlignVCenter);
    }
    item->setToolTip(0, QText(places_[i].name));
    const bool keep = QText(places_[i].ident) == selected;
    if (keep && !item->isSelected()) list_->setCurrentItem(item);
  }
  // Only the button is disabled here. The view menu's "Direct to" can still be chosen, so
  // DirectTo() checks for itself.
  direct_->setEnabled(origin.position.has_value() && !places_.empty());
}

void CNearestView::OnTick() {
  // With a fix the position moves; without one only a fix coming or going changes the list.
  const bool fresh = FreshFix(host_.gps_fix(), host_.MonotonicNow()).has_value();
  // The second test catches the loss of a fix: one more refresh falls back to the place in the
  // options, and later ticks do nothing until a fix returns.
  if (fresh || fresh != shown_fresh_) Refresh();
}

// Gives null when no row is current or the row has no place. The pointer is valid only until the
// next Refresh(), which refills places_.
const NearestPlace* CNearestView::Selected() const {
  QTreeWidgetItem* item = list_->currentItem();
  const int row = item ? list_->indexOfTopLevelItem(item) : -1;
  if (row < 0 || row >= static_cast<int>(places_.size())) return nullptr;
  return &places_[static_cast<size_t>(row)];
}

void CNearestView::EditOptions() {
  CNearestOptionsDialog dialog(host_, LoadNearestOptions(host_.store()), this);
  if (dialog.exec() != QDialog::Accepted) return;
  SaveNearestOptions(host_.store(), dialog.options());
  // Needed at once: without a fix, OnTick() would not show the new options.
  Refresh();
}

void CNearestView::OpenSelected() {
  const NearestPlace* place = Selected();
  // The view menu leads here with no row selected or with a navaid selected, so both cases are
  // refused.
  if (!place || place->kind != LocationKind::Airport) {
    ShowMessage(QStringLiteral("Select an airport of the list first."));
    return;
  }
  // The airport is loaded before the switch, so the directory has it when it comes up.
  host_.nav_data().LoadAirport(place->ident);
  host_.SwitchView(ID_VIEW_AIRPORT_DIRECTORY);
}

// Plans from the listed origin to the selected place, or to the first row if none is selected. The
// origin is saved as a user waypoint first, because the route refers to it by identifier; if that
// fails, the plan is left unchanged.
void CNearestView::DirectTo() {
  const NearestPlace* place = Selected();
  if (!place && !places_.empty()) {
    list_->setCurrentItem(list_->topLevelItem(0));  // the nearest
    place = Selected();
  }
  if (!place || !shown_from_) {
    ShowMessage(QStringLiteral("There is no position to plan from."));
    return;
  }
  // The present position as the user waypoint "PPOS", replaced on every use.
  UserWaypoint here;
  here.identifier = kPresentPosition;
  here.name = "Present position";
  here.latitude = DegreesToArcSeconds(shown_from_->lat);
  here.longitude = DegreesToArcSeconds(shown_from_->lon);
  // The destination's variation stands in for that of the present position, rounded to a whole
  // number: 12.6 becomes 13.
  here.variation = static_cast<int32_t>(std::lround(place->variation));
  WaypointStore& store = host_.waypoints();
  const auto& list = store.waypoints();
  const auto at = std::find_if(list.begin(), list.end(), [](const UserWaypoint& w) {
    return w.identifier == kPresentPosition;
  });
  // The iterator's distance from the start is the index to replace; without an earlier "PPOS" the
  // waypoint is added.
  const Status saved = at == list.end()
                           ? store.AddWaypoint(here)
                           : store.ReplaceWaypoint(static_cast<size_t>(at - list.begin()), here);
  if (!saved) {
    ShowMessage(QText(saved.message), MessageStyle::Exclamation);
    return;
  }
  // The stored plan is loaded first so that only its route changes. For a place "ABC" the route
  // becomes "PPOS ABC", replacing any earlier route.
  PlanFields fields = LoadPlanSettings(host_.store());
  fields.route = std::string(kPresentPosition) + " " + place->ident;
  SavePlanSettings(host_.store(), fields);
  host_.SwitchView(ID_VIEW_FLIGHT_PLANNING);
}
