#pragma once
#include <string>
#include <string_view>
#include <vector>

// The characters after the first `key=` up to the next carriage return; empty when the key is
// absent or no carriage return follows.
std::string FindKeyValue(std::string_view text, std::string_view key);

// Recent-identifier list from its setting text: each entry ends with a comma; text after the
// last comma is dropped.
std::vector<std::string> ParseRecentList(std::string_view text);
std::string FormatRecentList(const std::vector<std::string>& items);
