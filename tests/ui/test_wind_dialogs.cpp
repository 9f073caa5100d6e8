/*
 * Tests three wind calculators that share the CWindDialog base: cross wind components, ground
 * speed from the wind triangle, and the wind found from heading, course and speeds. Values are
 * typed into the combo boxes, Calculate is clicked, and the result labels, rewritten fields and
 * message boxes are compared with table rows. The diagrams are checked by grabbing them as images
 * and looking for coloured pixels at points computed from an angle and a radius. A last test
 * repeats one calculation per dialog in three screen shapes and checks legends and diagram sizes.
 */
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "core/base/commands.h"
#include "ui/app/main_frame.h"
#include "ui/calculators/cross_wind_diagram.h"
#include "ui/calculators/cross_wind_dialog.h"
#include "ui/calculators/find_wind_dialog.h"
#include "ui/calculators/ground_speed_dialog.h"
#include "ui/calculators/wind_triangle_view.h"
#include "ui_test_support.h"

namespace {

// Degrees to radians, for the sines and cosines in Toward().
constexpr double kRad = 3.14159265358979 / 180;

// Presses "Calculate" and returns the message boxes shown, each answered with OK; `caption`
// gets the last box's title.
QStringList Calculate(CWindDialog& d, QString* caption = nullptr) {
  return WhileModal([&] { QTest::mouseClick(d.calculate_button(), Qt::LeftButton); },
                    [caption](QWidget* m) {
                      // The title has to be read before the press on OK closes the box. With
                      // several boxes the last one wins; with none, the caller's string stays as
                      // it was.
                      if (caption) *caption = m->windowTitle();
                      PressMessageButton(m, "OK");
                    });
}

// Types into the lists in order, each replacing what it held.
void Type(const QList<QComboBox*>& lists, const QStringList& texts) {
  // The loop runs over the lists, so `texts` needs at least as many entries. Lists that are not
  // passed keep their values, which later steps use to change one input alone.
  for (int i = 0; i < lists.size(); ++i) ClickAndType(lists[i], texts[i]);
}

// Handles pending events first so that the grab shows the latest calculation, and converts to a
// fixed pixel format for the colour tests.
QImage Picture(QWidget* diagram) {
  QApplication::processEvents();
  return diagram->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A colour needs one strong channel and the other two below 90; black needs all three below 90. No
// pixel can pass two of these tests, and a half blend of red and white such as (255, 128, 128)
// passes none, so pale antialiased edges are not counted.
bool IsGreen(QRgb c) { return qGreen(c) > 150 && qRed(c) < 90 && qBlue(c) < 90; }
bool IsRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 90 && qBlue(c) < 90; }
bool IsBlue(QRgb c) { return qBlue(c) > 200 && qRed(c) < 90 && qGreen(c) < 90; }
bool IsBlack(QRgb c) { return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90; }

// The pixel at `p` or one next to it passes `test` (the lines are drawn antialiased).
bool Near(const QImage& image, QPoint p, bool (*test)(QRgb)) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const QPoint q = p + QPoint(dx, dy);
      // Points outside the picture are skipped, so a target beyond the edge gives false and not an
      // invalid pixel read.
      if (image.rect().contains(q) && test(image.pixel(q))) return true;
    }
  }
  return false;
}

// Pixels of a colour in a column of the picture between two rows.
int CountInColumn(const QImage& image, int x, int y1, int y2, bool (*test)(QRgb)) {
  int n = 0;
  // The rows are clamped to the picture and y2 is excluded, but x is not clamped and must be a
  // valid column. Each match adds 1, since true converts to 1.
  for (int y = std::max(0, y1); y < std::min(image.height(), y2); ++y) n += test(image.pixel(x, y));
  return n;
}

// The point `radius` pixels from the centre toward a direction, north up.
QPoint Toward(const QImage& image, double degrees, double radius) {
  // Angles run clockwise from the top, and image rows grow downwards, hence the minus for the
  // cosine. 30° with radius 22 gives 11 pixels to the right and 19 up from the centre.
  return {image.width() / 2 + int(std::lround(std::sin(degrees * kRad) * radius)),
          image.height() / 2 - int(std::lround(std::cos(degrees * kRad) * radius))};
}

}  // namespace

class WindDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void crossWindComponents_data() {
    QTest::addColumn<QStringList>("typed");  // heading, wind direction, wind speed
    QTest::addColumn<QStringList>("shown");  // cross, head label, head, angle
    QTest::addColumn<QStringList>("fields_after");
    // The wind is 30° off the nose: cross 20 sin 30° = 10, head 20 cos 30° = 17.3, shown as 17.
    QTest::newRow("head wind from the right")
        << QStringList{"360", "030", "20"} << QStringList{"10", "Head wind", "17", "30° right"}
        << QStringList{"360", "030", "20"};
    // The angle is the wind's off the nose, 0 to 180; beyond 90 the component is a tail wind.
    QTest::newRow("tail wind straight behind")
        << QStringList{"360", "180", "15"} << QStringList{"0", "Tail wind", "15", "180°"}
        << QStringList{"360", "180", "15"};
    QTest::newRow("heading 340, wind 160")
        << QStringList{"340", "160", "20"} << QStringList{"0", "Tail wind", "20", "180°"}
        << QStringList{"340", "160", "20"};
    // 140° off the nose from the left: tail 20 cos 40° = 15.3, cross 20 sin 40° = 12.9.
    QTest::newRow("heading 340, wind 200")
        << QStringList{"340", "200", "20"} << QStringList{"13", "Tail wind", "15", "140° left"}
        << QStringList{"340", "200", "20"};
    // 250 - 90 = 160° to the right: cross 20 sin 160° = 6.8, tail 20 x 0.94 = 18.8, shown as 7 and
    // 19.
    QTest::newRow("tail wind from the right")
        << QStringList{"090", "250", "20"} << QStringList{"7", "Tail wind", "19", "160° right"}
        << QStringList{"090", "250", "20"};
    // Both directions are also rewritten in their fields, as the last column shows.
    QTest::newRow("zero reads 360")
        << QStringList{"0", "0", "25"} << QStringList{"0", "Head wind", "25", "0°"}
        << QStringList{"360", "360", "25"};
    // Unlike "0", the text "00" is left in the field and gives zeros, not the 10 and 17 that
    // heading 360 would give with this wind.
    QTest::newRow("00 reads 0") << QStringList{"00", "030", "20"}
                                << QStringList{"0", "Head wind", "0", "0°"}
                                << QStringList{"00", "030", "20"};
    // Typing stops at three characters; letters are not taken.
    QTest::newRow("typed text limited")
        << QStringList{"3601", "x30", "20.9"} << QStringList{"10", "Head wind", "17", "30° right"}
        << QStringList{"360", "30", "20."};
    // All three numbers turn to dashes, which also tells the test below to expect the message
    // about a negative speed.
    QTest::newRow("negative speed")
        << QStringList{"360", "030", "-20"} << QStringList{"---", "Head wind", "---", "---"}
        << QStringList{"360", "030", "-20"};
  }
  void crossWindComponents() {
    QFETCH(QStringList, typed);
    TestApp t;
    QVERIFY(t.Start());
    CCrossWindDialog d(t.app(), ID_CALC_CROSS_WIND, t.app().frame());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // Before a calculation the label has a capital W; afterwards it reads "Head wind" or "Tail
    // wind". The rows therefore also show that the label was rewritten.
    QCOMPARE(d.head_wind_label()->text(), QStringLiteral("Head Wind"));
    Type({d.heading_list(), d.wind_direction_list(), d.wind_speed_list()}, typed);
    const QStringList seen = Calculate(d);
    QFETCH(QStringList, shown);
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    QCOMPARE((QStringList{d.cross_wind_result()->text(), d.head_wind_label()->text(),
                          d.head_wind_result()->text(), d.angle_result()->text()}),
             shown);
    QFETCH(QStringList, fields_after);
    QCOMPARE((QStringList{d.heading_list()->currentText(), d.wind_direction_list()->currentText(),
                          d.wind_speed_list()->currentText()}),
             fields_after);
    // The expected message is derived from the row: dashes as the cross wind mean one box,
    // anything else means none.
    QCOMPARE(seen,
             shown[0] == "---" ? QStringList{"No result: a speed is below 0."} : QStringList{});
  }

  void crossWindMessagesKeepTheResults() {
    TestApp t;
    QVERIFY(t.Start());
    CCrossWindDialog d(t.app(), ID_CALC_CROSS_WIND, t.app().frame());
    d.show();
    Type({d.heading_list(), d.wind_direction_list(), d.wind_speed_list()}, {"360", "030", "20"});
    QCOMPARE(Calculate(d), QStringList{});
    // A direction above 360 is refused, and the results of the calculation before it must stay on
    // show.
    ClickAndType(d.heading_list(), "400");
    QString caption;
    QCOMPARE(Calculate(d, &caption), QStringList{"Invalid heading value."});
    QCOMPARE(caption, QStringLiteral("Cross Wind"));
    ClickAndType(d.heading_list(), "0");
    ClickAndType(d.wind_direction_list(), "370");
    QCOMPARE(Calculate(d), QStringList{"Invalid wind direction."});
    // The heading "0" was already rewritten to 360 although the wind direction was then refused,
    // while the three results are still those of 360/030/20.
    QCOMPARE(d.heading_list()->currentText(), QStringLiteral("360"));
    QCOMPARE(d.cross_wind_result()->text(), QStringLiteral("10"));
    QCOMPARE(d.head_wind_result()->text(), QStringLiteral("17"));
    QCOMPARE(d.angle_result()->text(), QStringLiteral("30° right"));
    // A list item chosen from the drop-down is taken as typed.
    QVERIFY(ChooseComboItem(d.wind_direction_list(), "60"));
    QCOMPARE(Calculate(d), QStringList{});
    QCOMPARE(d.cross_wind_result()->text(), QStringLiteral("17"));  // sin 60° x 20 = 17.3
    // 20 cos 60° = 10. The new results also show that a valid entry after two refusals calculates
    // normally.
    QCOMPARE(d.head_wind_result()->text(), QStringLiteral("10"));
  }

  void crossWindDiagramShowsTheWind() {
    TestApp t;
    QVERIFY(t.Start());
    CCrossWindDialog d(t.app(), ID_CALC_CROSS_WIND, t.app().frame());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QImage image = Picture(d.diagram());
    const int cx = image.width() / 2, cy = image.height() / 2;
    // Before the first calculation: the aircraft only, no colour.
    QVERIFY(IsBlack(image.pixel(cx - 1, cy)));
    QCOMPARE(CountInColumn(image, cx, 0, image.height(), IsBlue), 0);
    // Three pixels from the right edge is where the cross wind line must end later, so no green
    // may be there yet.
    QVERIFY(!IsGreen(image.pixel(image.width() - 3, cy)));

    // Wind 030 on heading 360: the wind line 30° right of the nose, the cross wind line to the
    // right edge, the head wind arrow ahead of the nose.
    Type({d.heading_list(), d.wind_direction_list(), d.wind_speed_list()}, {"360", "030", "20"});
    QCOMPARE(Calculate(d), QStringList{});
    image = Picture(d.diagram());
    QVERIFY(Near(image, Toward(image, 30, 22), IsRed));
    // The mirrored point must stay free of red; otherwise a line drawn on the wrong side would go
    // unnoticed.
    QVERIFY(!Near(image, Toward(image, -30, 22), IsRed));
    QVERIFY(IsGreen(image.pixel(image.width() - 3, cy)));
    QVERIFY(IsGreen(image.pixel(image.width() * 3 / 4 + 12, cy)));
    QVERIFY(!IsGreen(image.pixel(3, cy)));
    // The ten rows next to the centre are left out, so the count covers just the area ahead of the
    // nose. The next check does the same behind the tail, where no arrow may be.
    QVERIFY(CountInColumn(image, cx, 0, cy - 10, IsBlue) > 5);
    QCOMPARE(CountInColumn(image, cx, cy + 10, image.height(), IsBlue), 0);
    // The cross wind number stands in green above the middle of its line.
    int green_text = 0;
    // The columns from 5/8 to 7/8 of the width surround the middle of the right half of the line.
    // The rows end at cy - 3, which keeps the line on row cy out of the count.
    for (int x = image.width() * 5 / 8; x < image.width() * 7 / 8; ++x) {
      green_text += CountInColumn(image, x, cy - 30, cy - 2, IsGreen);
    }
    QVERIFY(green_text > 10);
    SaveShot(&d, "cross_wind_head_wind");

    // Wind 250 on heading 090: from the right behind; the arrow behind the tail.
    Type({d.heading_list(), d.wind_direction_list()}, {"090", "250"});
    QCOMPARE(Calculate(d), QStringList{});
    image = Picture(d.diagram());
    // 160° off the nose, 20° off the tail to the right: the line goes down and right.
    QVERIFY(Near(image, Toward(image, 160, 22), IsRed));
    QVERIFY(CountInColumn(image, cx, cy + 10, image.height(), IsBlue) > 5);
    QCOMPARE(CountInColumn(image, cx, 0, cy - 10, IsBlue), 0);
    QVERIFY(IsGreen(image.pixel(image.width() - 3, cy)));

    // Wind 360 on heading 090: square from the left.
    Type({d.wind_direction_list()}, {"360"});
    QCOMPARE(Calculate(d), QStringList{});
    image = Picture(d.diagram());
    // The wind line lies under the cross wind line, which is drawn over it.
    QVERIFY(IsGreen(image.pixel(cx - 22, cy)));
    QVERIFY(IsGreen(image.pixel(3, cy)));
    QVERIFY(!IsGreen(image.pixel(image.width() - 3, cy)));
  }

  void groundSpeedSolvesTheTriangle_data() {
    QTest::addColumn<QStringList>("typed");  // wind direction, wind speed, course, TAS
    QTest::addColumn<QStringList>("shown");  // heading, ground speed
    QTest::addColumn<QStringList>("messages");
    // The heading corrects into the wind by asin(20 / 100) = 11.5°, shown as 12°. The ground speed
    // is 100 cos 11.5° = 98.
    QTest::newRow("wind from the right")
        << QStringList{"090", "20", "0", "100"} << QStringList{"12°", "98"} << QStringList{};
    // Straight headwind: no correction, and 100 - 20 = 80.
    QTest::newRow("wind on the nose")
        << QStringList{"360", "20", "360", "100"} << QStringList{"360°", "80"} << QStringList{};
    // The crosswind of 150 exceeds the TAS of 100, so no heading can hold the course and both
    // results become dashes.
    QTest::newRow("no wind solution")
        << QStringList{"090", "150", "360", "100"} << QStringList{"---", "---"}
        << QStringList{"No wind solution: the crosswind is stronger than the TAS."};
    // Here a heading exists, as there is no crosswind, but 100 - 120 leaves no forward speed. So
    // just the second result is dashed.
    QTest::newRow("no ground speed")
        << QStringList{"360", "120", "360", "100"} << QStringList{"360°", "---"}
        << QStringList{"No ground speed: the headwind is as strong as the TAS or stronger."};
    // A missing TAS gives zeros without a message, whereas a refused direction gives the same
    // zeros with one.
    QTest::newRow("empty TAS") << QStringList{"090", "20", "360", ""} << QStringList{"0°", "0"}
                               << QStringList{};
    QTest::newRow("wind direction refused")
        << QStringList{"400", "20", "360", "100"} << QStringList{"0°", "0"}
        << QStringList{"Invalid wind direction."};
    QTest::newRow("course refused")
        << QStringList{"090", "20", "999", "100"} << QStringList{"0°", "0"}
        << QStringList{"Invalid course value."};
    // Texts that are not plain numbers must end in zeros, with no box and no odd value in the
    // labels.
    QTest::newRow("hostile typing")
        << QStringList{"nan", "inf", "-.-", "1e9"} << QStringList{"0°", "0"} << QStringList{};
  }
  void groundSpeedSolvesTheTriangle() {
    QFETCH(QStringList, typed);
    TestApp t;
    QVERIFY(t.Start());
    CGroundSpeedDialog d(t.app(), ID_CALC_GROUND_SPEED, t.app().frame());
    d.show();
    // The label is empty before the first calculation, so the "0°" in the refused rows was written
    // by Calculate.
    QVERIFY(d.heading_result()->text().isEmpty());
    Type({d.wind_direction_list(), d.wind_speed_list(), d.course_list(), d.tas_list()}, typed);
    QString caption;
    const QStringList seen = Calculate(d, &caption);
    QTEST(seen, "messages");
    // Without a box the caption was never set, so it is compared only when a message was seen.
    if (!seen.isEmpty()) QCOMPARE(caption, QStringLiteral("Ground Speed"));
    QTEST((QStringList{d.heading_result()->text(), d.ground_speed_result()->text()}), "shown");
  }

  void groundSpeedDiagram() {
    TestApp t;
    QVERIFY(t.Start());
    CGroundSpeedDialog d(t.app(), ID_CALC_GROUND_SPEED, t.app().frame());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    Type({d.wind_direction_list(), d.wind_speed_list(), d.course_list(), d.tas_list()},
         {"090", "20", "0", "100"});
    QCOMPARE(Calculate(d), QStringList{});
    // The course typed as "0" is rewritten to 360.
    QCOMPARE(d.course_list()->currentText(), QStringLiteral("360"));
    const QImage image = Picture(d.diagram());
    // Test radius of 30% of the shorter side, so that the point lies inside the picture in any
    // direction.
    const double near = std::min(image.width(), image.height()) * 0.3;
    QVERIFY(Near(image, Toward(image, 90, near), IsGreen));    // wind from the east
    QVERIFY(Near(image, Toward(image, 0, near), IsBlue));      // course north
    QVERIFY(!Near(image, Toward(image, 270, near), IsGreen));  // nothing toward the west
    // The nose at 11.5°, 3/8 of the height from the centre.
    QVERIFY(Near(image, Toward(image, 11.5, image.height() * 3 / 8 - 3), IsBlack));
    SaveShot(&d, "ground_speed_wind_from_the_right");
    // No solution: the lines go, the aircraft points north.
    Type({d.wind_speed_list()}, {"150"});
    // The message about the missing solution is answered but not compared here; the table test
    // covers its text.
    Calculate(d);
    const QImage none = Picture(d.diagram());
    QVERIFY(!Near(none, Toward(none, 90, near), IsGreen));
    // The nose is back at 0° and no longer at the 11.5° of the earlier solution.
    QVERIFY(Near(none, Toward(none, 0, none.height() * 3 / 8 - 3), IsBlack));
  }

  void findWindGivesTheWind_data() {
    QTest::addColumn<QStringList>("typed");  // heading, ground speed, course, TAS
    QTest::addColumn<QStringList>("shown");  // wind direction, wind speed
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("heading_after");
    // The wind is the difference between the air and ground vectors. East: 100 sin 10° = 17.4;
    // north: 100 cos 10° - 100 = -1.5. That is a wind from 95° at 17.
    QTest::newRow("correction at the same speed")
        << QStringList{"010", "100", "360", "100"} << QStringList{"95°", "17"} << QStringList{}
        << "010";
    // Heading equals course, so the wind is the plain speed difference: 100 - 90 = 10 from ahead.
    // In the next row the ground speed is the higher one and the wind comes from 180°.
    QTest::newRow("head wind") << QStringList{"360", "90", "360", "100"}
                               << QStringList{"360°", "10"} << QStringList{} << "360";
    QTest::newRow("tail wind") << QStringList{"0", "110", "0", "100"} << QStringList{"180°", "10"}
                               << QStringList{} << "360";
    // An empty heading is filled in as 360 and the calculation goes on.
    QTest::newRow("empty heading reads 360") << QStringList{"", "110", "360", "100"}
                                             << QStringList{"180°", "10"} << QStringList{} << "360";
    // A missing ground speed gives dashes but no message, unlike the refused values below.
    QTest::newRow("no ground speed") << QStringList{"010", "", "360", "100"}
                                     << QStringList{"---", "---"} << QStringList{} << "010";
    // The refused text stays in the field as typed, so the pilot can correct it.
    QTest::newRow("heading refused")
        << QStringList{"361", "100", "360", "100"} << QStringList{"---", "---"}
        << QStringList{"Invalid heading value."} << "361";
    QTest::newRow("course refused")
        << QStringList{"010", "100", "370", "100"} << QStringList{"---", "---"}
        << QStringList{"Invalid course value."} << "010";
    QTest::newRow("negative TAS") << QStringList{"010", "100", "360", "-99"}
                                  << QStringList{"---", "---"}
                                  << QStringList{"No result: a speed is below 0."} << "010";
  }
  void findWindGivesTheWind() {
    QFETCH(QStringList, typed);
    TestApp t;
    QVERIFY(t.Start());
    CFindWindDialog d(t.app(), ID_CALC_FIND_WIND, t.app().frame());
    d.show();
    Type({d.heading_list(), d.ground_speed_list(), d.course_list(), d.tas_list()}, typed);
    QString caption;
    const QStringList seen = Calculate(d, &caption);
    QTEST(seen, "messages");
    if (!seen.isEmpty()) QCOMPARE(caption, QStringLiteral("Wind"));
    QTEST((QStringList{d.wind_direction_result()->text(), d.wind_speed_result()->text()}), "shown");
    // The heading is read after Calculate, since that is when an empty or "0" entry is rewritten
    // to 360.
    QTEST(d.heading_list()->currentText(), "heading_after");
  }

  void findWindDiagram() {
    TestApp t;
    QVERIFY(t.Start());
    CFindWindDialog d(t.app(), ID_CALC_FIND_WIND, t.app().frame());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // Heading 280 at 120 against course 270 at 110: the difference is 8.2 to the west and 20.8 to
    // the north, a wind from 339°.
    Type({d.heading_list(), d.ground_speed_list(), d.course_list(), d.tas_list()},
         {"280", "110", "270", "120"});
    QCOMPARE(Calculate(d), QStringList{});
    QCOMPARE(d.wind_direction_result()->text(), QStringLiteral("339°"));
    const QImage image = Picture(d.diagram());
    const double near = std::min(image.width(), image.height()) * 0.3;
    // The three drawn directions are far enough apart to be told from one another: green toward
    // the wind, blue along the course, black nose on the heading.
    QVERIFY(Near(image, Toward(image, 339, near), IsGreen));
    QVERIFY(Near(image, Toward(image, 270, near), IsBlue));
    QVERIFY(Near(image, Toward(image, 280, image.height() * 3 / 8 - 3), IsBlack));
    SaveShot(&d, "find_wind_heading_280");
  }

  void layoutsFollowTheScreenShape_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("legend");
    QTest::addColumn<QString>("gs_label");
    // The legend and the ground speed label depend on the screen shape; the square one has the
    // shortest wording, with "GS" as the label.
    QTest::newRow("portrait") << QSize(240, 320)
                              << "Green line = Wind\nBlue line = Course\nAircraft shows heading"
                              << "Ground Speed";
    QTest::newRow("landscape") << QSize(320, 240) << "Green = wind, Blue = course"
                               << "Ground Speed";
    QTest::newRow("square") << QSize(240, 240) << "Green=Wind\nBlue=Course\nAircraft=heading"
                            << "GS";
  }
  void layoutsFollowTheScreenShape() {
    QFETCH(QSize, size);
    TestApp t(size);
    QVERIFY(t.Start());
    // The row name becomes part of the picture names, so the shapes do not overwrite each other's
    // shots.
    const QString tag = QString::fromUtf8(QTest::currentDataTag());
    CCrossWindDialog cross(t.app(), ID_CALC_CROSS_WIND, t.app().frame());
    cross.show();
    Type({cross.heading_list(), cross.wind_direction_list(), cross.wind_speed_list()},
         {"090", "250", "20"});
    QCOMPARE(Calculate(cross), QStringList{});
    QCOMPARE(cross.head_wind_result()->text(), QStringLiteral("19"));
    SaveShot(&cross, "cross_wind_" + tag);
    // Closing just hides the dialog. The object lives until the end of the test, and its diagram
    // is measured below.
    cross.close();

    CGroundSpeedDialog gs(t.app(), ID_CALC_GROUND_SPEED, t.app().frame());
    gs.show();
    QTEST(gs.legend()->text(), "legend");
    QTEST(gs.ground_speed_label()->text(), "gs_label");
    // The crosswind is 30 sin 45° = 21.2 from the left, and asin(21.2 / 120) = 10°, so the heading
    // is 090 - 10 = 80°.
    Type({gs.wind_direction_list(), gs.wind_speed_list(), gs.course_list(), gs.tas_list()},
         {"045", "30", "090", "120"});
    QCOMPARE(Calculate(gs), QStringList{});
    QCOMPARE(gs.heading_result()->text(), QStringLiteral("80°"));
    SaveShot(&gs, "ground_speed_" + tag);
    gs.close();

    CFindWindDialog fw(t.app(), ID_CALC_FIND_WIND, t.app().frame());
    fw.show();
    QTEST(fw.legend()->text(), "legend");
    Type({fw.heading_list(), fw.ground_speed_list(), fw.course_list(), fw.tas_list()},
         {"010", "100", "360", "100"});
    QCOMPARE(Calculate(fw), QStringList{});
    QCOMPARE(fw.wind_speed_result()->text(), QStringLiteral("17"));
    SaveShot(&fw, "find_wind_" + tag);
    // The diagrams have room to show the aircraft.
    for (QWidget* diagram :
         {static_cast<QWidget*>(cross.diagram()), static_cast<QWidget*>(gs.diagram()),
          static_cast<QWidget*>(fw.diagram())}) {
      // On failure the actual size is printed, because the bare condition would not tell which
      // side is too short.
      QVERIFY2(diagram->width() >= 60 && diagram->height() >= 60,
               qPrintable(QStringLiteral("%1x%2").arg(diagram->width()).arg(diagram->height())));
    }
  }
};

QTEST_MAIN(WindDialogsTest)
#include "test_wind_dialogs.moc"
