#pragma once
#include <functional>
#include <map>

class CNimbrelApp;
class QWidget;

// Opens the modal dialog of a Calc, Convert, Edit or File command.
using DialogOpener = std::function<void(CNimbrelApp& app, QWidget* parent, int command)>;

// The commands whose dialogs exist; the frame disables every other command it shows.
const std::map<int, DialogOpener>& DialogCommands();
