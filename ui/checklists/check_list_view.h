#pragma once
#include "ui/base/custom_form_view.h"

// The "Checklist" view.
class CCheckListView : public CCustomFormView {
  Q_OBJECT
 public:
  explicit CCheckListView(CNimbrelApp& app, QWidget* parent = nullptr);
};
