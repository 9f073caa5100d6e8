/*
 * Shows an airport's runways as a drawing that fills the dialog, with the elevation written into
 * the caption band. The drawing area keeps its own copies of the header and runways and lays them
 * out again at each paint, so a resize needs no extra handling. The dialog builds the caption and
 * elevation texts once, in its constructor, and leaves the rest of the keys and painting to
 * CKeypadDialog.
 */
#include "ui/navdata/runways_dialog.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/navdata/airport_directory.h"
#include "ui/base/header_band.h"
#include "ui/base/help_window.h"

namespace {

constexpr int kElevationRightGap = 2;  // from the right edge, or from the header "Cancel"

}  // namespace

CRunwayDrawingArea::CRunwayDrawingArea(const AirportHeader& header,
                                       const std::vector<Runway>& runways, QWidget* parent)
    : QWidget(parent), header_(header), runways_(runways) {
  setObjectName(QStringLiteral("runwayDrawing"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setMinimumSize(80, 80);
  // The widget's font is taken once here; Layout and paintEvent both use it through look_, which
  // keeps measuring and drawing in step.
  look_.font = font();
}

RunwayDrawing CRunwayDrawingArea::Layout() const {
  return LayoutRunways(header_, runways_, rect(), look_);
}

void CRunwayDrawingArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawRunways(painter, rect(), look_, Layout());
}

CRunwaysDialog::CRunwaysDialog(AppHost& app, const Airport& airport, QWidget* parent)
    : CKeypadDialog(app, app.store(), QString::fromStdString(RunwaysCaption(airport)), parent),
      elevation_(QString::fromStdString(
          RunwaysElevationText(airport.header.elevation, app.settings().metric))) {
  setObjectName(QStringLiteral("runwaysDialog"));
  // CreateFieldsLayout puts area_ into the layout, so it has to exist before that is called.
  area_ = new CRunwayDrawingArea(airport.header, airport.runways, this);
  SetButtons(kClose);
  SetKeypadShown(false);
  InitDialog();
}

QLayout* CRunwaysDialog::CreateFieldsLayout(ScreenShape) {
  auto* layout = new QVBoxLayout;
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(area_, 1);
  return layout;
}

void CRunwaysDialog::paintEvent(QPaintEvent* event) {
  // The base class paints first; the elevation goes on top of what it drew.
  CKeypadDialog::paintEvent(event);
  QPainter painter(this);
  painter.setPen(header_band::TitleColor());
  // The right limit of the text: in a dialog 240 wide it is 238, but with a visible header
  // "Cancel" starting at 190 it is 188, so the two don't overlap.
  int right = width() - kElevationRightGap;
  if (header_cancel() && header_cancel()->isVisible()) {
    right = header_cancel()->geometry().left() - kElevationRightGap;
  }
  painter.drawText(QRect(0, 0, right, header_band::kHeight), Qt::AlignRight | Qt::AlignVCenter,
                   elevation_);
}

void CRunwaysDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelp(QStringLiteral("Runways"));
    return;
  }
  CKeypadDialog::keyPressEvent(event);
}
