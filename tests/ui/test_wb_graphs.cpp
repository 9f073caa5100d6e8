/*
 * Paints the weight and balance graphs into images and checks them pixel by pixel, then checks the
 * widget, menus and dialog built round them. The drawing tests load a sample type, draw it with
 * Render, compute the geometry again for the same type, options and image, and look up colours at
 * the coordinates it returns. Drawing and geometry must get the same inputs, or the samples fall
 * beside the ink. The dialog tests start a TestApp first and read the effects back from the
 * document's lateral switches, the settings in memory and the settings file.
 */
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include "core/aircraft/cg_graph_geometry.h"
#include "core/aircraft/graph_options.h"
#include "core/aircraft/sample_aircraft.h"
#include "core/aircraft/weight_balance.h"
#include "core/base/settings_keys.h"
#include "ui/aircraft/graph_dialog.h"
#include "ui/aircraft/graph_menu.h"
#include "ui/print/wb_graph_drawing.h"
#include "ui/aircraft/wb_graph_widgets.h"
#include "ui/app/main_frame.h"
#include "ui_test_support.h"

namespace {

const QSize kImageSize(240, 200);
const QColor kUnpainted(10, 200, 30);  // not a colour of the graphs
// Used both to draw and as the source of the expected colours, so a changed default colour moves
// picture and expectation together.
const GraphLook kLook;

using DrawFunction = void (*)(QPainter&, const QRect&, const GraphLook&, const AircraftType*,
                              int32_t);

// Returns a copy of the first type with exactly this name. The loop may run over a member of the
// temporary database because binding to a data member keeps the whole temporary alive until the
// loop ends. An unknown name gives a default type, without any failure being reported here.
AircraftType SampleType(const char* name) {
  for (const AircraftType& t : MakeSampleDatabase().types) {
    if (t.name == name) return t;
  }
  return {};
}

// Picks the first sample aircraft whose type_id is the type's id, or a default aircraft if there
// is none.
Aircraft SampleAircraftOf(const AircraftType& type) {
  for (const Aircraft& a : MakeSampleDatabase().aircraft) {
    if (a.type_id == type.id) return a;
  }
  return {};
}

// C172: pilot 170, 40 gallons, 20 burned.
AircraftType LoadedC172() {
  AircraftType t = SampleType("C172");
  t.stations[0].loaded_weight = 170;
  t.tanks[0].loaded_quantity = 40;
  t.tanks[0].fuel_burned = 20;
  // The results are computed from the loads as they stand now, so stations and tanks have to be
  // filled in first. A test that changes a load afterwards must call ComputeLoading again.
  ComputeLoading(t, SampleAircraftOf(t), FuelDensities{});
  return t;
}

// R22: pilot 170, passenger 90, 60 and 20 litres, 20 burned from the main tank.
AircraftType LoadedR22() {
  AircraftType t = SampleType("R22");
  t.stations[0].loaded_weight = 170;
  t.stations[1].loaded_weight = 90;
  t.tanks[0].loaded_quantity = 60;
  t.tanks[0].fuel_burned = 20;
  t.tanks[1].loaded_quantity = 20;
  ComputeLoading(t, SampleAircraftOf(t), FuelDensities{});
  return t;
}

// Fills the image with kUnpainted before drawing, so pixels the drawing leaves alone can be told
// from those it paints. A dots_per_metre of 0 keeps the image's default resolution.
QImage Render(DrawFunction draw, const AircraftType* type, int32_t options, QSize size = kImageSize,
              int dots_per_metre = 0) {
  QImage image(size, QImage::Format_RGB32);
  if (dots_per_metre) {
    // Set before the painter opens, and kept in the returned image, so MetricsOn and PenUnit later
    // measure at the resolution the drawing used.
    image.setDotsPerMeterX(dots_per_metre);
    image.setDotsPerMeterY(dots_per_metre);
  }
  image.fill(kUnpainted);
  QPainter painter(&image);
  draw(painter, image.rect(), kLook, type, options);
  return image;
}

// Label measures as the drawing takes them on that image.
LabelMetrics MetricsOn(const QImage& image, const char* room_text) {
  return GraphLabelMetrics(kLook, &image, room_text);
}

GraphRect WholeImage(const QImage& image) { return {0, 0, image.width(), image.height()}; }

// The options must be those the image was rendered with, since they decide which points the
// geometry holds; with a single condition bit, that condition is points[0].
CgGraphGeometry CgGeometry(const QImage& image, const AircraftType& t, int32_t options) {
  return ComputeCgGraph(t, options, WholeImage(image), MetricsOn(image, kCgLabelRoomText));
}

LateralGraphGeometry LateralGeometry(const QImage& image, const AircraftType& t, int32_t options) {
  return ComputeLateralGraph(t, options, WholeImage(image),
                             MetricsOn(image, kLateralLabelRoomText));
}

QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// Pixels in `area` within `tolerance` of `colour` on every channel.
int CountNear(const QImage& image, const QRect& area, const QColor& colour, int tolerance = 40) {
  // The area is clipped to the image first, so a box reaching over an edge is allowed and one
  // wholly outside counts 0. Tolerance 0 demands the exact colour. A tolerance of 60 round black
  // takes a grey of 60 on each channel but not 61, which lets in part of the smoothed edges of
  // text.
  int count = 0;
  const QRect r = area.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) <= tolerance &&
          std::abs(c.green() - colour.green()) <= tolerance &&
          std::abs(c.blue() - colour.blue()) <= tolerance) {
        ++count;
      }
    }
  }
  return count;
}

// The box a point's letter is drawn in.
QRect LetterBox(const QImage& image, const GraphPoint& p) {
  // The label height serves as the width too, giving a square that starts at the label's top left
  // corner. Lateral points use it as well: nothing but the height is taken from the metrics here.
  const int h = MetricsOn(image, kCgLabelRoomText).height;
  return QRect(p.label.x, p.label.y, h, h);
}

// Matches the whole text and returns null if no item has it. Callers use the result directly, so
// the text has to be spelled just as the menu shows it.
QAction* FindItem(QMenu* menu, const QString& text) {
  for (QAction* a : menu->actions()) {
    if (a->text() == text) return a;
  }
  return nullptr;
}

// A separator becomes "-", so one list comparison covers the order, the wording and the grouping
// of a menu.
QStringList ItemTexts(QMenu* menu) {
  QStringList texts;
  for (QAction* a : menu->actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return texts;
}

// Reads through a QSettings of its own, not the application's store, to show what was written
// under the file's key. A missing key gives 12345, which cannot be taken for 0 or -1.
int StoredGraphOptions(TestApp& t) {
  QSettings s(t.settings_file(), QSettings::IniFormat);
  return s.value(QStringLiteral("Settings/GraphOptions"), 12345).toInt();
}

// Tells a key that was never written from one that holds a value, which the Cancel test needs.
bool HasStoredGraphOptions(TestApp& t) {
  QSettings s(t.settings_file(), QSettings::IniFormat);
  return s.contains(QStringLiteral("Settings/GraphOptions"));
}

}  // namespace

// Each private slot is a test of its own. The class has no data members, so a slot builds the
// type, image or TestApp it needs and hands nothing on to the next through the object.
class WbGraphsTest : public QObject {
  Q_OBJECT

 private slots:
  // Options of -1 have every bit set, so all conditions and the guide lines are drawn. The fixed
  // samples are chosen to lie clear of those points and lines.
  void cgGraphDrawsEnvelopeAxesAndBackground() {
    const AircraftType t = LoadedC172();
    const QImage image = Render(DrawCgGraph, &t, -1);
    const CgGraphGeometry g = CgGeometry(image, t, -1);
    QVERIFY(g.has_envelope);
    QCOMPARE(CountNear(image, image.rect(), kUnpainted, 0), 0);  // the whole rectangle is filled
    QCOMPARE(At(image, image.width() - 2, 1), kLook.background);
    // Blue outline on the aft edge (arm 47), grey fill inside, away from the points' guides.
    QCOMPARE(At(image, g.X(47), g.Y(2000)), kLook.envelope_outline);
    QCOMPARE(At(image, g.X(45), g.Y(1700)), kLook.envelope_fill);
    QCOMPARE(At(image, g.X(34.5), g.Y(1600)), kLook.background);  // left of the envelope
    // Axes: black at the weight axis above the envelope's forward edge, and along the arm axis
    // right of the envelope.
    QCOMPARE(At(image, ToPixel(g.axis_x), g.Y(2450)), kLook.ink);
    QCOMPARE(At(image, g.X(47.6), ToPixel(g.axis_y)), kLook.ink);
    // A label beside every weight tick and under every arm tick.
    const int h = MetricsOn(image, kCgLabelRoomText).height;
    // The box is centred on the tick and ends short of the axis, so the ink of the axis cannot
    // pass for a label. More than 3 dark pixels is enough to prove that something is written
    // there, not that it is the right text.
    for (const AxisTick& tick : g.weight_ticks) {
      const QRect box(0, tick.pixel - h / 2, ToPixel(g.axis_x) - 5, h);
      QVERIFY2(CountNear(image, box, kLook.ink, 60) > 3, tick.label.c_str());
    }
    for (const AxisTick& tick : g.arm_ticks) {
      // One label height to either side of the tick, starting 6 pixels below the axis to get past
      // the tick mark.
      const QRect box(tick.pixel - h, ToPixel(g.axis_y) + 6, 2 * h, h);
      QVERIFY2(CountNear(image, box, kLook.ink, 60) > 3, tick.label.c_str());
    }
  }

  // Compares the ink of the label on the graph with the ink of the same text drawn alone. Options
  // of 0 leave out the points, whose marks and letters could otherwise add to the count.
  void lastArmLabelStaysInsideTheRectangle() {
    const AircraftType t = LoadedC172();
    const QImage image = Render(DrawCgGraph, &t, 0);
    const CgGraphGeometry g = CgGeometry(image, t, 0);
    // Centred on its tick, with room for its right half inside the image.
    QCOMPARE(g.arm_ticks.back().pixel, g.plot_right);
    const QString last = QString::fromStdString(g.arm_ticks.back().label);
    const QFont font = GraphFont(kLook, kLook.label_points, kLook.label_weight, &image);
    // Measured for the image and not for the screen, so that the widths match the text in the
    // graph.
    const QFontMetrics fm(font, &image);
    QImage whole(fm.horizontalAdvance(last), fm.height(), QImage::Format_RGB32);
    whole.fill(Qt::white);
    {
      // The inner block ends the painter before the pixels of the picture are read. Text is placed
      // by its baseline, so a y of fm.ascent() puts the top of the line at row 0.
      QPainter p(&whole);
      p.setFont(font);
      p.drawText(0, fm.ascent(), last);
    }
    // Centred on the tick like the label itself. Anything cut off at the image edge would be
    // lacking from the count, which is why the graph must show at least as much ink as the text
    // alone.
    const QRect box(g.arm_ticks.back().pixel - whole.width() / 2, ToPixel(g.axis_y) + 5,
                    whole.width(), whole.height());
    QVERIFY(box.right() < image.width());
    // All of the label's ink (the box also holds the end of its tick).
    QVERIFY(CountNear(image, box, kLook.ink, 60) >= CountNear(whole, whole.rect(), kLook.ink, 60));
  }

  void cgGraphMarksEachConditionInItsColour() {
    const AircraftType t = LoadedC172();
    const struct {
      int32_t bit;
      QColor colour;
    } cases[] = {{kGraphRamp, kLook.ramp},
                 {kGraphTakeoff, kLook.takeoff},
                 {kGraphLanding, kLook.landing},
                 {kGraphZeroFuel, kLook.zero_fuel}};
    // One bit per picture gives a single point with no guide lines, so no other mark can cover the
    // sampled pixels.
    for (const auto& c : cases) {
      const QImage image = Render(DrawCgGraph, &t, c.bit);
      const CgGraphGeometry g = CgGeometry(image, t, c.bit);
      QCOMPARE(g.points.size(), size_t(1));
      const GraphPoint& p = g.points[0];
      // Checked first because a point outside its limits is drawn in out_of_limits instead of the
      // colour of its condition.
      QVERIFY(p.within);
      QCOMPARE(At(image, p.pixel.x, p.pixel.y), c.colour);
      QCOMPARE(At(image, p.pixel.x + 2, p.pixel.y), c.colour);  // the diamond
      QCOMPARE(At(image, p.pixel.x, p.pixel.y - 2), c.colour);
      QVERIFY(CountNear(image, LetterBox(image, p), c.colour, 60) > 3);  // the letter
    }
  }

  void guideLinesFollowTheLinesBit() {
    const AircraftType t = LoadedC172();
    // Samples halfway between the point and each axis: with the axis at 40 and the point at 120,
    // at 80. The comparison with `lines` works both ways, so the colour must be there with the bit
    // set and absent without it.
    for (const bool lines : {false, true}) {
      const int32_t options = kGraphLanding | (lines ? kGraphLines : 0);
      const QImage image = Render(DrawCgGraph, &t, options);
      const CgGraphGeometry g = CgGeometry(image, t, options);
      const GraphPoint& p = g.points.at(0);
      const int mid_x = (ToPixel(g.axis_x) + p.pixel.x) / 2;
      const int mid_y = (ToPixel(g.axis_y) + p.pixel.y) / 2;
      QCOMPARE(At(image, mid_x, p.pixel.y) == kLook.landing, lines);
      QCOMPARE(At(image, p.pixel.x, mid_y) == kLook.landing, lines);
    }
  }

  void pointsOutsideTheirLimitsAreRed() {
    AircraftType t = SampleType("C172");
    t.stations[0].loaded_weight = 170;
    t.stations[2].loaded_weight = 200;
    t.stations[3].loaded_weight = 200;
    t.tanks[0].loaded_quantity = 50;  // ramp 2420.5 over 2400
    t.tanks[0].fuel_burned = 10;
    ComputeLoading(t, SampleAircraftOf(t), FuelDensities{});
    // Drawn one at a time, so a point that overlaps the other cannot lend it its colour.
    for (const int32_t bit : {kGraphRamp, kGraphTakeoff}) {
      const QImage image = Render(DrawCgGraph, &t, bit);
      const GraphPoint p = CgGeometry(image, t, bit).points.at(0);
      QVERIFY(!p.within);
      QCOMPARE(At(image, p.pixel.x, p.pixel.y), kLook.out_of_limits);
    }
  }

  void limitLinesAreLabelled() {
    AircraftType t = LoadedC172();
    // Set after the loading was computed, which is enough here: with options 0 no points are drawn
    // and only the limit line is looked at.
    t.max_zero_fuel_weight = 2175;
    const QImage image = Render(DrawCgGraph, &t, 0);
    const CgGraphGeometry g = CgGeometry(image, t, 0);
    QCOMPARE(g.limit_lines.size(), size_t(1));
    const LimitLine& line = g.limit_lines[0];
    // Sampled 20 pixels aft of the middle, just past the label's box. For a line from 60 to 200
    // the middle is 130, the sample is at 150 and the box covers 110 to 149.
    QCOMPARE(At(image, (line.x_forward + line.x_aft) / 2 + 20, line.y), kLook.ink);
    const int h = MetricsOn(image, kCgLabelRoomText).height;
    // Ends on the row above the line, so the line's own ink is not counted as text.
    const QRect label((line.x_forward + line.x_aft) / 2 - 20, line.y - h, 40, h);
    QVERIFY(CountNear(image, label, kLook.ink, 60) > 5);
  }

  void penUnitScalesWithTheDeviceResolution() {
    const AircraftType t = LoadedC172();
    const int dpm192 = 7559;  // 192 dots per inch: pen unit 2
    const QImage image = Render(DrawCgGraph, &t, kGraphTakeoff, kImageSize, dpm192);
    QCOMPARE(PenUnit(&image), 2);
    const GraphPoint p = CgGeometry(image, t, kGraphTakeoff).points.at(0);
    // Five pixels from the centre is inside the diamond at pen unit 2 and beyond it at pen unit 1,
    // so the same offset must show the colour here and not in the normal picture below.
    QCOMPARE(At(image, p.pixel.x + 5, p.pixel.y), kLook.takeoff);
    const QImage normal = Render(DrawCgGraph, &t, kGraphTakeoff);
    QCOMPARE(PenUnit(&normal), 1);
    const GraphPoint q = CgGeometry(normal, t, kGraphTakeoff).points.at(0);
    QVERIFY(At(normal, q.pixel.x + 5, q.pixel.y) != kLook.takeoff);
  }

  // Covers both ways to lack an envelope: a CG graph whose envelope_count is 0, and a lateral
  // graph for the C172, which has no lateral envelope.
  void missingEnvelopeShowsOnlyTheRedText() {
    AircraftType none = SampleType("C172");
    none.envelope_count = 0;
    const AircraftType c172 = LoadedC172();
    const QImage cg = Render(DrawCgGraph, &none, -1);
    const QImage lateral = Render(DrawLateralGraph, &c172, -1);
    for (const QImage& image : {cg, lateral}) {
      const QRect lower_middle(0, image.height() / 2, image.width(), 20);
      QVERIFY(CountNear(image, lower_middle, kLook.missing_text, 60) > 20);
      // With tolerance 0 every pixel of the upper part must be background: 240 by 99 on the
      // default image, or 23760. A single pixel of an axis or a point there would fail it.
      const QRect upper(0, 0, image.width(), image.height() / 2 - 1);
      QCOMPARE(CountNear(image, upper, kLook.background, 0), upper.width() * upper.height());
      QCOMPARE(CountNear(image, image.rect(), kLook.envelope_fill, 0), 0);
    }
  }

  // Without a type not even the background is painted, so all 240 x 200 = 48000 pixels keep the
  // fill colour. A type without an envelope, by contrast, does get its background.
  void noTypeDrawsNothing() {
    const QImage image = Render(DrawCgGraph, nullptr, -1);
    QCOMPARE(CountNear(image, image.rect(), kUnpainted, 0), image.width() * image.height());
  }

  // The outline sample is worked out from the envelope: arm 100 is halfway from 98 to 102, so the
  // right limit there is halfway from 2.6 to 1.2, which is 1.9.
  void lateralGraphOfR22() {
    const AircraftType t = LoadedR22();
    const QImage image = Render(DrawLateralGraph, &t, -1);
    const LateralGraphGeometry g = LateralGeometry(image, t, -1);
    QVERIFY(g.has_envelope);
    QCOMPARE(g.points.size(), size_t(4));
    // Outline on the right edge (98, 2.6)-(102, 1.2) at arm 100, fill just inside it.
    QCOMPARE(At(image, g.X(100), g.Y(1.9)), kLook.envelope_outline);
    // At -1.0 the sample is also clear of the centre line, which would show ink instead of fill.
    QCOMPARE(At(image, g.X(99), g.Y(-1.0)), kLook.envelope_fill);
    QCOMPARE(At(image, image.width() - 2, 1), kLook.background);
    // The centre line right of the envelope and the vertical axis.
    QCOMPARE(At(image, g.X(102.6), g.centre_y), kLook.ink);
    QCOMPARE(At(image, ToPixel(g.axis_x), g.plot_top + 1), kLook.ink);
    const int h = MetricsOn(image, kLateralLabelRoomText).height;
    QCOMPARE(g.lateral_ticks.size(), size_t(5));
    for (const AxisTick& tick : g.lateral_ticks) {
      const QRect box(0, tick.pixel - h / 2, ToPixel(g.axis_x), h);
      QVERIFY2(CountNear(image, box, kLook.ink, 60) > 3, tick.label.c_str());
    }
    for (const GraphPoint& p : g.points) {
      // Each condition is drawn again by itself because the points may lie on top of each other in
      // the full graph. The position still comes from the full geometry, so it must not depend on
      // which other conditions are switched on.
      const QImage alone = Render(DrawLateralGraph, &t, GraphOptionBit(p.condition));
      QCOMPARE(At(alone, p.pixel.x, p.pixel.y), kLook.ColourOf(p));
      QVERIFY(CountNear(alone, LetterBox(alone, p), kLook.ColourOf(p), 60) > 3);
    }
  }

  void lateralPointsOutsideTheLateralLimitsAreRed() {
    AircraftType t = SampleType("R22");
    // The results are written directly, without ComputeLoading, so that weight and arm are equal
    // for all four conditions and the lateral position alone decides the colour. At arm 100 the
    // right limit is 1.9: 2.0 is outside and 1.0 inside.
    auto& r = t.results;
    r.ramp_weight = r.takeoff_weight = r.landing_weight = r.zero_fuel_weight = 1000;
    r.ramp_cg = r.takeoff_cg = r.landing_cg = r.zero_fuel_cg = 100;
    r.ramp_lateral_cg = r.takeoff_lateral_cg = r.zero_fuel_lateral_cg = 2.0;  // right limit 1.9
    r.landing_lateral_cg = 1.0;
    const struct {
      int32_t bit;
      QColor colour;
    } cases[] = {{kGraphRamp, kLook.out_of_limits},  // the ramp is checked like the others
                 {kGraphTakeoff, kLook.out_of_limits},
                 {kGraphZeroFuel, kLook.out_of_limits},
                 {kGraphLanding, kLook.landing}};
    for (const auto& c : cases) {
      const QImage image = Render(DrawLateralGraph, &t, c.bit);
      const GraphPoint p = LateralGeometry(image, t, c.bit).points.at(0);
      QCOMPARE(At(image, p.pixel.x, p.pixel.y), c.colour);
    }
  }

  void graphAreaShowsOneGraphAndReportsGestures() {
    // The type and the options are handed over as pointers, so both are declared before the area
    // and outlive it.
    const AircraftType t = LoadedR22();
    int32_t options = -1;
    CGraphArea area;
    area.resize(240, 200);
    area.SetType(&t);
    area.SetOptions(&options);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // The cast gives both sides the same type, which QCOMPARE needs.
    QCOMPARE(area.current_graph(), static_cast<CGraphWidget*>(area.cg_graph()));
    QVERIFY(area.cg_graph()->isVisible());
    area.SetLateral(true);
    QVERIFY(area.lateral_graph()->isVisible());
    QVERIFY(!area.cg_graph()->isVisible());
    QCOMPARE(area.lateral_graph()->options(), -1);

    // The widget paints what the drawing function draws.
    const QImage shown =
        area.lateral_graph()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Drawn at the size of the graph widget itself. Images are equal only if size, format and
    // pixels agree, hence the conversion of the grabbed picture to RGB32, the format Render uses.
    const QImage drawn = Render(DrawLateralGraph, &t, -1, area.lateral_graph()->size());
    QCOMPARE(shown.size(), drawn.size());
    QCOMPARE(shown, drawn);

    QPoint menu_at, tapped_at;
    // Both points start at (0, 0), so a signal that is never sent fails the comparison with the
    // position of the gesture.
    connect(&area, &CGraphArea::menuRequested, [&](const QPoint& p) { menu_at = p; });
    connect(&area, &CGraphArea::tapped, [&](const QPoint& p) { tapped_at = p; });
    QTest::mouseClick(area.lateral_graph(), Qt::LeftButton, {}, QPoint(30, 40));
    QCOMPARE(tapped_at, QPoint(30, 40));
    QContextMenuEvent context(QContextMenuEvent::Mouse, QPoint(50, 60), QPoint(50, 60));
    QApplication::sendEvent(area.lateral_graph(), &context);
    QCOMPARE(menu_at, QPoint(50, 60));
  }

  void viewGraphMenuTogglesBitsAndTheSwitch() {
    // The menu works on these variables through pointers and callbacks. They are declared before
    // the parent, so they are still there when the parent is destroyed.
    int32_t options = -1;
    bool lateral = false, available = false;
    int redraws = 0;
    QWidget parent;
    QMenu* menu = CreateGraphMenu(
        &parent, {&options, &lateral, [&] { return available; }, [&] { ++redraws; }});
    QCOMPARE(menu->title(), QStringLiteral("Graph"));
    QCOMPARE(ItemTexts(menu),
             (QStringList{"Lines", "Lateral", "-", "Ramp", "Takeoff", "Zero fuel", "Landing"}));
    QVERIFY(!FindItem(menu, "Lateral")->isEnabled());
    for (const char* text : {"Lines", "Ramp", "Takeoff", "Zero fuel", "Landing"}) {
      QAction* item = FindItem(menu, text);
      QVERIFY(item->isEnabled());
      QVERIFY(item->isChecked());
    }
    ClickMenuItem(menu, FindItem(menu, "Zero fuel"));
    // Just the one bit is cleared; all the others, including any without a menu item, have to stay
    // set.
    QCOMPARE(options, -1 & ~kGraphZeroFuel);
    QCOMPARE(redraws, 1);
    // Changes made elsewhere show when the menu opens again.
    options = kGraphLines;
    available = true;
    // The check marks and the enabled state are brought up to date on opening, so the menu has to
    // be opened before they are read after a change from outside.
    OpenMenu(menu);
    QVERIFY(FindItem(menu, "Lines")->isChecked());
    QVERIFY(!FindItem(menu, "Ramp")->isChecked());
    QVERIFY(FindItem(menu, "Lateral")->isEnabled());
    ClickMenuItem(menu, FindItem(menu, "Lateral"));
    QVERIFY(lateral);
    // Lateral is a switch of its own and not a graph option, so choosing it leaves the bits as
    // they were.
    QCOMPARE(options, kGraphLines);
    OpenMenu(menu);
    QVERIFY(FindItem(menu, "Lateral")->isChecked());
    menu->close();
  }

  void dialogPopupMenuListsTheItemsForTheType() {
    TestApp app;
    QVERIFY(app.Start());
    const AircraftType r22 = LoadedR22(), c172 = LoadedC172();
    CGraphDialog with_lateral(app.app(), r22, GraphDialogMode::WeightBalance(), app.app().frame());
    // Unlike the view's Graph menu, this one puts Lateral first and has no separator. For a type
    // without a lateral graph the item is left out altogether, where the view's menu shows it
    // disabled.
    QMenu* menu = with_lateral.CreatePopupMenu();  // owned by the dialog
    QCOMPARE(ItemTexts(menu),
             (QStringList{"Lateral", "Lines", "Ramp", "Takeoff", "Zero fuel", "Landing"}));
    QVERIFY(!FindItem(menu, "Lateral")->isChecked());
    QVERIFY(FindItem(menu, "Landing")->isChecked());

    CGraphDialog fixed_wing(app.app(), c172, GraphDialogMode::WeightBalance(), app.app().frame());
    menu = fixed_wing.CreatePopupMenu();
    QCOMPARE(ItemTexts(menu), (QStringList{"Lines", "Ramp", "Takeoff", "Zero fuel", "Landing"}));

    CGraphDialog editor(app.app(), r22, GraphDialogMode::TypeEditorCg(), app.app().frame());
    // The type editor's CG mode has no popup menu, so callers of CreatePopupMenu must be ready for
    // null.
    QVERIFY(editor.CreatePopupMenu() == nullptr);
    // The gesture opens nothing when the menu is disabled.
    editor.show();
    QContextMenuEvent context(QContextMenuEvent::Mouse, QPoint(50, 60), QPoint(50, 60));
    QApplication::sendEvent(editor.graph_area(), &context);
    QVERIFY(QApplication::activePopupWidget() == nullptr);
  }

  void dialogMenuChoicesToggleTheSharedStateAndRedraw() {
    TestApp app;
    QVERIFY(app.Start());
    const AircraftType r22 = LoadedR22();
    CGraphDialog dialog(app.app(), r22, GraphDialogMode::WeightBalance(), app.app().frame());
    dialog.show();
    QVERIFY(!dialog.graph_area()->lateral());
    QMenu* menu = dialog.CreatePopupMenu();
    FindItem(menu, "Lateral")->trigger();
    QVERIFY(app.app().doc().lateral_switches().graph_dialog);
    QVERIFY(dialog.graph_area()->lateral());
    // The dialog and the view each have a lateral switch, and choosing the item in the dialog must
    // not turn the view's graph.
    QVERIFY(!app.app().doc().lateral_switches().view);
    FindItem(menu, "Ramp")->trigger();
    QCOMPARE(app.app().settings().graph_options, -1 & ~kGraphRamp);

    // The gesture on the graph opens the same menu at the tapped point.
    QTimer::singleShot(100, [] {
      // The timers are started before the event is sent because the popup is handled inside
      // sendEvent, and the options are checked straight after it returns. With no popup open the
      // cast gives null and nothing is triggered.
      if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        FindItem(popup, "Lines")->trigger();
        popup->close();
      }
    });
    // A fallback that closes a popup still open after three seconds, so that a missed choice does
    // not leave the test waiting.
    QTimer::singleShot(3000, [] {
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    QContextMenuEvent context(QContextMenuEvent::Mouse, QPoint(50, 60), QPoint(50, 60));
    QApplication::sendEvent(dialog.graph_area(), &context);
    QCOMPARE(app.app().settings().graph_options, -1 & ~kGraphRamp & ~kGraphLines);
  }

  void okWritesGraphOptionsAndCancelDoesNot() {
    TestApp app;
    QVERIFY(app.Start());
    const AircraftType c172 = LoadedC172();
    QVERIFY(!HasStoredGraphOptions(app));
    app.app().settings().graph_options = -1 & ~kGraphTakeoff;
    // The first function runs the dialog and blocks in exec(); the second is given the modal
    // window and presses its button. A failing QCOMPARE inside the function returns from that
    // function alone, so the checks after it still run.
    WhileModal(
        [&] {
          CGraphDialog dialog(app.app(), c172, GraphDialogMode::WeightBalance(), app.app().frame());
          QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        },
        [](QWidget* modal) { modal->findChild<QPushButton*>("cancelButton")->click(); });
    QVERIFY(!HasStoredGraphOptions(app));
    QCOMPARE(app.app().settings().graph_options, -1 & ~kGraphTakeoff);  // kept for the run

    WhileModal(
        [&] {
          CGraphDialog dialog(app.app(), c172, GraphDialogMode::WeightBalance(), app.app().frame());
          QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        },
        [](QWidget* modal) { modal->findChild<QPushButton*>("okButton")->click(); });
    // OK has to reach both places: the settings file and the application's own store.
    QCOMPARE(StoredGraphOptions(app), -1 & ~kGraphTakeoff);
    QCOMPARE(app.app().store().GetInt(keys::kGraphOptions, 0), -1 & ~kGraphTakeoff);
  }

  void squareDialogHasHeaderOkAndCancel() {
    TestApp app(QSize(240, 240));
    QVERIFY(app.Start());
    const AircraftType c172 = LoadedC172();
    app.app().settings().graph_options = kGraphLines;
    // The options are set before the dialog is made, so that OK has a value other than the default
    // -1 to write.
    CGraphDialog dialog(app.app(), c172, GraphDialogMode::WeightBalance(), app.app().frame());
    dialog.show();
    QApplication::processEvents();
    auto* ok = dialog.findChild<QPushButton*>("headerOk");
    QVERIFY(ok->isVisible());
    QVERIFY(dialog.header_cancel()->isVisible());
    QVERIFY(ok->geometry().right() < dialog.header_cancel()->geometry().left());
    // The header takes the top 21 rows and the graph the rest at full width, 219 rows on this
    // screen.
    QCOMPARE(dialog.graph_area()->geometry(), QRect(0, 21, 240, 240 - 21));
    ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The header's OK must store the options just as the OK button of the modal dialog does.
    QCOMPARE(StoredGraphOptions(app), int(kGraphLines));
  }

  void lateralModeFromTheTypeEditorStaysForTheView() {
    TestApp app;
    QVERIFY(app.Start());
    const AircraftType r22 = LoadedR22(), c172 = LoadedC172();
    {
      // Constructing the editor is enough to turn the shared switch on; it is never shown. The
      // block destroys it, so what the next dialog finds comes from the document and not from a
      // dialog still open.
      CGraphDialog editor(app.app(), r22, GraphDialogMode::TypeEditorLateral(), app.app().frame());
      QVERIFY(editor.graph_area()->lateral());
    }
    QVERIFY(app.app().doc().lateral_switches().graph_dialog);
    CGraphDialog from_view(app.app(), r22, GraphDialogMode::WeightBalance(), app.app().frame());
    QVERIFY(from_view.graph_area()->lateral());
    // A fixed-wing type has no lateral graph: its CG graph shows, and the switch stays on.
    CGraphDialog fixed_wing(app.app(), c172, GraphDialogMode::WeightBalance(), app.app().frame());
    QVERIFY(!fixed_wing.graph_area()->lateral());
    QVERIFY(app.app().doc().lateral_switches().graph_dialog);
    // The CG editor opens on the CG graph although the switch was left on: here the mode decides,
    // not the switch.
    CGraphDialog cg_editor(app.app(), r22, GraphDialogMode::TypeEditorCg(), app.app().frame());
    QVERIFY(!cg_editor.graph_area()->lateral());
  }

  void picturesInEveryShape() {
    const struct {
      const char* name;
      QSize size;
    } shapes[] = {{"portrait", {240, 320}}, {"landscape", {320, 240}}, {"square", {240, 240}}};
    for (const auto& shape : shapes) {
      // A new application for each shape, since the screen size is given when it is constructed.
      // Three shapes with three graphs each make nine pictures.
      TestApp app(shape.size);
      QVERIFY(app.Start());
      const AircraftType c172 = LoadedC172(), r22 = LoadedR22();
      const struct {
        const char* name;
        const AircraftType* type;
        bool lateral;
      } graphs[] = {{"c172", &c172, false}, {"r22", &r22, false}, {"r22_lateral", &r22, true}};
      for (const auto& graph : graphs) {
        // Set before the dialog is constructed, because that is when it chooses its graph, and set
        // every time so that no choice carries over from the graph before.
        app.app().doc().lateral_switches().graph_dialog = graph.lateral;
        CGraphDialog dialog(app.app(), *graph.type, GraphDialogMode::WeightBalance(),
                            app.app().frame());
        dialog.show();
        QApplication::processEvents();
        const QRect area = dialog.graph_area()->geometry();
        QVERIFY(dialog.rect().contains(area));
        QVERIFY(area.height() > dialog.height() / 2);
        QCOMPARE(area.width(), dialog.width());
        // The name joins graph and shape, as in graph_r22_lateral_square, so no two of the
        // pictures share a name.
        SaveShot(&dialog, QStringLiteral("graph_%1_%2").arg(graph.name, shape.name));
      }
    }
  }
};

// Supplies main() with the application object that widgets need. The class is declared in a source
// file, so its moc output has to be included after it.
QTEST_MAIN(WbGraphsTest)
#include "test_wb_graphs.moc"
