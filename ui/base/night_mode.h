#pragma once
#include <QColor>
#include <QPalette>
#include <QPixmap>
#include <QString>
#include <functional>

class QObject;
class QWidget;

// The program's two looks. Day: the platform's palette with white views. Night: dim amber on
// near black, which keeps the eyes adapted to the dark: no white or bright area anywhere, warnings
// still in red, the other marks in dim hues that stay apart.

// The colours of owner-drawn pictures and marked texts; each has a day and a night value.
enum class Shade {
  Paper,          // ground of views, dialogs, value boxes and drawings (day white)
  Ink,            // text, frames, axes, limit lines (day black)
  Title,          // the header band's title (day dark blue)
  Warning,        // out of limits, failures, notices (day red)
  Blue,           // diagrams' course, hold entry, blue values, the envelope's outline
  Green,          // diagrams' wind and cross wind
  DarkGreen,      // the takeoff point
  Navy,           // the landing point
  Magenta,        // the ramp point
  Purple,         // purple values of the Times view
  EnvelopeFill,   // the inside of the CG envelope
  GridLine,       // lines between grid cells
  ReadOnlyCell,   // ground of read-only grid columns
  HeaderGround,   // ground of grid headings
  HeaderRule,     // lines between grid headings
  HeaderEdge,     // the line under grid headings
  Runway,         // runways of the runway drawing
  Reference,      // the airport's reference cross
  Note,           // the runway drawing's note
  Selection,      // ground of the checklist's current item
  SelectionText,  // text of the checklist's current item
};

bool IsNightMode();
// Switches the look of the whole program at once: the application palette, every widget that
// follows the mode (FollowNightMode), style sheets, then a repaint. Nothing when unchanged.
void SetNightMode(bool on);

// The colour of `shade` in the current mode.
QColor ShadeOf(Shade shade);
// "rgb(r, g, b)", for style sheets.
QString StyleColour(const QColor& colour);

// The application palette of night mode.
QPalette NightPalette();

// Runs `apply` now and again after every switch while `context` lives.
void FollowNightMode(QObject* context, std::function<void()> apply);

// A widget filled with the paper shade (views, keypad dialogs), also after a switch.
void FillWithPaper(QWidget* widget);
// A label whose text is shown in the warning shade, also after a switch.
void ShowInWarningShade(QWidget* label);

// A picture (a message box's icon) dimmed and warmed for night mode; unchanged by day.
QPixmap PixmapForMode(const QPixmap& pixmap);
