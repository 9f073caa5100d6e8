#pragma once
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QWidget>

#include "ui_test_support.h"

// Starts the program, answering its start-up messages (the shipped sample airport file) with OK.
inline bool StartAnsweringOk(TestApp& t) {
  bool started = false;
  WhileModal(
      [&] {
        started = t.Start();
        QApplication::processEvents();
      },
      [](QWidget* m) { PressMessageButton(m, QStringLiteral("OK")); });
  return started;
}

// The widget as drawn once pending layouts and events have run.
inline QImage Picture(QWidget* widget) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QApplication::processEvents();
  return widget->grab().toImage();
}

// A whole file's bytes (empty when it cannot be read).
inline QByteArray ReadFileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the bytes, making the folder first; false when it cannot.
inline bool WriteFileBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
