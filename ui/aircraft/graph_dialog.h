#pragma once
#include "core/aircraft/aircraft_records.h"
#include "core/aircraft/graph_options.h"
#include "ui/aircraft/aircraft_host.h"
#include "ui/base/keypad_dialog.h"

class CGraphArea;
class QMenu;

// "Graph": the CG or lateral graph of a type over the whole dialog. The option bits are the
// application's (AppSettings::graph_options) and its lateral switch is the document's
// (LateralSwitches::graph_dialog); the context-menu gesture on the graph opens the option menu
// unless the mode disables it. OK writes the option bits to "GraphOptions".
//
//   CGraphDialog dialog(app, type_copy, GraphDialogMode::WeightBalance(), this);
//   dialog.exec();
class CGraphDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  // `type` is copied.
  CGraphDialog(AircraftHost& app, const AircraftType& type, GraphDialogMode mode,
               QWidget* parent = nullptr);

  CGraphArea* graph_area() const { return area_; }
  const GraphDialogMode& mode() const { return mode_; }
  // The option menu as the gesture opens it; nullptr when the mode disables the menu.
  QMenu* CreatePopupMenu();

 public slots:
  void accept() override;

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool& lateral_switch();
  void Refresh();
  void OpenMenu(const QPoint& pos);
  void PlaceControls();

  AircraftHost& host_;
  AircraftType type_;
  GraphDialogMode mode_;
  CGraphArea* area_ = nullptr;
  QWidget* button_row_ = nullptr;
};
