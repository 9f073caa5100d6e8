#pragma once
#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t kMaxRecentIdentifiers = 10;

// Moves `ident` to the front of a most-recent-first list: an equal entry (exact, case-sensitive)
// is removed from its place, otherwise the oldest entries go so that at most 10 remain.
void PushRecent(std::vector<std::string>& list, std::string_view ident);
