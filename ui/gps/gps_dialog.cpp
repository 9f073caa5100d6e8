#include "ui/gps/gps_dialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "core/base/settings_keys.h"
#include "core/gps/fix_age.h"
#include "core/gps/gps_dialog_form.h"
#include "core/gps/gps_fix.h"
#include "core/gps/gps_time_of_day.h"
#include "ui/base/field_style.h"
#include "ui/base/fitted_combo_box.h"
#include "ui/base/up_down.h"
#include "ui/base/whole_text.h"
#include "ui/gps/gps_link.h"

namespace {

const QString kStart = QStringLiteral("Start");
const QString kStop = QStringLiteral("Stop");

}  // namespace

CGpsDialog::CGpsDialog(GpsHost& app, QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("GPS"), parent), host_(app) {
  setObjectName(QStringLiteral("gpsDialog"));
  // Two digits and an up-down need no keypad, and the screen needs the room.
  SetKeypadShown(false);
  SetButtons(kClose);
  const AppSettings& settings = app.settings();

  ports_ = EnumerateGpsPorts(app.store());
  port_list_ = new FittedComboBox(this);
  port_list_->setObjectName(QStringLiteral("gpsPort"));
  std::vector<int> numbers;
  for (const GpsPortEntry& port : ports_) {
    port_list_->addItem(port.name);
    numbers.push_back(port.number);
  }
  port_list_->addItem(
      QString::fromStdString(GpsdEntryName(settings.gpsd_host, settings.gpsd_port)));
  port_list_->setCurrentIndex(InitialGpsEntry(numbers, settings.gps_port, settings.gps_source));
  // A receiver log given at start follows: the source while it is replayed.
  if (const GpsEndpoint* replay = app.gps_replay()) {
    port_list_->addItem(QStringLiteral("Replay: ") + QFileInfo(replay->file).fileName());
    port_list_->setItemData(port_list_->count() - 1, replay->file, Qt::ToolTipRole);
    const GpsEndpoint& current = app.gps_link().endpoint();
    if (app.gps_link().running() && current.kind == GpsEndpoint::Kind::Replay) {
      port_list_->setCurrentIndex(port_list_->count() - 1);
    }
  }

  start_ = MakeRowButton(this, kStart, "gpsStart");
  // As wide as the wider of its two texts and no wider: the row keeps still when it changes,
  // and the list beside it keeps the room for the port's name.
  start_->setFixedWidth(std::max(start_->fontMetrics().horizontalAdvance(kStart),
                                 start_->fontMetrics().horizontalAdvance(kStop)) +
                        16);

  takeoff_label_ = new QLabel(QStringLiteral("Takeoff ground speed:"), this);
  takeoff_ = new QLineEdit(this);
  takeoff_->setObjectName(QStringLiteral("takeoffSpeed"));
  takeoff_->setAlignment(Qt::AlignRight);
  takeoff_->setFixedWidth(takeoff_->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 14);
  // Up to two digits, as the up-down gives; a longer or other text, typed or pasted, is refused
  // whole rather than cut.
  takeoff_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), takeoff_));
  // The stored value shows whole, even one the field would not take from the keyboard.
  SetWholeText(takeoff_, QString::number(settings.takeoff_gs));
  AddNumericField(takeoff_);
  takeoff_updown_ = new CUpDown(QStringLiteral("takeoffSpeed"), this);
  knots_ = new QLabel(QStringLiteral("knots"), this);

  info_group_ = new QGroupBox(QStringLiteral("GPS Information"), this);
  info_group_->setObjectName(QStringLiteral("gpsInformation"));
  state_ = new QLabel(info_group_);
  state_->setObjectName(QStringLiteral("gpsState"));
  QFont bold = state_->font();
  bold.setBold(true);
  state_->setFont(bold);
  const char* const names[kInfoLineCount] = {"gpsTime",  "gpsAltitude", "gpsHeading",
                                             "gpsSpeed", "gpsLatitude", "gpsLongitude"};
  for (int i = 0; i < kInfoLineCount; ++i) {
    info_[i] = new QLabel(info_group_);
    info_[i]->setObjectName(QString::fromUtf8(names[i]));
  }
  set_time_ = MakeRowButton(info_group_, QStringLiteral("Set system time"), "setSystemTime");

  connect(start_, &QPushButton::clicked, this, &CGpsDialog::StartOrStop);
  connect(takeoff_updown_->up(), &QToolButton::clicked, this, [this] { StepTakeoffSpeed(1); });
  connect(takeoff_updown_->down(), &QToolButton::clicked, this, [this] { StepTakeoffSpeed(-1); });
  connect(set_time_, &QPushButton::clicked, this, &CGpsDialog::SetSystemTime);
  CGpsLink& link = app.gps_link();
  connect(&link, &CGpsLink::Started, this, &CGpsDialog::Refresh);
  connect(&link, &CGpsLink::StartFailed, this,
          [this](const QString& message) { ShowLinkEnded(message, MessageStyle::Plain); });
  connect(&link, &CGpsLink::Disconnected, this,
          [this](const QString& message) { ShowLinkEnded(message, MessageStyle::Exclamation); });
  connect(&refresh_, &QTimer::timeout, this, &CGpsDialog::Refresh);
  refresh_.start(1000);
  InitDialog();
  // Every way out keeps the choices (done): the square screen's header button says so.
  header_cancel()->setText(QStringLiteral("Close"));
  Refresh();
}

bool CGpsDialog::GpsdSelected() const {
  return port_list_->currentIndex() == static_cast<int>(ports_.size());
}

bool CGpsDialog::ReplaySelected() const {
  return host_.gps_replay() && port_list_->currentIndex() == static_cast<int>(ports_.size()) + 1;
}

void CGpsDialog::StartOrStop() {
  CGpsLink& link = host_.gps_link();
  // The pilot deals with the link here: a notice of its loss has been seen.
  host_.AcknowledgeGpsNotice();
  if (link.running()) {
    link.Stop();
    Refresh();
    return;
  }
  const int index = port_list_->currentIndex();
  if (index < 0) return;
  GpsEndpoint endpoint;
  if (ReplaySelected()) {
    endpoint = *host_.gps_replay();  // from the log's start again
  } else if (GpsdSelected()) {
    const AppSettings& settings = app().settings();
    endpoint.kind = GpsEndpoint::Kind::Gpsd;
    endpoint.host = QString::fromStdString(settings.gpsd_host);
    const bool valid_port = settings.gpsd_port >= 1 && settings.gpsd_port <= 65535;
    endpoint.port = static_cast<quint16>(valid_port ? settings.gpsd_port : keys::kDefaultGPSDPort);
  } else {
    endpoint.kind = GpsEndpoint::Kind::Serial;
    endpoint.device = ports_[static_cast<size_t>(index)].device;
  }
  // Returns at once: "Connecting…" shows until the link reports.
  link.Start(endpoint);
  Refresh();
}

void CGpsDialog::StepTakeoffSpeed(int step) {
  takeoff_->setText(QString::number(::StepTakeoffSpeed(takeoff_->text().toStdString(), step)));
}

int64_t CGpsDialog::MonotonicNow() { return app().MonotonicNow(); }

void CGpsDialog::SetSystemTime() {
  if (!app().main_window()) return;
  // Only a fresh fix's time: a frozen one would set the clock back by the fix's age.
  const std::optional<GpsFreshFix> fresh = FreshFix(host_.gps_fix(), MonotonicNow());
  if (!fresh) {
    Refresh();
    ShowMessage(QStringLiteral("No fresh GPS fix: the clock is left as it is."),
                MessageStyle::Exclamation);
    return;
  }
  const uint32_t time = fresh->time;
  const std::optional<int64_t> target = WithGpsTimeOfDay(app().UtcNow(), time);
  if (!target) {
    ShowMessage(QStringLiteral("The GPS time %1 is not a time of day: the clock is left as it is.")
                    .arg(time, 6, 10, QLatin1Char('0')),
                MessageStyle::Exclamation);
    return;
  }
  const QString error = host_.SetSystemUtc(*target);
  if (!error.isEmpty()) ShowMessage(QStringLiteral("Error: ") + error, MessageStyle::Plain);
}

void CGpsDialog::Refresh() {
  const GpsFix& fix = host_.gps_fix();
  const CGpsLink& link = host_.gps_link();
  const int64_t now = MonotonicNow();
  const GpsInfoTexts texts = GpsInfoTextsOf(fix, now, app().settings().seconds);
  const std::string* lines[kInfoLineCount] = {&texts.time,  &texts.altitude, &texts.heading,
                                              &texts.speed, &texts.latitude, &texts.longitude};
  for (int i = 0; i < kInfoLineCount; ++i) info_[i]->setText(QString::fromStdString(*lines[i]));
  const std::optional<GpsFreshFix> fresh = FreshFix(fix, now);
  if (link.state() == CGpsLink::State::Connecting) {
    state_->setText(QStringLiteral("Connecting…"));
  } else {
    state_->setText(QString::fromStdString(
        GpsStateText(FixStateOf(fix, link.running(), now), fresh ? fresh->age_ms : 0)));
  }
  set_time_->setEnabled(fresh.has_value());
  start_->setText(link.running() ? kStop : kStart);
}

void CGpsDialog::ShowLinkEnded(const QString& message, MessageStyle style) {
  Refresh();  // "Start" again, the values cleared
  ShowMessage(message, style);
  host_.AcknowledgeGpsNotice();
}

void CGpsDialog::SaveChoices() {
  AppSettings& settings = app().settings();
  SettingsStore& store = app().store();
  const TakeoffSpeedRead speed = ReadTakeoffSpeed(takeoff_->text().toStdString());
  settings.takeoff_gs = speed.knots;
  store.SetInt(keys::kTakeoffGS, speed.knots);
  const int index = port_list_->currentIndex();
  // The replay is for this run only: the stored source stays.
  if (index >= 0 && !ReplaySelected()) {
    settings.gps_source = GpsdSelected() ? 1 : 0;
    store.SetInt(keys::kGPSSource, settings.gps_source);
    if (!GpsdSelected()) {
      settings.gps_port = ports_[static_cast<size_t>(index)].number;
      store.SetInt(keys::kGPSPort, settings.gps_port);
    }
  }
  if (!speed.in_range) ShowMessage(QString::fromUtf8(kTakeoffSpeedRangeMessage));
}

void CGpsDialog::done(int result) {
  refresh_.stop();
  // Every way out (Close, the header's button, Escape) keeps the choices.
  if (!saved_) {
    saved_ = true;
    SaveChoices();
  }
  CKeypadDialog::done(result);
}

QLayout* CGpsDialog::CreateFieldsLayout(ScreenShape shape) {
  const bool portrait = shape == ScreenShape::Portrait;
  auto* column = new QVBoxLayout;
  column->setSpacing(portrait ? 8 : 3);
  auto* source = new QHBoxLayout;
  source->setSpacing(4);
  source->addWidget(port_list_, 1);
  source->addWidget(start_);
  column->addLayout(source);
  // The arrows stand as high as the field where the screen is low.
  const QSize arrow = portrait ? QSize(22, 18) : QSize(22, 12);
  takeoff_updown_->up()->setFixedSize(arrow);
  takeoff_updown_->down()->setFixedSize(arrow);
  auto* takeoff = new QHBoxLayout;
  takeoff->setSpacing(2);
  takeoff->addWidget(takeoff_label_);
  takeoff->addWidget(takeoff_);
  takeoff->addWidget(takeoff_updown_);
  takeoff->addSpacing(2);
  takeoff->addWidget(knots_);
  takeoff->addStretch();
  column->addLayout(takeoff);

  // One line each on the tall screen; elsewhere the short lines pair up.
  delete info_group_->layout();
  auto* grid = new QGridLayout(info_group_);
  grid->setContentsMargins(6, portrait ? 6 : 2, 6, portrait ? 6 : 2);
  grid->setVerticalSpacing(portrait ? 2 : 0);
  grid->setHorizontalSpacing(8);
  if (portrait) {
    grid->addWidget(state_, 0, 0);
    for (int i = 0; i < kInfoLineCount; ++i) grid->addWidget(info_[i], i + 1, 0);
    grid->addWidget(set_time_, kInfoLineCount + 1, 0, Qt::AlignLeft);
  } else {
    // The short lines pair up; the long ones ("Heading: 359° magnetic", the positions) have
    // the width to themselves.
    grid->addWidget(state_, 0, 0);
    grid->addWidget(info_[kTime], 0, 1);
    grid->addWidget(info_[kSpeed], 1, 0);
    grid->addWidget(info_[kAltitude], 1, 1);
    grid->addWidget(info_[kHeading], 2, 0, 1, 2);
    grid->addWidget(info_[kLatitude], 3, 0, 1, 2);
    grid->addWidget(info_[kLongitude], 4, 0, 1, 2);
    grid->addWidget(set_time_, 5, 0, 1, 2, Qt::AlignLeft);
  }
  column->addWidget(info_group_);
  return column;
}
