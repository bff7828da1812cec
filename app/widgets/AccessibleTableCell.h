#pragma once

#include <QAccessible>
#include <QPersistentModelIndex>
#include <QPointer>

class QTableView;

// One data cell of a table as a screen reader meets it: the model's text,
// check and selection state, and as its one child the widget the page put
// into the cell (a row's Edit button, an open editor).
class CAccessibleTableCell : public QAccessibleInterface,
                             public QAccessibleTableCellInterface,
                             public QAccessibleActionInterface {
public:
  CAccessibleTableCell(QTableView* view, const QModelIndex& index);

  QModelIndex index() const { return m_index; }
  QTableView* view() const { return m_view; }
  // The widget in the cell, when it has one that is not hidden.
  QWidget* cellWidget() const;

  // QAccessibleInterface
  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QString text(QAccessible::Text type) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // QAccessibleTableCellInterface
  bool isSelected() const override;
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override;
  int columnIndex() const override { return m_index.column(); }
  int rowIndex() const override { return m_index.row(); }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

  // QAccessibleActionInterface: a check box cell toggles, every cell can
  // become the current one.
  QStringList actionNames() const override;
  void doAction(const QString& name) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
  bool isCheckable() const;

  QPointer<QTableView> m_view;
  QPersistentModelIndex m_index;
};
