#pragma once

#include "widgets/DropWidget.h"

class QModelIndex;
class QTableView;
class QToolButton;

// The main window's "Alarm Info" page: a view of the alarm list the item
// models keep, with the counter of unprocessed against all entries, a way
// to mark entries processed, and the size limit beyond which the list is
// emptied.
class CAlarmInfoWidget : public CDropWidget {
  Q_OBJECT

public:
  static constexpr int kDefaultMaxAlarmInfoNum = 30000;

  explicit CAlarmInfoWidget(QWidget* parent = nullptr);

  // Applies from the next count report on; a limit of 0 or less stands for
  // the default.
  void setMaxAlarmInfoNum(int limit);
  int maxAlarmInfoNum() const { return m_limit; }

  QTableView* alarmTable() const { return m_table; }
  QToolButton* countButton() const { return m_countButton; }
  QToolButton* clearButton() const { return m_clearButton; }

public slots:
  void onUpdateAlarmNum(int all, int unprocessed);
  void onProcessAllInfo();
  void onItemDoubleClicked(const QModelIndex& index);

private:
  // A limit of 0 or less would be passed again by the (0, 0) report the
  // emptying itself sends, and the list would be emptied without end.
  static int usableLimit(int limit);
  static int limitFromUserSettings();
  void buildTable();

  QTableView* m_table = nullptr;
  QToolButton* m_countButton = nullptr;
  QToolButton* m_clearButton = nullptr;
  int m_limit = kDefaultMaxAlarmInfoNum;
};
