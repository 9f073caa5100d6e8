/*
 * Turns Markdown checklists into level-and-text records and joins the aircraft in them to an
 * existing list. Reading goes line by line, remembers the level of the last record to refuse a
 * skipped level, and gives up at the first bad line. Merging treats an aircraft and the records
 * below it as one block and builds a new list without touching its inputs. The names it notes on
 * the way supply the question put to the user.
 */
#include "core/checklists/checklist_import.h"

#include "core/base/format.h"
#include "core/base/text_codec.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Indexed by record level, so the order must follow the level values, from 0 for an aircraft to 4
// for an item.
constexpr const char* kLevelNames[] = {"an aircraft (#)", "a tab (##)", "a group (###)",
                                       "a subgroup (####)", "an item (-)"};

bool IsPunctuation(char c) {
  return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
         (c >= '{' && c <= '~');
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string Unescape(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // A backslash goes only when punctuation follows: "\#1" gives "#1", while "a\b" and a
    // backslash at the very end stay as they are.
    if (s[i] == '\\' && i + 1 < s.size() && IsPunctuation(s[i + 1])) ++i;
    out += s[i];
  }
  return out;
}

// "item : check" as "item:check".
std::string ItemText(std::string_view s) {
  // Only the first colon divides the text, so "Time : 10:30" becomes "Time:10:30".
  const size_t colon = s.find(':');
  if (colon == std::string_view::npos) return Unescape(s);
  return Unescape(TrimBlanks(s.substr(0, colon))) + ":" + Unescape(TrimBlanks(s.substr(colon + 1)));
}

// Folds ASCII letters alone and compares other bytes exactly, so UTF-8 sequences are left intact.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// The records split into aircraft: each aircraft record with the records under it.
std::vector<std::vector<ChecklistRecord>> ByAircraft(const std::vector<ChecklistRecord>& records) {
  std::vector<std::vector<ChecklistRecord>> out;
  for (const ChecklistRecord& r : records) {
    // The out.empty() test keeps back() valid when the first record is not an aircraft. Each block
    // thus holds at least one record, which the merge needs for its front() calls.
    if (r.level == kChecklistAircraft || out.empty()) out.emplace_back();
    out.back().push_back(r);
  }
  return out;
}

}  // namespace

ChecklistOutlineRead ReadChecklistMarkdown(std::string_view markdown) {
  ChecklistOutlineRead out;
  auto fail = [&out](size_t line, const std::string& why) {
    out.records.clear();
    out.status = Status::Fail(Format("Line %zu: %s", line, why.c_str()));
    return out;
  };
  if (markdown.substr(0, 3) == kByteOrderMark) markdown.remove_prefix(3);
  size_t line_number = 0;
  // With -1 as the start, the level check below lets nothing but an aircraft (0) come first.
  int previous_level = -1;
  while (!markdown.empty()) {
    ++line_number;
    const size_t end = markdown.find('\n');
    std::string_view line = markdown.substr(0, end);
    // The last line may lack a newline; find then gives npos and the rest of the text is consumed,
    // which ends the loop.
    markdown.remove_prefix(end == std::string_view::npos ? markdown.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!IsValidUtf8(line)) return fail(line_number, "the line is not valid UTF-8.");
    size_t indent = 0;
    while (indent < line.size() && line[indent] == ' ') ++indent;
    // Past this point the line has a character other than a space, so rest[0] exists.
    if (indent == line.size()) continue;  // blank
    if (indent > 3) {
      return fail(line_number,
                  "indented four spaces or more; headings and items start the "
                  "line (up to three spaces).");
    }
    std::string_view rest = line.substr(indent);
    int level = -1;
    std::string text;
    if (rest[0] == '#') {
      size_t hashes = 0;
      while (hashes < rest.size() && rest[hashes] == '#') ++hashes;
      if (hashes > 4) {
        return fail(line_number,
                    "five or more # are no level: # aircraft, ## tab, ### group, "
                    "#### subgroup, and items as \"- item: check\".");
      }
      if (hashes < rest.size() && rest[hashes] != ' ' && rest[hashes] != '\t') {
        return fail(line_number, "a space must follow the # of a heading.");
      }
      std::string_view title = TrimBlanks(rest.substr(hashes));
      // Closing #s ("## Normal ##") are not part of the title.
      const size_t last = title.find_last_not_of('#');
      // For "Normal ##" the last character that is not # is the blank before the #s, so they are
      // cut and "Normal" remains. In "Kit C#" it is the C, so the # stays.
      if (last != std::string_view::npos && last + 1 < title.size() &&
          (title[last] == ' ' || title[last] == '\t')) {
        title = TrimBlanks(title.substr(0, last + 1));
      }
      if (title.empty()) return fail(line_number, "the heading has no text.");
      level = static_cast<int>(hashes) - 1;
      text = Unescape(title);
    } else if ((rest[0] == '-' || rest[0] == '*' || rest[0] == '+') &&
               (rest.size() == 1 || rest[1] == ' ' || rest[1] == '\t')) {
      std::string_view item = TrimBlanks(rest.substr(1));
      if (item.size() >= 3 && item[0] == '[' && item[2] == ']' &&
          (item[1] == ' ' || item[1] == 'x' || item[1] == 'X')) {
        item = TrimBlanks(item.substr(3));
      }
      if (item.empty()) return fail(line_number, "the item has no text.");
      level = kChecklistItem;
      text = ItemText(item);
    } else {
      return fail(line_number, "not a heading (# to ####) or an item (\"- item: check\").");
    }
    // Going back up by several levels is allowed, going down is one step at a time: after a tab
    // (1) a group (2) passes, an item (4) fails. A level that fails is at least 1, so level - 1 is
    // a valid index.
    if (level > previous_level + 1) {
      return fail(line_number,
                  Format("%s needs %s above it.", kLevelNames[level], kLevelNames[level - 1]));
    }
    // Measured after the escapes are undone, so the backslashes that were removed do not count.
    if (text.size() > kChecklistTextLimit) {
      return fail(line_number, Format("the text is %zu bytes long; a checklist text holds at "
                                      "most %zu bytes of UTF-8.",
                                      text.size(), kChecklistTextLimit));
    }
    out.records.push_back({static_cast<uint8_t>(level), std::move(text)});
    previous_level = level;
  }
  return out;
}

bool IsMarkdownChecklistPath(std::string_view path) {
  // Compares the end of the path without regard to letter case, so "LIST.MD" counts as Markdown.
  auto ends = [&path](std::string_view ext) {
    if (path.size() < ext.size()) return false;
    return SameName(path.substr(path.size() - ext.size()), ext);
  };
  return ends(".md") || ends(".markdown");
}

ChecklistMerge MergeChecklistAircraft(const std::vector<ChecklistRecord>& current,
                                      const std::vector<ChecklistRecord>& imported) {
  ChecklistMerge merge;
  std::vector<std::vector<ChecklistRecord>> aircraft = ByAircraft(current);
  // Runs parallel to aircraft and must grow with it. A set flag keeps a later import of the same
  // name from overwriting an earlier one.
  std::vector<bool> replaced(aircraft.size(), false);
  for (std::vector<ChecklistRecord>& incoming : ByAircraft(imported)) {
    const std::string& name = incoming.front().text;
    size_t i = 0;
    while (i < aircraft.size() && (replaced[i] || !SameName(aircraft[i].front().text, name))) ++i;
    if (i < aircraft.size()) {
      // Moving the vector hands over its storage, so name still refers to the same string, now
      // held in aircraft.
      aircraft[i] = std::move(incoming);
      replaced[i] = true;
      merge.replaced.push_back(name);
    } else {
      aircraft.push_back(std::move(incoming));
      // Added aircraft are flagged too: if the import has two named "PA28" and the current list
      // none, both are added.
      replaced.push_back(true);
      merge.added.push_back(name);
    }
  }
  for (const std::vector<ChecklistRecord>& a : aircraft) {
    merge.records.insert(merge.records.end(), a.begin(), a.end());
  }
  return merge;
}

std::string ChecklistImportQuestion(const std::string& file_name, const ChecklistMerge& merge) {
  const size_t n = merge.replaced.size() + merge.added.size();
  std::string text = Format("Import %zu aircraft from %s?", n, file_name.c_str());
  auto list = [&text](const char* heading, const std::vector<std::string>& names) {
    if (names.empty()) return;
    text += std::string("\n") + heading;
    for (size_t i = 0; i < names.size(); ++i) text += (i ? ", " : " ") + names[i];
  };
  list("Replaces:", merge.replaced);
  list("Adds:", merge.added);
  text += "\nOK in the editor keeps the checklists; Cancel there leaves them as they were.";
  return text;
}
