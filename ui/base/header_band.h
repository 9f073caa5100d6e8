#pragma once
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>

// The title band at the top of every view and dialog.
namespace header_band {
inline constexpr int kHeight = 20;  // band height; a 1-pixel line follows
inline constexpr int kTextLeft = 6;
// The title's colour in the current day or night look.
QColor TitleColor();

// Draws `title` (with "&&" shown as "&") across `width` at the top of the painter's device.
void Draw(QPainter& painter, int width, const QString& title, const QFont& base_font);
}  // namespace header_band

// "&&" becomes "&": the caption form of a title.
QString CaptionFromTitle(const QString& title);
// The help topic of a title: every space removed.
QString HelpTopicFromTitle(const QString& title);
