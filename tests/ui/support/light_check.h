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

class QWidget;

// The relative luminance of an sRGB colour (0 black to 1 white) and the contrast ratio of two
// colours (1 to 21), as the Web Content Accessibility Guidelines 2.1 define them.
double RelativeLuminance(QRgb rgb);
double ContrastRatio(QRgb a, QRgb b);

// How well the outline of a control stands out: the ground is the commonest colour 2 to 4 pixels
// outside `rect` (in the picture's pixels); along the middle half of each side the best contrast
// of the pixels within 2 pixels of the edge is taken, their median is the side's contrast, and
// the weakest side's is returned.
double OutlineContrast(const QImage& picture, const QRect& rect);

// Every visible field, drop-down list, spin box, check box and radio button in `window` (drawn
// in `picture`, its grab) whose outline has a contrast below 3:1, the least the guidelines ask of
// a control's boundary (success criterion 1.4.11); empty when all pass.
QString OutlineContrastProblems(QWidget* window, const QImage& picture, const QString& what);
