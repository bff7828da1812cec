// The map view, its scenes and items and the overview on real widgets
// (offscreen) over a map file of the test's own: zoom and pan, the edit
// button, the context menu of top-level maps, removing maps, an item's hit
// area, close button, release and blink, and the overview's outline.
// The items here are "Device" elements, which ask the core for nothing.
#include "AppTestSupport.h"
#include "EMapTestSupport.h"
#include "emap/EMapView.h"
#include "emap/MapDocument.h"
#include "emap/MapLabelItem.h"
#include "emap/MapScene.h"
#include "emap/Thumbnail.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/Skin.h"

#include <QApplication>
#include <QFileInfo>
#include <QGraphicsWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <tinyxml2.h>

#include <cmath>
#include <memory>

namespace MapViewTestFile {

// Limit in milliseconds that waitFor hands on. A wait is for a condition that the event loop
// brings about, so a generous minute guards slow machines without fixing how long a test takes.
constexpr int kDeadlineMs = 60000;

bool waitFor(const std::function<bool()>& condition)
{
  return CAppTest::runEventsUntil(condition, kDeadlineMs);
}

// Turns the wheel by delta over the middle of the view. The event goes to the viewport, where a
// scroll area takes its wheel input, and sendEvent delivers it before returning, so a caller can
// check the zoom on the next line. A delta of 120 is one notch of an ordinary mouse.
void wheel(CEMapView& view, int delta)
{
  const QPointF at = view.viewport()->rect().center();
  // The empty point is the pixel delta and the second one the angle delta, so the view has just
  // the angle to go by.
  QWheelEvent event(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(view.viewport(), &event);
}

// A shop of 1000 x 500 (map 1) with two devices and the sub-maps 2 and 3,
// and map 4 beside it.
class CMapViewTest : public CAppTest {
protected:
  // The order matters: pictures and map.xml are on disk before the document loads, and the
  // document is loaded before the view builds its scenes from it. A failed ASSERT here leaves
  // SetUp, and GoogleTest then skips the test body but still runs TearDown.
  void SetUp() override
  {
    CAppTest::SetUp();
    linkBuildSkins();
    loadSkin();
    FancyMessageBox::instance();
    m_folder = homePath(QStringLiteral("data/users/admin"));
    for (const char* name : {"Shop.png", "Office.png", "Stock.png", "Yard.png"})
      ASSERT_TRUE(EMapTest::writePicture(maps(name), QSize(1000, 500)));
    // Nesting makes the hierarchy: maps 2 and 3 stand inside map 1 and become its sub-maps, while
    // map 4 is a sibling. Positions are "x:y" in picture points, and NextMap is one above the
    // highest id in use. The devices carry no name.
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><MapInfo><Maps>"
        "<Map id=\"1\" pos=\"0:0\" name=\"Shop\" image=\"" + maps("Shop.png").toUtf8() + "\">"
        "<Device id=\"D1\" pos=\"100:100\"/><Device id=\"D2\" pos=\"600:300\"/>"
        "<Map id=\"2\" pos=\"300:200\" name=\"Office\" image=\"" + maps("Office.png").toUtf8() + "\"/>"
        "<Map id=\"3\" pos=\"400:200\" name=\"Stock\" image=\"" + maps("Stock.png").toUtf8() + "\"/>"
        "</Map><Map id=\"4\" pos=\"0:0\" name=\"Yard\" image=\"" + maps("Yard.png").toUtf8() + "\"/>"
        "</Maps><NextMap id=\"5\"/></MapInfo>";
    ASSERT_TRUE(EMapTest::writeFile(m_folder + QStringLiteral("/map.xml"), xml));
    m_document = std::make_unique<CMapDocument>(m_folder);
    ASSERT_EQ(m_document->load(), CMapDocument::LoadedFile);
    m_view = std::make_unique<CEMapView>(false);
    m_view->resize(800, 600);
    m_view->show();
    // The view gets a plain pointer; the fixture keeps owning the document.
    m_view->loadMaps(m_document.get());
  }

  // The view goes first because it was given a plain pointer to the document. Both are gone before
  // the base class takes down its own part.
  void TearDown() override
  {
    m_view.reset();
    m_document.reset();
    CAppTest::TearDown();
  }

  QString maps(const char* name) const { return m_folder + QStringLiteral("/maps/") + QLatin1String(name); }
  // Looks the scene up anew on each call, so a test sees the present state. Once map 1 is removed
  // there is no scene to return, and device() would then go through a null pointer.
  CMapScene* shop() const { return m_view->sceneOf(QStringLiteral("1")); }
  // Gives null once the item is removed, which is how the removal tests check for it.
  CMapLabelItem* device(const char* id) const { return shop()->item(QLatin1String(id)); }
  // The result holds for the current zoom and centre only, so ask for it after showMap and after
  // anything that scrolls or zooms.
  QPoint at(const QPointF& scenePoint) const { return EMapTest::viewportPoint(m_view.get(), scenePoint); }
  // Where an item's close button is, in viewport coordinates.
  QPoint closeButtonOf(const CMapLabelItem* item) const { return at(item->mapToScene(item->closeRect().center())); }

  QString m_folder;
  std::unique_ptr<CMapDocument> m_document;
  std::unique_ptr<CEMapView> m_view;
};

TEST_F(CMapViewTest, EveryMapHasItsSceneAndNoneIsShownUntilAsked)
{
  EXPECT_EQ(m_view->scenes().size(), 4);
  EXPECT_FALSE(m_view->currentScene());
  EXPECT_TRUE(m_view->sceneOf(QStringLiteral("2"))->isSubMap());
  EXPECT_FALSE(shop()->isSubMap());
  // The sub-maps are items of their parent's scene too, in the same map as the devices.
  EXPECT_EQ(shop()->mapItems().keys(), QStringList({"2", "3", "D1", "D2"}));
  // The picture covers 0..1000 by 0..500. With 500 added on every side the scene runs from -500 to
  // 1500 across and from -500 to 1000 down, which is 2000 x 1500.
  EXPECT_EQ(shop()->sceneRect(), QRectF(-500, -500, 2000, 1500)) << "the picture with a margin of 500";
  EXPECT_EQ(shop()->subMapIds(), QStringList({"2", "3"}));
  m_view->showMap(QStringLiteral("1"));
  EXPECT_EQ(m_view->currentScene(), shop());
  // A map opens on the middle of its picture: 1000 / 2 and 500 / 2.
  EXPECT_EQ(m_view->rememberedCentre(), QPoint(500, 250));
  EXPECT_TRUE(m_view->overview()->hasPicture());
  // Two devices and two sub-maps.
  EXPECT_EQ(m_view->overview()->markers().size(), 4);
}

// The scale is 1.125 to the power of (zoom - 50): zoom 50 gives 1, zoom 49 gives 1 / 1.125, and
// zoom 100 gives about 361.
TEST_F(CMapViewTest, ZoomFiftyShowsThePictureAtFullSizeAndEachWheelNotchIsOneStep)
{
  m_view->showMap(QStringLiteral("1"));
  EXPECT_DOUBLE_EQ(m_view->transform().m11(), 1.0);
  wheel(*m_view, 120);
  EXPECT_EQ(m_view->zoom(), 49) << "away from the user zooms out";
  EXPECT_NEAR(m_view->transform().m11(), 1 / 1.125, 1e-9);
  // Fine wheels send parts of a notch. The view has to add them up: -60 alone changes nothing, and
  // the second -60 completes -120 and one step in.
  wheel(*m_view, -60);
  EXPECT_EQ(m_view->zoom(), 49) << "half a notch waits for the other half";
  wheel(*m_view, -60);
  EXPECT_EQ(m_view->zoom(), 50);
  m_view->zoomSlider()->setValue(100);
  EXPECT_NEAR(m_view->transform().m11(), std::pow(1.125, 50), 1e-6);
  // At the upper end neither the button nor the wheel goes further. The single step down
  // afterwards lands on 99, which shows that the surplus steps were not stored up.
  m_view->on_zoomLarger();
  wheel(*m_view, -120);
  EXPECT_EQ(m_view->zoom(), 100);
  EXPECT_NEAR(m_view->transform().m11(), std::pow(1.125, 50), 1e-6);
  m_view->on_zoomSmaller();
  EXPECT_EQ(m_view->zoom(), 99);
  // The items keep their size on the screen.
  const CMapLabelItem* item = device("D1");
  // The view now scales by about 321, yet the item's own scale on the screen is still 1, because
  // it does not follow the view's transform.
  EXPECT_DOUBLE_EQ(item->deviceTransform(m_view->viewportTransform()).m11(), 1.0);
}

TEST_F(CMapViewTest, WithoutAPictureTheZoomAndItsSliderStay)
{
  // SetUp shows no map, so there is nothing to zoom. The slider has to jump back as well, or it
  // would disagree with the zoom.
  m_view->zoomSlider()->setValue(70);
  EXPECT_EQ(m_view->zoom(), 50);
  EXPECT_EQ(m_view->zoomSlider()->value(), 50);
}

TEST_F(CMapViewTest, TheArrowsMoveTheRememberedCentreFiftyAtATimeSoThatTheMapMovesTheirWay)
{
  m_view->showMap(QStringLiteral("1"));
  // From x = 400, three presses of Right take away 150 and give 250. Up adds 50 to y, Left adds 50
  // to x and Down takes the 50 off y again, which ends at 300, 300.
  m_view->translateto(QPoint(400, 300));
  for (int i = 0; i < 3; ++i)
    m_view->on_moveCenterRight();
  EXPECT_EQ(m_view->rememberedCentre(), QPoint(250, 300));
  m_view->on_moveCenterUp();
  EXPECT_EQ(m_view->rememberedCentre(), QPoint(250, 350));
  m_view->on_moveCenterLeft();
  m_view->on_moveCenterDown();
  EXPECT_EQ(m_view->rememberedCentre(), QPoint(300, 300));
  // Checks the real scroll position besides the remembered one. Scroll bars move in whole pixels,
  // hence the tolerance of 1. A view up to 800 wide centred on 300 reaches left to -100, well
  // within the scene's margin.
  EXPECT_NEAR(m_view->mapToScene(m_view->viewport()->rect().center()).x(), 300, 1.0);
}

TEST_F(CMapViewTest, TheEditButtonWorksOnlyWhileAMapIsShownAndLeavingEditModeSaves)
{
  QToolButton* button = m_view->editButton();
  EXPECT_EQ(button->objectName(), "CommonToolButton");
  // With no map shown the click must leave no trace: a checkable button would otherwise stay
  // pressed while the view is not in edit mode.
  button->click();
  EXPECT_FALSE(button->isChecked());
  EXPECT_EQ(button->text(), "Enter the edit mode");
  EXPECT_FALSE(m_view->editMode());

  m_view->showMap(QStringLiteral("1"));
  button->click();
  EXPECT_TRUE(button->isChecked());
  EXPECT_EQ(button->text(), "Cancel the editor");
  for (const CMapScene* scene : m_view->scenes())
    EXPECT_TRUE(scene->editMode()) << "every map is as editable as the one shown";
  EXPECT_TRUE(device("D1")->isEditable());
  // Changes the element in memory alone. That "7:8" is found in the file below is therefore the
  // work of leaving edit mode.
  CMapDocument::setPosition(device("D1")->element(), QPoint(7, 8));
  button->click();
  EXPECT_FALSE(device("D1")->isEditable());
  EXPECT_TRUE(EMapTest::readFile(m_folder + QStringLiteral("/map.xml")).contains("pos=\"7:8\""));
  // Saving raised no message, so the text found after the drop comes from the drop.
  EXPECT_TRUE(FancyMessageBox::instance()->text().isEmpty());
  EMapTest::dropCamera(m_view.get(), QStringLiteral("5_0"), QPoint(10, 10));
  EXPECT_EQ(FancyMessageBox::instance()->text(), "Not edit mode are not allowed to drag and drop the device");
}

TEST_F(CMapViewTest, ARightClickOffersAddMapOnTopLevelMapsAtTheClickedPoint)
{
  QStringList offered;
  QTimer closer;
  // The menu runs its own event loop inside the click, so the test cannot go on while it is open.
  // A repeating timer fires within that loop, notes the entries and closes the menu, which lets
  // mouseClick return. It has to be running before the first click.
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      for (const QAction* action : menu->actions())
        offered << action->text();
      menu->close();
    }
  });
  closer.start(10);
  m_view->showMap(QStringLiteral("2"));
  QTest::mouseClick(m_view->viewport(), Qt::RightButton, {}, at(QPointF(500, 250)));
  EXPECT_TRUE(offered.isEmpty()) << "a sub-map has no sub-maps";

  m_view->showMap(QStringLiteral("1"));
  // The view is centred on 500, 250 at scale 1, so this point is in sight and one pixel is one
  // picture point. That is why the position can be compared exactly below.
  QTest::mouseClick(m_view->viewport(), Qt::RightButton, {}, at(QPointF(720, 410)));
  EXPECT_EQ(offered, QStringList({"Add Map"}));
  QSignalSpy added(m_view.get(), &CEMapView::addMap);
  // The view adds no map itself here; it emits addMap with the shown map's id, the two arguments
  // and the point remembered from the right click.
  m_view->onMapAdded(QStringLiteral("/plans/p.png"), QStringLiteral("Sub"));
  ASSERT_EQ(added.size(), 1);
  EXPECT_EQ(added.at(0).at(0).toString(), "1");
  EXPECT_EQ(added.at(0).at(1).toString(), "/plans/p.png");
  EXPECT_EQ(added.at(0).at(2).toString(), "Sub");
  EXPECT_EQ(added.at(0).at(3).toPoint(), QPoint(720, 410));
}

TEST_F(CMapViewTest, RemovingTheShownMapRemovesItsSubMapsFirstAndLeavesTheViewEmpty)
{
  m_view->showMap(QStringLiteral("1"));
  // Opens the overview, so that its folded size at the end is a change and not the state it
  // started in.
  m_view->overview()->toggle()->click();
  QSignalSpy removed(m_view.get(), &CEMapView::itemRemove);
  m_view->removeMap(QStringLiteral("1"));
  QStringList ids;
  for (const QVariantList& arguments : removed)
    ids << arguments.at(0).toString();
  // One signal per map, the parent last, so a receiver never meets a sub-map whose parent is
  // already gone.
  EXPECT_EQ(ids, QStringList({"2", "3", "1"}));
  EXPECT_FALSE(m_view->currentScene());
  EXPECT_EQ(m_view->scenes().size(), 1);
  EXPECT_FALSE(m_view->overview()->hasPicture());
  EXPECT_EQ(m_view->overview()->size(), QSize(15, 15)) << "the overview folds";
  // The picture files go with their maps, while that of map 4 stays.
  for (const char* name : {"Shop.png", "Office.png", "Stock.png"})
    EXPECT_FALSE(QFileInfo::exists(maps(name))) << name;
  EXPECT_TRUE(QFileInfo::exists(maps("Yard.png")));
  EXPECT_FALSE(m_document->holds(QStringLiteral("D1")));
}

TEST_F(CMapViewTest, AnItemIsHitInsideItsEllipseOnly)
{
  m_view->showMap(QStringLiteral("1"));
  const CMapLabelItem* item = device("D1");
  const QRectF bounds = item->boundingRect();
  EXPECT_EQ(bounds.topLeft(), QPointF(-10, -21));
  EXPECT_EQ(bounds.height(), 26);
  EXPECT_EQ(item->label(), "new item");
  EXPECT_EQ(item->kind(), 1);
  // One point in from both edges is inside the rectangle but outside the ellipse: with a half
  // height of 13 the vertical part is (12/13)², about 0.85, and the horizontal part takes the sum
  // past 1.
  const QPointF corner = item->mapToScene(bounds.topLeft() + QPointF(1, 1));
  const QPointF middle = item->mapToScene(bounds.center());
  // items() lists non-const pointers, so the cast serves the comparison and changes nothing.
  EXPECT_FALSE(shop()->items(corner).contains(const_cast<CMapLabelItem*>(item)));
  EXPECT_TRUE(shop()->items(middle).contains(const_cast<CMapLabelItem*>(item)));
}

TEST_F(CMapViewTest, TheCloseButtonIsThereInEditModeOnlyAndRemovesTheItemAfterItsPress)
{
  m_view->showMap(QStringLiteral("1"));
  CMapLabelItem* item = device("D1");
  EXPECT_TRUE(item->closeRect().isEmpty());
  // Where the button will be once edit mode is on, worked out by hand since closeRect() is still
  // empty. A click on that spot must count as an ordinary one for now.
  const QRectF closeInEditMode(item->boundingRect().width() - 40 + 10, -20, 16, 16);
  QSignalSpy clicked(shop(), qOverload<const QString&>(&CMapScene::itemClicked));
  QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, at(item->mapToScene(closeInEditMode.center())));
  EXPECT_EQ(clicked.size(), 1) << "an ordinary click";
  // Lets a queued removal run, if there were one, before the item is looked for.
  QCoreApplication::processEvents();
  ASSERT_TRUE(device("D1"));

  m_view->setEditMode(true);
  EXPECT_EQ(item->closeRect(), closeInEditMode);
  QSignalSpy removed(m_view.get(), &CEMapView::itemRemove);
  QSignalSpy changed(m_view.get(), &CEMapView::mapChanged);
  QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, closeButtonOf(item));
  EXPECT_EQ(clicked.size(), 1) << "the close button is no click";
  // The removal comes through the event loop after the press, not within it, as the item is still
  // handling its own mouse event then. From here on the item pointer must not be used; the test
  // looks D1 up again.
  ASSERT_TRUE(waitFor([&] { return removed.size() == 1; }));
  EXPECT_EQ(removed.at(0).at(0).toString(), "D1");
  EXPECT_EQ(changed.size(), 1);
  EXPECT_FALSE(device("D1"));
  EXPECT_FALSE(m_document->holds(QStringLiteral("D1")));
  EXPECT_EQ(m_view->overview()->markers().size(), 3);
}

TEST_F(CMapViewTest, AReleaseInEditModeWritesThePositionAlsoWithoutAMove)
{
  m_view->showMap(QStringLiteral("1"));
  m_view->setEditMode(true);
  CMapLabelItem* item = device("D2");
  // Spoils the stored position, so that a correct one after a click without movement can only have
  // been written by the release.
  item->element()->SetAttribute("pos", "not a position");
  QSignalSpy changed(m_view.get(), &CEMapView::mapChanged);
  // The point is 15 in from the left edge and halfway down the bounds (-21 + 13 = -8), on the
  // ellipse's long axis and so surely inside it.
  QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, at(item->mapToScene(QPointF(5, -8))));
  EXPECT_STREQ(item->element()->Attribute("pos"), "600:300");
  EXPECT_EQ(changed.size(), 1);

  const QPoint from = at(item->mapToScene(QPointF(5, -8)));
  QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, from);
  QTest::mouseMove(m_view->viewport(), from + QPoint(40, 30));
  QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, from + QPoint(40, 30));
  // At scale 1 the 40 x 30 pixels of the drag are as many picture points: 600 + 40 and 300 + 30.
  EXPECT_STREQ(item->element()->Attribute("pos"), "640:330");
  EXPECT_EQ(m_view->rememberedCentre(), QPoint(500, 250)) << "moving an item is no hand drag";
}

TEST_F(CMapViewTest, TwoStartsMakeOneBlinkThatTurnsGreenFirstAndOneStopEndsIt)
{
  CMapLabelItem* item = device("D1");
  item->start(2);
  const int timer = item->blinkTimer();
  EXPECT_NE(timer, 0);
  // A second start with another argument keeps the running timer. A second timer would go on
  // blinking after the single stop below.
  item->start(0);
  EXPECT_EQ(item->blinkTimer(), timer);
  // Waits for the first colour that is not white, whichever it is, and then requires it to be
  // green; waiting for green itself would miss a red that came first.
  ASSERT_TRUE(waitFor([&] { return item->textColor() != Qt::white; }));
  EXPECT_EQ(item->textColor(), Qt::green);
  ASSERT_TRUE(waitFor([&] { return item->textColor() == Qt::red; }));
  item->stop(2);
  EXPECT_FALSE(item->isBlinking());
  EXPECT_EQ(item->textColor(), Qt::white);
}

TEST_F(CMapViewTest, ASubMapClosedByItsLinkTakesItsSceneAndPictureAlong)
{
  m_view->showMap(QStringLiteral("1"));
  m_view->setEditMode(true);
  QSignalSpy removed(m_view.get(), &CEMapView::itemRemove);
  QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, closeButtonOf(shop()->item(QStringLiteral("2"))));
  ASSERT_TRUE(waitFor([&] { return removed.size() == 1; }));
  EXPECT_FALSE(m_view->sceneOf(QStringLiteral("2")));
  EXPECT_FALSE(m_document->findMap(QStringLiteral("2")));
  EXPECT_FALSE(QFileInfo::exists(maps("Office.png")));
  // An alarm for a map that is gone is answered with -1.
  EXPECT_EQ(m_view->showAlarm(QStringLiteral("2"), true, true), -1);
  m_view->setEditMode(false);
  // The parent must still be removable after one of its sub-maps went by itself. It takes map 3
  // along and leaves map 4.
  m_view->removeMap(QStringLiteral("1"));
  EXPECT_EQ(m_view->scenes().size(), 1);
}

// The overview of a picture of 1000 x 500, as the view's numbers reach it.
TEST(CThumbnail, TheOutlineFollowsTheShownPartOfThePictureAndAClickNamesAPicturePoint)
{
  QWidget view;
  view.resize(800, 600);
  // Declared after its parent widget, so it is destroyed first and the parent does not try to
  // delete an object on the stack.
  CThumbnail overview(&view);
  QPixmap picture(1000, 500);
  picture.fill(Qt::gray);
  overview.setPixmap(picture);
  // The overview area is 200 x 150 whatever the picture's shape, so the two ratios differ: 200 /
  // 1000 and 150 / 500.
  EXPECT_DOUBLE_EQ(overview.ratioX(), 0.2);
  EXPECT_DOUBLE_EQ(overview.ratioY(), 0.3);
  EXPECT_EQ(overview.size(), QSize(15, 15)) << "a new picture does not open it";

  // The outline is the overview area divided by the scale. At 0.8 that would be 250 x 187.5, so it
  // is cut to 200 x 150, and the outline stays at 0, 0 however far the centre is moved.
  overview.scaled(0.8);
  overview.translate(900, 400);
  EXPECT_EQ(overview.outline()[2], QPoint(200, 150)) << "the whole picture is shown";
  EXPECT_EQ(overview.rectanglePosition(), QPoint(0, 0));

  // Half the area in each direction: 100 x 75.
  overview.scaled(2);
  EXPECT_EQ(overview.outline()[1], QPoint(100, 0));
  EXPECT_EQ(overview.outline()[2], QPoint(100, 75));
  overview.translate(QPoint(500, 250));
  // The centre 500, 250 is 100, 75 in the overview. Less half the outline that leaves 50 and 37.5,
  // rounded to 38.
  EXPECT_EQ(overview.rectanglePosition(), QPoint(50, 38));

  QSignalSpy asked(&overview, &CThumbnail::translateto);
  overview.toggle()->click();
  // Open, the widget is one pixel larger each way than its 200 x 150 area.
  EXPECT_EQ(overview.size(), QSize(201, 151));
  // The way back divides by the ratios: 100 / 0.2 and 75 / 0.3. The right click that follows must
  // ask for nothing, hence one signal.
  QTest::mouseClick(&overview, Qt::LeftButton, {}, QPoint(100, 75));
  QTest::mouseClick(&overview, Qt::RightButton, {}, QPoint(20, 20));
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked.at(0).at(0).toPoint(), QPoint(500, 250));

  QGraphicsWidget item;
  item.setPos(250.4, 100.6);
  // 250.4 * 0.2 and 100.6 * 0.3 round to 50 and 30. The null entry is passed over and gets no
  // marker.
  overview.setItems({{QStringLiteral("a"), &item}, {QStringLiteral("b"), nullptr}});
  EXPECT_EQ(overview.markers(), QList<QPoint>({QPoint(50, 30)}));

  // The aspect is height over width: 200 * 0.5 = 100.
  overview.setAspect(0.5);
  EXPECT_EQ(overview.overviewHeight(), 100);
  EXPECT_EQ(overview.size(), QSize(201, 101)) << "an open overview takes the new proportions";
  overview.setAspect(0);
  EXPECT_EQ(overview.overviewHeight(), 100) << "a view of no width changes nothing";
  // Taking the picture away resets the overview: folded, button up, markers gone and the height
  // back at 150.
  overview.setPixmap(QPixmap());
  EXPECT_EQ(overview.size(), QSize(15, 15));
  EXPECT_EQ(overview.overviewHeight(), 150);
  EXPECT_FALSE(overview.toggle()->isChecked());
  EXPECT_TRUE(overview.markers().isEmpty());
}

}  // namespace MapViewTestFile
