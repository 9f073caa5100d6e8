#include "ui/checklists/check_list_view.h"

#include "core/app/commands.h"

CCheckListView::CCheckListView(CNimbrelApp& app, QWidget* parent) : CCustomFormView(app, ID_VIEW_CHECKLIST, parent) {}
