#pragma once

class QWidget;

// Tap and hold: a left press (or a touch, which arrives as one) held still on `widget` for the
// platform's press-and-hold interval sends it the context-menu event a right click sends, so
// every pop-up menu opens either way. The release that ends the hold is swallowed: it is no tap.
// A scroll area's viewport takes the press for its area.
void EnableLongPressMenu(QWidget* widget);
