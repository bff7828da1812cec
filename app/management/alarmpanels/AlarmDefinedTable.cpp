#include "AlarmDefinedTable.h"

#include "AlarmDefinedTableDelegate.h"

#include <QHeaderView>

CAlarmDefinedTable::CAlarmDefinedTable(QWidget* parent) : QTableWidget(parent)
{
  // The labels are keys of the device's own definition texts, kept as they stand.
  setColumnCount(5);
  setHorizontalHeaderLabels({QStringLiteral("Alarm.Channel"), QStringLiteral("Alarm.Motion Detect"),
                             QStringLiteral("Alarm.Video Cover"), QStringLiteral("Alarm.Video Lose"),
                             QStringLiteral("Alarm.OuterAlarm")});
  setItemDelegate(new CAlarmDefinedTableDelegate(this));
  horizontalHeader()->resizeSections(QHeaderView::Stretch);
}
