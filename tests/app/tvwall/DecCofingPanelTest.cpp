// The TV-wall page over the real core: the scheme list from the user's file,
// New with its proposals and the name dialog, the unsaved prompt, save and
// delete as the file shows them, the right-click menus and the output box
// kept with the page.
#include "TVWallTestSupport.h"

#include "tvwall/DecCofingPanel.h"
#include "tvwall/DecoderDisplayBox.h"
#include "tvwall/DecoderItem.h"
#include "tvwall/InputDialog.h"
#include "tvwall/PreProgram.h"
#include "tvwall/ResizeFocus.h"
#include "tvwall/TVWallScene.h"
#include "tvwall/XmlDecoderPreProgramManager.h"
#include "widgets/MessageBox.h"
#include "widgets/ModelManager.h"
#include "widgets/MyFilterProxyModel.h"
#include "widgets/MyFilterTreeView.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <functional>
#include <memory>

namespace {

// Opens the page on a scheme file written beforehand into the test's home folder, works its real
// buttons, combo box, scene and tree, and compares what the page shows with what the file holds.
// Dialogs and menus run their own event loops and block the click that opens them, so an answerer
// with a timer has to exist before that click and does its work inside it. Memory and file may
// differ until a save, and the tests check both sides of that.
const QString kFile = QStringLiteral("data/users/admin/DecoderXml.xml");

// programs goes in as it is and must be well-formed XML. The callers pass as next a number one
// above the highest id in programs.
QByteArray schemeFile(const QByteArray& programs, int next)
{
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><PPRPROGRAM>" + programs + "<GLOBAL index=\"" +
         QByteArray::number(next) + "\"/></PPRPROGRAM>";
}

// Runs action on the next modal name dialog that comes up.
class CNameDialogAnswerer {
public:
  // The opening click does not return while the dialog is up, so a timer looks for it every 10 ms
  // from within the dialog's loop. Other modal windows are passed over. The connection ends with
  // m_timer, so it cannot outlive this object.
  explicit CNameDialogAnswerer(std::function<void(CInputDialog*)> action) : m_action(std::move(action))
  {
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<CInputDialog*>(QApplication::activeModalWidget());
      if (!dialog || m_done)
        return;
      // Set before the action runs, so one answerer deals with one dialog, even if the action
      // leaves it open or another one follows.
      m_done = true;
      // Title, label and proposal are copied first, because the action may overwrite the text or
      // close the dialog.
      m_title = dialog->windowTitle();
      m_label = dialog->prompt()->text();
      m_proposal = dialog->lineEdit()->text();
      m_action(dialog);
    });
    m_timer.start(10);
  }
  bool done() const { return m_done; }
  QString title() const { return m_title; }
  QString label() const { return m_label; }
  QString proposal() const { return m_proposal; }

private:
  std::function<void(CInputDialog*)> m_action;
  QTimer m_timer;
  bool m_done = false;
  QString m_title, m_label, m_proposal;
};

// Notes the actions of the next popup menu and triggers the one named, or
// closes it.
class CMenuAnswerer {
public:
  explicit CMenuAnswerer(const QString& choose = QString()) : m_choose(choose)
  {
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu || m_shown)
        return;
      m_shown = true;
      QAction* chosen = nullptr;
      for (QAction* action : menu->actions()) {
        m_texts << action->text();
        if (action->text() == m_choose)
          chosen = action;
      }
      // The page's handler runs inside the menu's own loop, as a click's would.
      if (chosen)
        chosen->trigger();
      // Triggering an action from code does not close the menu; without this the menu's loop would
      // go on and the right click would not return.
      menu->close();
    });
    m_timer.start(10);
  }
  bool shown() const { return m_shown; }
  QStringList texts() const { return m_texts; }

private:
  QString m_choose;
  QTimer m_timer;
  bool m_shown = false;
  QStringList m_texts;
};

class DecCofingPanelTest : public CTVWallTest {
protected:
  // The page goes first, while the base fixture is still set up. No event loop runs after the
  // test, so objects handed to deleteLater have to be deleted here explicitly.
  void TearDown() override
  {
    m_page.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CTVWallTest::TearDown();
  }
  // Call it after writing the scheme file and adding the devices the page should start with. The
  // fixture keeps ownership of the returned page, and the page must be shown for shownButtons to
  // mean anything.
  CDecCofingPanel* openPage()
  {
    m_page = std::make_unique<CDecCofingPanel>();
    m_page->resize(1000, 700);
    m_page->show();
    return m_page.get();
  }
  // Finds the button by its object name; a name that does not exist gives null, which the callers
  // do not check for.
  QToolButton* button(const char* name) const { return m_page->findChild<QToolButton*>(QLatin1String(name)); }
  QComboBox* list() const { return m_page->findChild<QComboBox*>(QStringLiteral("m_comboBox")); }
  QStringList listed() const
  {
    QStringList names;
    for (int i = 0; i < list()->count(); ++i)
      names << list()->itemText(i);
    return names;
  }
  // The buttons shown: New, Modify, Delete, save.
  QString shownButtons() const
  {
    // One digit for each button in the order of the loop: 1000 is New alone, 1110 a list that is
    // not being edited, 0001 a scheme in edit status with nothing but save.
    QString shown;
    for (const char* name : {"m_btnNew", "m_btnModify", "m_btnDelete", "m_btnSave"})
      shown += button(name)->isVisible() ? QLatin1Char('1') : QLatin1Char('0');
    return shown;
  }
  // New with the name dialog answered: the proposal taken, or name typed.
  QString newScheme(const QString& name = QString())
  {
    // A null name, the default argument, leaves the proposal in the field.
    CNameDialogAnswerer answerer([name](CInputDialog* dialog) {
      if (!name.isNull())
        dialog->lineEdit()->setText(name);
      dialog->okButton()->click();
    });
    // Returns after the dialog has closed, so the answerer's notes are complete in the lines
    // below.
    button("m_btnNew")->click();
    EXPECT_TRUE(answerer.done());
    EXPECT_EQ(answerer.title(), QStringLiteral("New Scheme"));
    EXPECT_EQ(answerer.label(), QStringLiteral("Scheme Name:"));
    return answerer.proposal();
  }
  void rightClickBox(const QPointF& at)
  {
    // The events go straight to the scene in scene coordinates, so the view's scale plays no part.
    // A menu opened by them holds sendEvent until an answerer closes it, so build the answerer
    // first.
    for (QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
      QGraphicsSceneMouseEvent event(type);
      event.setScenePos(at);
      event.setButton(Qt::RightButton);
      event.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::RightButton : Qt::NoButton);
      QCoreApplication::sendEvent(m_page->scene(), &event);
    }
  }
  QByteArray file() const { return readHomeFile(kFile); }

  std::unique_ptr<CDecCofingPanel> m_page;
};

// Follows a scheme from memory to disk: New puts it in the list and in edit status but creates no
// file; save writes it with id 1, marks it used and ends the edit status.
TEST_F(DecCofingPanelTest, AFirstStartOffersNewAndTheFirstSaveWritesTheScheme)
{
  ASSERT_FALSE(QFile::exists(homePath(kFile)));
  openPage();
  EXPECT_EQ(m_page->store()->path(), homePath(kFile));
  EXPECT_EQ(list()->count(), 0);
  EXPECT_EQ(shownButtons(), QStringLiteral("1000"));

  EXPECT_EQ(newScheme(), QStringLiteral("New Scheme 1"));
  EXPECT_EQ(listed(), QStringList{QStringLiteral("New Scheme 1")});
  EXPECT_TRUE(m_page->isEditing()) << "a new scheme is shown in edit status";
  EXPECT_TRUE(m_page->isUnsaved());
  EXPECT_EQ(shownButtons(), QStringLiteral("0001"));
  EXPECT_FALSE(QFile::exists(homePath(kFile))) << "adding saves nothing";

  button("m_btnSave")->click();
  EXPECT_EQ(shownButtons(), QStringLiteral("1110"));
  EXPECT_FALSE(m_page->isEditing());
  EXPECT_TRUE(file().contains("<PROGRAM id=\"1\" name=\"New Scheme 1\" used=\"1\"/>")) << file().constData();
  // The root element PPRPROGRAM is not counted, because the search text begins with the bracket
  // right before PROGRAM.
  EXPECT_EQ(file().count("<PROGRAM"), 1);
}

// Names 1 and 2 are taken, so 3 is proposed. With no scheme marked used there is no current one,
// yet Modify and Delete are offered. The warnings open on top of the name dialog, so their
// answerer must be ready before New is pressed.
TEST_F(DecCofingPanelTest, NewProposesTheFirstFreeNumberAndTheDialogRefusesBadNames)
{
  writeHomeFile(kFile, schemeFile("<PROGRAM id=\"1\" name=\"New Scheme 1\" used=\"0\"/>"
                                  "<PROGRAM id=\"2\" name=\"New Scheme 2\" used=\"0\"/>",
                                  3));
  openPage();
  EXPECT_EQ(listed(), (QStringList{QStringLiteral("New Scheme 1"), QStringLiteral("New Scheme 2")}));
  EXPECT_EQ(m_page->currentPreProgram(), nullptr) << "none is marked used";
  EXPECT_EQ(shownButtons(), QStringLiteral("1110"));

  QStringList warnings;
  CMessageBoxAnswerer warned(0, CMessageBoxAnswerer::EveryBox,
                             [&warnings](CMessageBox* box) { warnings << box->windowTitle(); });
  QString typed, pasted;
  CNameDialogAnswerer answerer([&](CInputDialog* dialog) {
    QLineEdit* edit = dialog->lineEdit();
    edit->clear();
    // A refused OK leaves the dialog open, which lets the remaining steps go on in the same
    // dialog. The two refusals are the two warnings counted below.
    dialog->okButton()->click();  // empty: refused
    QTest::keyClicks(edit, QStringLiteral("New Scheme 2"));
    dialog->okButton()->click();  // in use: refused
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("a\"*/:<>?\\|b"));
    typed = edit->text();
    edit->clear();
    QApplication::clipboard()->setText(QStringLiteral("x:y/z"));
    QTest::keySequence(edit, QKeySequence::Paste);
    pasted = edit->text();
    QTest::keyClicks(edit, QStringLiteral(" "));
    dialog->okButton()->click();
  });
  button("m_btnNew")->click();
  ASSERT_TRUE(answerer.done());
  EXPECT_EQ(answerer.proposal(), QStringLiteral("New Scheme 3"));
  EXPECT_EQ(typed, QStringLiteral("ab")) << "the nine characters are swallowed";
  EXPECT_EQ(pasted, QStringLiteral("xyz")) << "a paste loses them too";
  EXPECT_EQ(warned.asked(), 2);
  EXPECT_EQ(listed().last(), QStringLiteral("xyz ")) << "blanks count as a name";

  // Cancel adds nothing.
  CNameDialogAnswerer cancel([](CInputDialog* dialog) { dialog->cancelButton()->click(); });
  // The added scheme is still in edit status, where New is hidden; saving brings the button back
  // for the cancelled attempt.
  button("m_btnSave")->click();
  button("m_btnNew")->click();
  EXPECT_TRUE(cancel.done());
  EXPECT_EQ(list()->count(), 3);
}

// The question belongs to a newly added scheme and is asked once. Answer 1 cancels the saving, not
// the switch: Night stays in the list but not in the file, and the page no longer counts it as
// unsaved.
TEST_F(DecCofingPanelTest, LeavingANewSchemeAsksAndCancelKeepsItUnsaved)
{
  writeHomeFile(kFile, schemeFile("<PROGRAM id=\"4\" name=\"Lobby\" used=\"1\"/>", 5));
  openPage();
  ASSERT_NE(m_page->currentPreProgram(), nullptr);
  EXPECT_EQ(m_page->currentPreProgram()->name, QStringLiteral("Lobby"));
  newScheme(QStringLiteral("Night"));
  ASSERT_EQ(list()->currentText(), QStringLiteral("Night"));

  {
    CMessageBoxAnswerer cancel(1);
    list()->setCurrentIndex(0);
    EXPECT_EQ(cancel.question(),
              QStringLiteral("Prompt: Current Scheme has not been saved, do you want to save it or not?"));
  }
  EXPECT_EQ(m_page->currentPreProgram()->name, QStringLiteral("Lobby")) << "the switch goes on";
  EXPECT_FALSE(m_page->isUnsaved());
  EXPECT_FALSE(m_page->isEditing());
  EXPECT_EQ(listed(), (QStringList{QStringLiteral("Lobby"), QStringLiteral("Night")}));
  EXPECT_FALSE(file().contains("Night")) << "nothing was saved";

  // Back to Night: no question any more; a Modify and a change neither asks.
  {
    // Stands by to count a box that should not come. Each answerer lives in its own block, so that
    // it cannot take the box meant for the next one.
    CMessageBoxAnswerer none(0);
    list()->setCurrentIndex(1);
    button("m_btnModify")->click();
    EXPECT_TRUE(m_page->isEditing());
    list()->setCurrentIndex(0);
    EXPECT_EQ(none.asked(), 0);
  }

  // New again and OK to the question: saved, with the scheme shown marked.
  newScheme(QStringLiteral("Day"));
  {
    CMessageBoxAnswerer ok(0);
    list()->setCurrentIndex(0);
    EXPECT_EQ(ok.asked(), 1);
  }
  // The save comes before the switch takes effect, so Day, the scheme being left, is marked used
  // and not Lobby, the one chosen. The whole list is written, which brings the earlier Night into
  // the file as well.
  EXPECT_TRUE(file().contains("name=\"Day\" used=\"1\"")) << file().constData();
  EXPECT_TRUE(file().contains("name=\"Night\" used=\"0\""));
}

// Unlike New, Delete writes the file at once and without asking. The GLOBAL index stays 5 although
// no scheme is left. The window's device 9 is not in the device list and still gets its box.
TEST_F(DecCofingPanelTest, DeletingTheOnlySchemeRewritesTheFileAndLeavesOnlyNew)
{
  writeHomeFile(kFile, schemeFile("<PROGRAM id=\"4\" name=\"Lobby\" used=\"1\">"
                                  "<WND devID=\"9\" name=\"W\" left=\"0\" top=\"0\" right=\"99\" bottom=\"79\"/>"
                                  "</PROGRAM>",
                                  5));
  openPage();
  EXPECT_EQ(m_page->scene()->decoderItems().size(), 1u);
  CMessageBoxAnswerer none(0);
  button("m_btnDelete")->click();
  EXPECT_EQ(none.asked(), 0) << "no question";
  EXPECT_EQ(list()->count(), 0);
  EXPECT_TRUE(m_page->scene()->decoderItems().empty());
  EXPECT_EQ(m_page->currentPreProgram(), nullptr);
  EXPECT_EQ(shownButtons(), QStringLiteral("1000"));
  EXPECT_FALSE(file().contains("<PROGRAM")) << file().constData();
  EXPECT_TRUE(file().contains("<GLOBAL index=\"5\"/>"));
}

// Ids 2 and 6 both claim to be in use and 6 is shown. Modify changes nothing here but makes save
// available, and the save clears the mark on the other scheme, leaving a single one.
TEST_F(DecCofingPanelTest, OfTwoSchemesMarkedUsedTheHigherIdIsShownAndSavedMarked)
{
  writeHomeFile(kFile, schemeFile("<PROGRAM id=\"2\" name=\"Early\" used=\"1\"/>"
                                  "<PROGRAM id=\"6\" name=\"Late\" used=\"1\"/>",
                                  7));
  openPage();
  ASSERT_NE(m_page->currentPreProgram(), nullptr);
  EXPECT_EQ(m_page->currentPreProgram()->id, 6);
  EXPECT_EQ(list()->currentText(), QStringLiteral("Late"));
  button("m_btnModify")->click();
  button("m_btnSave")->click();
  EXPECT_TRUE(file().contains("name=\"Early\" used=\"0\"")) << file().constData();
  EXPECT_TRUE(file().contains("name=\"Late\" used=\"1\""));
}

// The box covers 100 to 199 across and 100 to 179 down, so (150, 140) is its middle. The file
// needs the id the device list gave the wall, hence the device is added before the file is
// written.
TEST_F(DecCofingPanelTest, TheMenusOfferDeleteOnlyOnTheWallInEditStatus)
{
  const int wall = addWorldDevice(kWallA);
  const int cam = addWorldDevice(kCam);
  writeHomeFile(kFile, schemeFile("<PROGRAM id=\"1\" name=\"Lobby\" used=\"1\"><WND devID=\"" +
                                      QByteArray::number(wall) +
                                      "\" name=\"Wall A\" left=\"100\" top=\"100\" right=\"199\" bottom=\"179\"/></PROGRAM>",
                                  2));
  openPage();
  ASSERT_NE(m_page->scene()->decoderItem(wall), nullptr);
  {
    CMenuAnswerer menu;
    rightClickBox(QPointF(150, 140));
    EXPECT_EQ(menu.texts(), QStringList{QStringLiteral("Preview")});
  }
  EXPECT_EQ(m_page->menuDecoderId(), -1) << "after the menu closes";
  button("m_btnModify")->click();
  {
    CMenuAnswerer menu(QStringLiteral("Delete"));
    rightClickBox(QPointF(150, 140));
    EXPECT_EQ(menu.texts(), (QStringList{QStringLiteral("Preview"), QStringLiteral("Delete")}));
  }
  EXPECT_EQ(m_page->scene()->decoderItem(wall), nullptr);
  EXPECT_TRUE(m_page->currentPreProgram()->windows.isEmpty());
  EXPECT_TRUE(file().contains("devID")) << "the removal is in memory until saved";

  // The decoder tree: Preview only, and only for a decoder.
  CMyFilterTreeView* tree = m_page->decoderTree();
  ASSERT_NE(treeItem(DecoderTreeModel, wall), nullptr);
  // The row has no valid rectangle until the tree has laid it out, and a click needs one. Items
  // live in the source model, so their index is mapped through the proxy first.
  ASSERT_TRUE(waitFor([&] {
    return tree->visualRect(tree->proxy()->mapFromSource(treeItem(DecoderTreeModel, wall)->index())).isValid();
  }));
  const QModelIndex decoder = tree->proxy()->mapFromSource(treeItem(DecoderTreeModel, wall)->index());
  {
    CMenuAnswerer menu;
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, tree->visualRect(decoder).center());
    EXPECT_EQ(menu.texts(), QStringList{QStringLiteral("Preview")});
  }
  {
    CMenuAnswerer menu;
    const QModelIndex group = tree->proxy()->index(0, 0);
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, tree->visualRect(group).center());
    // An opened menu would have held the click in its loop until the answerer noted it, so this is
    // settled once mouseClick returns.
    EXPECT_FALSE(menu.shown()) << "no menu for a group";
  }
  // The cameras reach the camera tree, not the decoder tree.
  EXPECT_NE(treeItem(CameraTreeModel, cam), nullptr);
  EXPECT_EQ(CModelManager::instance()->findItem(DecoderTreeModel, cam), nullptr);
}

// The view shows the wall scaled down, so pixels and scene units differ. Edges are inclusive: 200
// to 599 is 400 wide. At a scale of 0.5 a drag of 40 by 20 pixels would add 80 and 40 units,
// giving 480 by 340; the tolerance of 2 covers rounding to whole pixels.
TEST_F(DecCofingPanelTest, AHandleIsCaughtWhereTheViewShowsIt)
{
  writeHomeFile(kFile, schemeFile("<PROGRAM id=\"1\" name=\"Lobby\" used=\"1\"><WND devID=\"9\" name=\"W\" "
                                  "left=\"200\" top=\"200\" right=\"599\" bottom=\"499\"/></PROGRAM>",
                                  2));
  openPage();
  button("m_btnModify")->click();
  CDecoderItem* box = m_page->scene()->decoderItem(9);
  ASSERT_NE(box, nullptr);
  box->setSelected(true);
  auto* view = m_page->findChild<QGraphicsView*>(QStringLiteral("view"));
  ASSERT_NE(view, nullptr);
  const qreal scale = view->transform().m11();
  ASSERT_LT(scale, 1.0) << "the whole wall fits the view";
  // The bottom-right handle, as the view shows it, dragged by (40, 20) pixels.
  EResizeFocus* handle = box->handles()[4];
  ASSERT_EQ(handle->position(), EResizeFocus::BottomRight);
  const QPoint at = view->mapFromScene(box->mapToScene(handle->pos()));
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseMove(view->viewport(), at + QPoint(20, 10));
  QTest::mouseMove(view->viewport(), at + QPoint(40, 20));
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at + QPoint(40, 20));
  EXPECT_NEAR(box->boxWidth(), 400 + 40 / scale, 2);
  EXPECT_NEAR(box->boxHeight(), 300 + 20 / scale, 2);
  EXPECT_EQ(box->pos(), QPointF(200, 200));
  // The scheme in memory follows the drag without a save, and the corner opposite the handle stays
  // in place.
  EXPECT_EQ(m_page->currentPreProgram()->windows[0]->left, 200);
  EXPECT_GT(m_page->currentPreProgram()->windows[0]->right, 599);
}

// The name is chosen too long for the drawer, so the tree has to cut it. Item views take tool-tip
// events on their viewport, in its coordinates, so the event is sent there.
TEST_F(DecCofingPanelTest, ANameTheDrawerCutsShowsWholeInItsToolTip)
{
  const QString longName = QStringLiteral("The decoder of the north entrance hall");
  const int wall = gateway()->addDevice(0, 0, QStringLiteral("127.0.0.33"), 9000, QString(), QStringLiteral("admin"),
                                        QStringLiteral("admin"), longName, 0);
  ASSERT_TRUE(waitLoggedIn(wall));
  openPage();
  CMyFilterTreeView* tree = m_page->decoderTree();
  QStandardItem* item = treeItem(DecoderTreeModel, wall);
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(waitFor([&] { return tree->visualRect(tree->proxy()->mapFromSource(item->index())).isValid(); }));
  const QRect shown = tree->visualRect(tree->proxy()->mapFromSource(item->index()));
  EXPECT_LE(shown.right(), tree->viewport()->width()) << "the column keeps to the drawer";
  QHelpEvent help(QEvent::ToolTip, shown.center(), tree->viewport()->mapToGlobal(shown.center()));
  QCoreApplication::sendEvent(tree->viewport(), &help);
  EXPECT_EQ(QToolTip::text(), longName);
  const QModelIndex group = tree->proxy()->index(0, 0);
  QHelpEvent short_(QEvent::ToolTip, tree->visualRect(group).center(), tree->viewport()->mapToGlobal(tree->visualRect(group).center()));
  QCoreApplication::sendEvent(tree->viewport(), &short_);
  // QToolTip hides after a short delay, so the check has to wait for it.
  EXPECT_TRUE(waitFor([] { return !QToolTip::isVisible(); })) << "a name shown whole needs none";
}

// Device 77 is in the scheme but not in the device list: the box is created at its full size,
// stays hidden, and a toast explains why. The same box then serves the real decoder, so the
// pointer taken here holds for the rest of the test.
TEST_F(DecCofingPanelTest, TheOutputBoxOpensOnceAtTheViewAndGoesWithThePage)
{
  writeHomeFile(kFile, schemeFile("<PROGRAM id=\"1\" name=\"Lobby\" used=\"1\"><WND devID=\"77\" name=\"Old\" "
                                  "left=\"0\" top=\"0\" right=\"99\" bottom=\"79\"/></PROGRAM>",
                                  2));
  openPage();
  EXPECT_EQ(m_page->displayBox(), nullptr);
  // A decoder that is no longer in the device list cannot be shown.
  m_page->onShowDecoderDisplay(77);
  CDecoderDisplayBox* box = m_page->displayBox();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(toast(), QStringLiteral("The device's id is not existing!Please delete this PreProgram and add the device "
                                    "again!"));
  EXPECT_EQ(box->size(), QSize(800, 600));

  const int wall = addWorldDevice(kWallA);
  m_page->onShowDecoderDisplay(wall);
  EXPECT_TRUE(box->isVisible());
  EXPECT_TRUE(waitFor([box] { return !box->isBusy(); }));
  EXPECT_EQ(m_page->displayBox(), box) << "one box for every decoder";
  m_page->hide();
  EXPECT_FALSE(box->isVisible());
  m_page->show();
  EXPECT_FALSE(box->isVisible()) << "showing the page does not bring it back";
}

}  // namespace
