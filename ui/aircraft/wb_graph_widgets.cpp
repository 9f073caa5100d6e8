/*
 * Puts the graph drawing functions on screen as widgets and stacks the two graphs in an area that
 * turns mouse events into signals. The widgets keep pointers to the type and the option bits and
 * read them at each paint, so data changed in place needs just a repaint. The area passes both
 * pointers to both graphs, which lets it switch between them at any time.
 */
#include "ui/aircraft/wb_graph_widgets.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>

#include "ui/base/long_press.h"
#include "ui/base/night_mode.h"

// The look holds the shades as they are at the time of the call, so it has to be fetched again
// when night mode changes.
GraphLook ScreenGraphLook() {
  GraphLook look;
  look.background = ShadeOf(Shade::Paper);
  look.envelope_fill = ShadeOf(Shade::EnvelopeFill);
  look.envelope_outline = ShadeOf(Shade::Blue);
  look.ink = ShadeOf(Shade::Ink);
  look.ramp = ShadeOf(Shade::Magenta);
  look.takeoff = ShadeOf(Shade::DarkGreen);
  look.landing = ShadeOf(Shade::Navy);
  look.zero_fuel = ShadeOf(Shade::Ink);
  look.out_of_limits = ShadeOf(Shade::Warning);
  look.missing_text = ShadeOf(Shade::Warning);
  look.route = ShadeOf(Shade::Purple);
  return look;
}

CGraphWidget::CGraphWidget(QWidget* parent) : QWidget(parent) {
  // Qt no longer clears the widget before a paint, so paintEvent must fill the whole rectangle
  // itself, even when there is no type to draw.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(80, 60);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // The screen look follows day and night unless a look of its own was set.
  FollowNightMode(this, [this] {
    if (!own_look_) look_ = ScreenGraphLook();
    update();
  });
}

void CGraphWidget::SetType(const AircraftType* type) {
  type_ = type;
  update();
}

void CGraphWidget::SetOptions(const int32_t* options) {
  options_ = options;
  update();
}

void CGraphWidget::SetLook(const GraphLook& look) {
  look_ = look;
  // Nothing resets this flag: after one SetLook the widget keeps that look through changes of day
  // and night.
  own_look_ = true;
  update();
}

void CGraphWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), look_.background);
  Draw(painter, rect());
}

void CCgGraph::Draw(QPainter& painter, const QRect& rect) const {
  DrawCgGraph(painter, rect, look(), type(), options());
}

void CLateralGraph::Draw(QPainter& painter, const QRect& rect) const {
  DrawLateralGraph(painter, rect, look(), type(), options());
}

CGraphArea::CGraphArea(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("graphArea"));
  cg_ = new CCgGraph(this);
  cg_->setObjectName(QStringLiteral("cgGraph"));
  lateral_graph_ = new CLateralGraph(this);
  lateral_graph_->setObjectName(QStringLiteral("lateralGraph"));
  stack_ = new QStackedLayout(this);
  stack_->setContentsMargins(0, 0, 0, 0);
  stack_->addWidget(cg_);
  stack_->addWidget(lateral_graph_);
  stack_->setCurrentWidget(cg_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  EnableLongPressMenu(this);
}

void CGraphArea::SetType(const AircraftType* type) {
  cg_->SetType(type);
  lateral_graph_->SetType(type);
}

void CGraphArea::SetOptions(const int32_t* options) {
  cg_->SetOptions(options);
  lateral_graph_->SetOptions(options);
}

void CGraphArea::SetLateral(bool lateral) {
  lateral_ = lateral;
  stack_->setCurrentWidget(current_graph());
  Redraw();
}

// The hidden graph needs no update, as it is painted from the same data when it is next shown.
void CGraphArea::Redraw() { current_graph()->update(); }

CGraphWidget* CGraphArea::current_graph() const {
  return lateral_ ? static_cast<CGraphWidget*>(lateral_graph_) : cg_;
}

void CGraphArea::RequestMenu(const QPoint& pos) {
  // Slots connected directly run inside the emit, so while one of them has a menu open a second
  // gesture is dropped instead of opening another menu.
  if (menu_open_) return;
  menu_open_ = true;
  emit menuRequested(pos);
  menu_open_ = false;
}

void CGraphArea::contextMenuEvent(QContextMenuEvent* event) {
  RequestMenu(event->pos());
  event->accept();
}

void CGraphArea::mousePressEvent(QMouseEvent* event) {
  // Accepting the left press keeps it from going on to the parent; presses of other buttons are
  // passed up.
  event->setAccepted(event->button() == Qt::LeftButton);
}

void CGraphArea::mouseReleaseEvent(QMouseEvent* event) {
  // A held press opened the menu and its release never arrives here (long_press.h).
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit tapped(event->position().toPoint());
  }
}
