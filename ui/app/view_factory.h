#pragma once
class CNimbrelApp;
class CView;
class QWidget;

// Creates the view of a view command number (nullptr for any other number).
CView* CreateView(CNimbrelApp& app, int command, QWidget* parent);
