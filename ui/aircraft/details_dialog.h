#pragma once
#include "core/aircraft/aircraft_records.h"
#include "ui/aircraft/aircraft_host.h"
#include "ui/base/keypad_dialog.h"

class CGraphArea;
class QLabel;
class QScrollArea;
class QTreeWidget;

// "Weight & Balance" details: the loading details table above, the loading's graph below.
class CDetailsDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CDetailsDialog(AircraftHost& app, const AircraftType& type, const Aircraft& aircraft,
                 QWidget* parent = nullptr);

  QTreeWidget* table() const { return table_; }
  CGraphArea* graph_area() const { return graph_area_; }
  // Every failing check of the loading, one a line (its area is hidden when within limits).
  QLabel* failures() const { return failures_; }
  // The graph option menu that a tap on the graph opens at the graph's middle.
  void OpenGraphMenu();

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  void FillTable();
  void UpdateGraph();
  void ShowFailures();

  AircraftHost& host_;
  AircraftType type_;
  Aircraft aircraft_;
  QTreeWidget* table_ = nullptr;
  QLabel* failures_ = nullptr;
  QScrollArea* failure_area_ = nullptr;
  CGraphArea* graph_area_ = nullptr;
};
