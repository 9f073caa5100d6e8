#pragma once
#include "ui/base/view_base.h"

// The "Time Zones" view: the world clock.
class CTimeZonesView : public CView {
  Q_OBJECT
 public:
  explicit CTimeZonesView(CNimbrelApp& app, QWidget* parent = nullptr);
};
