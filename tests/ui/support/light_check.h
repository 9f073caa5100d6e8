#pragma once
#include <QImage>
#include <QString>

// How light a picture is, by the Rec. 601 luma of each pixel (0 black to 255 white).
struct LightMeasure {
  int brightest = 0;        // the lightest pixel's luma
  double mean = 0;          // the mean luma
  double bright_share = 0;  // share of pixels above luma 100
  double marked_share = 0;  // share of pixels at least 40 apart from the commonest luma (ink)
};

int LumaOf(QRgb rgb);
LightMeasure MeasureLight(const QImage& image);

// Night pictures: no pixel near white (brightest at most 185: the night text colours top out
// near 175, day grounds are 236 to 255), a dark whole (mean at most 45; a day screen's is above
// 200), bright pixels only in thin strokes (at most 12 % above luma 100; a white area would be
// most of the picture) and something drawn (at least 0.3 % of pixels stand out from the ground).
// Empty when the picture passes, else what failed, named after `what`.
QString NightLightProblems(const QImage& image, const QString& what);

// Share of pixels that differ between two pictures of the same size (1 when the sizes differ).
double ChangedShare(const QImage& a, const QImage& b);
