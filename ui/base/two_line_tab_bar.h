#pragma once
#include <QTabBar>
#include <QTabWidget>

// A tab bar whose titles may take two lines ("Flight\nPlanning"): each tab is as wide as its
// longest line and as tall as its lines, so titles that would not fit side by side on a small
// screen are read without scrolling.
class CTwoLineTabBar : public QTabBar {
  Q_OBJECT
 public:
  explicit CTwoLineTabBar(QWidget* parent = nullptr);

 protected:
  QSize tabSizeHint(int index) const override;
  QSize minimumTabSizeHint(int index) const override;
};

// A tab widget with that bar.
class CTwoLineTabWidget : public QTabWidget {
  Q_OBJECT
 public:
  explicit CTwoLineTabWidget(QWidget* parent = nullptr);
};

// "Airport Directory" as "Airport\nDirectory": the title broken at its first space.
QString TwoLineTitle(const QString& title);
