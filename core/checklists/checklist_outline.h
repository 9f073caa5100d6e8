#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/base/status.h"
#include "core/checklists/checklist_store.h"

// Checklists as a plain indented text outline that any editor can write: one node a line, two
// spaces of indentation for each level (aircraft, tab, group, subgroup, item), an item's check
// after its first colon ("Fuel selector:BOTH").
//
// Blank lines and lines whose text starts with '#' are ignored. The text of a line is taken as it
// stands, except the escapes "\\" (a backslash), "\n", "\r", "\t", "\s" (a space, written for a
// text's leading or trailing spaces), "\#" (a '#' starting a text), "\e" (an empty text) and "\xHH"
// (any byte but zero; written for bytes that are not well-formed UTF-8 and for a byte order mark,
// which would otherwise be read as the file's own), so a dump of any checklist.db the program
// reads builds back byte for byte.

std::string WriteChecklistOutline(const std::vector<ChecklistRecord>& records);

struct ChecklistOutlineRead {
  Status status;  // on failure: "Line N: ..." and no records
  std::vector<ChecklistRecord> records;
};
ChecklistOutlineRead ReadChecklistOutline(std::string_view outline);
