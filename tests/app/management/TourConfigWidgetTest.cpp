// The tour configuration page over the real core: cards for the projects of
// the user's tour store, six to a line with the Add button behind them, the
// removal of a card (refused while a tour runs) and the editor it opens.
#include "management/TourConfigWidget.h"

#include "GatewayTestSupport.h"
#include "management/TourNodeWidget.h"
#include "management/TourNodeWnd.h"
#include "management/TourProjectConfig.h"
#include "liveview/VToolBtnPanel.h"
#include "widgets/FancyMessageBox.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

namespace TourConfigWidgetTest {

// A widget's place in the page's grid. The defaults stand for a widget that the layout does not
// hold, so a widget missing from the grid compares equal to an empty GridCell and to no real cell.
// The column span is read in cellOf but not compared.
struct GridCell {
  int row = -1;
  int column = -1;
  int rowSpan = 0;
  bool operator==(const GridCell& other) const
  {
    return row == other.row && column == other.column && rowSpan == other.rowSpan;
  }
};

// GoogleTest finds this operator because it shares a namespace with GridCell; a failed comparison
// then prints the cell and not its raw bytes.
std::ostream& operator<<(std::ostream& out, const GridCell& cell)
{
  return out << "(" << cell.row << ", " << cell.column << ", span " << cell.rowSpan << ")";
}

// appendProject writes straight to the core, and the tests call it before they build the page,
// which reads the store as it is constructed. The test that adds projects under an open page goes
// through gateway() instead.
class CTourConfigWidgetTest : public CGatewayTest {
protected:
  static int appendProject(const QString& name, int stay, int windows)
  {
    Tarsk_ProjectInfo project{};
    // qstrncpy ends the name with a zero even when it has to cut it, so a long name cannot run
    // past the field.
    qstrncpy(project.Tour.Name, name.toLocal8Bit().constData(), sizeof project.Tour.Name);
    project.Tour.StayTime = stay;
    project.Tour.WindowMode = windows;
    Tarsk_Client_AppendTourProject(&project);
    // The core writes the new project's id into the record during the append.
    return project.Tour.Index;
  }
  static GridCell cellOf(const CTourConfigWidget& page, QWidget* widget)
  {
    GridCell cell;
    int columnSpan = 0;
    const int index = page.cardGrid()->indexOf(widget);
    // indexOf gives -1 for a widget outside the layout; the cell then keeps its defaults.
    if (index >= 0)
      page.cardGrid()->getItemPosition(index, &cell.row, &cell.column, &cell.rowSpan, &columnSpan);
    return cell;
  }
  // The message box is one shared instance that keeps its last text, so a test clears it before
  // the action whose message it checks.
  static QString toast() { return FancyMessageBox::instance()->text(); }
  static void clearToast() { FancyMessageBox::instance()->setText(QString()); }
};

TEST_F(CTourConfigWidgetTest, CardsFillLinesOfSixAndTheAddButtonFollowsTheLast)
{
  // A card takes two grid rows and the Add button one, in the lower row. With n cards, n above
  // zero, Add sits at row 2 * (n / 6) + 1, column n % 6: seven cards give (3, 1). A page built on
  // an empty store is the exception, with Add in column 499.
  const struct {
    int cards;
    GridCell last;
    GridCell add;
  } cases[] = {
      {0, {}, {1, 499, 1}},
      {6, {0, 5, 2}, {3, 0, 1}},
      {7, {2, 0, 2}, {3, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cards);
    // The store keeps its projects from one case to the next, so only the missing ones are added:
    // none, then six, then one.
    for (int n = Tarsk_Client_GetTourProjectsCount(); n < c.cards; ++n)
      appendProject(QStringLiteral("P%1").arg(n + 1), 10, 4);
    CTourConfigWidget page;
    ASSERT_EQ(page.cards().size(), c.cards);
    int k = 0;
    for (CTourNodeWidget* card : page.cards()) {
      // Card 6, the seventh, starts the second line at row 2, column 0.
      EXPECT_EQ(cellOf(page, card), (GridCell{2 * (k / 6), k % 6, 2})) << k;
      EXPECT_EQ(card->title(), QStringLiteral("P%1--Stay 10 S").arg(k + 1));
      ++k;
    }
    // last() must not be called on an empty map.
    if (c.cards > 0) {
      EXPECT_EQ(cellOf(page, page.cards().last()), c.last);
    }
    EXPECT_EQ(cellOf(page, page.addButton()), c.add);
  }
}

TEST_F(CTourConfigWidgetTest, WithoutProjectsTheAddButtonSitsTopLeft)
{
  CTourConfigWidget page;
  page.resize(1200, 700);
  // The layout places the button only once the page is shown and its events have run; before that
  // the mapped corner would mean nothing.
  page.show();
  QCoreApplication::processEvents();
  auto* group = page.findChild<QGroupBox*>(QStringLiteral("ButtonPanelGroup"));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->title(), QStringLiteral("Config Tour List"));
  QToolButton* add = page.addButton();
  EXPECT_EQ(add->objectName(), QStringLiteral("AddTourNodeButton"));
  EXPECT_EQ(add->size(), QSize(150, 115));
  EXPECT_EQ(add->toolTip(), QStringLiteral("Add"));
  EXPECT_FALSE(add->accessibleName().isEmpty());
  // The limits leave room for margins and the group's title. They show that the high column number
  // of an empty page does not push the button to the right.
  const QPoint corner = add->mapTo(group, QPoint(0, 0));
  EXPECT_LT(corner.x(), 40);
  EXPECT_LT(corner.y(), 80);
}

TEST_F(CTourConfigWidgetTest, NewAndRemovedProjectsMoveTheCardsAndTheMiddleOneClosesItsGap)
{
  CTourConfigWidget page;
  QList<int> ids;
  for (int n = 0; n < 7; ++n) {
    Tarsk_ProjectInfo project{};
    qstrncpy(project.Tour.Name, "Round", sizeof project.Tour.Name);
    project.Tour.StayTime = 5 + n;
    project.Tour.WindowMode = 9;
    // The page is already open, so its cards have to follow each append without a rebuild.
    ASSERT_EQ(gateway()->appendTourProject(&project), 1);
    ids << project.Tour.Index;
  }
  // The map is sorted by id and ids rise with each append, so its keys match the order of adding.
  ASSERT_EQ(page.cards().keys(), ids);
  EXPECT_EQ(cellOf(page, page.addButton()), (GridCell{3, 1, 1}));
  EXPECT_EQ(page.cards().value(ids[2])->preview()->windowCount(), 9);

  // The click removes the project from the store and the card from the page before it returns, so
  // the checks need no waiting.
  page.cards().value(ids[3])->closeButton()->click();
  Tarsk_ProjectInfo gone{};
  EXPECT_EQ(Tarsk_Client_GetTourProject(ids[3], &gone), 0);
  ids.removeAt(3);
  ASSERT_EQ(page.cards().keys(), ids);
  int k = 0;
  for (int id : ids) {
    // Six cards remain and fill the first line: the former seventh moves from (2, 0) to (0, 5),
    // and Add falls back to column 0 below it.
    EXPECT_EQ(cellOf(page, page.cards().value(id)), (GridCell{2 * (k / 6), k % 6, 2})) << id;
    ++k;
  }
  EXPECT_EQ(cellOf(page, page.addButton()), (GridCell{3, 0, 1}));
}

TEST_F(CTourConfigWidgetTest, ARunningTourKeepsTheCardUntilItIsStopped)
{
  const int id = appendProject(QStringLiteral("Night"), 30, 4);
  CTourConfigWidget page;
  ASSERT_EQ(page.cards().size(), 1);
  ASSERT_EQ(Tarsk_Client_StartTour(0), 1);
  ASSERT_EQ(Tarsk_Client_IsTouring(), 1);
  clearToast();
  // The refusal has to leave both the card and the stored project in place.
  page.cards().value(id)->closeButton()->click();
  EXPECT_EQ(toast(), QStringLiteral("please stop tour first"));
  EXPECT_EQ(page.cards().size(), 1);
  Tarsk_ProjectInfo kept{};
  EXPECT_EQ(Tarsk_Client_GetTourProject(id, &kept), 1);

  ASSERT_EQ(Tarsk_Client_StopTour(), 1);
  page.cards().value(id)->closeButton()->click();
  EXPECT_TRUE(page.cards().isEmpty());
  EXPECT_EQ(Tarsk_Client_GetTourProject(id, &kept), 0);
  // A page emptied by removal puts Add in column 0, unlike one built empty.
  EXPECT_EQ(cellOf(page, page.addButton()), (GridCell{1, 0, 1}));
}

TEST_F(CTourConfigWidgetTest, TheEditorOpensModelessAndASaveRetitlesTheCardInPlace)
{
  const int id = appendProject(QStringLiteral("Lobby"), 10, 4);
  CTourConfigWidget page;
  page.show();
  // The editor is created on first use.
  EXPECT_EQ(page.editor(), nullptr);
  page.cards().value(id)->preview()->click();
  CTourProjectConfig* editor = page.editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_FALSE(editor->isModal());
  EXPECT_EQ(editor->parentWidget(), &page);
  EXPECT_EQ(editor->projectId(), id);
  EXPECT_EQ(editor->nameField()->text(), QStringLiteral("Lobby"));

  editor->nameField()->setText(QStringLiteral("Hall"));
  editor->stayField()->setText(QStringLiteral("45"));
  // The split buttons carry their window count as id in the group.
  editor->splitBar()->splitButtons()->button(16)->click();
  editor->saveButton()->click();
  EXPECT_FALSE(editor->isVisible());
  ASSERT_EQ(page.cards().size(), 1);
  EXPECT_EQ(page.cards().value(id)->title(), QStringLiteral("Hall--Stay 45 S"));
  EXPECT_EQ(page.cards().value(id)->preview()->windowCount(), 16);

  // Add opens the same editor on a new project, whose save brings a card.
  page.addButton()->click();
  // The page keeps a single editor and loads another project into it, so the pointer taken above
  // stays valid.
  EXPECT_EQ(page.editor(), editor);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->projectId(), -1);
  EXPECT_EQ(editor->nameField()->text(), QStringLiteral("Project 2"));
  editor->saveButton()->click();
  ASSERT_EQ(page.cards().size(), 2);
  // The store numbers on from the last id, which places the new card last in the map.
  EXPECT_EQ(page.cards().lastKey(), id + 1);
  EXPECT_EQ(page.cards().last()->title(), QStringLiteral("Project 2--Stay 10 S"));
  EXPECT_EQ(cellOf(page, page.addButton()), (GridCell{1, 2, 1}));
}

}  // namespace TourConfigWidgetTest
