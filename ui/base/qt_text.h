#pragma once
#include <QString>
#include <string>

// A text of the core (UTF-8) for a widget.
inline QString QText(const std::string& text) { return QString::fromStdString(text); }
