#include "ui/navdata/view_nav_aid_dialog.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/navdata/airport_rows.h"

namespace {
constexpr int kLabelColumnWidth = 45;
constexpr int kLabelColumnPadding = 12;  // the item's margins and a gap before the value
}  // namespace

CViewNavAidDialog::CViewNavAidDialog(AppHost& app, const NavAid& record, const std::string& name,
                                     QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("View Nav Aid"), parent) {
  setObjectName(QStringLiteral("viewNavAidDialog"));
  rows_ = new QTreeWidget(this);
  rows_->setObjectName(QStringLiteral("navAidRows"));
  rows_->setColumnCount(2);
  rows_->setHeaderHidden(true);
  rows_->setRootIsDecorated(false);
  rows_->setSelectionMode(QAbstractItemView::NoSelection);
  rows_->setFocusPolicy(Qt::NoFocus);
  rows_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rows_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Labels in a fixed column, values in the rest of the width. The label column is 45 pixels
  // unless the font needs more for the widest label.
  rows_->header()->setStretchLastSection(true);
  int label_width = kLabelColumnWidth;
  for (const InfoRow& row : NavAidInfoRows(record, name, app.settings().seconds)) {
    const QString label = QString::fromStdString(row.label);
    rows_->addTopLevelItem(
        new QTreeWidgetItem(QStringList{label, QString::fromStdString(row.value)}));
    label_width =
        std::max(label_width, rows_->fontMetrics().horizontalAdvance(label) + kLabelColumnPadding);
  }
  rows_->setColumnWidth(0, label_width);
  SetButtons(kClose);
  SetKeypadShown(false);
  InitDialog();
}

QLayout* CViewNavAidDialog::CreateFieldsLayout(ScreenShape) {
  auto* layout = new QVBoxLayout;
  layout->addWidget(rows_, 1);
  return layout;
}
