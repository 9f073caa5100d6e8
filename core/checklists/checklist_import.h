#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/checklists/checklist_outline.h"
#include "core/checklists/checklist_store.h"

// Checklists brought in from text files.
//
// A Markdown checklist: "# " an aircraft, "## " a tab, "### " a group, "#### " a subgroup and
// "- " (or "* ", "+ ") an item, written "item: check" (kept as "item:check", the blanks around
// the first colon dropped); a task box "[ ] " or "[x] " before an item is dropped, as are a
// heading's closing #s. Up to three spaces may indent a line; blank lines are skipped; a
// backslash keeps the punctuation after it as it is ("\#", "\-", "\\"). Any other line, a level
// without its parent, a text over kChecklistTextLimit bytes and text that is not UTF-8 fail with
// "Line N: ..." and no records.
ChecklistOutlineRead ReadChecklistMarkdown(std::string_view markdown);

// Reads an outline, or Markdown when the file name ends in ".md" or ".markdown".
bool IsMarkdownChecklistPath(std::string_view path);

// The aircraft of `imported` joined to `current`: each replaces, in its place, the first aircraft
// of `current` with the same name (ASCII letter case ignored) that no earlier imported aircraft
// replaced; the others are added at the end. Aircraft of `current` not named stay as they were.
struct ChecklistMerge {
  std::vector<ChecklistRecord> records;
  std::vector<std::string> replaced;  // names, in the order of the file
  std::vector<std::string> added;
};
ChecklistMerge MergeChecklistAircraft(const std::vector<ChecklistRecord>& current,
                                      const std::vector<ChecklistRecord>& imported);

// "Import 2 aircraft from FILE?\nReplaces: C172 (sample)\nAdds: PA28\n..."
std::string ChecklistImportQuestion(const std::string& file_name, const ChecklistMerge& merge);
