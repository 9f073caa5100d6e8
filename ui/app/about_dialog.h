/*
 * Declares a dialog whose one widget is made in the constructor and placed by CreateFieldsLayout.
 */
#pragma once
#include "ui/base/keypad_dialog.h"

class CNimbrelApp;

// "About": the program's name and version.
class CAboutDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CAboutDialog(CNimbrelApp& app, int command, QWidget* parent = nullptr);

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  QWidget* text_;
};
