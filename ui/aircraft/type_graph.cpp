/*
 * Runs the graph dialog modally on the caller's type, so the call returns once the dialog is
 * closed.
 */
#include "ui/aircraft/type_graph.h"

#include "ui/aircraft/graph_dialog.h"

void OpenTypeGraph(AircraftHost& app, QWidget* parent, const AircraftType& type, bool lateral) {
  const GraphDialogMode mode =
      lateral ? GraphDialogMode::TypeEditorLateral() : GraphDialogMode::TypeEditorCg();
  CGraphDialog dialog(app, type, mode, parent);
  dialog.exec();
}
