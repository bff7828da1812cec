/*
 * Collects the sources of an alarm plan as table rows. The combo's current kind is kept as text,
 * and each channel signal from the device tree then appends a row carrying that text, provided a
 * kind other than the first is chosen. The tree also signals when the table is to be emptied.
 */
#include "NewPlanSource.h"

#include "TarskRecords.h"
#include "gateway/GlobalLogic.h"
#include "widgets/DeviceTreeWidget.h"

#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>

namespace {

constexpr int kSourceTreeUsage = 3;

// Makes a centred, read-only item; the model takes ownership once the item is appended to it.
QStandardItem* sourceCell(const QString& text)
{
  auto* item = new QStandardItem(text);
  item->setTextAlignment(Qt::AlignCenter);
  item->setEditable(false);
  return item;
}

}  // namespace

CNewPlanSource::CNewPlanSource(QWidget* parent) : QWidget(parent)
{
  auto* typeLabel = new QLabel(tr("Alarm Type"));
  typeLabel->setFixedSize(85, 25);
  m_alarmType = new QComboBox;
  m_alarmType->setFixedWidth(100);
  // The misspellings are the device's texts of these kinds, shown as they stand.
  m_alarmType->addItems({tr("Null"), tr("Cameca Masking"), tr("Motion Detect"), tr("Vdieo Loss"), tr("Disk Full"),
                         tr("Disk Error"), tr("External")});

  auto* splitter = new QSplitter;
  splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: black }"));
  m_tree = new CDeviceTreeWidget(this, kSourceTreeUsage);
  m_model = new QStandardItemModel(0, 4, this);
  m_model->setHorizontalHeaderLabels({tr("No."), tr("Channel Name"), tr("Alarm Type"), tr("Operation")});
  m_table = new QTableView;
  m_table->setModel(m_model);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionMode(QAbstractItemView::NoSelection);
  const int widths[] = {40, 200, 150, 150};
  for (int column = 0; column < 4; ++column)
    m_table->setColumnWidth(column, widths[column]);

  auto* grid = new QGridLayout(this);
  grid->addWidget(typeLabel, 0, 0);
  grid->addWidget(m_alarmType, 0, 1);
  grid->setColumnStretch(2, 1);
  grid->addWidget(splitter, 1, 0, 1, 3);
  grid->addWidget(m_tree, 2, 0, 1, 2);
  grid->addWidget(m_table, 2, 2);

  // Connected after the combo is filled, so the change to index 0 caused by adding the first item
  // is not heard; the kind text starts empty, which already matches that entry.
  connect(m_tree, &CDeviceTreeWidget::changedChannelCheck, this, &CNewPlanSource::onchangedChannelCheck);
  connect(m_tree, &CDeviceTreeWidget::clearSourcetable, this, &CNewPlanSource::onclearSourcetable);
  connect(m_alarmType, &QComboBox::currentIndexChanged, this, &CNewPlanSource::onchangedAlarmType);
}

// The cases follow the order of the combo's items, so the two must change together. The texts are
// spelled separately: index 1 shows "Cameca Masking" in the combo but puts "Camera Masking" in the
// rows.
void CNewPlanSource::onchangedAlarmType(int index)
{
  switch (index) {
  case 1: m_typeText = tr("Camera Masking"); break;
  case 2: m_typeText = tr("Motion Detect"); break;
  case 3: m_typeText = tr("Video Loss"); break;
  case 4: m_typeText = tr("Disk Full"); break;
  case 5: m_typeText = tr("Disk Error"); break;
  case 6: m_typeText = tr("External"); break;
  default: m_typeText.clear(); break;
  }
}

// Ignores the channel while the first entry, or none, is selected. A row keeps the kind chosen
// when it was added; changing the combo later affects new rows only.
void CNewPlanSource::onchangedChannelCheck(long device, int channel)
{
  if (m_alarmType->currentIndex() <= 0)
    return;
  Tarsk_DeviceInfo info{};
  CGlobalLogic::instance()->getDeviceInfo(static_cast<int>(device), &info);
  // Forces a terminator into the last byte, so the conversion below cannot read past the field
  // when the name fills it.
  info.Name[sizeof(info.Name) - 1] = '\0';
  auto* operation = new QStandardItem;
  operation->setTextAlignment(Qt::AlignCenter);
  // The row number is taken before the append, so the first row gets 1. Channels count from 0 and
  // are shown from 1: channel 0 of a device named "Gate" reads "Gate/1".
  m_model->appendRow({sourceCell(QString::number(m_model->rowCount() + 1)),
                      sourceCell(QString::fromLocal8Bit(info.Name) + tr("/") + QString::number(channel + 1)),
                      sourceCell(m_typeText), operation});
}

void CNewPlanSource::onclearSourcetable()
{
  qDebug() << "NewPlanSource---clearSpans";
  // Removing the rows keeps the column headers, which clearing the model would drop; numbering
  // then restarts at 1.
  m_model->removeRows(0, m_model->rowCount());
}
