#include "core/navdata/name_search_index.h"

#include <string.h>

#include <cstddef>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// The first place at or after `from` where `needle` (2 bytes or more) starts, or nullptr. Sixteen
// places at a time are tested for the needle's first and last bytes, and only those that have both
// are compared in full: most of the block is passed over without a comparison.
const char* FindFrom(const char* from, const char* end, std::string_view needle) {
#if defined(__SSE2__)
  const size_t k = needle.size();
  if (k >= 2) {
    const __m128i first = _mm_set1_epi8(needle.front());
    const __m128i last = _mm_set1_epi8(needle.back());
    while (end - from >= static_cast<std::ptrdiff_t>(k - 1 + 16)) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k - 1));
      auto mask = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
      while (mask != 0) {
        const int bit = __builtin_ctz(mask);
        if (memcmp(from + bit + 1, needle.data() + 1, k - 2) == 0) return from + bit;
        mask &= mask - 1;
      }
      from += 16;
    }
  }
#endif
  return static_cast<const char*>(
      memmem(from, static_cast<size_t>(end - from), needle.data(), needle.size()));
}

}  // namespace

std::vector<uint32_t> NameSearchIndex::Find(std::string_view needle) const {
  std::vector<uint32_t> items;
  if (needle.empty() || starts_.size() < 2) return items;
  const char* const begin = texts_.data();
  const char* const end = begin + texts_.size();
  const char* from = begin;
  auto item = starts_.begin();
  while (from < end) {
    const char* hit = FindFrom(from, end, needle);
    if (!hit) break;
    const auto at = static_cast<uint32_t>(hit - begin);
    // The item whose texts hold the hit, searched from the last one found (hits come in order):
    // steps that double, then a binary search over the last step.
    size_t step = 1;
    auto probe = item;
    while (starts_.end() - probe > static_cast<std::ptrdiff_t>(step) && *(probe + step) <= at) {
      probe += step;
      step *= 2;
    }
    const auto next = std::upper_bound(probe, std::min(probe + step + 1, starts_.end()), at);
    items.push_back(static_cast<uint32_t>(next - starts_.begin() - 1));
    item = next - 1;
    from = begin + *next;  // the search goes on after the item's last text
  }
  return items;
}
