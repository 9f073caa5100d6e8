#pragma once
#include <QString>

class QFileDialog;
class QWidget;

// Qt's own file chooser fitted to the program's screen: it takes the place and size of the main
// window (the screen) that `parent` belongs to, leaves out the side panel of places so that the
// file list has the room, and opens in `folder` when it exists.
void FitFileChooser(QFileDialog& dialog, QWidget* parent, const QString& folder);

// The dynamic property that marks a chooser fitted to the screen.
inline constexpr const char* kFittedChooserProperty = "fitsScreen";
