#pragma once

#include <QTreeView>

class CMyFilterProxyModel;

// A tree view that always shows its model through a text filter and reports
// presses and check-box toggles as item signals (indexes of the proxy).
class CMyFilterTreeView : public QTreeView {
  Q_OBJECT

public:
  explicit CMyFilterTreeView(QWidget* parent = nullptr);
  ~CMyFilterTreeView() override;

  QSize sizeHint() const override;
  // The model becomes the proxy's source; the view stays on the proxy.
  void setModel(QAbstractItemModel* model) override;
  CMyFilterProxyModel* proxy() const { return m_proxy; }
  // Hides every row (or none), clears the pattern and opens the first level.
  void setHideAll(bool hide);

  static constexpr int kCheckStripWidth = 25;

signals:
  void leftClicked(const QModelIndex& index);
  void rightClicked(const QModelIndex& index);
  void checkChanged(const QModelIndex& index);

public slots:
  void expand();
  void onexpand_collapse();
  void patternChanged(const QString& text);
  void searchActived(const QString& text);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // The trees show the shared models: a drag out of one only ever copies,
  // so that no drop target (a page takes drops as moves) makes the view
  // remove the dragged rows from the model.
  void startDrag(Qt::DropActions supportedActions) override;

private:
  bool toggleCheckAt(const QPoint& pos);

  CMyFilterProxyModel* m_proxy;
};
