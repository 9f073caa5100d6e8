#include "core/base/key_value_text.h"

#include <algorithm>

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::vector<KeyValueLine> SplitKeyValueLines(std::string_view text) {
  // Line starts: the start of the text and every position after a CR or LF. Each line's text
  // runs to the next CR, found for all lines by one walk from the end.
  std::vector<KeyValueLine> lines;
  size_t next_cr = std::string_view::npos;
  for (size_t i = text.size(); i-- > 0;) {
    if (text[i] == '\r') next_cr = i;
    if (i == 0 || IsLineEnd(text[i - 1])) {
      const bool cr = next_cr != std::string_view::npos;
      lines.push_back({text.substr(i, (cr ? next_cr : text.size()) - i), cr});
    }
  }
  std::reverse(lines.begin(), lines.end());
  return lines;
}

std::optional<std::string> LineValue(const KeyValueLine& line, std::string_view key) {
  const std::string_view t = line.text;
  if (t.size() <= key.size() || t[key.size()] != '=' || t.compare(0, key.size(), key) != 0) {
    return std::nullopt;
  }
  if (!line.ends_with_cr) return std::string();
  return std::string(t.substr(key.size() + 1));
}

std::string FindKeyValue(std::string_view text, std::string_view key) {
  // Each line is compared once, and a comparison stops within its line.
  for (const KeyValueLine& line : SplitKeyValueLines(text)) {
    if (auto value = LineValue(line, key)) return *value;
  }
  return {};
}

std::vector<std::string> ParseRecentList(std::string_view text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t comma = text.find(','); comma != std::string_view::npos;
       comma = text.find(',', start)) {
    out.emplace_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

std::string FormatRecentList(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& item : items) {
    out += item;
    out += ',';
  }
  return out;
}
