#pragma once
#include "core/base/data_paths.h"
#include "core/base/status.h"
#include "core/checklists/checklist_store.h"
#include "ui/base/app_host.h"

// What the checklist screens need from the application: the checklists of checklist.db.
class ChecklistsHost : public virtual AppHost {
 public:
  virtual ChecklistStore& checklists() = 0;
  // Writes checklist.db.
  virtual Status SaveChecklists() = 0;
  // The data folders (where checklists are imported from and exported to by default).
  virtual const DataPaths& paths() const = 0;

 protected:
  ~ChecklistsHost() = default;
};
