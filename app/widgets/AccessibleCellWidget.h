#pragma once

#include <QAccessibleWidget>

// The row of buttons a page puts into a table cell (CItemOperationWidget):
// its parent in the accessibility tree is the cell it stands in, which lists
// it as its child, rather than the view's viewport, which the tree leaves out.
class CAccessibleCellWidget : public QAccessibleWidget {
public:
  explicit CAccessibleCellWidget(QWidget* widget);

  QAccessibleInterface* parent() const override;
};
