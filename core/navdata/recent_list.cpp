/*
 * Finds by value and trims before inserting, so growing a full list never goes past the limit even
 * briefly.
 */
#include "core/navdata/recent_list.h"

#include <algorithm>

void PushRecent(std::vector<std::string>& list, std::string_view ident) {
  const auto it = std::find(list.begin(), list.end(), ident);
  if (it != list.end()) {
    list.erase(it);
  } else if (list.size() >= kMaxRecentIdentifiers) {
    list.resize(kMaxRecentIdentifiers - 1);
  }
  list.insert(list.begin(), std::string(ident));
}
