// The TV wall's scene and its decoder boxes over the real core: drops of the
// decoder tree's items, moves and resizes by mouse, removal, and the boxes'
// colours from the decoders' connection state.
#include "TVWallTestSupport.h"

#include "DevEmuWorld.h"
#include "tvwall/DecoderItem.h"
#include "tvwall/PreProgram.h"
#include "tvwall/ResizeFocus.h"
#include "tvwall/TVWallScene.h"
#include "widgets/ModelManager.h"

#include <QGraphicsRectItem>
#include <QImage>
#include <QPainter>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <climits>

namespace {

// Each test sends hand-built drag and mouse events straight to the scene, with no view, and then
// checks two results: the box on the scene and the record in m_shown it stands for. Records go
// into m_shown before loadPreProgram or through a drop after it, and the scene then works on that
// same object, so geometry and removals can be read back from it. Connection changes arrive
// through the gateway's signals, which SetUp connects to the scene. TearDown empties the scene
// before the base fixture goes down.
class TVWallSceneTest : public CTVWallTest {
protected:
  void SetUp() override
  {
    CTVWallTest::SetUp();
    // The size matters to the tests: a record larger than the scene gets a box of exactly this
    // rectangle, 2000 by 1000.
    m_scene.setSceneRect(0, 0, 2000, 1000);
    // As the page connects them.
    QObject::connect(gateway(), &CGlobalLogic::deviceDisconected, &m_scene, &QTVWallScene::onDeviceDisconnect);
    QObject::connect(gateway(), &CGlobalLogic::deviceConnected, &m_scene, &QTVWallScene::onDeviceConnect);
  }
  void TearDown() override
  {
    // Clearing also makes the scene let go of its scheme. m_shown is declared after m_scene and so
    // is destroyed before it, which would otherwise leave the scene with a dangling pointer.
    m_scene.clear();
    // Boxes taken off the wall go at the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CTVWallTest::TearDown();
  }

  // A decoder logged in, and its item in the decoder tree.
  int connectedDecoder(int emulated, QStandardItem** item)
  {
    // The device has to be added first, as the tree item is looked up by the id this returns. The
    // item may come back null, so the caller checks it before use.
    const int id = addWorldDevice(emulated);
    *item = treeItem(DecoderTreeModel, id);
    return id;
  }
  // Sends enter, move and drop in the order a view would, but sends the drop even when the enter
  // or move was refused. The result is therefore the drop handler's own answer. A new event starts
  // out accepted, so false means that it was ignored during handling.
  bool drop(QMimeData* data, const QPointF& at)
  {
    QGraphicsSceneDragDropEvent enter(QEvent::GraphicsSceneDragEnter);
    fill(enter, data, at);
    QCoreApplication::sendEvent(&m_scene, &enter);
    QGraphicsSceneDragDropEvent move(QEvent::GraphicsSceneDragMove);
    fill(move, data, at);
    QCoreApplication::sendEvent(&m_scene, &move);
    QGraphicsSceneDragDropEvent let(QEvent::GraphicsSceneDrop);
    fill(let, data, at);
    QCoreApplication::sendEvent(&m_scene, &let);
    m_lastDropAction = let.dropAction();
    return let.isAccepted();
  }
  static void fill(QGraphicsSceneDragDropEvent& event, QMimeData* data, const QPointF& at)
  {
    event.setMimeData(data);
    event.setScenePos(at);
    event.setPossibleActions(Qt::CopyAction);
    event.setProposedAction(Qt::CopyAction);
    // Starting from CopyAction makes the value kept in m_lastDropAction telling: an IgnoreAction
    // there was set while the drop was handled.
    event.setDropAction(Qt::CopyAction);
    event.setButtons(Qt::LeftButton);
  }
  // "button" is the one that changed and "held" those still down afterwards, so a move passes
  // NoButton with the left button held, and a release passes the left button with none held.
  void mouse(QEvent::Type type, const QPointF& at, Qt::MouseButton button, Qt::MouseButtons held)
  {
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setScreenPos(at.toPoint());
    event.setButton(button);
    event.setButtons(held);
    // Stored under the changed button, so a move event carries no press position for the left
    // button. The last scene position is not set either.
    event.setButtonDownScenePos(button, at);
    QCoreApplication::sendEvent(&m_scene, &event);
  }
  // Press, moves in steps and release with the left button.
  void dragBy(const QPointF& from, const QList<QPointF>& steps)
  {
    mouse(QEvent::GraphicsSceneMousePress, from, Qt::LeftButton, Qt::LeftButton);
    QPointF at = from;
    for (const QPointF& step : steps) {
      // Each step is relative to the one before: (80, 0), (40, 0), (-30, 0) puts the mouse 80, 120
      // and then 90 to the right of the press.
      at += step;
      mouse(QEvent::GraphicsSceneMouseMove, at, Qt::NoButton, Qt::LeftButton);
    }
    mouse(QEvent::GraphicsSceneMouseRelease, at, Qt::LeftButton, Qt::NoButton);
  }
  // Edges are inclusive, so right is left + width - 1: 100 to 199 is 100 units wide and 100 to 179
  // is 80 high. The record must be added before loadPreProgram to get a box from it.
  PreProgramWnd* addRecord(qint32 device, const QString& name, qint32 left, qint32 top, qint32 right, qint32 bottom)
  {
    auto* wnd = new PreProgramWnd{device, name, left, top, right, bottom};
    m_shown.windows.append(wnd);
    return wnd;
  }
  // Carries no Kind, unlike the group record built in a test below. Drops made from it are still
  // accepted.
  static QMap<int, QVariant> decoderRecord(int device, const QString& name)
  {
    return {{ItemRole::DeviceType, 3}, {ItemRole::Id, device}, {ItemRole::Name, name}};
  }

  QTVWallScene m_scene;
  PreProgram m_shown;
  Qt::DropAction m_lastDropAction = Qt::CopyAction;
};

// The drop point is truncated, (250.7, 40.2) to (250, 40), for the box as well as the record. A
// new box is 100 by 80, so the record's inclusive edges are 250 + 100 - 1 = 349 and 40 + 80 - 1 =
// 119.
TEST_F(TVWallSceneTest, ADecoderDroppedInEditStatusIsPlacedWhereItIsLetGo)
{
  QStandardItem* item = nullptr;
  const int wall = connectedDecoder(kWallA, &item);
  ASSERT_NE(item, nullptr);
  m_scene.loadPreProgram(&m_shown);
  m_scene.setEditStatus(true);
  auto data = dragOf({item});
  EXPECT_TRUE(drop(data.get(), QPointF(250.7, 40.2)));
  EXPECT_EQ(m_lastDropAction, Qt::IgnoreAction) << "the tree keeps its item";
  ASSERT_EQ(m_shown.windows.size(), 1);
  const PreProgramWnd& wnd = *m_shown.windows[0];
  EXPECT_EQ(wnd.devID, wall);
  EXPECT_EQ(wnd.name, QStringLiteral("Wall A"));
  EXPECT_EQ(QList<qint32>({wnd.left, wnd.top, wnd.right, wnd.bottom}), QList<qint32>({250, 40, 349, 119}));
  CDecoderItem* box = m_scene.decoderItem(wall);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->pos(), QPointF(250, 40));
  EXPECT_EQ(box->boxWidth(), 100);
  EXPECT_EQ(box->boxHeight(), 80);
  EXPECT_TRUE(box->isEditable());
  EXPECT_EQ(box->name(), QStringLiteral("Wall A"));
  EXPECT_EQ(box->fillColor(), CDecoderItem::kOnlineColor);
  // QGraphicsItem::UserType is 65536, so this is UserType + 100.
  EXPECT_EQ(box->type(), 65636);

  // The same decoder again changes nothing.
  EXPECT_FALSE(drop(data.get(), QPointF(600, 600)));
  EXPECT_EQ(m_shown.windows.size(), 1);
  EXPECT_EQ(m_scene.decoderItems().size(), 1u);
  EXPECT_EQ(box->pos(), QPointF(250, 40));
}

// Records of a drop are taken in order up to the first one refused, and those already placed stay.
// A false result therefore does not mean that the scheme is unchanged.
TEST_F(TVWallSceneTest, ADropEndsAtARecordThatIsNoNewDecoder)
{
  m_scene.loadPreProgram(&m_shown);
  m_scene.setEditStatus(true);
  // B is on the wall already: A is placed, B is not.
  auto b = dragOfRecords({decoderRecord(21, QStringLiteral("B"))});
  ASSERT_TRUE(drop(b.get(), QPointF(500, 500)));
  auto ab = dragOfRecords({decoderRecord(20, QStringLiteral("A")), decoderRecord(21, QStringLiteral("B"))});
  // Refused because of B, although A has just been added as the second window.
  EXPECT_FALSE(drop(ab.get(), QPointF(10, 10)));
  ASSERT_EQ(m_shown.windows.size(), 2);
  EXPECT_EQ(m_shown.windows[1]->devID, 20);
  EXPECT_EQ(m_scene.decoderItem(21)->pos(), QPointF(500, 500));

  // A group item first: nothing of the drop is placed.
  QStandardItem* group = CModelManager::instance()->findGroupItem(DecoderTreeModel, 0);
  ASSERT_NE(group, nullptr);
  QMap<int, QVariant> groupRecord;
  groupRecord[ItemRole::Kind] = GroupItemKind;
  groupRecord[ItemRole::Id] = 0;
  auto mixed = dragOfRecords({groupRecord, decoderRecord(22, QStringLiteral("C"))});
  EXPECT_FALSE(drop(mixed.get(), QPointF(900, 10)));
  // The same refusal with the data the tree itself makes for a group item, not a record put
  // together by hand.
  auto fromTree = dragOf({group});
  EXPECT_FALSE(drop(fromTree.get(), QPointF(900, 10)));
  EXPECT_EQ(m_shown.windows.size(), 2);
  EXPECT_EQ(m_scene.decoderItem(22), nullptr);
}

// The toast depends on a scheme being loaded. With one and no edit status the user is told why;
// with edit status and no scheme the drop is refused without a word.
TEST_F(TVWallSceneTest, OutsideEditStatusADropIsRefusedWithAToastAndWithoutASchemeSilently)
{
  auto data = dragOfRecords({decoderRecord(20, QStringLiteral("A"))});
  m_scene.loadPreProgram(&m_shown);
  EXPECT_FALSE(drop(data.get(), QPointF(100, 100)));
  EXPECT_EQ(toast(), QStringLiteral("Not Edit Status!"));
  EXPECT_TRUE(m_shown.windows.isEmpty());

  clearToast();
  m_scene.clear();
  m_scene.setEditStatus(true);
  EXPECT_FALSE(drop(data.get(), QPointF(100, 100)));
  EXPECT_EQ(toast(), QString());
  EXPECT_TRUE(m_scene.decoderItems().empty());

  // Data of another format is left alone too.
  m_scene.loadPreProgram(&m_shown);
  QMimeData text;
  // The text is a plausible device id on purpose: the format decides, not the content.
  text.setText(QStringLiteral("20"));
  EXPECT_FALSE(drop(&text, QPointF(100, 100)));
  EXPECT_TRUE(m_shown.windows.isEmpty());
}

TEST_F(TVWallSceneTest, AMoveWritesTheRecordTruncatedTowardZero)
{
  addRecord(20, QStringLiteral("A"), 100, 100, 199, 179);
  m_scene.loadPreProgram(&m_shown);
  m_scene.setEditStatus(true);
  CDecoderItem* box = m_scene.decoderItem(20);
  ASSERT_NE(box, nullptr);

  // Out of edit status a press starts nothing.
  m_scene.setEditStatus(false);
  // The press hits the box, so the missing outline is due to the edit status and not to a miss.
  mouse(QEvent::GraphicsSceneMousePress, QPointF(150, 140), Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(box->band(), nullptr);
  mouse(QEvent::GraphicsSceneMouseRelease, QPointF(150, 140), Qt::LeftButton, Qt::NoButton);
  m_scene.setEditStatus(true);

  mouse(QEvent::GraphicsSceneMousePress, QPointF(150, 140), Qt::LeftButton, Qt::LeftButton);
  ASSERT_NE(box->band(), nullptr);
  mouse(QEvent::GraphicsSceneMouseMove, QPointF(170.3, 135), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(box->pos(), QPointF(100, 100)) << "only the outline follows the mouse";
  mouse(QEvent::GraphicsSceneMouseMove, QPointF(180.6, 129.8), Qt::NoButton, Qt::LeftButton);
  // The mouse has gone from (150, 140) to (180.6, 129.8), that is by (30.6, -10.2), and the box
  // goes from (100, 100) to (130.6, 89.8). The box keeps the fraction; the record does not.
  mouse(QEvent::GraphicsSceneMouseRelease, QPointF(180.6, 129.8), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(box->band(), nullptr);
  EXPECT_NEAR(box->pos().x(), 130.6, 1e-9);
  EXPECT_NEAR(box->pos().y(), 89.8, 1e-9);
  const PreProgramWnd& wnd = *m_shown.windows[0];
  // Right and bottom come from the truncated corner plus the size, 130 + 99 = 229 and 89 + 79 =
  // 168, so rounding never changes the recorded size.
  EXPECT_EQ(QList<qint32>({wnd.left, wnd.top, wnd.right, wnd.bottom}), QList<qint32>({130, 89, 229, 168}));

  // To x = -5.5: -5, not -6.
  dragBy(QPointF(150, 120), {QPointF(-136.1, 0)});
  EXPECT_NEAR(box->pos().x(), -5.5, 1e-9);
  EXPECT_EQ(wnd.left, -5);
  EXPECT_EQ(wnd.right, 94);
}

TEST_F(TVWallSceneTest, HandlesResizeDownToTwentyInnerUnits)
{
  addRecord(20, QStringLiteral("A"), 100, 100, 199, 179);
  m_scene.loadPreProgram(&m_shown);
  m_scene.setEditStatus(true);
  CDecoderItem* box = m_scene.decoderItem(20);
  ASSERT_NE(box, nullptr);
  // Handles show on a selected box in edit status, and Qt gives no mouse events to hidden items,
  // so the drags below depend on this.
  box->setSelected(true);
  const QList<EResizeFocus*> handles = box->handles();
  ASSERT_EQ(handles.size(), 8);
  QList<int> order;
  for (EResizeFocus* handle : handles) {
    order << handle->position();
    EXPECT_TRUE(handle->isVisible()) << "a selected box in edit status shows its handles";
  }
  // The index in the list is not the position number. The tests use index 2 (position 7) for top
  // left, 4 (position 3) for bottom right and 6 (position 2) for the right edge.
  EXPECT_EQ(order, QList<int>({0, 1, 7, 4, 3, 5, 2, 6}));
  // Top left at (s + 1, s + 1), bottom right at (W - 2s - 1, H - 2s - 1).
  auto corner = [](EResizeFocus* handle) { return handle->mapToParent(handle->rect().topLeft()); };
  // With s = 6 the top left is at 6 + 1 = 7, and the bottom right at 100 - 12 - 1 = 87 and 80 - 12
  // - 1 = 67.
  EXPECT_EQ(corner(handles[2]), QPointF(7, 7));
  EXPECT_EQ(corner(handles[4]), QPointF(87, 67));
  EXPECT_EQ(handles[2]->rect().size(), QSizeF(6, 6));
  const QPointF topLeft = box->mapToScene(handles[2]->pos());
  // Taken before the first drag, and still right for the second because the first is refused.
  const QPointF bottomRight = box->mapToScene(handles[4]->pos());

  // The top-left handle by (70, 10) would leave 18 units: refused.
  dragBy(topLeft, {QPointF(70, 10)});
  EXPECT_EQ(box->boxWidth(), 100);
  EXPECT_EQ(box->boxHeight(), 80);
  EXPECT_EQ(box->pos(), QPointF(100, 100));

  // The bottom-right handle by (50, 20): 150 × 100 in place.
  dragBy(bottomRight, {QPointF(25, 10), QPointF(25, 10)});
  EXPECT_EQ(box->boxWidth(), 150);
  EXPECT_EQ(box->boxHeight(), 100);
  EXPECT_EQ(box->pos(), QPointF(100, 100));
  const PreProgramWnd& wnd = *m_shown.windows[0];
  EXPECT_EQ(QList<qint32>({wnd.left, wnd.top, wnd.right, wnd.bottom}), QList<qint32>({100, 100, 249, 199}));
  EXPECT_EQ(corner(handles[4]), QPointF(137, 87)) << "the handles follow the new size";

  // Out of edit status the handles hide.
  m_scene.setEditStatus(false);
  EXPECT_FALSE(handles[0]->isVisible());
}

TEST_F(TVWallSceneTest, AnOutlineStopsWhereItWouldOverlapAnotherBox)
{
  addRecord(20, QStringLiteral("A"), 100, 100, 199, 179);
  addRecord(21, QStringLiteral("B"), 300, 100, 399, 179);
  m_scene.loadPreProgram(&m_shown);
  m_scene.setEditStatus(true);
  CDecoderItem* a = m_scene.decoderItem(20);
  // Right by 80 is free (the fill ends 6 units in), by 120 it would overlap
  // B: the outline stays at 80; back left by 30 it moves on from there.
  dragBy(QPointF(150, 140), {QPointF(80, 0), QPointF(40, 0), QPointF(-30, 0)});
  EXPECT_EQ(a->pos(), QPointF(150, 100));
  EXPECT_EQ(m_shown.windows[0]->left, 150);

  // Growing A's right edge into B is refused as well.
  a->setSelected(true);
  const QPointF right = a->mapToScene(a->handles()[6]->pos());
  // A now covers 150 to 250, so its right edge would go to 350, past B's left edge at 300.
  dragBy(right, {QPointF(100, 0)});
  EXPECT_EQ(a->boxWidth(), 100);
  // The scene itself does not stop drops from overlapping.
  auto data = dragOfRecords({decoderRecord(22, QStringLiteral("C"))});
  // The point lies within A, which covers 150 to 250 by 100 to 180.
  ASSERT_TRUE(drop(data.get(), QPointF(160, 110)));
  EXPECT_NE(m_scene.decoderItem(22), nullptr);
}

// A scheme may hold several records of one device. The first gives the box its place, here (0, 0)
// and not (200, 0), while removal takes out all of them.
TEST_F(TVWallSceneTest, RemovingADecoderTakesEveryRecordOfItOutOfTheScheme)
{
  addRecord(20, QStringLiteral("A"), 0, 0, 99, 79);
  addRecord(20, QStringLiteral("A again"), 200, 0, 299, 79);
  addRecord(21, QStringLiteral("B"), 400, 0, 499, 79);
  m_scene.loadPreProgram(&m_shown);
  // The second record of A gets no box and stays in the scheme.
  EXPECT_EQ(m_scene.decoderItems().size(), 2u);
  EXPECT_EQ(m_scene.decoderItem(20)->pos(), QPointF(0, 0));
  EXPECT_EQ(m_scene.items().size(), 2 * 9) << "two boxes with eight handles each";
  EXPECT_FALSE(m_scene.removeDecoder(99));
  EXPECT_TRUE(m_scene.removeDecoder(20));
  ASSERT_EQ(m_shown.windows.size(), 1);
  EXPECT_EQ(m_shown.windows[0]->devID, 21);
  EXPECT_EQ(m_scene.decoderItem(20), nullptr);
  EXPECT_FALSE(m_scene.removeDecoder(20));
  // A removed box is deleted later, by an event that has to be delivered by hand here. Until then
  // it may still count among the scene's items.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(m_scene.items().size(), 9);
}

TEST_F(TVWallSceneTest, LoadingShowsTheSchemeAndHoldsItsSizes)
{
  // Inclusive edges 10 to 10 make a width of 1, which is raised to the least size of 32. The
  // record below with edges 0 to -1 has size 0 and gets 32 as well.
  addRecord(20, QStringLiteral("tiny"), 10, 10, 10, 10);
  // The width is INT_MAX - INT_MIN + 1 = 2^32, which does not fit in an int, so the size has to be
  // worked out in a wider type before it is held to the scene.
  addRecord(21, QStringLiteral("huge"), INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  addRecord(22, QStringLiteral("never placed"), 0, 0, -1, -1);
  m_scene.loadPreProgram(&m_shown);
  EXPECT_EQ(m_scene.decoderItem(20)->boxWidth(), 32);
  EXPECT_EQ(m_scene.decoderItem(21)->boxWidth(), 2000);
  EXPECT_EQ(m_scene.decoderItem(21)->boxHeight(), 1000);
  EXPECT_EQ(m_scene.decoderItem(22)->boxHeight(), 32);
  EXPECT_EQ(m_shown.windows[1]->right, INT_MAX) << "the record keeps its values";
  EXPECT_FALSE(m_scene.decoderItem(20)->isEditable());

  m_scene.loadPreProgram(nullptr);
  EXPECT_EQ(m_scene.decoderItems().size(), 3u) << "null keeps what is shown";
  PreProgram empty;
  m_scene.loadPreProgram(&empty);
  EXPECT_TRUE(m_scene.decoderItems().empty());
  EXPECT_EQ(m_scene.preProgram(), &empty);
  // The local scheme is destroyed when the test ends, before TearDown runs, so the scene is made
  // to let go of it here.
  m_scene.clear();
  EXPECT_EQ(m_scene.preProgram(), nullptr) << "no drop reaches a scheme the page let go";
}

TEST_F(TVWallSceneTest, ClicksComeOutAsTheScenesSignalsInAndOutOfEditStatus)
{
  addRecord(20, QStringLiteral("A"), 100, 100, 199, 179);
  m_scene.loadPreProgram(&m_shown);
  QSignalSpy right(&m_scene, &QTVWallScene::rightClicked);
  QSignalSpy twice(&m_scene, &QTVWallScene::doubleClicked);
  for (bool editing : {false, true}) {
    SCOPED_TRACE(editing);
    right.clear();
    twice.clear();
    m_scene.setEditStatus(editing);
    mouse(QEvent::GraphicsSceneMousePress, QPointF(150, 140), Qt::RightButton, Qt::RightButton);
    mouse(QEvent::GraphicsSceneMouseRelease, QPointF(150, 140), Qt::RightButton, Qt::NoButton);
    ASSERT_EQ(right.count(), 1);
    EXPECT_EQ(right.at(0).at(0).toLongLong(), 20);
    mouse(QEvent::GraphicsSceneMousePress, QPointF(150, 140), Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::GraphicsSceneMouseRelease, QPointF(150, 140), Qt::LeftButton, Qt::NoButton);
    // Follows Qt's order for a double click: press, release, double click, release. The single
    // click before it must not emit doubleClicked, hence the count of one.
    mouse(QEvent::GraphicsSceneMouseDoubleClick, QPointF(150, 140), Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::GraphicsSceneMouseRelease, QPointF(150, 140), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(twice.count(), 1);
    EXPECT_EQ(twice.at(0).at(0).toLongLong(), 20);
    EXPECT_EQ(m_scene.decoderItem(20)->pos(), QPointF(100, 100)) << "a click moves nothing";
  }
}

TEST_F(TVWallSceneTest, ANameStaysInsideItsBoxAtAnyScale)
{
  addRecord(20, QStringLiteral("A decoder with a name far too long for a box of its size"), 100, 100, 199, 179);
  m_scene.loadPreProgram(&m_shown);
  // Font sizes and text widths do not scale evenly with the painter, so a name that fits at 1.0
  // may still run over at another scale.
  for (qreal scale : {0.4, 1.0, 2.0}) {
    SCOPED_TRACE(scale);
    const QSize size(qRound(400 * scale), qRound(300 * scale));
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    {
      QPainter painter(&picture);
      m_scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), QRectF(0, 0, 400, 300));
    }
    // Inside the box, outside its fill (6 units in), nothing is drawn.
    int stray = 0;
    for (int y = 0; y < size.height(); ++y) {
      for (int x = 0; x < size.width(); ++x) {
        const QPointF at(x / scale, y / scale);
        const bool inBox = at.x() >= 100 && at.x() < 200 && at.y() >= 100 && at.y() < 180;
        // One unit wider than the fill on each side, to allow for its blurred edge. At scale 2.0
        // pixels 200 to 209 map to 100 to 104.5 and are checked, while pixel 210 maps to 105 and
        // is not.
        const bool nearFill = at.x() >= 105 && at.x() < 195 && at.y() >= 105 && at.y() < 175;
        if (!inBox || nearFill)
          continue;
        stray += picture.pixel(x, y) != qRgb(0, 0, 0);
      }
    }
    EXPECT_EQ(stray, 0);
  }
}

TEST_F(TVWallSceneTest, BoxesTakeTheDecodersStateThenFollowTheConnectionSignals)
{
  QStandardItem* item = nullptr;
  const int wall = connectedDecoder(kWallA, &item);
  const int gone = addWorldDevice(kGone);
  ASSERT_GT(gone, 0);
  addRecord(wall, QStringLiteral("Wall A"), 0, 0, 99, 79);
  addRecord(gone, QStringLiteral("Gone"), 200, 0, 299, 79);
  addRecord(77, QStringLiteral("not in the list"), 400, 0, 499, 79);
  m_scene.loadPreProgram(&m_shown);
  // The decoder logged in before its box existed, so no signal can have coloured it: loading has
  // to ask for the state itself.
  EXPECT_EQ(m_scene.decoderItem(wall)->fillColor(), CDecoderItem::kOnlineColor);
  EXPECT_EQ(m_scene.decoderItem(gone)->fillColor(), CDecoderItem::kOfflineColor) << "never logged in";
  EXPECT_EQ(m_scene.decoderItem(77)->fillColor(), CDecoderItem::kOfflineColor);

  // The decoder drops off the network and comes back.
  SDevEmuFaults offline;
  offline.offline = true;
  // Set before the connection is dropped, so that the decoder cannot log in again before the
  // offline colour is seen.
  ASSERT_TRUE(CDevEmuWorld::Instance().SetFaults(kWallA, offline));
  ASSERT_TRUE(CDevEmuWorld::Instance().DropDevice(kWallA));
  EXPECT_TRUE(waitFor([&] { return m_scene.decoderItem(wall)->fillColor() == CDecoderItem::kOfflineColor; }));
  EXPECT_EQ(CModelManager::instance()->findItem(DecoderTreeModel, wall), item) << "the decoder tree keeps it";
  ASSERT_TRUE(CDevEmuWorld::Instance().SetFaults(kWallA, SDevEmuFaults()));
  EXPECT_TRUE(waitFor([&] { return m_scene.decoderItem(wall)->fillColor() == CDecoderItem::kOnlineColor; }, 60000));

  // A decoder placed while it is offline starts grey.
  m_scene.setEditStatus(true);
  auto data = dragOfRecords({decoderRecord(gone, QStringLiteral("Gone"))});
  // Without this the drop would be refused, as the decoder is on the wall already.
  m_scene.removeDecoder(gone);
  ASSERT_TRUE(drop(data.get(), QPointF(600, 600)));
  EXPECT_EQ(m_scene.decoderItem(gone)->fillColor(), CDecoderItem::kOfflineColor);
  // The slots are called directly while the decoder is in fact still offline: the box takes the
  // colour of the signal without checking the state again.
  m_scene.onDeviceConnect(gone);
  EXPECT_EQ(m_scene.decoderItem(gone)->fillColor(), CDecoderItem::kOnlineColor);
  m_scene.onDeviceDisconnect(gone);
  EXPECT_EQ(m_scene.decoderItem(gone)->fillColor(), CDecoderItem::kOfflineColor);
  m_scene.onDeviceDisconnect(4242);  // no box: nothing happens
}

}  // namespace
