#pragma once
#include <string>

#include "core/navdata/nav_file_format.h"
#include "ui/base/app_host.h"
#include "ui/base/keypad_dialog.h"

class QTreeWidget;

// "View Nav Aid": identifier, name, type, position and frequency of one navigation aid.
class CViewNavAidDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CViewNavAidDialog(AppHost& app, const NavAid& record, const std::string& name,
                    QWidget* parent = nullptr);

  QTreeWidget* rows() const { return rows_; }

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  QTreeWidget* rows_;
};
