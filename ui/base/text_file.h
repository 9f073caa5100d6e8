#pragma once
#include <optional>
#include <string>
#include <string_view>

class QWidget;

// The key=value text files of the views (".wb", "weight.txt", ".fp"): UTF-8 in memory,
// Windows-1252 on disk, no byte-order mark and no terminating zero.

// Writes the text atomically (a failed save leaves the old file whole). A failure is shown in
// a plain message box with the program's title; returns whether the file was written.
bool SaveTextFile(QWidget* parent, const std::string& path, std::string_view text);

// Reads the whole file. When it cannot be opened, shows "Error, Unable to open file.\n" and the
// system's description in a plain message box and returns nothing.
std::optional<std::string> LoadTextFile(QWidget* parent, const std::string& path);
