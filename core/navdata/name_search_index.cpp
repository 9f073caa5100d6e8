#include "core/navdata/name_search_index.h"

#include <string.h>

#include <algorithm>

#include "core/navdata/nav_file_format.h"

void NameSearchIndex::Clear() {
  texts_.clear();
  starts_.clear();
}

void NameSearchIndex::BeginItem() { starts_.push_back(static_cast<uint32_t>(texts_.size())); }

void NameSearchIndex::Reserve(size_t items, size_t text_bytes) {
  starts_.reserve(items + 1);
  texts_.reserve(text_bytes);
}

void NameSearchIndex::AddText(std::string_view text) {
  const size_t at = texts_.size();
  texts_.resize(at + text.size() + 1);
  char* out = texts_.data() + at;
  for (char c : text) *out++ = static_cast<char>(UpperCp1252(static_cast<unsigned char>(c)));
  *out = '\0';
}

void NameSearchIndex::Finish() {
  starts_.push_back(static_cast<uint32_t>(texts_.size()));
  texts_.shrink_to_fit();
  starts_.shrink_to_fit();
}

std::vector<uint32_t> NameSearchIndex::Find(std::string_view needle) const {
  std::vector<uint32_t> items;
  if (needle.empty() || starts_.size() < 2) return items;
  const char* const begin = texts_.data();
  const char* const end = begin + texts_.size();
  const char* from = begin;
  while (from < end) {
    const void* hit = memmem(from, static_cast<size_t>(end - from), needle.data(), needle.size());
    if (!hit) break;
    const auto at = static_cast<uint32_t>(static_cast<const char*>(hit) - begin);
    // The item whose texts hold the hit; the search goes on after its last text.
    const auto next = std::upper_bound(starts_.begin(), starts_.end(), at);
    items.push_back(static_cast<uint32_t>(next - starts_.begin() - 1));
    from = begin + *next;
  }
  return items;
}
