#pragma once
#include <functional>

class AircraftHost;
struct AircraftType;
class QWidget;

// Opens the graph of a type from the type editor: the CG envelope graph, or the lateral graph
// when `lateral` is set (the graph dialog with its option menu disabled).
using TypeGraphOpener =
    std::function<void(AircraftHost& app, QWidget* parent, const AircraftType& type, bool lateral)>;

void OpenTypeGraph(AircraftHost& app, QWidget* parent, const AircraftType& type, bool lateral);
