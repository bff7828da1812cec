#pragma once

#include <QWidget>

// The base of the main window's pages: accepts a drag from anywhere but the page
// itself as a move, so a tab let go over a page ends as a move.
class CDropWidget : public QWidget {
  Q_OBJECT

public:
  explicit CDropWidget(QWidget* parent = nullptr);

protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  bool fromElsewhere(const QDropEvent* event) const;
};
