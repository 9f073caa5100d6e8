/*
 * Gives each present port a small number that it gets back on later runs, with the memory carried
 * in a text of "number=identity" entries joined by ';'. The kept text is parsed first, then known
 * ports take their old numbers and new ones the lowest free. The returned text must be passed in
 * next time, and its order matters: absent ports come first, present ones last.
 */
#include "core/gps/port_numbers.h"

#include <set>
#include <unordered_map>

#include "core/base/number_text.h"

namespace {

// Entries read from the kept text at most (a hostile text may hold millions).
constexpr size_t kMaxKeptEntries = 1000;

struct Assignment {
  int number = 0;
  std::string identity;
};

// '%' is escaped as well as ';' so that an identity already holding "%3B" survives: it is written
// "%253B" and read back as "%3B". '=' can stay, since ReadKept splits at the first one.
std::string Escape(std::string_view identity) {
  std::string out;
  for (char c : identity) {
    if (c == '%')
      out += "%25";
    else if (c == ';')
      out += "%3B";
    else
      out += c;
  }
  return out;
}

std::string Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const std::string_view rest = text.substr(i, 3);
    if (rest == "%25") {
      out += '%';
      i += 2;
    } else if (rest == "%3B" || rest == "%3b") {
      out += ';';
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::vector<Assignment> ReadKept(std::string_view text) {
  std::vector<Assignment> kept;
  std::set<int> numbers;
  std::set<std::string, std::less<>> identities;
  while (!text.empty() && kept.size() < kMaxKeptEntries) {
    const size_t end = text.find(';');
    const std::string_view entry = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const size_t eq = entry.find('=');
    if (eq == std::string_view::npos) continue;
    int32_t number = 0;
    if (!ParseWholeInt32(entry.substr(0, eq), &number) || number < 1 || number > kMaxPortNumber)
      continue;
    std::string identity = Unescape(entry.substr(eq + 1));
    // The first entry wins when a number or an identity repeats, so both stay unique in the
    // result.
    if (identity.empty() || numbers.count(number) || identities.count(identity)) continue;
    numbers.insert(number);
    identities.insert(identity);
    kept.push_back({number, std::move(identity)});
  }
  return kept;
}

}  // namespace

PortNumbering AssignPortNumbers(const std::vector<std::string>& present, std::string_view text) {
  const std::vector<Assignment> kept = ReadKept(text);
  std::unordered_map<std::string, int> known;
  std::set<int> used;
  for (const Assignment& a : kept) {
    known.emplace(a.identity, a.number);
    used.insert(a.number);
  }
  // The set is sorted, so the walk stops at the first gap: with 1, 2 and 4 used it gives 3.
  // Numbers of absent ports count as used, so a new port never takes one.
  const auto next_free = [&used] {
    int n = 1;
    for (auto it = used.begin(); it != used.end() && *it == n; ++it) ++n;
    used.insert(n);
    return n;
  };

  PortNumbering result;
  std::vector<Assignment> seen_now;
  std::set<std::string, std::less<>> placed;
  for (const std::string& identity : present) {
    if (!placed.insert(identity).second) {
      result.numbers.push_back(next_free());  // the same identity twice: not kept
      continue;
    }
    auto it = known.find(identity);
    const int number = it != known.end() ? it->second : next_free();
    result.numbers.push_back(number);
    // ReadKept would reject an empty identity or a larger number, so neither is written.
    if (!identity.empty() && number <= kMaxPortNumber) seen_now.push_back({number, identity});
  }

  std::vector<Assignment> absent;
  for (const Assignment& a : kept)
    if (!placed.count(a.identity)) absent.push_back(a);
  const size_t room =
      seen_now.size() >= kMaxRememberedPorts ? 0 : kMaxRememberedPorts - seen_now.size();
  // Entries are dropped from the front, where the ports unseen for longest have drifted: with 5
  // absent and room for 3, the first 2 go.
  const size_t skip = absent.size() > room ? absent.size() - room : 0;
  const auto append = [&result](const Assignment& a) {
    if (!result.text.empty()) result.text += ';';
    result.text += std::to_string(a.number) + '=' + Escape(a.identity);
  };
  for (size_t i = skip; i < absent.size(); ++i) append(absent[i]);
  for (const Assignment& a : seen_now) append(a);
  return result;
}
