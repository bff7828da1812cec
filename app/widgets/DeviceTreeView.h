#pragma once

#include <QPoint>
#include <QTreeView>

// The device tree's view: turns presses into item signals, toggles check
// boxes in a strip at each item's left edge and reports drags and right
// releases on empty space.
class CDeviceTreeView : public QTreeView {
  Q_OBJECT

public:
  explicit CDeviceTreeView(QWidget* parent = nullptr);

  // Makes index current and reports it as a left press would.
  void selectIndex(const QModelIndex& index);

  // Width of the check strip beyond the item's left edge (both ends count).
  static constexpr int kCheckStrip = 25;

signals:
  void leftClicked(const QModelIndex& index);
  void rightClicked(const QModelIndex& index);
  void checkChanged(const QModelIndex& index);
  void triggerBackContext();
  void dragStart();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  bool toggleCheckAt(const QPoint& position);

  QPoint m_pressPosition;
};
