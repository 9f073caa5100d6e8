#include "ui/aircraft/type_graph.h"

// The graph dialog is not part of this build yet: the type editor's "Graph" buttons check their
// rows and open nothing.
void OpenTypeGraph(CNimbrelApp&, QWidget*, const AircraftType&, bool) {}
