// checklist.db: decode, walk the tree as the view does, and write it again, directly and through
// its text outline.
#include "core/checklists/checklist_outline.h"
#include "core/checklists/checklist_store.h"
#include "fuzz/fuzz_target.h"

NIMBREL_FUZZ_TARGET(checklist_db) {
  const ChecklistFileRead read = DecodeChecklistFile({data, size});
  if (!read.status.ok) return 0;
  ChecklistStore store;
  FUZZ_CHECK(store.ReplaceImage(read.image));
  const auto names = store.AircraftNames();
  FUZZ_CHECK(names.size() + 1 == store.aircraft_index().size());
  for (size_t a = 0; a < names.size(); ++a) {
    for (const auto& tab : store.Tabs(a)) {
      for (const auto& group : store.Groups(tab.offset)) {
        for (const auto& subgroup : store.Subgroups(group.offset)) {
          for (const auto& item : store.Items(subgroup.offset)) SplitChecklistItem(item);
        }
      }
    }
  }
  // The records build the same image again, and so does their outline: what the reader accepts
  // dumps and builds back byte for byte.
  const auto records = ChecklistRecords(read.image);
  const ChecklistImageBuild built = BuildChecklistImage(records);
  FUZZ_CHECK(built.status.ok);
  FUZZ_CHECK(built.image == read.image);
  const ChecklistOutlineRead outline = ReadChecklistOutline(WriteChecklistOutline(records));
  FUZZ_CHECK(outline.status.ok);
  FUZZ_CHECK(outline.records == records);
  return 0;
}
