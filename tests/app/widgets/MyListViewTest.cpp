// The saved-view list: a right press alone reports the row it made current.
#include "widgets/MyListView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStandardItemModel>

namespace {

// Delivers the press synchronously, so whatever it triggers has finished when this returns.
// `button` is the one that changed and `buttons` the full set held down; the cases vary the two
// separately.
void press(QWidget* target, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
  QMouseEvent event(QEvent::MouseButtonPress, QPointF(at), target->mapToGlobal(QPointF(at)), button, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

}  // namespace

TEST(MyListView, RightPressReportsTheRowItMakesCurrent)
{
  QWidget parent;
  CMyListView view(&parent);
  QStandardItemModel model;
  for (const char* name : {"Day", "Night", "Hall"})
    model.appendRow(new QStandardItem(QString::fromLatin1(name)));
  view.setModel(&model);
  view.resize(200, 200);
  parent.show();
  QSignalSpy clicked(&view, &CMyListView::rightClicked);
  // Taken after the model, the size and show(), since the rectangle depends on them. It is in
  // viewport coordinates, hence the presses go to viewport().
  const QPoint second = view.visualRect(model.index(1, 0)).center();
  const QPoint empty(100, 190);
  // Guards the last case: if the three rows reached y 190, that press would hit a row.
  ASSERT_FALSE(view.indexAt(empty).isValid());

  const struct {
    const char* name;
    QPoint at;
    Qt::MouseButton button;
    Qt::MouseButtons buttons;
    int expectedRow;  // -1: nothing reported
  } cases[] = {
      {"right on a row", second, Qt::RightButton, Qt::RightButton, 1},
      {"left and right together", second, Qt::RightButton, Qt::LeftButton | Qt::RightButton, -1},
      {"left on a row", view.visualRect(model.index(2, 0)).center(), Qt::LeftButton, Qt::LeftButton, -1},
      {"right on empty space reports the current row", empty, Qt::RightButton, Qt::RightButton, 2},
  };
  // The cases share one view and depend on their order: the left press makes row 2 current, which
  // the last case then reports.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clicked.clear();
    press(view.viewport(), c.at, c.button, c.buttons);
    if (c.expectedRow < 0) {
      EXPECT_EQ(clicked.count(), 0);
      continue;
    }
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).value<QModelIndex>().row(), c.expectedRow);
  }
}
