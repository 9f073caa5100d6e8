// What a pilot types into the calculators: the editable lists take what is typed (never one of
// their items instead), and no typed text makes a calculator show "nan", "inf" or "-0", in
// any screen shape.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>

#include "core/base/commands.h"
#include "ui/app/main_frame.h"
#include "ui/calculators/calc_dialog.h"
#include "ui/calculators/cross_wind_dialog.h"
#include "ui/calculators/descent_dialog.h"
#include "ui/calculators/find_wind_dialog.h"
#include "ui/calculators/fuel_quantity_calc_dialog.h"
#include "ui/calculators/ground_speed_dialog.h"
#include "ui/calculators/heading_time_dialog.h"
#include "ui/calculators/hold_times_dialog.h"
#include "ui/calculators/rate_time_dialog.h"
#include "ui/calculators/time_dialog.h"
#include "ui_test_support.h"

namespace {

using Factory = std::function<std::unique_ptr<QDialog>(CNimbrelApp&)>;

template <typename Dialog>
Factory Make(int command) {
  return [command](CNimbrelApp& app) -> std::unique_ptr<QDialog> {
    return std::make_unique<Dialog>(app, command, app.frame());
  };
}

struct Calculator {
  const char* name;
  Factory make;
};

// Every calculator dialog of the Calc menu that takes typed numbers.
const Calculator kCalculators[] = {
    {"Density Altitude", Make<CCalcDialog>(ID_CALC_DENSITY_ALTITUDE)},
    {"Pressure Altitude", Make<CCalcDialog>(ID_CALC_PRESSURE_ALTITUDE)},
    {"Standard Temperature", Make<CCalcDialog>(ID_CALC_STANDARD_TEMP)},
    {"True Air Speed", Make<CCalcDialog>(ID_CALC_TRUE_AIRSPEED)},
    {"MACH", Make<CCalcDialog>(ID_CALC_MACH)},
    {"Cross Wind", Make<CCrossWindDialog>(ID_CALC_CROSS_WIND)},
    {"Ground Speed", Make<CGroundSpeedDialog>(ID_CALC_GROUND_SPEED)},
    {"Find Wind", Make<CFindWindDialog>(ID_CALC_FIND_WIND)},
    {"Heading && Time", Make<CHeadingTimeDialog>(ID_CALC_HEADING_TIME)},
    {"Hold Times", Make<CHoldTimesDialog>(ID_CALC_HOLD_TIMES)},
    {"Time/Speed/Distance", Make<CTimeSpeedDistanceDialog>(ID_CALC_TIME_SPEED_DISTANCE)},
    {"Fuel Burn", Make<CFuelBurnDialog>(ID_CALC_FUEL_BURN)},
    {"Fuel Quantity", Make<CFuelQuantityCalcDialog>(ID_CALC_FUEL_QUANTITY)},
    {"Time", Make<CTimeDialog>(ID_CALC_TIME)},
    {"Descent Rate", Make<CDescentDialog>(ID_CALC_DESCENT_RATE)},
};

void OkBox(QWidget* modal) { PressMessageButton(modal, QStringLiteral("OK")); }

// Opens the dialog (answering what it says at start), shows it laid out and makes it the
// active window.
std::unique_ptr<QDialog> Open(CNimbrelApp& app, const Calculator& c) {
  std::unique_ptr<QDialog> d;
  WhileModal([&] { d = c.make(app); }, OkBox);
  d->show();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  d->activateWindow();
  if (!QTest::qWaitForWindowActive(d.get())) qWarning("%s is not active", c.name);
  return d;
}

// The fields a pilot types into: line edits that are not read-only (an editable list's own).
QList<QLineEdit*> TypedFields(QDialog* d) {
  QList<QLineEdit*> fields;
  for (QLineEdit* field : d->findChildren<QLineEdit*>()) {
    if (field->isVisible() && field->isEnabled() && !field->isReadOnly()) fields << field;
  }
  return fields;
}

QList<QPushButton*> ActionButtons(QDialog* d) {
  QList<QPushButton*> buttons;
  for (const char* name : {"calculate", "add", "subtract"}) {
    if (auto* b = d->findChild<QPushButton*>(QString::fromLatin1(name))) {
      if (b->isVisible()) buttons << b;
    }
  }
  return buttons;
}

// "nan", "inf" (any case, as words) or a negative zero ("-0", "-0.0", "-0°").
bool ShowsBadNumber(const QString& text) {
  static const QRegularExpression bad(
      QStringLiteral("\\b(nan|inf|infinity)\\b|(^|[^0-9.])-0+(\\.0*)?(?![0-9.]*[1-9])"),
      QRegularExpression::CaseInsensitiveOption);
  return bad.match(text).hasMatch();
}

// The texts the program shows: labels, buttons, lists' texts, and the fields whose text changed
// since `typed` (a field holds what the pilot typed until the program writes a result into it).
QStringList ShownTexts(QDialog* d, const QHash<QLineEdit*, QString>& typed) {
  QStringList texts;
  for (QLabel* label : d->findChildren<QLabel*>()) {
    if (label->isVisible()) texts << label->text();
  }
  for (QAbstractButton* button : d->findChildren<QAbstractButton*>()) {
    if (button->isVisible()) texts << button->text();
  }
  for (QLineEdit* field : d->findChildren<QLineEdit*>()) {
    if (field->isVisible() && (field->isReadOnly() || typed.value(field) != field->text())) {
      texts << field->text();
    }
  }
  return texts;
}

// Taps the field, selects what it holds and types the text into the focused widget.
void TypeInto(QLineEdit* field, const QString& text) {
  ClickAndType(field, text);
  QApplication::processEvents();
}

// Presses each action button; returns every message shown and every text then shown, with the
// field they came from.
void PressAndCheck(QDialog* d, const QString& where) {
  QHash<QLineEdit*, QString> typed;
  for (QLineEdit* field : d->findChildren<QLineEdit*>()) typed[field] = field->text();
  for (QPushButton* button : ActionButtons(d)) {
    const QStringList messages =
        WhileModal([&] { QTest::mouseClick(button, Qt::LeftButton); }, OkBox);
    for (const QString& text : messages + ShownTexts(d, typed)) {
      QVERIFY2(!ShowsBadNumber(text), qPrintable(where + QStringLiteral(": ") + text));
    }
  }
}

}  // namespace

class CalcTypingTest : public QObject {
  Q_OBJECT

 private slots:
  void theBadNumberCheckCatchesWhatItShould() {
    for (const char* bad :
         {"nan", "-nan", "inf", "-inf", "INF", "-0", "-0.0", "-0°", "x -0 y", "-00:00", "NaN°"}) {
      QVERIFY2(ShowsBadNumber(QString::fromUtf8(bad)), bad);
    }
    for (const char* good : {"0", "0.0", "-0.5", "-10", "-100.0", "---", "10:00", "Information",
                             "Invalid", "-273.1°C", "-0.01", "180°", "0° left"}) {
      QVERIFY2(!ShowsBadNumber(QString::fromUtf8(good)), good);
    }
  }

  // Every editable list of every calculator: letters typed into it are refused as a number
  // field refuses them (the list keeps what it held, an emptied list stays empty), and a
  // typed number is taken as typed, never completed to one of the list's items.
  void everyEditableListTakesOnlyWhatIsTyped() {
    TestApp t;
    QVERIFY(t.Start());
    int lists_seen = 0;
    for (const Calculator& c : kCalculators) {
      std::unique_ptr<QDialog> d = Open(t.app(), c);
      for (QComboBox* list : d->findChildren<QComboBox*>()) {
        if (!list->isEditable() || !list->isVisible()) continue;
        ++lists_seen;
        const QString where = QString::fromLatin1(c.name) + "/" + list->objectName();
        ClickAndType(list->lineEdit(), QString());
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus == list || focus == list->lineEdit(), qPrintable(where));
        QTest::keyClick(focus, Qt::Key_Backspace);
        QCOMPARE(list->currentText(), QString());
        for (const char* letters : {"x", "abc", "X", "e", "+", " "}) {
          QTest::keyClicks(focus, QString::fromLatin1(letters));
          QVERIFY2(list->currentText().isEmpty(),
                   qPrintable(where + " '" + letters + "' gave " + list->currentText()));
        }
        // A typed "1" stays "1" (an item "10" does not complete it), and letters after it go.
        QTest::keyClicks(focus, QStringLiteral("1x"));
        QVERIFY2(list->currentText() == QStringLiteral("1"),
                 qPrintable(where + " gave " + list->currentText()));
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus, QStringLiteral("q"));
        QVERIFY2(list->currentText() == QStringLiteral("1"),
                 qPrintable(where + " gave " + list->currentText()));
      }
      d->reject();
    }
    // Cross Wind 3, Ground Speed 4, Find Wind 4, Heading && Time 6, Hold Times 5.
    QCOMPARE(lists_seen, 22);
  }

  // Ground Speed with the wind speed typed as "x": the wind reads 0 (no wind: heading the
  // course, ground speed the TAS), not the list's first item 5 (which would give 003° and 100).
  void groundSpeedWithLettersForTheWindComputesWithNoWind() {
    TestApp t;
    QVERIFY(t.Start());
    CGroundSpeedDialog d(t.app(), ID_CALC_GROUND_SPEED, t.app().frame());
    d.show();
    ClickAndType(d.wind_direction_list()->lineEdit(), QStringLiteral("090"));
    ClickAndType(d.wind_speed_list()->lineEdit(), QStringLiteral("x"));
    ClickAndType(d.course_list()->lineEdit(), QStringLiteral("360"));
    ClickAndType(d.tas_list()->lineEdit(), QStringLiteral("100"));
    QCOMPARE(d.wind_speed_list()->currentText(), QString());
    QCOMPARE(WhileModal([&] { QTest::mouseClick(d.calculate_button(), Qt::LeftButton); }, OkBox),
             QStringList());
    QCOMPARE(d.heading_result()->text(), QStringLiteral("360°"));
    QCOMPARE(d.ground_speed_result()->text(), QStringLiteral("100"));
    QCOMPARE(d.wind_speed_list()->currentText(), QString());
  }

  // Hostile texts typed into every field of every calculator, one field at a time, in each
  // screen shape: no shown text or message holds "nan", "inf" or "-0", and every screen fits
  // (TestApp and WhileModal check the fit).
  void hostileTypingNeverShowsNanInfOrMinusZero_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("portrait") << QSize(240, 320);
    QTest::newRow("landscape") << QSize(320, 240);
    QTest::newRow("square") << QSize(240, 240);
  }
  void hostileTypingNeverShowsNanInfOrMinusZero() {
    QFETCH(QSize, size);
    TestApp t(size);
    QVERIFY(t.Start());
    const QStringList hostile = {QStringLiteral("nan"),       QStringLiteral("1e400"),
                                 QStringLiteral("0x10"),      QStringLiteral("-0"),
                                 QStringLiteral("-99999999"), QStringLiteral("99999999"),
                                 QStringLiteral("-.5"),       QStringLiteral("9:99")};
    // One field at a time (portrait only: the layouts are the same in every shape).
    const QStringList one_field = {QStringLiteral("nan"), QStringLiteral("1e400"),
                                   QStringLiteral("-0"),  QStringLiteral("-99999999"),
                                   QStringLiteral("-.5"), QStringLiteral("9:99")};
    for (const Calculator& c : kCalculators) {
      std::unique_ptr<QDialog> d = Open(t.app(), c);
      const QList<QLineEdit*> fields = TypedFields(d.get());
      QVERIFY2(!fields.isEmpty(), c.name);
      // All fields hostile at once, then (in portrait) one at a time over plain values.
      for (const QString& text : hostile) {
        for (QLineEdit* field : fields) TypeInto(field, text);
        PressAndCheck(d.get(), QString::fromLatin1(c.name) + " all '" + text + "'");
      }
      if (size != QSize(240, 320)) {
        d->reject();
        continue;
      }
      for (QLineEdit* target : fields) {
        for (QLineEdit* field : fields) TypeInto(field, QStringLiteral("12"));
        for (const QString& text : one_field) {
          TypeInto(target, text);
          PressAndCheck(d.get(), QString::fromLatin1(c.name) + "/" + target->objectName() + " '" +
                                     text + "'");
        }
      }
      d->reject();
    }
  }
};

QTEST_MAIN(CalcTypingTest)
#include "test_calc_typing.moc"
