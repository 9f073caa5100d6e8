#pragma once
#include <QPoint>
#include <QWidget>
#include <cstdint>

#include "core/aircraft/aircraft_records.h"
#include "ui/print/wb_graph_drawing.h"

// The look of graphs on screen: the day look, or its night colours in night mode (paper and
// printouts keep the day look).
GraphLook ScreenGraphLook();

class QStackedLayout;

// Base of the two graph widgets: the type and the option bits they draw, neither owned (both
// must outlive the widget). No type draws nothing; no option bits count as every bit set.
class CGraphWidget : public QWidget {
  Q_OBJECT
 public:
  explicit CGraphWidget(QWidget* parent = nullptr);

  void SetType(const AircraftType* type);
  void SetOptions(const int32_t* options);
  void SetLook(const GraphLook& look);
  const AircraftType* type() const { return type_; }
  int32_t options() const { return options_ ? *options_ : -1; }
  const GraphLook& look() const { return look_; }

  // Draws the graph into `rect` of any painter (widget, image).
  virtual void Draw(QPainter& painter, const QRect& rect) const = 0;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const AircraftType* type_ = nullptr;
  const int32_t* options_ = nullptr;
  GraphLook look_;
  bool own_look_ = false;  // SetLook chose the look
};

// The centre-of-gravity graph: weight up, arm across.
class CCgGraph : public CGraphWidget {
  Q_OBJECT
 public:
  using CGraphWidget::CGraphWidget;
  void Draw(QPainter& painter, const QRect& rect) const override;
};

// The lateral graph of rotary aircraft: lateral offset up and down from the centre line.
class CLateralGraph : public CGraphWidget {
  Q_OBJECT
 public:
  using CGraphWidget::CGraphWidget;
  void Draw(QPainter& painter, const QRect& rect) const override;
};

// An owner-drawn graph area: a CCgGraph and a CLateralGraph on the same type and option bits,
// one of them shown. It reports taps and the context-menu gesture (right click, or tap and
// hold); its owner opens the option menu.
class CGraphArea : public QWidget {
  Q_OBJECT
 public:
  explicit CGraphArea(QWidget* parent = nullptr);

  void SetType(const AircraftType* type);
  void SetOptions(const int32_t* options);
  // Shows the lateral graph when true, else the CG graph; repaints.
  void SetLateral(bool lateral);
  bool lateral() const { return lateral_; }
  // Repaints after a change of the type's loading or of the option bits.
  void Redraw();

  CCgGraph* cg_graph() const { return cg_; }
  CLateralGraph* lateral_graph() const { return lateral_graph_; }
  CGraphWidget* current_graph() const;

 signals:
  // The context-menu gesture at `pos` (area coordinates).
  void menuRequested(const QPoint& pos);
  // A plain tap (left button pressed and released on the area).
  void tapped(const QPoint& pos);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void RequestMenu(const QPoint& pos);

  CCgGraph* cg_ = nullptr;
  CLateralGraph* lateral_graph_ = nullptr;
  QStackedLayout* stack_ = nullptr;
  bool lateral_ = false;
  bool menu_open_ = false;
};
