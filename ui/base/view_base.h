#pragma once
#include <QString>
#include <QWidget>

class AppHost;
class QMenu;

// A full-screen view hosted by the main frame: one of the six of the View menu.
class CView : public QWidget {
  Q_OBJECT
 public:
  CView(AppHost& app, int command, QWidget* parent = nullptr);

  int command() const { return command_; }
  // The header title ("&&" shows as "&"); the view table's name unless the view has its own.
  virtual QString title() const;
  QString help_topic() const;

  // Items the view adds at the top of the File menu (before "Preferences...").
  virtual void AddFileMenuItems(QMenu* /*file_menu*/) {}
  // Items the view adds to the Edit menu after the common ones.
  virtual void AddEditMenuItems(QMenu* /*edit_menu*/) {}
  // The view's own menu after Convert, or nullptr.
  virtual QMenu* CreateViewMenu(QWidget* /*parent*/) { return nullptr; }
  // The one-second tick.
  virtual void OnTick() {}
  // Called before the view is destroyed (view switch or exit): save the view's state here.
  virtual void OnCloseView() {}

 protected:
  AppHost& app() { return app_; }
  void paintEvent(QPaintEvent* event) override;

 private:
  AppHost& app_;
  int command_;
};
