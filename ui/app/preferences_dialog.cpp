/*
 * Builds the settings dialog's three pages and carries values between their controls and the
 * application's settings. On opening, the settings become a PreferencesForm that fills the
 * controls; on OK the controls are read back into a form, and ApplyPreferencesForm either accepts
 * it or names the entry at fault. Two actions run outside that path: a chosen airport file is
 * loaded at once, and a change of density unit rewrites both density entries in place. The pages
 * have to be built before the controls are filled, and the change handlers are connected after
 * that.
 */
#include "ui/app/preferences_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimeZone>
#include <QVBoxLayout>

#include "ui/app/nimbrel_app.h"
#include "ui/base/entry_filters.h"
#include "ui/base/field_style.h"
#include "ui/base/file_chooser.h"
#include "ui/base/help_window.h"
#include "ui/base/qt_text.h"
#include "ui/base/two_line_tab_bar.h"
#include "ui/base/whole_text.h"

namespace {

// Plain text keeps Qt from treating a file's description as markup, so a "<b>" in it is shown as
// it stands. Word wrap lets a long text grow downwards instead of widening the page.
QLabel* MakeWrappedLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromUtf8(name));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

// Takes an array of exactly two names, so a table of another length does not compile. The dialog
// depends on this: it reads each list as a yes or no, index 1 against index 0.
QComboBox* MakeList(QWidget* parent, const char* name, const char* const (&items)[2]) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromUtf8(name));
  for (const char* item : items) list->addItem(QString::fromUtf8(item));
  return list;
}

QLineEdit* MakeEntry(QWidget* parent, const char* name) {
  QLineEdit* field = MakeNumberField(parent);
  field->setObjectName(QString::fromUtf8(name));
  AcceptNumberCharsOnly(field);
  return field;
}

// The page of a tab: its controls from the top, the free room below them.
// Tight spacing: the two-line tab titles take room that a portrait screen's Time Zone page needs.
QVBoxLayout* PageLayout(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(2, 1, 2, 1);
  layout->setSpacing(3);
  return layout;
}

QVBoxLayout* GroupLayout(QGroupBox* group) {
  auto* layout = new QVBoxLayout(group);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->setSpacing(1);
  return layout;
}

// A tab's page that scrolls up and down only: a long airport file description or zone name
// scrolls instead of growing the dialog past the screen, and the area is as wide as the page
// needs (with its scroll bar when shown).
class PageScrollArea : public QScrollArea {
 public:
  // setWidget makes the area the owner of the page. The page is resized with the area, so its
  // labels wrap to the width there is; with the horizontal bar off, anything wider would be cut,
  // which is why minimumSizeHint asks for the page's full width.
  explicit PageScrollArea(QWidget* page) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(page);
    // The bar's showing and hiding change the width this area needs, and only the bar itself
    // receives those events.
    verticalScrollBar()->installEventFilter(this);
  }

  // Only the width is replaced; the height stays QScrollArea's own, so the area can be lower than
  // its page and scroll. A page needing 200 pixels, without a frame and with a 14-pixel bar, asks
  // for 200 while the bar is hidden and 214 while it shows.
  QSize minimumSizeHint() const override {
    QSize hint = QScrollArea::minimumSizeHint();
    int width = widget()->minimumSizeHint().width() + 2 * frameWidth();
    if (verticalScrollBar()->isVisible()) width += verticalScrollBar()->sizeHint().width();
    hint.setWidth(width);
    return hint;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == verticalScrollBar() &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
      // Tells the surrounding layout that the size hint has changed; otherwise it would go on
      // using the width worked out for the bar's former state. The event is only observed and
      // still goes to the base class.
      updateGeometry();
    }
    return QScrollArea::eventFilter(watched, event);
  }
};

// The texts of the zone choices; on the narrow fields column of a landscape screen they take
// two lines.
QString ZoneChoiceText(const char* kind, ScreenShape shape) {
  const QString text = QStringLiteral("Use %1 time zone setting").arg(QString::fromUtf8(kind));
  if (shape != ScreenShape::Landscape) return text;
  // replace() changes the string it is called on, and text is const, so it works on a copy. "Use
  // system time zone setting" then breaks before "setting".
  return QString(text).replace(QStringLiteral(" setting"), QStringLiteral("\nsetting"));
}

}  // namespace

CPreferencesDialog::CPreferencesDialog(CNimbrelApp& app, bool planning_view, QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("Preferences"), parent), nimbrel_app_(app) {
  setObjectName(QStringLiteral("preferencesDialog"));
  SetButtons(kOk | kCancel);
  // The titles take two lines: side by side on one line they are wider than the screen.
  tabs_ = new CTwoLineTabWidget(this);
  tabs_->setObjectName(QStringLiteral("tabs"));
  tabs_->setUsesScrollButtons(true);  // keeps the bar from widening the dialog
  tabs_->setElideMode(Qt::ElideNone);
  tabs_->setDocumentMode(true);
  // The order must agree with kPreferencesTabTitles and with the tab constants, because the
  // keypad, the help topic and the jump to a faulty entry all go by tab index.
  QWidget* pages[kPreferencesTabCount] = {BuildAirportPage(), BuildPlanningPage(),
                                          BuildTimeZonePage()};
  for (int tab = 0; tab < kPreferencesTabCount; ++tab) {
    tabs_->addTab(new PageScrollArea(pages[tab]),
                  TwoLineTitle(QString::fromUtf8(kPreferencesTabTitles[tab])));
  }

  const PreferencesForm form = MakePreferencesForm(app.settings());
  FillControls(form);
  // Records the unit the density entries were just filled in, from the same form.
  // SwitchDensityUnit compares against it to tell whether a conversion is due.
  shown_unit_ = form.kilos_per_litre ? 1 : 0;
  RefreshAirportLines();
  tabs_->setCurrentIndex(planning_view ? kFlightPlanningTab : kAirportDirectoryTab);

  // Connected only now that the controls hold their values. With the unit handler already in
  // place, FillControls choosing index 1 would convert densities that the form had supplied in
  // that unit.
  connect(tabs_, &QTabWidget::currentChanged, this, &CPreferencesDialog::ShowKeypadForTab);
  connect(select_airport_file_, &QPushButton::clicked, this,
          &CPreferencesDialog::ChooseAirportFile);
  connect(density_unit_, &QComboBox::currentIndexChanged, this,
          &CPreferencesDialog::SwitchDensityUnit);
  // An offset typed while the system zone is chosen means a custom zone.
  connect(offset_, &QLineEdit::textEdited, this, [this] { custom_zone_->setChecked(true); });
  InitDialog();
}

// Leaves the two airport lines without text; RefreshAirportLines fills them once the constructor
// has built all pages, and again after a file has been chosen.
QWidget* CPreferencesDialog::BuildAirportPage() {
  auto* page = new QWidget(this);
  auto* group = new QGroupBox(QStringLiteral("Airport file"), page);
  airport_file_line_ = MakeWrappedLabel(group, "airportFileLine");
  valid_until_line_ = MakeWrappedLabel(group, "validUntilLine");
  select_airport_file_ = new QPushButton(QStringLiteral("Select airport file"), group);
  select_airport_file_->setObjectName(QStringLiteral("selectAirportFile"));
  FitButtonToText(select_airport_file_);
  auto* in_group = GroupLayout(group);
  in_group->addWidget(airport_file_line_);
  in_group->addWidget(valid_until_line_);
  // The left alignment keeps the button at its own width; without it the layout would stretch it
  // across the group.
  in_group->addWidget(select_airport_file_, 0, Qt::AlignLeft);

  auto* format_label = new QLabel(QStringLiteral("Lat/Lon Format:"), page);
  lat_lon_format_ = MakeList(page, "latLonFormat", kLatLonFormatNames);
  format_label->setBuddy(lat_lon_format_);
  metric_ = new QCheckBox(QStringLiteral("Show values in metric"), page);
  metric_->setObjectName(QStringLiteral("metric"));

  auto* layout = PageLayout(page);
  layout->addWidget(group);
  auto* format_row = new QHBoxLayout;
  format_row->addWidget(format_label);
  format_row->addWidget(lat_lon_format_, 1);
  layout->addLayout(format_row);
  layout->addWidget(metric_);
  layout->addStretch();
  return page;
}

QWidget* CPreferencesDialog::BuildPlanningPage() {
  auto* page = new QWidget(this);
  auto* group = new QGroupBox(QStringLiteral("Fuel weights"), page);
  auto* avgas_label = new QLabel(QStringLiteral("AV Gas:"), group);
  avgas_ = MakeEntry(group, "avgas");
  avgas_label->setBuddy(avgas_);
  auto* jet_label = new QLabel(QStringLiteral("Jet A:"), group);
  jet_ = MakeEntry(group, "jet");
  jet_label->setBuddy(jet_);
  density_unit_ = MakeList(group, "densityUnit", kDensityUnitNames);
  AddNumericField(avgas_);
  AddNumericField(jet_);

  auto* grid = new QGridLayout(group);
  grid->setContentsMargins(4, 2, 4, 4);
  grid->setSpacing(3);
  grid->addWidget(avgas_label, 0, 0);
  grid->addWidget(avgas_, 0, 1);
  grid->addWidget(jet_label, 1, 0);
  grid->addWidget(jet_, 1, 1);
  // The empty third column takes the spare width, so the entries are not stretched. The unit list
  // below spans all three columns.
  grid->setColumnStretch(2, 1);
  grid->addWidget(density_unit_, 2, 0, 1, 3);

  auto* layout = PageLayout(page);
  layout->addWidget(group);
  layout->addStretch();
  return page;
}

QWidget* CPreferencesDialog::BuildTimeZonePage() {
  auto* page = new QWidget(this);
  auto* group = new QGroupBox(QStringLiteral("Times"), page);
  system_zone_ = new QRadioButton(group);
  system_zone_->setObjectName(QStringLiteral("systemZone"));
  custom_zone_ = new QRadioButton(group);
  custom_zone_->setObjectName(QStringLiteral("customZone"));
  // Just one button of the group can be checked at a time, which is why ReadControls needs to look
  // at custom_zone_ alone.
  auto* choice = new QButtonGroup(group);
  choice->addButton(system_zone_);
  choice->addButton(custom_zone_);
  auto* before = new QLabel(QStringLiteral("Local time is"), group);
  offset_ = MakeEntry(group, "offset");
  offset_->setMinimumWidth(40);
  before->setBuddy(offset_);
  auto* after = new QLabel(QStringLiteral("minutes from zulu"), group);
  AddNumericField(offset_);
  system_zone_line_ = MakeWrappedLabel(group, "systemZoneLine");
  // Read once, while the page is built: a change of the system's zone shows when the dialog is
  // next opened.
  system_zone_line_->setText(QStringLiteral("System time zone: ") + SystemZoneName());

  auto* in_group = GroupLayout(group);
  in_group->addWidget(system_zone_);
  in_group->addWidget(custom_zone_);
  // "Local time is" above the field, so that the row fits a 240-pixel screen.
  in_group->addWidget(before);
  auto* offset_row = new QHBoxLayout;
  offset_row->setSpacing(3);
  offset_row->addWidget(offset_);
  offset_row->addWidget(after);
  offset_row->addStretch();
  in_group->addLayout(offset_row);
  in_group->addWidget(system_zone_line_);

  auto* layout = PageLayout(page);
  layout->addWidget(group);
  layout->addStretch();
  return page;
}

// Uses tabs_ and the zone buttons, so the pages must have been built before it runs. The button
// texts are set here and not in BuildTimeZonePage because their line break depends on the screen
// shape, as does the keypad's visibility.
QLayout* CPreferencesDialog::CreateFieldsLayout(ScreenShape shape) {
  system_zone_->setText(ZoneChoiceText("system", shape));
  custom_zone_->setText(ZoneChoiceText("custom", shape));
  ShowKeypadForTab();
  auto* layout = new QVBoxLayout;
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tabs_, 1);
  return layout;
}

// Runs when the tab changes and when the fields are laid out. On a square screen the keypad is
// hidden on every tab, on the others only on the airport tab.
void CPreferencesDialog::ShowKeypadForTab() {
  // The airport tab has no numeric field: its page takes the keypad's room.
  keypad()->setVisible(shape() != ScreenShape::Square &&
                       tabs_->currentIndex() != kAirportDirectoryTab);
}

QString CPreferencesDialog::SystemZoneName() {
  const QTimeZone zone = QTimeZone::systemTimeZone();
  const QString id = QString::fromUtf8(zone.id());
  // The abbreviation of the zone's standard time (CET rather than CEST): the local clock's at
  // noon on a day of this year outside summer time, in either hemisphere.
  QString abbreviation;
  const int year = QDate::currentDate().year();
  // The two days lie half a year apart, so summer time does not cover both. In Berlin 1 January is
  // already standard time and is used; in Sydney January is summer time, so the loop goes on to
  // July.
  for (int month : {1, 7}) {
    const QDateTime noon(QDate(year, month, 1), QTime(12, 0));
    if (!zone.isDaylightTime(noon)) {
      abbreviation = noon.timeZoneAbbreviation();
      break;
    }
  }
  // Either part can be missing, and then the other stands alone. An id equal to its abbreviation
  // is given once, so a zone called UTC does not read "UTC (UTC)".
  if (id.isEmpty()) return abbreviation;
  if (abbreviation.isEmpty() || abbreviation == id) return id;
  return id + QStringLiteral(" (") + abbreviation + QLatin1Char(')');
}

// The counterpart of ReadControls: in both, index 1 means kilos per litre in one list and seconds
// in the other. If the order of the names in a list changes, both methods have to follow.
void CPreferencesDialog::FillControls(const PreferencesForm& form) {
  SetWholeText(avgas_, QText(form.avgas));
  SetWholeText(jet_, QText(form.jet));
  density_unit_->setCurrentIndex(form.kilos_per_litre ? 1 : 0);
  lat_lon_format_->setCurrentIndex(form.seconds ? 1 : 0);
  metric_->setChecked(form.metric);
  (form.custom_zone ? custom_zone_ : system_zone_)->setChecked(true);
  SetWholeText(offset_, QText(form.offset));
}

// Takes the entries as text without parsing them. Checking is left to ApplyPreferencesForm, so a
// wrong entry stays in its field as typed. The offset is copied even when the system's zone is
// chosen.
PreferencesForm CPreferencesDialog::ReadControls() const {
  PreferencesForm form;
  form.avgas = avgas_->text().toStdString();
  form.jet = jet_->text().toStdString();
  form.kilos_per_litre = density_unit_->currentIndex() == 1;
  form.seconds = lat_lon_format_->currentIndex() == 1;
  form.metric = metric_->isChecked();
  form.custom_zone = custom_zone_->isChecked();
  form.offset = offset_->text().toStdString();
  return form;
}

void CPreferencesDialog::RefreshAirportLines() {
  const NavData& nav = nimbrel_app_.doc().nav_data();
  const AirportFileLines lines = MakeAirportFileLines(nav.is_loaded(), nav.file().description(),
                                                      nav.file().path(), nav.file().valid_until());
  airport_file_line_->setText(QText(lines.file));
  QString valid;
  if (lines.valid_until) {
    const ValidUntil& d = *lines.valid_until;
    // QDate refuses impossible dates. Year 2001, month 2, day 30 is not valid, so it appears as
    // "2001-02-30", padded with zeros, and not in the user's short date format.
    const QDate date(d.year, d.month, d.day);
    // A date the file holds that no calendar has is shown as its numbers.
    valid = date.isValid() ? QLocale().toString(date, QLocale::ShortFormat)
                           : QStringLiteral("%1-%2-%3")
                                 .arg(d.year, 4, 10, QLatin1Char('0'))
                                 .arg(d.month, 2, 10, QLatin1Char('0'))
                                 .arg(d.day, 2, 10, QLatin1Char('0'));
    valid.prepend(QString::fromUtf8(kValidUntilPrefix));
  }
  valid_until_line_->setText(valid);
  // A hidden label takes no room in the layout, so a file without a date leaves no gap above the
  // button.
  valid_until_line_->setVisible(!valid.isEmpty());
}

void CPreferencesDialog::ChooseAirportFile() {
  QFileDialog dialog(this, QStringLiteral("Select airport file"));
  dialog.setObjectName(QStringLiteral("airportFileDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(QStringLiteral("Airport Files (*.nav)"));
  dialog.setDefaultSuffix(QStringLiteral("nav"));
  // The chooser opens in the folder of the file in use, with that file selected. Without one it is
  // given an empty folder and nothing is preselected.
  const QString current = QText(nimbrel_app_.doc().airport_path());
  const QFileInfo info(current);
  FitFileChooser(dialog, this, current.isEmpty() ? QString() : info.absolutePath());
  if (!current.isEmpty()) dialog.selectFile(info.fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  // Taken before the load, since the load may change the answer. It decides whether a failure
  // message can add that a file stays in use.
  const bool had_file = nimbrel_app_.doc().nav_data().is_loaded();
  // Loaded at once: Cancel on this dialog keeps the new file.
  const Status loaded =
      nimbrel_app_.doc().SelectAirportFile(dialog.selectedFiles().first().toStdString());
  if (!loaded) {
    QString message = QText(loaded.message);
    if (had_file) message += QStringLiteral("\n\nThe airport file in use stays loaded.");
    ShowMessage(message, MessageStyle::Error);
  }
  // Runs after a failed load too, so the lines show what the document holds now and not what was
  // asked for.
  RefreshAirportLines();
}

// Converts the text now in the fields, not the stored settings, so edits not yet confirmed carry
// over. A combo box reports -1 when nothing is selected, which is ignored, as is the unit already
// shown: converting twice would falsify the values.
void CPreferencesDialog::SwitchDensityUnit(int unit) {
  if (unit < 0 || unit == shown_unit_) return;
  const bool to_kpl = unit == 1;
  for (QLineEdit* field : {avgas_, jet_}) {
    SetWholeText(field, QText(ConvertDensityText(field->text().toStdString(), to_kpl)));
  }
  // Set together with the converted texts: if it lagged behind, switching back would be taken for
  // no change and the entries would keep the wrong unit.
  shown_unit_ = unit;
}

// The second tab has index 1 and gives "Preferences1", so moving a tab also changes which help
// text belongs to it.
QString CPreferencesDialog::help_topic() const {
  return QStringLiteral("Preferences%1").arg(tabs_->currentIndex());
}

// F1 ends here and is not passed on; other keys go to the base dialog, which would otherwise no
// longer see them.
void CPreferencesDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelp(help_topic());
    return;
  }
  CKeypadDialog::keyPressEvent(event);
}

// The dialog closes only when ApplyPreferencesForm reports no problem. Otherwise it stays open
// with the entries as typed, and the user is taken to the one to correct.
void CPreferencesDialog::accept() {
  const auto problem = ApplyPreferencesForm(ReadControls(), app().settings());
  if (!problem) {
    CKeypadDialog::accept();
    return;
  }
  // The tab is changed first, so that the message appears over the page it speaks of and the field
  // is visible when it gets the focus.
  tabs_->setCurrentIndex(problem->tab);
  ShowMessage(QText(problem->message), MessageStyle::Exclamation);
  // A problem that names neither density is taken to be in the offset, so a further checked field
  // would need its own case here.
  QLineEdit* field = problem->field == PreferencesField::AvGas ? avgas_
                     : problem->field == PreferencesField::Jet ? jet_
                                                               : offset_;
  field->setFocus(Qt::OtherFocusReason);
  // With the whole entry selected, the next character typed replaces it.
  field->selectAll();
}
