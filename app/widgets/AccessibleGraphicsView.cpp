/*
 * Builds the list of child widgets afresh for each question, so count, index and hit test follow
 * controls as they are shown or hidden. An index therefore holds only until that list changes.
 */
#include "AccessibleGraphicsView.h"

#include <QGraphicsView>

CAccessibleGraphicsView::CAccessibleGraphicsView(QWidget* view) : QAccessibleWidget(view, QAccessible::Client) {}

QGraphicsView* CAccessibleGraphicsView::view() const
{
  return qobject_cast<QGraphicsView*>(object());
}

QList<QWidget*> CAccessibleGraphicsView::listedWidgets() const
{
  QList<QWidget*> widgets;
  const QGraphicsView* graphics = view();
  if (!graphics)
    return widgets;
  QWidget* viewport = graphics->viewport();
  if (viewport)
    widgets.append(viewport);
  for (QObject* child : graphics->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    // Uses isHidden, not isVisible, so controls stay listed while the view itself is off screen.
    // Child windows such as dialogs are left out.
    if (widget && widget != viewport && !widget->isWindow() && !widget->isHidden())
      widgets.append(widget);
  }
  return widgets;
}

int CAccessibleGraphicsView::childCount() const
{
  return int(listedWidgets().size());
}

QAccessibleInterface* CAccessibleGraphicsView::child(int index) const
{
  const QList<QWidget*> widgets = listedWidgets();
  // An index outside the present list gives null.
  return index >= 0 && index < widgets.size() ? QAccessible::queryAccessibleInterface(widgets[index]) : nullptr;
}

int CAccessibleGraphicsView::indexOfChild(const QAccessibleInterface* child) const
{
  if (!child)
    return -1;
  // An interface whose object is no widget casts to null, which the list never holds, so the
  // answer is -1.
  return int(listedWidgets().indexOf(qobject_cast<QWidget*>(child->object())));
}

QAccessibleInterface* CAccessibleGraphicsView::childAt(int x, int y) const
{
  const QList<QWidget*> widgets = listedWidgets();
  // The point is in screen coordinates and is mapped into each widget in turn.
  const QPoint global(x, y);
  // The controls lie over the viewport: the last one listed is on top.
  for (auto widget = widgets.crbegin(); widget != widgets.crend(); ++widget)
    if ((*widget)->isVisible() && (*widget)->rect().contains((*widget)->mapFromGlobal(global)))
      return QAccessible::queryAccessibleInterface(*widget);
  return nullptr;
}
