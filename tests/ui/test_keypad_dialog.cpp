/*
 * Drives the keypad dialog base through a small subclass: key presses, field helpers, saved
 * fields, messages, help and the layout for three screen shapes. PressKey edits the numeric field
 * that had the focus last, so a test focuses a field and lets events run before it presses keys.
 * The dialogs need a started TestApp, because they take its store and use its main frame as
 * parent; the number helpers are static and run on a bare QLineEdit. Modal boxes are answered from
 * a callback while the call that opened them is still blocked.
 */
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QTest>
#include <QVBoxLayout>

#include "ui/app/main_frame.h"
#include "ui/base/help_window.h"
#include "ui/base/keypad_dialog.h"
#include "ui_test_support.h"

// A minimal dialog on the base: two numeric fields, one digits-only.
class SampleDialog : public CKeypadDialog {
 public:
  // InitDialog is called here, after the fields exist, because CreateFieldsLayout places both of
  // them. A virtual call made while the base is still being constructed could not reach that
  // override.
  SampleDialog(CNimbrelApp& app, const QString& title, QWidget* parent, int buttons)
      : CKeypadDialog(app, app.store(), title, parent) {
    number = new QLineEdit(this);
    number->setMaxLength(7);
    digits = new QLineEdit(this);
    digits->setMaxLength(7);
    // The validator matches the whole text, and the star lets an empty field pass, so clearing the
    // field is allowed. The field is its parent and deletes it.
    digits->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), digits));
    AddNumericField(number);
    AddNumericField(digits);
    SetButtons(buttons);
    InitDialog();
  }
  QLineEdit* number;
  QLineEdit* digits;

 protected:
  // Ignores the shape and stacks the fields with digits at the bottom, which the portrait check
  // below relies on. The layout has no parent yet, so the caller must install it.
  QLayout* CreateFieldsLayout(ScreenShape) override {
    auto* layout = new QVBoxLayout;
    layout->addWidget(number);
    layout->addWidget(digits);
    return layout;
  }
};

class KeypadDialogTest : public QObject {
  Q_OBJECT

  static void Press(SampleDialog& d, const QStringList& keys) {
    for (const QString& k : keys) d.PressKey(k);
  }

 private slots:
  void keysTypeIntoTheLastFocusedField() {
    TestApp t;
    QVERIFY(t.Start());
    SampleDialog d(t.app(), "Density Altitude", t.app().frame(), CKeypadDialog::kOk);
    d.show();
    Press(d, {"1"});  // no field had the focus yet
    QCOMPARE(d.number->text(), QString());
    d.number->setFocus();
    QApplication::processEvents();
    Press(d, {"1", ".", "5"});
    QCOMPARE(d.number->text(), QStringLiteral("1.5"));
    QCOMPARE(CKeypadDialog::GetFieldNumber(d.number), 1.5);
    // CE takes off the last character only ("1.5" becomes "1."), while C empties the field.
    Press(d, {"CE"});
    QCOMPARE(d.number->text(), QStringLiteral("1."));
    Press(d, {"C"});
    QCOMPARE(d.number->text(), QString());
    // The empty key at the end adds nothing. This field has no validator, so the minus and the
    // colon are both accepted.
    Press(d, {"-", "3", ":", ""});
    QCOMPARE(d.number->text(), QStringLiteral("-3:"));
    QCOMPARE(d.last_numeric_field(), d.number);
    QVERIFY(d.number->hasFocus());
  }

  void fieldRulesAndTextLimitApply() {
    TestApp t;
    QVERIFY(t.Start());
    SampleDialog d(t.app(), "Time", t.app().frame(), CKeypadDialog::kOk);
    d.show();
    d.digits->setFocus();
    QApplication::processEvents();
    // The validator refuses the point and the colon without blocking later keys. That leaves eight
    // digits for a limit of seven, so the 8 is dropped.
    Press(d, {"1", ".", ":", "2", "3", "4", "5", "6", "7", "8"});
    QCOMPARE(d.digits->text(), QStringLiteral("1234567"));
    Press(d, {"CE"});
    QCOMPARE(d.digits->text(), QStringLiteral("123456"));
  }

  void fieldNumberHelpers() {
    QLineEdit field;
    // Reading takes the leading number and ignores what follows: "12abc" gives 12. Leading blanks
    // are skipped, an exponent counts (7e1 is 70), and text without a number gives 0.
    const std::pair<QString, double> reads[] = {
        {"12abc", 12}, {"", 0}, {"-3.5", -3.5}, {"  7e1", 70}, {"abc", 0}};
    for (const auto& [text, value] : reads) {
      field.setText(text);
      QCOMPARE(CKeypadDialog::GetFieldNumber(&field), value);
    }
    CKeypadDialog::SetFieldNumber(&field, 1000);
    QCOMPARE(field.text(), QStringLiteral("1000.0"));
    QCOMPARE(field.maxLength(), 7);
    // 2.25 is exact in binary, so it is a true tie and goes to the even digit, 2.2; rounding half
    // up would give 2.3.
    CKeypadDialog::SetFieldNumber(&field, 2.25);
    QCOMPARE(field.text(), QStringLiteral("2.2"));  // the C library rounds the binary value
    // This text has ten characters, more than the limit of 7 checked above, and setText would cut
    // it unless the limit is widened first.
    CKeypadDialog::SetFieldNumber(&field, 12345678.0);
    QCOMPARE(field.text(), QStringLiteral("12345678.0"));  // never cut short
  }

  void fieldSettingsRoundTrip() {
    TestApp t;
    t.PresetSetting("Track.TAS", "120");
    QVERIFY(t.Start());
    SampleDialog d(t.app(), "Heading && Time", t.app().frame(), CKeypadDialog::kOk);
    // A value other than the stored one, so the load has to replace it; the missing key further
    // down must leave the field as it is.
    d.number->setText("95");
    d.LoadFieldSetting("Track.TAS", d.number);
    QCOMPARE(d.number->text(), QStringLiteral("120"));
    d.LoadFieldSetting("Track.Missing", d.number);
    QCOMPARE(d.number->text(), QStringLiteral("120"));
    d.number->setText("135");
    d.SaveFieldSetting("Track.Var", d.number);
    QSettings s(t.settings_file(), QSettings::IniFormat);
    QCOMPARE(s.value("Settings/Track.Var").toString(), QStringLiteral("135"));
  }

  void captionAndHelpTopicComeFromTheTitle() {
    TestApp t;
    QVERIFY(t.Start());
    SampleDialog d(t.app(), "Heading && Time", t.app().frame(), CKeypadDialog::kOk);
    // The doubled ampersand is shown as one in captions, but the help topic checked at the end
    // keeps both and only loses the spaces.
    QCOMPARE(d.windowTitle(), QStringLiteral("Heading & Time"));
    QString caption;
    WhileModal([&] { d.ShowMessage("Please enter the TAS."); },
               [&](QWidget* m) {
                 caption = m->windowTitle();
                 PressMessageButton(m, "OK");
               });
    QCOMPARE(caption, QStringLiteral("Heading & Time"));
    int answer = 0;
    WhileModal([&] { answer = d.ShowMessage("Sure?", MessageStyle::Question); },
               [&](QWidget* m) { PressMessageButton(m, "Cancel"); });
    QCOMPARE(answer, kIdCancel);
    WhileModal([&] { answer = d.ShowMessage("Sure?", MessageStyle::Question); },
               [&](QWidget* m) { PressMessageButton(m, "OK"); });
    QCOMPARE(answer, kIdOk);

    d.show();
    QTest::keyClick(&d, Qt::Key_F1);
    QCOMPARE(CHelpWindow::Instance().current_topic(), QStringLiteral("Heading&&Time"));
    CHelpWindow::Instance().hide();
  }

  void layoutFollowsTheScreenShape() {
    TestApp t(QSize(240, 240));
    QVERIFY(t.Start());
    SampleDialog square(t.app(), "Weight Shift", t.app().frame(),
                        CKeypadDialog::kOk | CKeypadDialog::kCancel);
    square.show();
    t.CheckFit();
    QCOMPARE(square.shape(), ScreenShape::Square);
    QVERIFY(!square.keypad()->isVisible());
    QVERIFY(square.header_cancel()->isVisible());
    // The button starts at x = 188 and is 50 wide, so it ends 2 pixels short of the right edge.
    QCOMPARE(square.header_cancel()->geometry(), QRect(240 - 52, 1, 50, 18));
    QVERIFY(!square.findChild<QPushButton*>("okButton")->isVisible());
    QVERIFY(!square.findChild<QPushButton*>("cancelButton")->isVisible());
    square.header_cancel()->click();
    QCOMPARE(square.result(), int(QDialog::Rejected));

    // With OK as the only button, the header button takes over its text and accepts the dialog
    // instead of rejecting it.
    SampleDialog only_ok(t.app(), "About", t.app().frame(), CKeypadDialog::kOk);
    only_ok.show();
    QVERIFY(only_ok.header_cancel()->isVisible());
    QCOMPARE(only_ok.header_cancel()->text(), QStringLiteral("OK"));
    only_ok.header_cancel()->click();
    QCOMPARE(only_ok.result(), int(QDialog::Accepted));

    // The frame is resized before the next dialog is built, and that dialog then reports the
    // landscape shape.
    t.app().frame()->resize(320, 240);
    t.SetChosenSize(QSize(320, 240));
    SampleDialog landscape(t.app(), "Weight Shift", t.app().frame(), CKeypadDialog::kOk);
    landscape.show();
    QApplication::processEvents();
    QCOMPARE(landscape.shape(), ScreenShape::Landscape);
    QVERIFY(landscape.keypad()->isVisible());
    QVERIFY(!landscape.header_cancel()->isVisible());
    QVERIFY(landscape.keypad()->geometry().left() > landscape.number->geometry().right());
    t.CheckFit();

    landscape.close();
    t.app().frame()->resize(240, 320);
    t.SetChosenSize(QSize(240, 320));
    SampleDialog portrait(t.app(), "Weight Shift", t.app().frame(), CKeypadDialog::kOk);
    portrait.show();
    QApplication::processEvents();
    QVERIFY(portrait.keypad()->geometry().top() > portrait.digits->geometry().bottom());
    t.CheckFit();
  }
};

QTEST_MAIN(KeypadDialogTest)
#include "test_keypad_dialog.moc"
