// The list view of the saved views: a right press reports the row it made
// current, for the view menu.
#pragma once

#include <QListView>

class CMyListView : public QListView {
  Q_OBJECT
public:
  explicit CMyListView(QWidget* parent);

signals:
  void rightClicked(QModelIndex index);

protected:
  void mousePressEvent(QMouseEvent* event) override;
};
