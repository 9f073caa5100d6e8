#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "core/timezones/clock_locations.h"
#include "ui/base/app_host.h"
#include "ui/base/view_base.h"

class ElidedLabel;
class QGridLayout;
class QLabel;
class QScrollArea;

// The "Time Zones" view: the world clock. One row per shown location, its name at the left and
// its time at the right with "+" or "-" when its date is after or before the device's; redrawn
// when the UTC minute changes. A double tap or Edit > "Time Zones..." opens the locations.
class CTimeZonesView : public CView {
  Q_OBJECT
 public:
  explicit CTimeZonesView(AppHost& app, QWidget* parent = nullptr);

  void AddEditMenuItems(QMenu* edit_menu) override;
  void OnTick() override;

  // The "Time Zones" dialog; after OK the list is stored and the rows redrawn.
  void OpenLocations();

  // The clock the view reads (seconds since 1970 UTC); the system clock unless replaced.
  void SetUtcClock(std::function<int64_t()> clock);
  const std::vector<ClockLocation>& locations() const { return locations_; }
  // The rows shown: name and time labels, in order.
  const std::vector<std::pair<ElidedLabel*, QLabel*>>& rows() const { return rows_; }

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void BuildRows();
  void Redraw();

  std::vector<ClockLocation> locations_;
  int32_t keys_read_ = 0;
  std::function<int64_t()> utc_clock_;
  int64_t drawn_minute_ = 0;
  QScrollArea* scroll_;
  QWidget* content_;
  QGridLayout* grid_;
  std::vector<std::pair<ElidedLabel*, QLabel*>> rows_;
};
