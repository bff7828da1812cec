// The alarm list (model 8) with its unprocessed count, and the saved views
// (model 7).
#include "ModelManager.h"

#include "Skin.h"
#include "gateway/AlarmState.h"
#include "gateway/FixedText.h"

#include "TarskEvents.h"

#include <QBrush>
#include <QDate>
#include <QDateTime>
#include <QStandardItemModel>
#include <QTime>

namespace {

// Turns alarm records into rows of text in the alarm list and appends saved views to a model of
// their own. Column 1 of an alarm row carries a Processed flag, and m_unprocessedAlarms is a
// running count kept beside those flags rather than recounted from them. A new alarm raises the
// count, marking rows moves it as flags flip, and clearing the list sets it to zero. All three
// report the total and the count through updateUnprocessedAlarmNum.
constexpr int kProcessColumn = 1;

QString alarmKindText(int kind)
{
  switch (kind) {
  case TARSK_EVENT_ALARM_VIDEO_LOSS: return CModelManager::tr("Video Loss");
  case TARSK_EVENT_ALARM_INPUT: return CModelManager::tr("Exteranl");
  case TARSK_EVENT_ALARM_MOTION: return CModelManager::tr("Motion Detect");
  // Kinds the core passes on as the device reports them.
  case 3: return CModelManager::tr("VideoAnalyse");
  case TARSK_EVENT_ALARM_BLIND: return CModelManager::tr("Video Blind");
  case 5: return CModelManager::tr("Disk  Full");
  case 6: return CModelManager::tr("Disk Error");
  default: return CModelManager::tr("Unknown");
  }
}

// An alarm input's start reads "Happen", every other kind's "Happen " with
// its trailing blank; a state index outside 0 to 3 has no text.
QString alarmStateText(int kind, int status)
{
  const int index = alarmStateIndex(kind, status);
  if (index < 0 || index > 3)
    return QString();
  if (!isAlarmStart(kind, status))
    return CModelManager::tr("Stop");
  return index == 3 ? CModelManager::tr("Happen") : CModelManager::tr("Happen ");
}

QString alarmTimeText(const Tarsk_LogInfo& record)
{
  // A date that does not exist, such as month 0, makes the QDateTime invalid, and toString then
  // gives an empty text.
  const QDateTime time(QDate(record.Year, record.Month, record.Day), QTime(record.Hour, record.Minute, record.Second));
  return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// The name is looked up once, when the alarm arrives; a negative result from the gateway leaves it
// empty.
QString alarmDeviceName(int device)
{
  Tarsk_DeviceInfo info{};
  if (CGlobalLogic::instance()->getDeviceInfo(device, &info) < 0)
    return QString();
  return fixedText(info.Name, sizeof info.Name);
}

QStandardItem* centredCell(const QString& text)
{
  auto* item = new QStandardItem(text);
  item->setTextAlignment(Qt::AlignCenter);
  return item;
}

void paintProcessCell(QStandardItem* item, bool processed)
{
  item->setForeground(QBrush(processed ? QColor(0, 0, 0) : QColor(255, 255, 255)));
  item->setBackground(QBrush(processed ? QColor(219, 221, 225) : QColor(255, 0, 0)));
}

}  // namespace

void CModelManager::onAlarmInfo(Tarsk_LogInfo record)
{
  QStandardItemModel* model = m_models[AlarmListModel];
  const int before = model->rowCount();
  ++m_unprocessedAlarms;
  // The signal goes out before the row exists, which is why the total is sent as before + 1.
  emit updateUnprocessedAlarmNum(before + 1, m_unprocessedAlarms);
  // A receiver may have emptied the list for its limit; the alarm that
  // passed the limit is listed first in the emptied list rather than lost.
  const int row = model->rowCount();
  model->insertRow(row);
  model->setItem(row, 0, centredCell(QStringLiteral("%1").arg(row + 1)));
  auto* process = centredCell(tr("Unprocess"));
  process->setEditable(false);
  process->setData(false, ItemRole::Processed);
  paintProcessCell(process, false);
  model->setItem(row, kProcessColumn, process);
  model->setItem(row, 2,
                 centredCell(QStringLiteral("%1 %2").arg(alarmKindText(record.SubType),
                                                         alarmStateText(record.SubType, record.Status))));
  model->setItem(row, 3, centredCell(alarmTimeText(record)));
  if (record.DeviceId >= 1)
    model->setItem(row, 4, centredCell(alarmDeviceName(record.DeviceId)));
  // Channels count from 0 in the record and from 1 on screen; a negative one leaves the cell
  // without an item.
  if (record.Channel >= 0)
    model->setItem(row, 5, centredCell(QStringLiteral("%1").arg(record.Channel + 1)));
  // With 500 rows listed and a receiver that clears the list during the first signal, the count is
  // back at 0 and row is 0 instead of 500. The alarm is then counted again, and the signal sends 1
  // and 1.
  if (row != before) {
    ++m_unprocessedAlarms;
    emit updateUnprocessedAlarmNum(model->rowCount(), m_unprocessedAlarms);
  }
}

void CModelManager::onProcessSatusChanged(int row, bool processed)
{
  QStandardItemModel* model = m_models[AlarmListModel];
  // Row -1 becomes the range 0 to rowCount - 1, which is empty for an empty list. Another row
  // outside the list fails the loop's bounds test, so only the closing signal is sent.
  const int first = row == -1 ? 0 : row;
  const int last = row == -1 ? model->rowCount() - 1 : row;
  for (int r = first; r <= last && r >= 0 && r < model->rowCount(); ++r) {
    QStandardItem* item = model->item(r, kProcessColumn);
    if (!item)
      continue;
    item->setText(processed ? tr("Processed") : tr("Unprocess"));
    // A row already in the wanted state must not move the count; marking every row twice would
    // otherwise subtract each alarm twice.
    if (item->data(ItemRole::Processed).toBool() == processed)
      continue;
    item->setData(processed, ItemRole::Processed);
    paintProcessCell(item, processed);
    m_unprocessedAlarms += processed ? -1 : 1;
  }
  emit updateUnprocessedAlarmNum(model->rowCount(), m_unprocessedAlarms);
}

void CModelManager::onClearList()
{
  QStandardItemModel* model = m_models[AlarmListModel];
  // removeRows keeps the column headers, which clear() would drop as well.
  model->removeRows(0, model->rowCount());
  m_unprocessedAlarms = 0;
  emit updateUnprocessedAlarmNum(0, 0);
}

void CModelManager::onViewProjectAdded(int id, QString name)
{
  auto* item = new QStandardItem(skinIcon(QStringLiteral("/icons/View.png")), name);
  item->setTextAlignment(Qt::AlignHCenter);
  item->setEditable(false);
  item->setData(id, ItemRole::ViewProjectId);
  m_models[ViewProjectModel]->appendRow(item);
}
