#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

class QTableView;

// What a screen reader finds in a table view. Qt's own table interface lists
// only the header and data cells, so the widgets a page puts into cells (the
// Edit and Download buttons of a row) and over the table (a Select All box
// over the check column) were nowhere in the accessibility tree. This one
// keeps Qt's order of children - the corner, a row of column headers, then
// each row's header and cells, the order the view's own focus events count
// in - gives each cell its cell widget as its child, and lists the other
// widgets the view holds after the cells.
class CAccessibleTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
  explicit CAccessibleTable(QWidget* view);
  ~CAccessibleTable() override;

  QTableView* view() const;

  // QAccessibleInterface
  QAccessibleInterface* child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // QAccessibleTableInterface
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override;
  QList<QAccessibleInterface*> selectedCells() const override;
  QString columnDescription(int column) const override;
  QString rowDescription(int row) const override;
  int selectedColumnCount() const override;
  int selectedRowCount() const override;
  int columnCount() const override;
  int rowCount() const override;
  QList<int> selectedColumns() const override;
  QList<int> selectedRows() const override;
  bool isColumnSelected(int column) const override;
  bool isRowSelected(int row) const override;
  bool selectRow(int row) override;
  bool selectColumn(int column) override;
  bool unselectRow(int row) override;
  bool unselectColumn(int column) override;
  void modelChange(QAccessibleTableModelChangeEvent* event) override;

  // The position among the children of the cell at row and column, where -1
  // stands for the header row or column.
  int logicalIndex(int row, int column) const;
  // The widgets the view holds besides its own parts and its cells' widgets,
  // in the order they are listed after the cells.
  QList<QWidget*> otherWidgets() const;
  // The cell whose widget (or open editor) widget is, or an invalid index.
  static QModelIndex cellOfWidget(const QTableView* view, const QWidget* widget);

private:
  int gridSize() const;
  QAccessibleInterface* makeChild(int row, int column) const;
  bool stillStandsFor(QAccessibleInterface* face, int row, int column) const;
  void forgetChildren();

  // Children made so far, by their position; made again when the model moved
  // their cell elsewhere.
  mutable QHash<int, QAccessible::Id> m_children;
};
