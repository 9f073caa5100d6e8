#include "core/base/key_value_text.h"

std::string FindKeyValue(std::string_view text, std::string_view key) {
  const std::string needle = std::string(key) + "=";
  const size_t at = text.find(needle);
  if (at == std::string_view::npos) return {};
  const size_t start = at + needle.size();
  const size_t cr = text.find('\r', start);
  if (cr == std::string_view::npos) return {};
  return std::string(text.substr(start, cr - start));
}

std::vector<std::string> ParseRecentList(std::string_view text) {
  std::vector<std::string> out;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) break;
    out.emplace_back(text.substr(0, comma));
    text.remove_prefix(comma + 1);
  }
  return out;
}

std::string FormatRecentList(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& item : items) out += item + ",";
  return out;
}
