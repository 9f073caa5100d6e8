#pragma once
#include "ui/app/custom_form_view.h"

// The "Airport Directory" view.
class CAirportView : public CCustomFormView {
  Q_OBJECT
 public:
  explicit CAirportView(CNimbrelApp& app, QWidget* parent = nullptr);
};
