#pragma once

#include <QAccessible>
#include <QPointer>

class QHeaderView;
class QTableView;

// A table's column or row header cell, or the corner where the two headers
// meet (section -1), as a child of the table's accessible interface.
class CAccessibleHeaderCell : public QAccessibleInterface {
public:
  CAccessibleHeaderCell(QTableView* view, Qt::Orientation orientation, int section);

  Qt::Orientation orientation() const { return m_orientation; }
  int section() const { return m_section; }

  // QAccessibleInterface
  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text type) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;

private:
  QHeaderView* header() const;

  QPointer<QTableView> m_view;
  Qt::Orientation m_orientation;
  int m_section;
};
