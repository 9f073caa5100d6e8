/*
 * Reads pictures pixel by pixel and answers with numbers, or with a text that is empty when
 * nothing failed. The light checks count lumas into a histogram and hold shares of it against
 * fixed limits. The outline checks turn a control's rectangle from widget units into picture
 * pixels, take the ground colour from a ring around it and rate the contrast of its four sides.
 * The picture must be a grab of the same window in its present layout, else the rectangles miss
 * the controls.
 */
#include "light_check.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

// The weights add up to 1000, so the result stays within 0 to 255 and can index a 256-entry table.
// The division drops the fraction: pure red gives 299 * 255 / 1000 = 76.
int LumaOf(QRgb rgb) { return (299 * qRed(rgb) + 587 * qGreen(rgb) + 114 * qBlue(rgb)) / 1000; }

LightMeasure MeasureLight(const QImage& picture) {
  // The scan lines are read as QRgb below, which needs a format of 32 bits per pixel.
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  LightMeasure m;
  const qint64 total = qint64(image.width()) * image.height();
  // An empty picture keeps the zero measure, as the shares would divide by zero;
  // NightLightProblems then reports it as nothing drawn.
  if (total == 0) return m;
  std::array<qint64, 256> counts{};
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) ++counts[LumaOf(line[x])];
  }
  int commonest = 0;
  double sum = 0;
  qint64 bright = 0;
  for (int luma = 0; luma < 256; ++luma) {
    if (counts[luma] > 0) m.brightest = luma;
    // On a tie the darker luma stays the commonest.
    if (counts[luma] > counts[commonest]) commonest = luma;
    sum += double(luma) * counts[luma];
    if (luma > 100) bright += counts[luma];
  }
  qint64 marked = 0;
  // Needs its own pass, because the commonest luma is known only after the first. With a ground of
  // 20, lumas from 60 up are marked.
  for (int luma = 0; luma < 256; ++luma) {
    if (std::abs(luma - commonest) >= 40) marked += counts[luma];
  }
  m.mean = sum / total;
  m.bright_share = double(bright) / total;
  m.marked_share = double(marked) / total;
  return m;
}

QString NightLightProblems(const QImage& image, const QString& what) {
  const LightMeasure m = MeasureLight(image);
  QStringList problems;
  if (m.brightest > 185) problems << QStringLiteral("a pixel of luma %1").arg(m.brightest);
  if (m.mean > 45) problems << QStringLiteral("mean luma %1").arg(m.mean, 0, 'f', 1);
  if (m.bright_share > 0.12) {
    problems << QStringLiteral("%1 % bright pixels").arg(m.bright_share * 100, 0, 'f', 1);
  }
  // A plain dark picture passes the three upper limits, so this lower one is what catches a screen
  // that drew nothing.
  if (m.marked_share < 0.003) {
    problems << QStringLiteral("nothing drawn (%1 % marked)").arg(m.marked_share * 100, 0, 'f', 2);
  }
  if (problems.isEmpty()) return QString();
  return what + QStringLiteral(": ") + problems.join(QStringLiteral(", "));
}

double ChangedShare(const QImage& a, const QImage& b) {
  // Two null pictures count as wholly changed too, which also keeps the division at the end from a
  // zero area.
  if (a.size() != b.size() || a.isNull()) return 1;
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  qint64 changed = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int col = 0; col < x.width(); ++col) changed += p[col] != q[col];
  }
  return double(changed) / (qint64(x.width()) * x.height());
}

double RelativeLuminance(QRgb rgb) {
  // Undoes the sRGB transfer curve, which is straight near black: channel 10 (0.039) takes the
  // linear branch, 11 (0.043) the power.
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double ContrastRatio(QRgb a, QRgb b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  // The lighter colour goes on top, so the order of the arguments does not matter. Black and white
  // give 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double OutlineContrast(const QImage& picture, const QRect& rect) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  const QRect inside = image.rect();
  const auto pixel = [&](int x, int y) { return image.pixel(x, y); };
  // The ground: the commonest colour of the ring 2 to 4 pixels outside.
  std::map<QRgb, int> ring;
  for (int y = rect.top() - 4; y <= rect.bottom() + 4; ++y) {
    for (int x = rect.left() - 4; x <= rect.right() + 4; ++x) {
      // The pixel just outside the edge is left out, so an outline that spills over by one pixel
      // is not counted as ground.
      const bool outer = x < rect.left() - 1 || x > rect.right() + 1 || y < rect.top() - 1 ||
                         y > rect.bottom() + 1;
      if (outer && inside.contains(x, y)) ++ring[pixel(x, y)];
    }
  }
  if (ring.empty()) return 0;
  const QRgb ground = std::max_element(ring.begin(), ring.end(), [](const auto& a, const auto& b) {
                        return a.second < b.second;
                      })->first;
  // Each side: along its middle half, the best contrast within 2 pixels of the edge.
  struct Side {
    // `start` is a corner pixel of the control, `along` steps down the side and `in` steps towards
    // the middle.
    QPoint start, along, in;
    int length;
  };
  const Side sides[] = {
      {rect.topLeft(), {1, 0}, {0, 1}, rect.width()},
      {rect.bottomLeft(), {1, 0}, {0, -1}, rect.width()},
      {rect.topLeft(), {0, 1}, {1, 0}, rect.height()},
      {rect.topRight(), {0, 1}, {-1, 0}, rect.height()},
  };
  double weakest = 21;
  for (const Side& side : sides) {
    std::vector<double> best;
    // Keeps away from the corners, which may be rounded: a side of 20 pixels is sampled at 5 to
    // 15.
    for (int k = side.length / 4; k <= side.length * 3 / 4; ++k) {
      // 1 is the lowest ratio there is, so a sample that lies outside the picture counts as no
      // contrast.
      double b = 1;
      for (int depth = 0; depth <= 2; ++depth) {
        const QPoint p = side.start + side.along * k + side.in * depth;
        if (inside.contains(p)) b = std::max(b, ContrastRatio(pixel(p.x(), p.y()), ground));
      }
      best.push_back(b);
    }
    if (best.empty()) return 0;
    // The median keeps a short gap or a few stray pixels from deciding the side; of 11 samples it
    // is the sixth.
    std::nth_element(best.begin(), best.begin() + best.size() / 2, best.end());
    weakest = std::min(weakest, best[best.size() / 2]);
  }
  return weakest;
}

QString OutlineContrastProblems(QWidget* window, const QImage& picture, const QString& what) {
  // A grab on a scaled display has more pixels than the widget has units: at a ratio of 2 a
  // control at 10,5 of 80x20 is looked up at 20,10 as 160x40.
  const double scale = picture.devicePixelRatio();
  const auto in_picture = [&](const QWidget* w, const QRect& r) {
    const QRect at(w->mapTo(window, r.topLeft()), r.size());
    return QRect(QPoint(qRound(at.left() * scale), qRound(at.top() * scale)),
                 QSize(qRound(at.width() * scale), qRound(at.height() * scale)));
  };
  QStringList problems;
  int checked = 0;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // findChildren also reaches into dialogs owned by the window, which are not drawn in its
    // picture; the window() test drops them.
    if (!w->isVisible() || w->window() != window || w->width() < 6 || w->height() < 6) continue;
    // Controls inside lists and owners that frame them are measured with their owner.
    bool owned = false;
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
      if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QComboBox*>(p) ||
          qobject_cast<QAbstractSpinBox*>(p)) {
        owned = true;
      }
    }
    if (owned) continue;
    QRect rect;
    if (auto* field = qobject_cast<QLineEdit*>(w)) {
      if (!field->hasFrame()) continue;
      rect = in_picture(w, w->rect());
    } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) {
      rect = in_picture(w, w->rect());
    } else if (auto* button = qobject_cast<QAbstractButton*>(w);
               button && (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))) {
      // For these two the outline is the small indicator, not the whole widget with its text, so
      // the style is asked where it draws it.
      QStyleOptionButton option;
      option.initFrom(button);
      const bool check = qobject_cast<QCheckBox*>(w);
      rect = in_picture(w, w->style()->subElementRect(check ? QStyle::SE_CheckBoxIndicator
                                                            : QStyle::SE_RadioButtonIndicator,
                                                      &option, w));
    } else {
      continue;
    }
    ++checked;
    const double contrast = OutlineContrast(picture, rect);
    if (contrast < 3.0) {
      QString name = w->objectName();
      if (name.isEmpty()) name = QString::fromLatin1(w->metaObject()->className());
      if (auto* button = qobject_cast<QAbstractButton*>(w)) name += " \"" + button->text() + '"';
      problems << QStringLiteral("%1 outline contrast %2:1").arg(name).arg(contrast, 0, 'f', 2);
    }
  }
  // A window in which nothing could be measured fails, so a check that has lost its controls does
  // not pass unnoticed.
  if (checked == 0) problems << QStringLiteral("no control found");
  if (problems.isEmpty()) return QString();
  return what + QStringLiteral(": ") + problems.join(QStringLiteral(", "));
}
