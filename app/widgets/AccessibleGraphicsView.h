#pragma once

#include <QAccessibleWidget>

class QGraphicsView;

// What a screen reader finds in a graphics view. Qt's interface for scroll
// areas lists only the viewport and the scroll bars, so the controls a view
// lays over its picture (the e-map's edit button, move and zoom panel and
// overview) were nowhere in the accessibility tree. This one lists the
// viewport first, then every other shown child widget in the order the view
// holds them (the scroll bars' holders among them while they show).
class CAccessibleGraphicsView : public QAccessibleWidget {
public:
  explicit CAccessibleGraphicsView(QWidget* view);

  QGraphicsView* view() const;

  QAccessibleInterface* child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

private:
  QList<QWidget*> listedWidgets() const;
};
