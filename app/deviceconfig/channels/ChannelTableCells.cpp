/*
 * Creates the items on the heap and hands them to the caller, who owns them until a model takes
 * them over.
 */
#include "ChannelTableCells.h"

#include <QStandardItem>

namespace channel_table_cells {

QStandardItem* centredCell(const QString& text)
{
  auto* item = new QStandardItem(text);
  item->setTextAlignment(Qt::AlignCenter);
  // Only text editing is off; a cell made checkable can still be ticked.
  item->setEditable(false);
  return item;
}

QList<QStandardItem*> centredRow(const QStringList& texts)
{
  QList<QStandardItem*> row;
  for (const QString& text : texts)
    row << centredCell(text);
  return row;
}

}  // namespace channel_table_cells
