/*
 * Shows the graph of a type over the full width of a dialog, with a menu for its options. The menu
 * works through pointers on the application's option bits and the host's lateral switch, so a
 * toggle takes effect at once and outlives the dialog. Refresh() then works out from the mode, the
 * type and the switch which graph to draw. The graph area is in no layout: PlaceControls() sets
 * its geometry whenever the dialog or the button row moves, resizes, or is shown.
 */
#include "ui/aircraft/graph_dialog.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

#include "core/base/settings_keys.h"
#include "ui/aircraft/graph_menu.h"
#include "ui/aircraft/wb_graph_widgets.h"
#include "ui/base/header_band.h"

namespace {}  // namespace

CGraphDialog::CGraphDialog(AircraftHost& app, const AircraftType& type, GraphDialogMode mode,
                           QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("Graph"), parent),
      host_(app),
      type_(type),
      mode_(mode) {
  setObjectName(QStringLiteral("graphDialog"));
  // This writes the host's own switch, so lateral stays on after the dialog closes.
  if (OpeningTurnsLateralOn(mode_)) lateral_switch() = true;

  area_ = new CGraphArea(this);
  // The graph area is given the dialog's own copy of the type, not the caller's object.
  area_->SetType(&type_);
  area_->SetOptions(&this->app().settings().graph_options);
  connect(area_, &CGraphArea::menuRequested, this, &CGraphDialog::OpenMenu);

  SetButtons(kOk | kCancel);
  SetKeypadShown(false);
  InitDialog();
  // The button row is looked up only after InitDialog(); if there is no OK button, button_row_
  // stays null and the graph reaches the bottom edge.
  if (auto* ok = findChild<QPushButton*>(QStringLiteral("okButton"))) {
    button_row_ = ok->parentWidget();
    button_row_->installEventFilter(this);
  }
  Refresh();
}

bool& CGraphDialog::lateral_switch() { return host_.lateral_switches().graph_dialog; }

void CGraphDialog::Refresh() {
  area_->SetLateral(DialogDrawsLateralGraph(mode_, type_, lateral_switch()));
}

QMenu* CGraphDialog::CreatePopupMenu() {
  if (mode_.menu_disabled) return nullptr;
  GraphMenuTarget target;
  target.options = &app().settings().graph_options;
  target.lateral_switch = &lateral_switch();
  target.lateral_available = [this] { return DialogOffersLateralItem(mode_, type_); };
  target.changed = [this] { Refresh(); };
  return CreateGraphPopupMenu(this, std::move(target), DialogOffersLateralItem(mode_, type_));
}

void CGraphDialog::OpenMenu(const QPoint& pos) {
  // A new menu is built for each gesture, because the pop-up sets its check marks only when it is
  // created.
  QMenu* menu = CreatePopupMenu();
  if (!menu) return;
  menu->exec(area_->mapToGlobal(pos));
  menu->deleteLater();
}

void CGraphDialog::accept() {
  // The toggles have already changed the bits in memory; this step makes them persistent.
  app().store().SetInt(keys::kGraphOptions, app().settings().graph_options);
  CKeypadDialog::accept();
}

// The graph is placed by hand over the whole width, between the header band and the button row
// (which stands at the bottom, or at the bottom right on landscape screens).
QLayout* CGraphDialog::CreateFieldsLayout(ScreenShape) { return nullptr; }

void CGraphDialog::PlaceControls() {
  const int top = header_band::kHeight + 1;
  int bottom = height();
  // Leaves a small gap above the buttons: with the row's top at 440, the graph ends at 437. A
  // hidden row takes no space.
  if (button_row_ && !button_row_->isHidden()) bottom = button_row_->geometry().top() - 3;
  area_->setGeometry(0, top, width(), std::max(0, bottom - top));
}

void CGraphDialog::resizeEvent(QResizeEvent* event) {
  CKeypadDialog::resizeEvent(event);
  PlaceControls();
}

void CGraphDialog::showEvent(QShowEvent* event) {
  CKeypadDialog::showEvent(event);
  PlaceControls();
}

bool CGraphDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == button_row_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                                 event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
    PlaceControls();
  }
  // The event is only observed and goes on to the base class.
  return CKeypadDialog::eventFilter(watched, event);
}

void CGraphDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    accept();
    return;
  }
  CKeypadDialog::keyPressEvent(event);
}
