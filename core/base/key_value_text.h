#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Texts of "key=value" lines ending with CR LF. A key matches only at the start of a line, so a
// key never matches inside another key ("Pilot" is not found in the line "Co-Pilot=80.0").

// A line of a key-value text: it starts at the start of the text or after a CR or LF, and its
// text runs to the next CR (a value goes on across a lone LF).
struct KeyValueLine {
  std::string_view text;
  bool ends_with_cr = false;  // a value counts only when a carriage return follows it
};

// The lines of a text; linear in the text.
std::vector<KeyValueLine> SplitKeyValueLines(std::string_view text);

// The value of `line` when it starts with `key=`; empty when the line lacks its carriage return.
std::optional<std::string> LineValue(const KeyValueLine& line, std::string_view key);

// The value of the first line that starts with `key=`; empty when no line does or that line
// lacks its carriage return. Linear in the text.
std::string FindKeyValue(std::string_view text, std::string_view key);

// Recent-identifier list from its setting text: each entry ends with a comma; text after the
// last comma is dropped. Linear in the text.
std::vector<std::string> ParseRecentList(std::string_view text);
std::string FormatRecentList(const std::vector<std::string>& items);
