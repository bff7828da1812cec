#include "AccessibleFactory.h"

#include "AccessibleCellWidget.h"
#include "AccessibleButton.h"
#include "AccessibleGraphicsView.h"
#include "AccessibleTable.h"

#include <QAbstractButton>

namespace {

QAccessibleInterface* ambrelFactory(const QString& className, QObject* object)
{
  if (!object || !object->isWidgetType())
    return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  // Asked with each class of the object's line from the most derived one up;
  // a widget being destroyed is already a plain QWidget by then, which none
  // of these take.
  if (className == QLatin1String("QTableView"))
    return new CAccessibleTable(widget);
  if (className == QLatin1String("QGraphicsView"))
    return new CAccessibleGraphicsView(widget);
  if (className == QLatin1String("CItemOperationWidget"))
    return new CAccessibleCellWidget(widget);
  if (qobject_cast<QAbstractButton*>(object))
    return new CAccessibleButton(widget);
  return nullptr;
}

}  // namespace

void CAccessibleFactory::install()
{
  QAccessible::installFactory(ambrelFactory);
}
