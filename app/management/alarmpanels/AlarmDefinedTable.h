#pragma once

#include <QTableWidget>

// A table of alarm definitions per channel: one column per alarm kind.
class CAlarmDefinedTable : public QTableWidget {
  Q_OBJECT

public:
  explicit CAlarmDefinedTable(QWidget* parent = nullptr);
};
