#pragma once
#include <QWidget>

#include "core/navdata/nav_file_format.h"
#include "core/navdata/runway_drawing.h"
#include "ui/base/app_host.h"
#include "ui/base/keypad_dialog.h"
#include "ui/navdata/runway_painter.h"

// The area of the runways drawing: lays the runways out for its size and paints them.
class CRunwayDrawingArea : public QWidget {
  Q_OBJECT
 public:
  CRunwayDrawingArea(const AirportHeader& header, const std::vector<Runway>& runways,
                     QWidget* parent = nullptr);
  // The layout for the current size.
  RunwayDrawing Layout() const;
  const RunwayLook& look() const { return look_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AirportHeader header_;
  std::vector<Runway> runways_;
  RunwayLook look_;
};

// "Runways - IDENT": a scaled drawing of the airport's runways, the elevation at the right of
// the caption. Works on a copy of the airport's header and runways.
class CRunwaysDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CRunwaysDialog(AppHost& app, const Airport& airport, QWidget* parent);
  CRunwayDrawingArea* area() const { return area_; }
  QString elevation_text() const { return elevation_; }

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CRunwayDrawingArea* area_;
  QString elevation_;
};
