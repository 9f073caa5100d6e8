#pragma once
// Steps shared by the Times view and Timers dialog tests.
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <ctime>

#include "core/base/commands.h"
#include "ui/app/main_frame.h"
#include "ui/times/time_value_box.h"
#include "ui/times/timer_view.h"
#include "ui_test_support.h"

namespace times_test {

// 2026-06-14 10:00:00 UTC plus minutes and seconds.
inline int64_t At(int hour, int minute, int second = 0) {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 5;
  t.tm_mday = 14;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return timegm(&t);
}

// A started program in the Times view whose clock is `*now` (the test moves it); the monotonic
// clock follows it, a second for a second, unless `monotonic_ms` gives it apart.
inline CTimerView* StartTimes(TestApp& t, int64_t* now, const int64_t* monotonic_ms = nullptr) {
  t.PresetSetting("View", int(ID_VIEW_TIMES));
  t.PresetSetting("TimeZone", 120);  // local time is UTC + 2 hours
  bool started = false;
  WhileModal(
      [&] {
        started = t.Start();
        QApplication::processEvents();
      },
      [](QWidget* m) { PressMessageButton(m, QStringLiteral("OK")); });
  if (!started) return nullptr;
  t.app().frame()->SetUtcClock([now] { return *now; });
  if (monotonic_ms) {
    t.app().frame()->SetMonotonicClock([monotonic_ms] { return *monotonic_ms; });
  } else {
    const int64_t first = *now;
    t.app().frame()->SetMonotonicClock([now, first] { return (*now - first) * 1000; });
  }
  // The first tick sets the time the next ones count from.
  t.app().frame()->OnTick();
  return qobject_cast<CTimerView*>(t.app().frame()->current_view());
}

// A top-level menu of the menu bar by its title.
inline QMenu* BarMenu(CMainFrame* frame, const QString& title) {
  for (QAction* a : frame->menuBar()->actions()) {
    if (a->text() == title) return a->menu();
  }
  return nullptr;
}

// Opens the menu as the user does and clicks the item; returns the message boxes answered with
// `answer`.
inline QStringList ChooseFromMenu(CMainFrame* frame, const QString& menu_title, const QString& item,
                                  const QString& answer = "OK") {
  QMenu* menu = BarMenu(frame, menu_title);
  if (!menu) return {QStringLiteral("no menu ") + menu_title};
  OpenMenu(menu);
  QAction* action = MenuItem(menu, item);
  if (!action) return {QStringLiteral("no item ") + item};
  return WhileModal([&] { ClickMenuItem(menu, action); },
                    [&](QWidget* m) { PressMessageButton(m, answer); });
}

// Pixels of `color` in the widget as drawn.
inline int CountPixels(QWidget* widget, QColor color) {
  const QImage image = widget->grab().toImage();
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) == color) ++n;
    }
  }
  return n;
}

// The ink a value box was drawn in: the one of blue, red, purple or black that it shows, and
// whether its corner pixel is the black frame.
struct Drawn {
  QString ink;
  bool framed = false;
};
inline Drawn DrawnLook(QWidget* box) {
  const QImage image = box->grab().toImage();
  Drawn d;
  const std::pair<const char*, QColor> inks[] = {
      {"blue", QColor(0, 0, 255)}, {"red", QColor(255, 0, 0)}, {"purple", QColor(128, 0, 128)}};
  for (const auto& [name, color] : inks) {
    if (CountPixels(box, color) > 0) d.ink += QString::fromUtf8(name);
  }
  if (d.ink.isEmpty()) d.ink = QStringLiteral("black");
  d.framed = image.pixelColor(0, 0) == QColor(Qt::black) &&
             image.pixelColor(image.width() - 1, image.height() - 1) == QColor(Qt::black);
  return d;
}

}  // namespace times_test
