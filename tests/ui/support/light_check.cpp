#include "light_check.h"

#include <array>

int LumaOf(QRgb rgb) { return (299 * qRed(rgb) + 587 * qGreen(rgb) + 114 * qBlue(rgb)) / 1000; }

LightMeasure MeasureLight(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  LightMeasure m;
  const qint64 total = qint64(image.width()) * image.height();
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
    if (counts[luma] > counts[commonest]) commonest = luma;
    sum += double(luma) * counts[luma];
    if (luma > 100) bright += counts[luma];
  }
  qint64 marked = 0;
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
  if (m.marked_share < 0.003) {
    problems << QStringLiteral("nothing drawn (%1 % marked)").arg(m.marked_share * 100, 0, 'f', 2);
  }
  if (problems.isEmpty()) return QString();
  return what + QStringLiteral(": ") + problems.join(QStringLiteral(", "));
}

double ChangedShare(const QImage& a, const QImage& b) {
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
