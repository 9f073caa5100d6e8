/*
 * Lets the user name two places and shows the distance, track and return track between them. Index
 * 0 of sides_ is From and 1 is To; a side's kind decides what its location list offers, and the
 * editable text of that list is what gets calculated. CurrentPlaces gathers both sides for
 * Calculate, MoveTo and done(). The places are remembered when the dialog closes with Accepted,
 * and the next dialog starts from them. Setting a kind blanks the side's text, so code that sets
 * both must set the kind first.
 */
#include "ui/planning/distance_track_dialog.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/commands.h"
#include "ui/base/field_style.h"
#include "ui/base/qt_text.h"
#include "ui/planning/location_search.h"

// Overloads are told apart by exact type: an int argument, even 1, lands here and gives no plan
// mode. The literal false below is a bool, so the call reaches the other constructor.
CDistanceTrackDialog::CDistanceTrackDialog(NavHost& app, int /*command*/, QWidget* parent)
    : CDistanceTrackDialog(app, false, parent) {}

CDistanceTrackDialog::CDistanceTrackDialog(NavHost& app, bool plan_mode, QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("Distance && Track"), parent),
      host_(app),
      plan_mode_(plan_mode) {
  const char* side_names[2] = {"From", "To"};
  const char* object_names[2] = {"from", "to"};
  for (int s = 0; s < 2; ++s) {
    Side& side = sides_[s];
    const QString name = QString::fromLatin1(object_names[s]);
    side.label = new QLabel(QString::fromLatin1(side_names[s]), this);
    side.kind = new QComboBox(this);
    side.kind->setObjectName(name + QStringLiteral("_kind"));
    // The item order must match LocationKind, because the list index is cast to that type and
    // back.
    for (const std::string& item : LocationKindItems()) side.kind->addItem(QText(item));
    side.location = new QComboBox(this);
    side.location->setObjectName(name + QStringLiteral("_location"));
    side.location->setEditable(true);
    // Pressing Enter in the edit field does not add the typed text to the drop-down; entries come
    // from FillLocations and SetLocationText.
    side.location->setInsertPolicy(QComboBox::NoInsert);
    // Narrow lists: room for "Nav aid" and for a four-letter identifier.
    const QFontMetrics fm(font());
    for (QComboBox* list : {side.kind, side.location}) {
      // Keeps long entries from widening the lists. One character and no icon make the size hint
      // tiny, so the minimum widths set below decide.
      list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
      list->setMinimumContentsLength(1);
      list->setIconSize(QSize(0, 0));
    }
    side.kind->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("Nav aid")) + 30);
    side.location->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("KPDX")) + 32);
    side.location->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QLineEdit* edit = side.location->lineEdit();
    // Turns typed letters into capitals. textEdited is emitted for user edits but not for
    // setText(), so the replacement does not trigger this again. setText() moves the cursor to the
    // end, hence the restore: typing "a" after "KP" in "KPDX" gives "KPADX" with the cursor still
    // at 3.
    connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
      if (text == text.toUpper()) return;
      const int cursor = edit->cursorPosition();
      edit->setText(text.toUpper());
      edit->setCursorPosition(cursor);
    });
    side.browse = new QPushButton(QStringLiteral("..."), this);
    side.browse->setObjectName(name + QStringLiteral("_browse"));
    side.browse->setFixedWidth(26);
    side.name = new ElidedLabel(this);
    side.name->setObjectName(name + QStringLiteral("_name"));
    // activated is emitted for a choice by the user, not for setCurrentIndex(), which is why
    // SetKind calls FillLocations itself.
    connect(side.kind, &QComboBox::activated, this, [this, s](int) { FillLocations(s); });
    connect(side.browse, &QPushButton::clicked, this, [this, s] { Browse(s); });
  }
  move_ = new QPushButton(QStringLiteral("<-"), this);
  move_->setObjectName(QStringLiteral("move"));
  move_->setFixedWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("<-")) + 14);
  calculate_ = new QPushButton(QStringLiteral("Calculate"), this);
  calculate_->setObjectName(QStringLiteral("calculate"));
  distance_label_ = new QLabel(QStringLiteral("Distance"), this);
  track_label_ = new QLabel(QStringLiteral("Track"), this);
  return_label_ = new QLabel(QStringLiteral("Return"), this);
  distance_ = MakeResultLabel(this);
  distance_->setObjectName(QStringLiteral("distance"));
  track_ = MakeResultLabel(this);
  track_->setObjectName(QStringLiteral("track"));
  return_ = MakeResultLabel(this);
  return_->setObjectName(QStringLiteral("return"));
  heading_time_ = new QPushButton(QStringLiteral("Heading && Time"), this);
  heading_time_->setObjectName(QStringLiteral("heading_time"));
  create_plan_ = new QPushButton(QString::fromLatin1(kCreateNewFlightPlanLabel), this);
  create_plan_->setObjectName(QStringLiteral("create_plan"));
  add_to_plan_ = new QPushButton(QString::fromLatin1(kAddToToFlightPlanLabel), this);
  add_to_plan_->setObjectName(QStringLiteral("add_to_plan"));
  QFont smaller = font();
  smaller.setPointSizeF(smaller.pointSizeF() * 0.9);
  for (QPushButton* b : {calculate_, heading_time_, create_plan_, add_to_plan_})
    b->setFont(smaller);
  create_plan_->setVisible(plan_mode_);
  add_to_plan_->setVisible(plan_mode_);

  connect(move_, &QPushButton::clicked, this, &CDistanceTrackDialog::MoveTo);
  connect(calculate_, &QPushButton::clicked, this, &CDistanceTrackDialog::Calculate);
  // The flag is set before closing, so hand_over_command() is ready when exec() returns. Closing
  // through accept() also remembers the places.
  connect(heading_time_, &QPushButton::clicked, this, [this] {
    hand_over_ = true;
    accept();
  });
  connect(create_plan_, &QPushButton::clicked, this,
          [this] { ClosePlan(DistanceTrackPlanButton::CreateNewFlightPlan); });
  connect(add_to_plan_, &QPushButton::clicked, this,
          [this] { ClosePlan(DistanceTrackPlanButton::AddToToFlightPlan); });

  SetKeypadShown(false);
  SetButtons(kOk | kCancel);  // square screens show the header Cancel
  InitDialog();

  // The remembered kinds and texts; both present: calculate at once.
  const DistanceTrackPlaces remembered = RememberedDistanceTrack();
  // Kinds come before texts, since SetKind refills the list and blanks its text; the other order
  // would lose the remembered identifiers.
  SetKind(0, remembered.from_kind);
  SetKind(1, remembered.to_kind);
  SetLocationText(0, remembered.from);
  SetLocationText(1, remembered.to);
  if (!remembered.from.empty() && !remembered.to.empty()) Calculate();
}

QLayout* CDistanceTrackDialog::CreateFieldsLayout(ScreenShape shape) {
  auto* outer = new QVBoxLayout;
  outer->setSpacing(2);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(3);
  grid->setVerticalSpacing(1);
  for (int s = 0; s < 2; ++s) {
    const Side& side = sides_[s];
    // Each side takes two rows, its lists and the name line below: From uses rows 0 and 1, To uses
    // 2 and 3. Name lines start in column 1, which leaves column 0 of row 1 free for the move
    // button.
    const int row = s * 2;
    grid->addWidget(side.label, row, 0);
    grid->addWidget(side.kind, row, 1);
    grid->addWidget(side.location, row, 2);
    grid->addWidget(side.browse, row, 3);
    grid->addWidget(side.name, row + 1, 1, 1, 3);
  }
  grid->addWidget(move_, 1, 0);
  // The location list gets all spare width.
  grid->setColumnStretch(2, 1);
  outer->addLayout(grid);

  auto* results = new QGridLayout;
  results->setHorizontalSpacing(4);
  results->setVerticalSpacing(1);
  results->addWidget(distance_label_, 0, 0);
  results->addWidget(track_label_, 0, 1);
  results->addWidget(return_label_, 0, 2);
  results->addWidget(distance_, 1, 0);
  results->addWidget(track_, 1, 1);
  results->addWidget(return_, 1, 2);
  if (shape == ScreenShape::Square && plan_mode_) {
    // Least height: each plan button beside one of the two others.
    outer->addLayout(results);
    auto* buttons = new QGridLayout;
    buttons->setHorizontalSpacing(3);
    buttons->setVerticalSpacing(2);
    buttons->addWidget(calculate_, 0, 0);
    buttons->addWidget(create_plan_, 0, 1);
    buttons->addWidget(heading_time_, 1, 0);
    buttons->addWidget(add_to_plan_, 1, 1);
    outer->addLayout(buttons);
    outer->addStretch(1);
    return outer;
  }
  auto* actions = new QHBoxLayout;
  actions->setSpacing(4);
  actions->addWidget(calculate_);
  actions->addWidget(heading_time_);
  // Portrait puts the buttons above the results; landscape, and square outside plan mode, put them
  // below.
  if (shape == ScreenShape::Portrait) {
    outer->addLayout(actions);
    outer->addLayout(results);
  } else {
    outer->addLayout(results);
    outer->addLayout(actions);
  }
  if (plan_mode_) {
    // One above the other: side by side they need more than a landscape screen's width.
    outer->addWidget(create_plan_);
    outer->addWidget(add_to_plan_);
  }
  outer->addStretch(1);
  return outer;
}

void CDistanceTrackDialog::FillLocations(int side) {
  Side& s = sides_[side];
  const auto kind = static_cast<LocationKind>(s.kind->currentIndex());
  s.location->clear();
  for (const std::string& id :
       LocationChoices(kind, host_.nav_data(), host_.waypoints().waypoints())) {
    s.location->addItem(QText(id));
  }
  // Must follow the filling: adding the first entry to an empty combo box makes it current and
  // copies its text into the edit field, which would look like a chosen place.
  s.location->setEditText(QString());
  s.name->SetFullText(QString());
}

void CDistanceTrackDialog::SetKind(int side, LocationKind kind) {
  sides_[side].kind->setCurrentIndex(static_cast<int>(kind));
  FillLocations(side);
}

// Selects an exact match or appends the text as a new entry. With "KPDX" and "KSEA" listed, "KBOI"
// is not found (-1), is added as the third entry and becomes current at index 2. Empty text adds
// nothing and only blanks the edit field.
void CDistanceTrackDialog::SetLocationText(int side, const std::string& text) {
  QComboBox* combo = sides_[side].location;
  const QString q = QText(text);
  if (!q.isEmpty()) {
    int index = combo->findText(q, Qt::MatchExactly);
    if (index < 0) {
      combo->addItem(q);
      index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
  }
  combo->setEditText(q);
}

// Reads the edit text rather than the selected entry, so an identifier typed by hand counts too.
// Surrounding spaces are dropped: " KPDX " becomes "KPDX".
DistanceTrackPlaces CDistanceTrackDialog::CurrentPlaces() const {
  DistanceTrackPlaces p;
  p.from_kind = static_cast<LocationKind>(sides_[0].kind->currentIndex());
  p.from = sides_[0].location->currentText().trimmed().toStdString();
  p.to_kind = static_cast<LocationKind>(sides_[1].kind->currentIndex());
  p.to = sides_[1].location->currentText().trimmed().toStdString();
  return p;
}

void CDistanceTrackDialog::ClearResults() {
  distance_->clear();
  track_->clear();
  return_->clear();
  sides_[0].name->SetFullText(QString());
  sides_[1].name->SetFullText(QString());
}

void CDistanceTrackDialog::Calculate() {
  // Cleared first, so a failed calculation does not leave the previous figures beside its message.
  ClearResults();
  LocationLookup lookup(host_.nav_data(), host_.waypoints().waypoints());
  const DistanceTrackResult r = CalculateDistanceTrack(CurrentPlaces(), lookup);
  // Set before the check of r.ok, so any name the calculation returned is shown even when it
  // failed.
  sides_[0].name->SetFullText(QText(r.from_name));
  sides_[1].name->SetFullText(QText(r.to_name));
  if (!r.ok) {
    ShowMessage(QText(r.message));
    return;
  }
  distance_->setText(QText(r.distance));
  track_->setText(QText(r.track));
  return_->setText(QText(r.return_track));
}

void CDistanceTrackDialog::MoveTo() {
  const DistanceTrackPlaces moved = MoveToIntoFrom(CurrentPlaces());
  SetKind(0, moved.from_kind);
  SetLocationText(0, moved.from);
  // To keeps its kind and its drop-down entries and loses only its text, ready for the next place.
  sides_[1].location->setEditText(QString());
  sides_[0].name->SetFullText(QString());
  sides_[1].name->SetFullText(QString());
}

void CDistanceTrackDialog::Browse(int side) {
  const auto kind = static_cast<LocationKind>(sides_[side].kind->currentIndex());
  if (kind == LocationKind::User) {
    const auto id = SelectUserWaypoint(host_, this);
    if (!id) return;
    // The kind is already User, so the list is not refilled. A waypoint just added in the picker
    // may be absent from it; SetLocationText then appends the identifier.
    SetLocationText(side, *id);
  } else {
    const auto found = SearchLocation(host_, static_cast<int>(kind), this);
    if (!found) return;
    // The kind comes from the search result and may differ from the one asked for, so the side is
    // switched and its list refilled before the identifier goes in.
    SetKind(side, found->kind == 1 ? LocationKind::NavAid : LocationKind::Airport);
    SetLocationText(side, found->identifier);
  }
  // 1 - side is the opposite side (0 gives 1, 1 gives 0). While that one is blank there is nothing
  // to calculate yet.
  if (!sides_[1 - side].location->currentText().trimmed().isEmpty()) Calculate();
}

void CDistanceTrackDialog::ClosePlan(DistanceTrackPlanButton button) {
  // Set before accept(), so the opener can read plan_button() after exec(); it stays None when the
  // dialog closes in other ways.
  plan_button_ = button;
  accept();
}

// accept() and reject() both end in done(), so storing here covers OK, "Heading && Time" and the
// two plan buttons alike.
void CDistanceTrackDialog::done(int result) {
  // Cancel leaves what was remembered (by the last OK or Calculate) as it was.
  if (result == QDialog::Accepted) RememberedDistanceTrack() = CurrentPlaces();
  CKeypadDialog::done(result);
}

// Compiled here, apart from the search dialog whose kind enumeration has the same name.
