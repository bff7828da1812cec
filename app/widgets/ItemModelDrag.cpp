#include "ItemModelDrag.h"

#include <QDataStream>
#include <QMimeData>

QString CItemModelDrag::format()
{
  return QStringLiteral("application/x-qabstractitemmodeldatalist");
}

bool CItemModelDrag::carries(const QMimeData* data)
{
  return data && data->hasFormat(format());
}

QList<ItemModelDragRecord> CItemModelDrag::records(const QMimeData* data)
{
  QList<ItemModelDragRecord> records;
  if (!carries(data))
    return records;
  // Another program may drop bytes of this format too: a record the stream
  // does not hold whole ends the list.
  QByteArray bytes = data->data(format());
  QDataStream stream(&bytes, QIODevice::ReadOnly);
  while (!stream.atEnd()) {
    ItemModelDragRecord record;
    stream >> record.row >> record.column >> record.roles;
    if (stream.status() != QDataStream::Ok)
      break;
    records.append(record);
  }
  return records;
}
