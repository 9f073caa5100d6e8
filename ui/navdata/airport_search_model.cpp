/*
 * Serves search results to a table view, reading a row's texts only when they are first asked for.
 * SetResults stores the file positions and an equally long list of unread rows; data and Ident
 * both go through RowAt, which fills the row's cache entry.
 */
#include "ui/navdata/airport_search_model.h"

#include "core/navdata/nav_data.h"
#include "ui/base/qt_text.h"

CAirportSearchModel::CAirportSearchModel(const NavData& nav, QObject* parent)
    : QAbstractTableModel(parent), nav_(nav) {}

void CAirportSearchModel::SetResults(std::vector<uint32_t> positions) {
  beginResetModel();
  positions_ = std::move(positions);
  rows_.assign(positions_.size(), Row());
  endResetModel();
}

const CAirportSearchModel::Row& CAirportSearchModel::RowAt(int row) const {
  // There is no range check here; callers must pass a row from 0 to rowCount() - 1.
  Row& r = rows_[static_cast<size_t>(row)];
  if (!r.read) {
    // Set before the read, so a row that fails to read keeps three empty texts and is not tried
    // again until SetResults replaces the rows.
    r.read = true;
    SearchRow found;
    if (nav_.file().AirportRowAt(positions_[static_cast<size_t>(row)], &found)) {
      r.texts[0] = QText(found.ident);
      r.texts[1] = QText(found.name);
      r.texts[2] = QText(found.detail);
    }
  }
  return r;
}

QString CAirportSearchModel::Ident(int row) const {
  if (row < 0 || row >= rowCount()) return QString();
  return RowAt(row).texts[0];
}

int CAirportSearchModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(positions_.size());
}

int CAirportSearchModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 3;
}

QVariant CAirportSearchModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= 3) return {};
  // Tooltips give the full name and city, which the list may elide; the identifier has none.
  if (role != Qt::DisplayRole && !(role == Qt::ToolTipRole && index.column() > 0)) return {};
  return RowAt(index.row()).texts[index.column()];
}

QVariant CAirportSearchModel::headerData(int section, Qt::Orientation orientation,
                                         int role) const {
  static const char* const kHeadings[] = {"Ident", "Name", "City"};
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 3) {
    return {};
  }
  return QString::fromLatin1(kHeadings[section]);
}
