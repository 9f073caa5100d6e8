#pragma once
#include "ui/app/custom_form_view.h"

// The "Flight Planning" view.
class CPlanningView : public CCustomFormView {
  Q_OBJECT
 public:
  explicit CPlanningView(CNimbrelApp& app, QWidget* parent = nullptr);
};
