#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/inflight/nearest_places.h"
#include "core/navdata/lat_lon.h"
#include "ui/base/custom_form_view.h"
#include "ui/inflight/inflight_host.h"

class QLabel;
class QPushButton;
class QTreeWidget;

// The "Nearest" view: the airports nearest the live GPS fix (or, without one, a place the pilot
// chose) with bearing, distance, time, longest runway and the runway most into the wind. A tap
// on a row opens the airport in the Airport Directory; "Direct to" plans from the position to
// the chosen row.
class CNearestView : public CCustomFormView {
  Q_OBJECT
 public:
  explicit CNearestView(InflightHost& app, QWidget* parent = nullptr);

  QMenu* CreateViewMenu(QWidget* parent) override;
  void OnTick() override;

  // Finds the places again from the position now and shows them.
  void Refresh();
  // "From...": the place to list from while there is no fix.
  void ChooseFrom();
  // "Options...": runway length, navigation aids and wind.
  void EditOptions();
  // Opens the selected airport in the Airport Directory.
  void OpenSelected();
  // Makes a plan from the position to the selected row and shows it.
  void DirectTo();

  QTreeWidget* list() const { return list_; }
  QLabel* status_label() const { return status_; }
  QPushButton* from_button() const { return from_; }
  QPushButton* direct_button() const { return direct_; }
  const std::vector<NearestPlace>& places() const { return places_; }

 protected:
  QLayout* CreateFormLayout(ScreenShape shape) override;

 private:
  // The position to list from and what the status line says about it.
  struct Origin {
    std::optional<LatLon> position;
    double speed_kt = 0;  // the fix's ground speed, else the plan's TAS
    QString text;
  };
  Origin CurrentOrigin() const;
  NearestSettings CurrentSettings(double speed_kt) const;
  const NearestPlace* Selected() const;

  InflightHost& host_;
  QLabel* status_;
  QTreeWidget* list_;
  QPushButton* from_;
  QPushButton* direct_;
  std::vector<NearestPlace> places_;
  std::optional<LatLon> shown_from_;
  bool shown_fresh_ = false;
};
