/*
 * Keeps settings in a map whose values hold either an integer or a string. A write replaces the
 * value and its type, and a read of the other type converts: the string "12" reads as 12 through
 * GetInt.
 */
#include "core/base/settings_store.h"

#include "core/base/number_text.h"

int32_t MemorySettingsStore::GetInt(std::string_view key, int32_t def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (const auto* v = std::get_if<int32_t>(&it->second)) return *v;
  // A string without a leading number gives 0, not `def`, which is for absent keys only.
  return ParseLeadingInt32(std::get<std::string>(it->second));
}

std::string MemorySettingsStore::GetString(std::string_view key, std::string_view def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(def);
  if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  return std::to_string(std::get<int32_t>(it->second));
}

void MemorySettingsStore::SetInt(std::string_view key, int32_t value) {
  values_[std::string(key)] = value;
  ++writes_;
}

void MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
  values_[std::string(key)] = std::string(value);
  ++writes_;
}

void MemorySettingsStore::Remove(std::string_view key) {
  const auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  // Counts even when the key was absent.
  ++writes_;
}

bool MemorySettingsStore::Contains(std::string_view key) const { return values_.count(key) > 0; }
