#pragma once
#include <QAbstractTableModel>
#include <QString>
#include <cstdint>
#include <vector>

class NavData;

// The rows of an airport search (Ident, Name, City) as positions in the airport file; a row's
// texts are read from the file the first time the list shows it, so that thousands of results
// cost no more than the rows in view.
class CAirportSearchModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  CAirportSearchModel(const NavData& nav, QObject* parent);

  // Replaces the rows with the airports at `positions` (from AirportFile::FindAirports on the file open).
  void SetResults(std::vector<uint32_t> positions);
  void Clear() { SetResults({}); }
  QString Ident(int row) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  struct Row {
    bool read = false;
    QString texts[3];
  };
  const Row& RowAt(int row) const;

  const NavData& nav_;
  std::vector<uint32_t> positions_;
  mutable std::vector<Row> rows_;
};
