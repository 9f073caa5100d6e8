#pragma once
// Helpers of the aircraft editor and aircraft list tests: answering nested modal dialogs step by
// step, and reaching into the grids.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <functional>
#include <vector>

#include "ui/aircraft/grid_list_ctrl.h"
#include "ui_test_support.h"

// Clicks a button from the event loop, so that a modal dialog the click opens is answered by the
// next step instead of blocking the one that clicked.
inline void PostClick(QAbstractButton* button) {
  QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
}

// The button of a dialog by object name ("okButton", "cancelButton").
inline QPushButton* DialogButton(QWidget* dialog, const char* name) {
  return dialog->findChild<QPushButton*>(QString::fromUtf8(name));
}

using ModalStep = std::function<void(QWidget* modal)>;

// Runs `action`; the k-th modal widget seen is handed to steps[k]. Modal widgets beyond the
// steps are answered with OK (message boxes) or rejected (dialogs). Returns the message texts.
inline QStringList AnswerModals(const std::function<void()>& action, std::vector<ModalStep> steps) {
  size_t next = 0;
  return WhileModal(action, [&](QWidget* modal) {
    if (next < steps.size()) {
      steps[next++](modal);
    } else if (qobject_cast<QMessageBox*>(modal)) {
      PressMessageButton(modal, QStringLiteral("OK"));
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    }
  });
}

// Steps for message boxes.
inline ModalStep PressOk() {
  return [](QWidget* m) { PressMessageButton(m, QStringLiteral("OK")); };
}
inline ModalStep PressCancel() {
  return [](QWidget* m) { PressMessageButton(m, QStringLiteral("Cancel")); };
}

// A step on a dialog of type D: `fill` sets its controls, then OK is clicked.
template <typename D>
ModalStep FillAndOk(std::function<void(D&)> fill) {
  return [fill](QWidget* modal) {
    auto* dialog = qobject_cast<D*>(modal);
    if (!dialog) return;
    if (fill) fill(*dialog);
    PostClick(DialogButton(dialog, "okButton"));
  };
}
template <typename D>
ModalStep Cancel() {
  return [](QWidget* modal) {
    if (auto* dialog = qobject_cast<D*>(modal)) PostClick(DialogButton(dialog, "cancelButton"));
  };
}

inline void SetCell(CGridListCtrl* grid, int row, int column, const QString& text) {
  grid->SetItemText(row, column, text);
}
