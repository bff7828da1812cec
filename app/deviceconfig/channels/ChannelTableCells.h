// The cells the channel tabs' tables show: read-only, centred both ways.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QStandardItem;

namespace channel_table_cells {

QStandardItem* centredCell(const QString& text = QString());
QList<QStandardItem*> centredRow(const QStringList& texts);

}  // namespace channel_table_cells
