#pragma once
#include <functional>

struct AircraftType;
class CNimbrelApp;
class QWidget;

// Opens the graph of a type from the type editor: the CG envelope graph, or the lateral graph
// when `lateral` is set (the graph dialog with its option menu disabled).
using TypeGraphOpener =
    std::function<void(CNimbrelApp& app, QWidget* parent, const AircraftType& type, bool lateral)>;

void OpenTypeGraph(CNimbrelApp& app, QWidget* parent, const AircraftType& type, bool lateral);
