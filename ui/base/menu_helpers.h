#pragma once
#include <QAction>
#include <QMenu>

// A menu item whose command is not available in this build: shown, disabled.
inline QAction* AddUnavailableItem(QMenu* menu, const QString& text) {
  QAction* action = menu->addAction(text);
  action->setEnabled(false);
  return action;
}
