#pragma once

#include <QWidget>

class QHBoxLayout;

// A borderless row of operation buttons that a page puts into a table cell.
class CItemOperationWidget : public QWidget {
  Q_OBJECT

public:
  explicit CItemOperationWidget(QWidget* parent = nullptr);

  // Appends the widget to the row, which becomes its parent; null does nothing.
  void addWidget(QWidget* widget, int tag = -1);
  int lastTag() const { return m_lastTag; }

private:
  QHBoxLayout* m_layout;
  int m_lastTag = -1;
};
