/*
 * Collects, as text, the places where a caption, tab or column title needs more room than it has,
 * where a parent cuts a widget off, or where a window leaves the main window's area, which serves
 * as the screen. CheckTexts hands each visible widget to the check for its type, and the checks
 * append to one shared list. Pending layouts must have run first, as sizes are read directly:
 * ScreenFitProblems and CheckWindowFit see to that, while WindowFitProblems leaves it to its
 * caller. An empty list means that all fits.
 */
#include "screen_fit.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

namespace {

QString SizeText(QSize size) {
  return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Gives class, object name, text and window title, so that a widget can be found from the message
// alone, as in: QLabel speedLabel "Speed" in "Setup".
QString Describe(const QWidget* widget, const QString& text) {
  QString name = widget->objectName();
  if (name.isEmpty()) name = QStringLiteral("(unnamed)");
  return QStringLiteral("%1 %2 \"%3\" in \"%4\"")
      .arg(QString::fromLatin1(widget->metaObject()->className()), name, text,
           widget->window()->windowTitle());
}

// The widest line of a text as drawn (mnemonic ampersands removed for buttons).
int TextWidth(const QFontMetrics& metrics, const QString& text) {
  // horizontalAdvance does not break lines, so each one is measured by itself; an empty text gives
  // 0.
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    widest = std::max(widest, metrics.horizontalAdvance(line));
  }
  return widest;
}

QString ButtonText(const QAbstractButton* button) {
  QString text = button->text();
  // Doubled ampersands are parked as a control character while the single ones go, then come back
  // as one: "Save && E&xit" becomes "Save & Exit".
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

// True when `widget` lies in the scrolling content of a scroll area (it may be scrolled away).
bool InScrollingContent(const QWidget* widget) {
  for (const QWidget* w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
    // The viewport itself must be on the way up. A header or a corner widget beside it does not
    // scroll away and is still checked.
    if (area && area->viewport() == w) return true;
  }
  return false;
}

// The part of `widget` that its parents let show, in the widget's own coordinates.
QRect ShownRect(const QWidget* widget) {
  // Each ancestor's rectangle is moved into the widget's coordinates and intersected. A widget 50
  // wide at x = 80 in a parent 100 wide keeps 20.
  QRect shown = widget->rect();
  QPoint offset(0, 0);  // widget origin in the current ancestor's coordinates
  const QWidget* child = widget;
  for (const QWidget* parent = widget->parentWidget(); parent;
       child = parent, parent = parent->parentWidget()) {
    offset += child->pos();
    shown &= parent->rect().translated(-offset);
    // A window's place relative to its owner cuts nothing off, so the climb ends there.
    if (parent->isWindow()) break;
  }
  return shown;
}

void CheckClipped(const QWidget* widget, const QString& text, QStringList* out) {
  // Content that can be scrolled into view may be partly hidden without being a problem.
  if (InScrollingContent(widget)) return;
  const QRect shown = ShownRect(widget);
  if (shown != widget->rect()) {
    *out << QStringLiteral("%1 is cut by its parents: shows %2 of %3")
                .arg(Describe(widget, text), SizeText(shown.size()), SizeText(widget->size()));
  }
}

void CheckTextFits(const QWidget* widget, const QString& text, QSize needed, QSize room,
                   QStringList* out) {
  // An exact fit passes; one direction that is too small is enough to report.
  if (needed.width() > room.width() || needed.height() > room.height()) {
    *out << QStringLiteral("%1 is clipped: text needs %2, has %3")
                .arg(Describe(widget, text), SizeText(needed), SizeText(room));
  }
}

void CheckLabel(const QLabel* label, QStringList* out) {
  QString text = label->text();
  if (text.isEmpty()) return;
  // Follows the label's own choice of format, as AutoText is decided by the look of the text.
  const bool rich = label->textFormat() == Qt::RichText ||
                    (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
  if (rich) {
    // Tags are not drawn, so measuring the raw source would ask for far too much width.
    QTextDocument doc;
    doc.setHtml(text);
    text = doc.toPlainText();
  }
  CheckClipped(label, text, out);
  const QRect room = label->contentsRect();
  // The label's margin lies inside contentsRect, so both sides of it are added to the need, not
  // taken from the room.
  const int margin = 2 * label->margin();
  const QFontMetrics metrics = label->fontMetrics();
  if (label->wordWrap()) {
    // heightForWidth wraps the text as the label draws it; a word longer than the width does
    // not wrap and sticks out sideways.
    const int height = label->heightForWidth(label->width());
    // The great height leaves the wrapped text free to grow, so what counts here is the width. At
    // least 1 keeps the rectangle valid when the margin eats up the room.
    const QRect bound = metrics.boundingRect(
        QRect(0, 0, std::max(1, room.width() - margin), 100000), Qt::TextWordWrap, text);
    // heightForWidth speaks of the whole label, frame and margin included, so it is held against
    // the full height and not against the contents.
    CheckTextFits(label, text, QSize(bound.width() + margin, height),
                  QSize(room.width(), label->height()), out);
  } else {
    // Three lines of a font 16 high with a margin of 1 need 3 * 16 + 2 = 50.
    const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
    CheckTextFits(label, text,
                  QSize(TextWidth(metrics, text) + margin, lines * metrics.height() + margin),
                  room.size(), out);
  }
}

void CheckButton(const QAbstractButton* button, QStringList* out) {
  const QString text = ButtonText(button);
  if (text.isEmpty()) return;
  // Comes before the early returns below, so flat and tool buttons are still checked for being cut
  // by their parents.
  CheckClipped(button, text, out);
  // The style works out the contents rectangle from this option. It gets the raw text with its
  // ampersands, while the width is measured on the text as drawn.
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  option.icon = button->icon();
  option.iconSize = button->iconSize();
  QRect room;
  // An icon shares the room with the text: one 16 wide adds 20 to the width needed.
  int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
  if (qobject_cast<const QCheckBox*>(button)) {
    room = button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
  } else if (qobject_cast<const QRadioButton*>(button)) {
    room = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
  } else if (const auto* push = qobject_cast<const QPushButton*>(button)) {
    if (push->isFlat()) return;  // flat buttons are drawn as cells by their owners
    room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
  } else {
    return;  // tool buttons and custom buttons draw their own content
  }
  const QFontMetrics metrics = button->fontMetrics();
  CheckTextFits(button, text, QSize(TextWidth(metrics, text) + icon, metrics.height()), room.size(),
                out);
}

void CheckTabBar(const QTabBar* bar, QStringList* out) {
  const QFontMetrics metrics = bar->fontMetrics();
  // Scroll arrows mean a title can only be read after scrolling.
  for (const QToolButton* arrow : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
    if (arrow->isVisible()) {
      *out << QStringLiteral("%1 shows scroll arrows: its %2 tabs do not fit its width %3")
                  .arg(Describe(bar, bar->tabText(0)))
                  .arg(bar->count())
                  .arg(bar->width());
      // One report is enough: with arrows showing, tabs outside the bar would each be listed again
      // below.
      return;
    }
  }
  for (int i = 0; i < bar->count(); ++i) {
    if (!bar->isTabVisible(i)) continue;
    QString text = bar->tabText(i);
    text.remove(QLatin1Char('&'));
    const QRect tab = bar->tabRect(i);
    const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
    // Asks for 8 pixels of width beyond the bare title.
    CheckTextFits(bar, text, QSize(TextWidth(metrics, text) + 8, lines * metrics.height()),
                  tab.size(), out);
    // A tab can be wide enough for its title and still stick out of the bar, so this is a separate
    // report.
    if (!bar->rect().contains(tab)) {
      *out << QStringLiteral("%1: the tab lies outside its bar (%2 of %3)")
                  .arg(Describe(bar, text), SizeText(tab.size()), SizeText(bar->size()));
    }
  }
  // The first title only serves to name the bar in the message.
  CheckClipped(bar, bar->tabText(0), out);
}

void CheckHeader(const QHeaderView* header, QStringList* out) {
  // The titles come from the model, so a header without one has nothing to measure.
  if (header->orientation() != Qt::Horizontal || !header->model()) return;
  const QFontMetrics metrics = header->fontMetrics();
  // The style keeps this margin on both sides of the title.
  const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  // i is the logical index, which the model and the section calls share, so columns the user has
  // moved still match their titles.
  for (int i = 0; i < header->count(); ++i) {
    if (header->isSectionHidden(i)) continue;
    const QString text = header->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
    if (text.isEmpty()) continue;
    const int needed = metrics.horizontalAdvance(text) + margin;
    if (needed > header->sectionSize(i)) {
      *out << QStringLiteral("%1: column %2 is elided: text needs %3 px, column has %4")
                  .arg(Describe(header, text))
                  .arg(i)
                  .arg(needed)
                  .arg(header->sectionSize(i));
    }
  }
}

void CheckTexts(QWidget* window, QStringList* out) {
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  for (QWidget* widget : widgets) {
    // findChildren also returns the widgets of dialogs owned by this window. They are checked with
    // their own window, so without this test they would be reported twice.
    if (!widget->isVisible() || widget->window() != window) continue;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      CheckLabel(label, out);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      CheckButton(button, out);
    } else if (auto* bar = qobject_cast<QTabBar*>(widget)) {
      CheckTabBar(bar, out);
    } else if (auto* header = qobject_cast<QHeaderView*>(widget)) {
      CheckHeader(header, out);
    }
  }
}

// Runs the pending layouts (and the resizes they make) without running other events: a posted
// start-up message would open a modal box here.
void Settle() {
  // Handling a request can resize widgets and so ask for further layouts; the repeats give those a
  // turn. The null receiver covers all windows at once.
  for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void Fail(const QStringList& problems) {
  if (problems.isEmpty()) return;
  // File and line point here and not at the test, so the message has to tell where the problem is.
  // This is a plain call without the return that QFAIL holds, so the test goes on after it.
  QTest::qFail(
      qPrintable(QStringLiteral("screen fit:\n  ") + problems.join(QStringLiteral("\n  "))),
      __FILE__, __LINE__);
}

}  // namespace

QStringList WindowFitProblems(QWidget* window, QWidget* main_window) {
  QStringList out;
  // Qt's own file chooser is a desktop dialog unless it was fitted to the screen.
  if (!window->isVisible() ||
      (window->inherits("QFileDialog") && !window->property("fitsScreen").toBool())) {
    return out;
  }
  // Client areas: the window system draws the same frame round both.
  const QRect screen = main_window->geometry();
  // Touching the edge is allowed. On a screen 800 wide at 0, a dialog 320 wide at 500 ends at 820
  // and is reported.
  if (!screen.contains(window->geometry())) {
    out << QStringLiteral("%1 \"%2\" at %3,%4 size %5 does not lie within the screen %6,%7 %8")
               .arg(QString::fromLatin1(window->metaObject()->className()), window->windowTitle())
               .arg(window->geometry().x())
               .arg(window->geometry().y())
               .arg(SizeText(window->size()))
               .arg(screen.x())
               .arg(screen.y())
               .arg(SizeText(screen.size()));
  }
  CheckTexts(window, &out);
  return out;
}

// Gathers the problems of all open windows without failing the test, so a caller can look at the
// list itself.
QStringList ScreenFitProblems(QWidget* main_window, const QSize& chosen) {
  Settle();
  QStringList out;
  if (main_window->size() != chosen) {
    out << QStringLiteral("the main window is %1, the chosen shape is %2")
               .arg(SizeText(main_window->size()), SizeText(chosen));
  }
  // Goes straight to the texts: the main window is the screen here, so testing whether it lies
  // within itself would say nothing.
  CheckTexts(main_window, &out);
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top == main_window || !top->isVisible()) continue;
    // Dialogs and the help window; menus are the platform's.
    if (!qobject_cast<QDialog*>(top) && top->objectName() != QLatin1String("helpWindow")) {
      continue;
    }
    out << WindowFitProblems(top, main_window);
  }
  return out;
}

void CheckScreenFit(QWidget* main_window, const QSize& chosen) {
  Fail(ScreenFitProblems(main_window, chosen));
}

void CheckWindowFit(QWidget* window, QWidget* main_window) {
  // Needed here because WindowFitProblems measures at once, and a window just opened may still
  // have its layout pending.
  Settle();
  Fail(WindowFitProblems(window, main_window));
}
