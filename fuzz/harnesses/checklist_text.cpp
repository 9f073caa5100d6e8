// Checklist files of text editors: the outline and the Markdown readers on any text. What either
// accepts is a whole tree that builds an image, and its outline reads back to the same records;
// joined to a checklist by name, it keeps every aircraft.
#include "core/checklists/checklist_import.h"
#include "core/checklists/checklist_outline.h"
#include "core/checklists/checklist_store.h"
#include "fuzz/fuzz_target.h"

namespace {

void CheckAccepted(const ChecklistOutlineRead& read) {
  FUZZ_CHECK(read.status.ok || read.records.empty());
  if (!read.status.ok) {
    FUZZ_CHECK(read.status.message.rfind("Line ", 0) == 0);
    return;
  }
  if (read.records.empty()) return;
  FUZZ_CHECK(BuildChecklistImage(read.records).status.ok);
  const ChecklistOutlineRead again = ReadChecklistOutline(WriteChecklistOutline(read.records));
  FUZZ_CHECK(again.status.ok);
  FUZZ_CHECK(again.records == read.records);
  const std::vector<ChecklistRecord> current = {{0, "C172"}, {1, "Normal"}, {0, "R22"}};
  const ChecklistMerge merge = MergeChecklistAircraft(current, read.records);
  size_t aircraft = 0;
  for (const ChecklistRecord& r : read.records) aircraft += r.level == 0;
  FUZZ_CHECK(merge.replaced.size() + merge.added.size() == aircraft);
  FUZZ_CHECK(BuildChecklistImage(merge.records).status.ok);
}

}  // namespace

NIMBREL_FUZZ_TARGET(checklist_text) {
  const std::string_view text = FuzzText(data, size);
  CheckAccepted(ReadChecklistOutline(text));
  CheckAccepted(ReadChecklistMarkdown(text));
  return 0;
}
