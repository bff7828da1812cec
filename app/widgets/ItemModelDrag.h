// The records of a drag out of an item view in Qt's item-model format: one
// per dragged item, its row, column and item data by role. The device trees'
// drags carry their items' roles this way (ItemRole in ModelRoles.h).
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

class QMimeData;

struct ItemModelDragRecord {
  int row = 0;
  int column = 0;
  QMap<int, QVariant> roles;

  // The role's value; an invalid value (0, empty text) when it is missing.
  QVariant role(int role) const { return roles.value(role); }
};

class CItemModelDrag {
public:
  // "application/x-qabstractitemmodeldatalist"
  static QString format();
  // Whether data is there and carries the format.
  static bool carries(const QMimeData* data);
  // The records up to the end of the stream or the first one cut short.
  static QList<ItemModelDragRecord> records(const QMimeData* data);
};
