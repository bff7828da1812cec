// The filter tree view's pattern and expansion, and the search box's clear
// button and signal.
#include "widgets/FilterWidget.h"
#include "widgets/HintLineEdit.h"
#include "widgets/IconButton.h"
#include "widgets/IconSet.h"
#include "widgets/MyFilterProxyModel.h"
#include "widgets/MyFilterTreeView.h"

#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Reads through the view's model, which is the filtering proxy, so rows rejected by the pattern
// are missing from the list. Child rows are not looked at.
QStringList visibleTopLevel(const CMyFilterTreeView& view)
{
  QStringList names;
  for (int row = 0; row < view.model()->rowCount(); ++row)
    names << view.model()->index(row, 0).data().toString();
  return names;
}

// The model takes ownership of each appended item.
void addRows(QStandardItemModel& model, const QStringList& names)
{
  for (const QString& name : names)
    model.appendRow(new QStandardItem(name));
}

// Counts the animation objects below the clear button, whatever state they are in. This works
// because a fade is expected to disappear once it has ended.
int runningFades(const FilterWidget& box)
{
  return int(box.clearButton()->findChildren<QPropertyAnimation*>().size());
}

}  // namespace

TEST(CMyFilterTreeView, PatternIsARegularExpressionWithLiteralDots)
{
  // The model is declared before the view and is therefore destroyed after it, so the view does
  // not outlive its source.
  QStandardItemModel model;
  addRows(model, {"a.b", "axb", "Camera 1", "cabin", "Door"});
  CMyFilterTreeView view;
  view.setModel(&model);
  EXPECT_EQ(view.objectName(), "FileterTreeView");
  EXPECT_EQ(view.proxy()->sourceModel(), &model);
  // setModel() places the proxy between the view and the given model. Code that needs an index for
  // the view must take it from view.model(), not from the source model.
  EXPECT_EQ(view.model(), view.proxy());

  const struct {
    const char* pattern;
    QStringList shown;
  } cases[] = {
      {"a.b", {"a.b"}},                                   // the dot is literal
      {"cam*", {"Camera 1", "cabin"}},                    // '*' keeps its meaning: 'ca' then any 'm's
      {"CAM", {"Camera 1"}},                              // case does not matter
      {"", {"a.b", "axb", "Camera 1", "cabin", "Door"}},  // empty passes every row
  };
  // The patterns run one after another on the same view, so each must fully replace the one
  // before. The empty pattern at the end has to bring back all five rows.
  for (const auto& c : cases) {
    view.patternChanged(c.pattern);
    EXPECT_EQ(visibleTopLevel(view), c.shown) << c.pattern;
  }
}

TEST(CMyFilterTreeView, AParentThatDoesNotMatchHidesItsChildren)
{
  QStandardItemModel model;
  auto* hall = new QStandardItem("Hall");
  // The child matches "cam" but its parent "Hall" does not, so the whole branch is filtered out.
  hall->appendRow(new QStandardItem("Camera 1"));
  model.appendRow(hall);
  addRows(model, {"Camera 2"});
  CMyFilterTreeView view;
  view.setModel(&model);
  view.patternChanged("cam");
  EXPECT_EQ(visibleTopLevel(view), QStringList{"Camera 2"});
  view.setHideAll(true);
  EXPECT_EQ(view.model()->rowCount(), 0);
  view.setHideAll(false);
  // Switching hide-all off brings back both top rows, including "Hall". The earlier pattern "cam"
  // is thus no longer in force after the round trip.
  EXPECT_EQ(view.model()->rowCount(), 2);
}

TEST(CMyFilterTreeView, SearchExpandsOnlyTheFirstLevel)
{
  QStandardItemModel model;
  auto* group = new QStandardItem("Group");
  auto* recorder = new QStandardItem("Recorder");
  // The recorder gets a child of its own, since a row without children has nothing to expand.
  recorder->appendRow(new QStandardItem("Channel 1"));
  group->appendRow(recorder);
  model.appendRow(group);
  CMyFilterTreeView view;
  view.setModel(&model);
  view.searchActived("gro");
  const QModelIndex top = view.model()->index(0, 0);
  EXPECT_TRUE(view.isExpanded(top));
  EXPECT_FALSE(view.isExpanded(view.model()->index(0, 0, top)));
}

TEST(CMyFilterTreeView, AReleaseInTheCheckStripTogglesTheItem)
{
  QStandardItemModel model;
  auto* item = new QStandardItem("Decoder 1");
  item->setCheckable(true);
  item->setCheckState(Qt::Unchecked);
  model.appendRow(item);
  CMyFilterTreeView view;
  view.setModel(&model);
  view.resize(200, 100);
  view.show();
  QSignalSpy checks(&view, &CMyFilterTreeView::checkChanged);
  // The rectangle is in viewport coordinates, which is why the releases are sent to the viewport
  // and not to the view itself.
  const QRect rect = view.visualRect(view.model()->index(0, 0));
  // A release alone is enough, and the right button toggles just as the left one does. Offsets 10
  // and 25 from the row's left edge fall within the strip, while 60 falls beyond it.
  QTest::mouseRelease(view.viewport(), Qt::RightButton, {}, QPoint(rect.left() + 10, rect.center().y()));
  EXPECT_EQ(item->checkState(), Qt::Checked);
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 25, rect.center().y()));
  EXPECT_EQ(item->checkState(), Qt::Unchecked);
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 60, rect.center().y()));
  EXPECT_EQ(item->checkState(), Qt::Unchecked) << "outside the strip";
  // Two releases changed the state and the third did not, so the signal must have come exactly
  // twice.
  EXPECT_EQ(checks.count(), 2);
}

TEST(FilterWidget, TheClearButtonFadesInOnlyOnTheFirstCharacter)
{
  FilterWidget box(nullptr, 1);
  box.resize(200, 20);
  box.show();
  EXPECT_EQ(box.objectName(), "FileterWidget");
  EXPECT_EQ(box.lineEdit()->placeholderText(), "Filter");
  EXPECT_EQ(box.clearButton()->toolTip(), "Clear text");
  EXPECT_FALSE(box.clearButton()->icon().isNull()) << "the clear button has a picture";
  EXPECT_FLOAT_EQ(box.clearButton()->fader(), 0.0f);

  // The step from empty to one character starts the fade. The next two keys arrive while it is
  // still under way and must not add a second animation.
  QTest::keyClick(box.lineEdit(), Qt::Key_C);
  EXPECT_EQ(runningFades(box), 1);
  QTest::keyClick(box.lineEdit(), Qt::Key_A);
  QTest::keyClick(box.lineEdit(), Qt::Key_M);
  EXPECT_EQ(runningFades(box), 1) << "more characters do not restart the fade";
  // Keeps the event loop turning for up to 2000 ms, so that the fade can advance and remove
  // itself. The fader must then have arrived at its full value of 1.
  EXPECT_TRUE(QTest::qWaitFor([&box] { return runningFades(box) == 0; }, 2000));
  EXPECT_FLOAT_EQ(box.clearButton()->fader(), 1.0f);
  EXPECT_EQ(runningFades(box), 0);
}

TEST(FilterWidget, OnlyTheUsersEditsAreReported)
{
  FilterWidget box(nullptr, 0);
  QSignalSpy changes(&box, &FilterWidget::filterChanged);
  box.reset();
  EXPECT_EQ(changes.count(), 0) << "clearing an empty box says nothing";

  box.setText("hall");
  EXPECT_EQ(changes.count(), 0) << "a text set by program is no edit";
  EXPECT_EQ(runningFades(box), 1) << "yet the button follows it";

  // The cursor stands at the end after setText(), so the typed key turns "hall" into "halls". The
  // signal carries the whole text and not just the new character.
  QTest::keyClick(box.lineEdit(), Qt::Key_S);
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes.at(0).at(0).toString(), "halls");

  // A click on the clear button counts as an edit by the user, so it is reported with an empty
  // text.
  box.clearButton()->click();
  ASSERT_EQ(changes.count(), 2);
  EXPECT_EQ(changes.at(1).at(0).toString(), "");
  EXPECT_TRUE(box.text().isEmpty());
}

TEST(FilterWidget, TheTrailingMarginKeepsTextClearOfTheButton)
{
  FilterWidget box(nullptr, 1);
  box.resize(200, 20);
  box.show();
  EXPECT_EQ(box.lineEdit()->textMargins().right(), 22);
  const QRect button = box.clearButton()->geometry();
  // QRect edges are inclusive, so the button is 22 + 3 + 1 = 26 pixels wide and ends at the edit's
  // last column. In an edit 200 pixels wide it would cover columns 174 to 199.
  EXPECT_EQ(button.left(), box.lineEdit()->width() - 1 - 22 - 3);
  EXPECT_EQ(button.right(), box.lineEdit()->width() - 1);
  EXPECT_EQ(button.height(), box.lineEdit()->height());
}

TEST(HintLineEdit, MouseFocusOnlyRefusesTheKeyboardFocus)
{
  HintLineEdit edit;
  // The policy is remembered instead of being written as a constant, because switching the mode
  // off must restore whatever the edit started with.
  const Qt::FocusPolicy initial = edit.focusPolicy();
  edit.setMouseFocusOnly(true);
  EXPECT_EQ(edit.focusPolicy(), Qt::NoFocus);
  edit.setMouseFocusOnly(false);
  EXPECT_EQ(edit.focusPolicy(), initial);
}

TEST(CreateIconSet, FindsTheBuiltInPictureOrGivesAnEmptyIcon)
{
  EXPECT_FALSE(createIconSet("cleartext.png").isNull());
  // An unknown name is no error for the caller: it gets an icon that reports itself as null.
  EXPECT_TRUE(createIconSet("no-such-picture.png").isNull());
}
