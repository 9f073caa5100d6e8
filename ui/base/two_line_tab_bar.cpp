#include "ui/base/two_line_tab_bar.h"

#include <QProxyStyle>
#include <algorithm>

namespace {

// Less room round a title than the platform style gives, so that three two-line titles share
// the fields column of a landscape screen and the bar is hardly taller than one of one line.
class NarrowTabStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_TabBarTabHSpace) return 12;  // both sides together
    if (metric == PM_TabBarTabVSpace) return 4;   // above and below together
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

}  // namespace

CTwoLineTabBar::CTwoLineTabBar(QWidget* parent) : QTabBar(parent) {
  auto* narrow = new NarrowTabStyle;
  narrow->setParent(this);
  setStyle(narrow);
}

QSize CTwoLineTabBar::tabSizeHint(int index) const {
  // The style takes its side and top room off the tab for the title; a little more beside it for
  // the chosen tab's shift.
  const QFontMetrics metrics = fontMetrics();
  const QStringList lines = tabText(index).remove(QLatin1Char('&')).split(QLatin1Char('\n'));
  int widest = 0;
  for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
  const int side = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, this);
  const int top = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, nullptr, this);
  return {widest + side + 4, static_cast<int>(lines.size()) * metrics.lineSpacing() + top};
}

QSize CTwoLineTabBar::minimumTabSizeHint(int index) const { return tabSizeHint(index); }

CTwoLineTabWidget::CTwoLineTabWidget(QWidget* parent) : QTabWidget(parent) {
  setTabBar(new CTwoLineTabBar(this));
}

QString TwoLineTitle(const QString& title) {
  QString out = title;
  const qsizetype space = out.indexOf(QLatin1Char(' '));
  if (space >= 0) out[space] = QLatin1Char('\n');
  return out;
}
