// The weight and balance graphs as they look on the screen: points outside the envelope, the
// rotary lateral graph, and labels at the edges of a landscape graph.
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QTest>

#include "core/aircraft/cg_graph_geometry.h"
#include "core/aircraft/sample_aircraft.h"
#include "core/aircraft/weight_balance.h"
#include "ui/aircraft/graph_dialog.h"
#include "ui/print/wb_graph_drawing.h"
#include "ui/aircraft/wb_graph_widgets.h"
#include "ui/app/main_frame.h"
#include "ui_test_support.h"

namespace {

const GraphLook kLook;

AircraftType Sample(int index) { return MakeSampleDatabase().types[index]; }
Aircraft SampleAircraft(int index) { return MakeSampleDatabase().aircraft[index]; }

QImage Render(bool lateral, const AircraftType& t, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::green);
  QPainter painter(&image);
  if (lateral) {
    DrawLateralGraph(painter, image.rect(), kLook, &t, -1);
  } else {
    DrawCgGraph(painter, image.rect(), kLook, &t, -1);
  }
  return image;
}

// Pixels of `area` within 60 of `colour` on every channel (text edges are smoothed).
int CountOf(const QImage& image, const QRect& area, const QColor& colour) {
  int count = 0;
  const QRect r = area.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      count += std::abs(c.red() - colour.red()) <= 60 &&
               std::abs(c.green() - colour.green()) <= 60 &&
               std::abs(c.blue() - colour.blue()) <= 60;
    }
  }
  return count;
}

}  // namespace

class WbGraphScreensTest : public QObject {
  Q_OBJECT

 private slots:
  // C172 with 400 in each rear seat and 500 in baggage: every point lies above and aft of the
  // envelope; each letter is drawn whole inside the picture, apart from the others.
  void pointsOutsideTheEnvelopeStayInThePicture() {
    AircraftType t = Sample(0);
    t.stations[2].loaded_weight = 400;
    t.stations[3].loaded_weight = 400;
    t.stations[4].loaded_weight = 500;
    t.tanks[0].loaded_quantity = 50;
    t.tanks[0].fuel_burned = 20;
    ComputeLoading(t, SampleAircraft(0), FuelDensities{});
    const QSize size(232, 150);
    const QImage image = Render(false, t, size);
    const LabelMetrics metrics = GraphLabelMetrics(kLook, &image, kCgLabelRoomText);
    const CgGraphGeometry g = ComputeCgGraph(t, -1, {0, 0, size.width(), size.height()}, metrics);
    QCOMPARE(g.points.size(), size_t(4));
    QVERIFY(t.results.ramp_weight > 2400 && t.results.landing_cg > 47);
    std::vector<QRect> boxes;
    for (const GraphPoint& p : g.points) {
      QVERIFY(QRect(0, 0, size.width(), size.height()).contains(p.pixel.x, p.pixel.y));
      const QRect box(p.label.x, p.label.y, metrics.letter_width, metrics.height);
      QVERIFY2(image.rect().contains(box), QByteArray(1, p.letter).constData());
      for (const QRect& other : boxes)
        QVERIFY2(!box.intersects(other), QByteArray(1, p.letter).constData());
      boxes.push_back(box);
      QVERIFY2(CountOf(image, box, kLook.ColourOf(p)) > 3, QByteArray(1, p.letter).constData());
    }
    if (!qEnvironmentVariable("NIMBREL_SHOTS").isEmpty())
      image.save(qEnvironmentVariable("NIMBREL_SHOTS") + "/graph_points_outside.png");
  }

  // The R22's arm scale runs below the lateral envelope: no black pixel inside the envelope but
  // those of the centre line.
  void lateralArmScaleStaysOutOfTheEnvelope() {
    AircraftType t = Sample(1);
    t.stations[0].loaded_weight = 170;
    t.tanks[0].loaded_quantity = 40;
    ComputeLoading(t, SampleAircraft(1), FuelDensities{});
    const QSize size(232, 150);
    const QImage image = Render(true, t, size);
    const LateralGraphGeometry g =
        ComputeLateralGraph(t, 0, {0, 0, size.width(), size.height()},
                            GraphLabelMetrics(kLook, &image, kLateralLabelRoomText));
    QPolygon envelope;
    for (const PixelPoint& p : g.envelope) envelope << QPoint(p.x, p.y);
    const QImage bare = [&] {
      QImage i(size, QImage::Format_RGB32);
      QPainter painter(&i);
      DrawLateralGraph(painter, i.rect(), kLook, &t, 0);  // no points
      return i;
    }();
    int ink_inside = 0;
    for (int y = 0; y < size.height(); ++y) {
      if (std::abs(y - g.centre_y) <= 1) continue;
      for (int x = 0; x < size.width(); ++x) {
        if (envelope.containsPoint(QPoint(x, y), Qt::OddEvenFill) &&
            bare.pixelColor(x, y) == kLook.ink) {
          ++ink_inside;
        }
      }
    }
    QCOMPARE(ink_inside, 0);
    for (const PixelPoint& p : g.envelope) QVERIFY(p.y < g.axis_y);
    QVERIFY(!g.arm_ticks.empty());
    if (!qEnvironmentVariable("NIMBREL_SHOTS").isEmpty())
      image.save(qEnvironmentVariable("NIMBREL_SHOTS") + "/graph_r22_lateral.png");
  }

  // The type editor's CG graph on a landscape screen: the last arm label ("48") and the top
  // weight label are drawn whole.
  void typeEditorGraphLabelsAreWholeInLandscape() {
    TestApp t(QSize(320, 240));
    QVERIFY(t.Start());
    const AircraftType c172 = t.app().doc().aircraft_db().types[0];
    CGraphDialog dialog(t.app(), c172, GraphDialogMode::TypeEditorCg(), t.app().frame());
    dialog.show();
    QApplication::processEvents();
    CGraphArea* area = dialog.graph_area();
    const QImage image = area->grab().toImage();
    const LabelMetrics metrics = GraphLabelMetrics(kLook, &image, kCgLabelRoomText);
    const CgGraphGeometry g =
        ComputeCgGraph(c172, -1, {0, 0, image.width(), image.height()}, metrics);
    QCOMPARE(g.arm_ticks.back().label, std::string("48"));
    const QFontMetrics fm(GraphFont(kLook, kLook.label_points, kLook.label_weight, &image),
                          const_cast<QImage*>(&image));
    const int half = fm.horizontalAdvance(QStringLiteral("48")) / 2;
    QVERIFY(g.arm_ticks.back().pixel + half < image.width());
    QVERIFY(g.weight_ticks.back().pixel - fm.height() / 2 >= 0);
    // The label's ink lies left of the right edge: the last column is background.
    QCOMPARE(CountOf(image, QRect(image.width() - 1, 0, 1, image.height()), kLook.ink), 0);
    SaveShot(&dialog, "graph_type_editor_landscape");
  }
};

QTEST_MAIN(WbGraphScreensTest)
#include "test_wb_graph_screens.moc"
