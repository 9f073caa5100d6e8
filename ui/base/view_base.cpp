/*
 * Base of the full-screen views: the command number given at construction is the key under which
 * the title and help topic are looked up, and the paint handler draws that title in a band across
 * the view's width.
 */
#include "ui/base/view_base.h"

#include <QPainter>

#include "core/base/view_table.h"
#include "ui/base/header_band.h"
#include "ui/base/night_mode.h"

CView::CView(AppHost& app, int command, QWidget* parent)
    : QWidget(parent), app_(app), command_(command) {
  FillWithPaper(this);
  setObjectName(QStringLiteral("view%1").arg(command));
}

QString CView::title() const {
  const ViewInfo* info = FindView(command_);
  // A command with no entry in the view table gives an empty title.
  return info ? QString::fromUtf8(info->title) : QString();
}

QString CView::help_topic() const {
  const ViewInfo* info = FindView(command_);
  return info ? QString::fromUtf8(info->help_topic) : QString();
}

void CView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  header_band::Draw(painter, width(), title(), font());
}
