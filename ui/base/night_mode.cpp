/*
 * Switches the program between a day and a night look and hands out the colours of the current
 * one. The flag `night` decides which half of a ShadePair ShadeOf returns. SetNightMode changes
 * the flag, then the application's style and palette, then runs the registered followers, and last
 * polishes and repaints the widgets. Code that stores a colour, in a palette or style sheet,
 * registers with FollowNightMode; code that asks ShadeOf at each paint needs only the repaint.
 */
#include "ui/base/night_mode.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "ui/base/night_outline_style.h"

namespace {

struct ShadePair {
  QRgb day;
  QRgb night;
};

// Night values: text near luma 140 of 255 on a ground below 10, so that nothing is bright; the
// hues stay apart (red warnings, green, blue-grey, teal, violet) so that marks are still told
// apart. Day values are the program's classic colours.
ShadePair PairOf(Shade shade) {
  switch (shade) {
    case Shade::Paper:
      return {qRgb(255, 255, 255), qRgb(10, 8, 6)};
    case Shade::Ink:
      return {qRgb(0, 0, 0), qRgb(196, 132, 64)};
    case Shade::Title:
      return {qRgb(0, 0, 156), qRgb(206, 158, 78)};
    case Shade::Warning:
      return {qRgb(255, 0, 0), qRgb(236, 64, 44)};
    case Shade::Blue:
      return {qRgb(0, 0, 255), qRgb(112, 140, 220)};
    case Shade::Green:
      return {qRgb(0, 192, 0), qRgb(92, 170, 72)};
    // Green and DarkGreen share one night value, so only the day look tells them apart.
    case Shade::DarkGreen:
      return {qRgb(0, 128, 0), qRgb(92, 170, 72)};
    case Shade::Navy:
      return {qRgb(0, 0, 128), qRgb(80, 168, 188)};
    case Shade::Magenta:
      return {qRgb(255, 0, 255), qRgb(200, 92, 200)};
    case Shade::Purple:
      return {qRgb(128, 0, 128), qRgb(180, 104, 204)};
    case Shade::EnvelopeFill:
      return {qRgb(192, 192, 192), qRgb(44, 36, 28)};
    case Shade::GridLine:
      return {qRgb(216, 216, 216), qRgb(50, 42, 34)};
    case Shade::ReadOnlyCell:
      return {qRgb(247, 247, 247), qRgb(24, 20, 16)};
    case Shade::HeaderGround:
      return {qRgb(236, 236, 236), qRgb(34, 28, 22)};
    case Shade::HeaderRule:
      return {qRgb(200, 200, 200), qRgb(58, 48, 38)};
    case Shade::HeaderEdge:
      return {qRgb(160, 160, 160), qRgb(84, 68, 52)};
    case Shade::Runway:
      return {qRgb(72, 72, 72), qRgb(104, 90, 74)};
    case Shade::Reference:
      return {qRgb(200, 0, 0), qRgb(210, 56, 40)};
    case Shade::Note:
      return {qRgb(96, 96, 96), qRgb(140, 100, 60)};
    case Shade::Selection:
      return {qRgb(0, 0, 140), qRgb(96, 42, 18)};
    case Shade::SelectionText:
      return {qRgb(255, 255, 255), qRgb(226, 164, 94)};
  }
  // A value without a case above gets the colours of Ink.
  return {qRgb(0, 0, 0), qRgb(196, 132, 64)};
}

bool night = false;

// The context turns null when its object is destroyed, which keeps `apply` from running with a
// captured pointer to a dead widget.
struct Follower {
  QPointer<QObject> context;
  std::function<void()> apply;
};

std::vector<Follower>& Followers() {
  static std::vector<Follower> followers;
  return followers;
}

QPalette& DayPalette() {
  static QPalette day;
  return day;
}

void RunFollowers() {
  // A follower may add or drop followers: walk a copy.
  const std::vector<Follower> snapshot = Followers();
  // Followers added during the walk are not in the copy and need no call: FollowNightMode has
  // already applied them with the new flag.
  for (const Follower& f : snapshot) {
    if (!f.context.isNull()) f.apply();
  }
}

}  // namespace

bool IsNightMode() { return night; }

void SetNightMode(bool on) {
  if (on == night) return;
  static bool day_kept = false;
  // The flag starts as day, so the first call to get this far switches to night and still finds
  // the day palette in place. Keeping it again later could store the night palette as the day's.
  if (!day_kept) {
    DayPalette() = QApplication::palette();
    day_kept = true;
  }
  // Must change before the followers run, because they read their new colours through ShadeOf.
  night = on;
  // The style that draws the controls' outlines visibly at night, once night is first chosen
  // (the day look never changes).
  if (on && !qobject_cast<NightOutlineStyle*>(QApplication::style())) {
    QApplication::setStyle(new NightOutlineStyle);
  }
  QApplication::setPalette(on ? NightPalette() : DayPalette());
  RunFollowers();
  for (QWidget* widget : QApplication::allWidgets()) {
    // Style sheets resolve palette() references when they polish: polish again.
    if (!widget->styleSheet().isEmpty()) widget->setStyleSheet(widget->styleSheet());
    widget->update();
  }
}

QColor ShadeOf(Shade shade) {
  const ShadePair pair = PairOf(shade);
  return QColor(night ? pair.night : pair.day);
}

QString StyleColour(const QColor& colour) {
  return QStringLiteral("rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

// Takes the night half of each pair directly instead of asking ShadeOf, so the result is the same
// in either mode.
QPalette NightPalette() {
  const QColor ground(24, 20, 16);
  const QColor base = QColor(PairOf(Shade::Paper).night);
  const QColor text = QColor(PairOf(Shade::Ink).night);
  const QColor dim_text(104, 74, 42);
  const QColor button(44, 36, 28);
  QPalette p;
  // Active and inactive windows get equal colours, so a window looks the same when it loses the
  // focus; the disabled group is set apart below.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Window, ground);
    p.setColor(group, QPalette::WindowText, text);
    p.setColor(group, QPalette::Base, base);
    p.setColor(group, QPalette::AlternateBase, QColor(20, 16, 12));
    p.setColor(group, QPalette::ToolTipBase, QColor(34, 28, 22));
    p.setColor(group, QPalette::ToolTipText, text);
    p.setColor(group, QPalette::PlaceholderText, dim_text);
    p.setColor(group, QPalette::Text, text);
    p.setColor(group, QPalette::Button, button);
    p.setColor(group, QPalette::ButtonText, text);
    p.setColor(group, QPalette::BrightText, QColor(PairOf(Shade::Warning).night));
    p.setColor(group, QPalette::Light, QColor(70, 58, 44));
    p.setColor(group, QPalette::Midlight, QColor(56, 46, 36));
    p.setColor(group, QPalette::Mid, QColor(36, 30, 24));
    p.setColor(group, QPalette::Dark, QColor(18, 15, 12));
    p.setColor(group, QPalette::Shadow, QColor(0, 0, 0));
    p.setColor(group, QPalette::Highlight, QColor(PairOf(Shade::Selection).night));
    p.setColor(group, QPalette::HighlightedText, QColor(PairOf(Shade::SelectionText).night));
    p.setColor(group, QPalette::Link, QColor(214, 124, 62));
    p.setColor(group, QPalette::LinkVisited, QColor(172, 104, 62));
  }
  p.setColor(QPalette::Disabled, QPalette::Window, ground);
  p.setColor(QPalette::Disabled, QPalette::Base, base);
  p.setColor(QPalette::Disabled, QPalette::AlternateBase, QColor(20, 16, 12));
  p.setColor(QPalette::Disabled, QPalette::Button, button);
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText}) {
    p.setColor(QPalette::Disabled, role, dim_text);
  }
  p.setColor(QPalette::Disabled, QPalette::Light, QColor(56, 46, 36));
  p.setColor(QPalette::Disabled, QPalette::Midlight, QColor(46, 38, 30));
  p.setColor(QPalette::Disabled, QPalette::Mid, QColor(36, 30, 24));
  p.setColor(QPalette::Disabled, QPalette::Dark, QColor(18, 15, 12));
  p.setColor(QPalette::Disabled, QPalette::Shadow, QColor(0, 0, 0));
  p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(52, 32, 20));
  p.setColor(QPalette::Disabled, QPalette::HighlightedText, dim_text);
  return p;
}

// Applies once at once, so the caller needs no separate first setup. Nothing unregisters a
// follower: entries whose context has died are skipped in a switch and cleared out at the next
// registration. With a null context `apply` runs this one time only.
void FollowNightMode(QObject* context, std::function<void()> apply) {
  apply();
  std::erase_if(Followers(), [](const Follower& f) { return f.context.isNull(); });
  Followers().push_back({QPointer<QObject>(context), std::move(apply)});
}

void FillWithPaper(QWidget* widget) {
  widget->setAutoFillBackground(true);
  FollowNightMode(widget, [widget] {
    // Only the ground is the widget's own: every other colour follows the application palette.
    QPalette pal;
    pal.setColor(QPalette::Window, ShadeOf(Shade::Paper));
    widget->setPalette(pal);
  });
}

// The colour is written into the sheet as numbers, at night "color: rgb(236, 64, 44);", so it has
// to be rewritten at each switch. This replaces any style sheet the label had.
void ShowInWarningShade(QWidget* label) {
  FollowNightMode(label, [label] {
    label->setStyleSheet(QStringLiteral("color: %1;").arg(StyleColour(ShadeOf(Shade::Warning))));
  });
}

// Converts for the mode at the time of the call; a pixmap kept across a switch must be made again
// from the day original.
QPixmap PixmapForMode(const QPixmap& pixmap) {
  if (!night || pixmap.isNull()) return pixmap;
  // This format gives one QRgb per pixel with colour not multiplied by alpha, so the channels can
  // be scaled while alpha stays. Division drops fractions: grey (128, 128, 128) becomes (76, 57,
  // 38).
  QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = line[x];
      // White becomes (153, 115, 77): the text's amber, no brighter.
      line[x] = qRgba(qRed(c) * 6 / 10, qGreen(c) * 45 / 100, qBlue(c) * 3 / 10, qAlpha(c));
    }
  }
  QPixmap out = QPixmap::fromImage(image);
  // Keeps the drawn size: 64 pixels at a ratio of 2 still cover 32 units.
  out.setDevicePixelRatio(pixmap.devicePixelRatio());
  return out;
}
