// The home page over the real core: its three groups, where buttons go,
// the Monitor button's choice of monitor page and hover tips.
#include "GatewayTestSupport.h"

#include "FuncWidgetManager.h"
#include "HomeWidget.h"
#include "widgets/ButtonPanel.h"

#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace HomeWidgetTest {

// A filled pixmap makes the icon non-null; its 60 by 60 size is also the icon size that the button
// test expects.
QIcon someIcon()
{
  QPixmap pixmap(60, 60);
  pixmap.fill(Qt::darkGreen);
  return QIcon(pixmap);
}

// Builds a home page with five buttons, three in group 0 and one each in groups 1 and 2. The tests
// rely on these numbers, so a button added in home() changes their expected counts.
class CHomeWidgetTest : public CGatewayTest {
protected:
  void TearDown() override
  {
    // The page is destroyed first, while the manager that hands out its monitor pages still
    // exists, and both go before the gateway is released.
    m_home.reset();
    CFuncWidgetManager::release();
    CGatewayTest::TearDown();
  }
  // The main window's buttons of the first group.
  CHomeWidget& home()
  {
    // A second call in one test destroys the earlier page, and references to it with it.
    m_home = std::make_unique<CHomeWidget>();
    m_home->addFunctionButton(0, QStringLiteral("Monitor"), QStringLiteral("Monitor"), someIcon(), FuncMonitor);
    m_home->addFunctionButton(0, QStringLiteral("Device Manager"), QStringLiteral("Device Manager"), someIcon(),
                              FuncDeviceManager);
    m_home->addFunctionButton(0, QStringLiteral("Record Settings"), QStringLiteral("Record Settings"), someIcon(),
                              FuncRecordSettings);
    m_home->addFunctionButton(1, QStringLiteral("Device Config"), QStringLiteral("Device Config"), someIcon(),
                              FuncDeviceConfig);
    m_home->addFunctionButton(2, QStringLiteral("Map"), QStringLiteral("Map"), someIcon(), FuncMap);
    return *m_home;
  }
  QToolButton* button(int group, int id) const
  {
    // The group must be 0 to 2, since panel() gives null beyond that. A button is looked up by its
    // function id within its own group.
    return qobject_cast<QToolButton*>(m_home->panel(group)->buttonGroup()->button(id));
  }

  std::unique_ptr<CHomeWidget> m_home;
};

TEST_F(CHomeWidgetTest, ThreeTitledGroupsFromTheTop)
{
  CHomeWidget& page = home();
  EXPECT_EQ(page.objectName(), QStringLiteral("HomeWidget"));
  EXPECT_TRUE(page.acceptDrops());
  auto* layout = qobject_cast<QVBoxLayout*>(page.layout());
  ASSERT_NE(layout, nullptr);
  ASSERT_EQ(layout->count(), 3);
  const QString titles[] = {QStringLiteral("General Functions"), QStringLiteral("Config Manager"),
                            QStringLiteral("Extensions")};
  for (int group = 0; group < 3; ++group) {
    auto* panel = qobject_cast<CButtonPanel*>(layout->itemAt(group)->widget());
    // The layout position and the group number must agree, because panel(group) is how buttons
    // find their place.
    ASSERT_EQ(panel, page.panel(group)) << group;
    EXPECT_EQ(panel->findChild<QGroupBox*>(QStringLiteral("ButtonPanelGroup"))->title(), titles[group]);
    EXPECT_EQ(panel->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(panel->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
  }
  EXPECT_EQ(page.panel(3), nullptr);
}

TEST_F(CHomeWidgetTest, ButtonsGoToTheirGroupAndAnUnknownGroupAddsNothing)
{
  CHomeWidget& page = home();
  EXPECT_EQ(page.panel(0)->buttonGroup()->buttons().size(), 3);
  EXPECT_EQ(page.panel(1)->buttonGroup()->buttons().size(), 1);
  EXPECT_EQ(page.panel(2)->buttonGroup()->buttons().size(), 1);
  // Groups on both sides of the valid range are refused with -1, and the total of 3 + 1 + 1 = 5
  // buttons below shows that nothing was added. An accepted button returns its own id instead.
  EXPECT_EQ(page.addFunctionButton(3, QStringLiteral("Backup"), QStringLiteral("Backup"), someIcon(), FuncBackup), -1);
  EXPECT_EQ(page.addFunctionButton(-1, QStringLiteral("Backup"), QString(), someIcon(), FuncBackup), -1);
  EXPECT_EQ(page.findChildren<QToolButton*>(QStringLiteral("PannelButton")).size(), 5);
  EXPECT_EQ(page.addFunctionButton(2, QStringLiteral("Backup"), QStringLiteral("Backup"), someIcon(), FuncBackup),
            FuncBackup);

  // The label of 15 characters is broken in two, with its space kept at the start of the second
  // line; the one of 14 characters stays whole.
  EXPECT_EQ(button(0, FuncRecordSettings)->text(), QStringLiteral("Record\n Settings"));
  EXPECT_EQ(button(0, FuncDeviceManager)->text(), QStringLiteral("Device Manager"));
  EXPECT_EQ(button(0, FuncDeviceManager)->maximumSize(), QSize(100, 100));
  EXPECT_EQ(button(0, FuncDeviceManager)->iconSize(), QSize(60, 60));
}

// Monitor page 1 first, then 2, 3 and 4 while those are in use, and page 4
// again when all four are; every other button passes its own id.
TEST_F(CHomeWidgetTest, TheMonitorButtonOpensTheFirstFreeMonitorPage)
{
  CHomeWidget& page = home();
  page.show();
  QSignalSpy selected(&page, &CHomeWidget::selectedFuction);
  // Five clicks for four pages: the first four take ids 2, 3, 4 and 5, and the fifth finds none
  // free and gets 5 again.
  for (int i = 0; i < 5; ++i)
    QTest::mouseClick(button(0, FuncMonitor), Qt::LeftButton);
  QTest::mouseClick(button(0, FuncDeviceManager), Qt::LeftButton);
  QTest::mouseClick(button(2, FuncMap), Qt::LeftButton);
  QList<int> ids;
  for (const QVariantList& arguments : selected)
    ids << arguments.at(0).toInt();
  EXPECT_EQ(ids, QList<int>({2, 3, 4, 5, 5, FuncDeviceManager, FuncMap}));

  // A page freed in between is the next one opened.
  CFuncWidgetManager::instance()->freeMonitorPage(FuncMonitorPage2);
  // With the other three pages still in use, the freed one is the only possible choice. The slot
  // is called directly, as a click on the button would end there too.
  page.onFuctionSelected(FuncMonitor);
  EXPECT_EQ(selected.last().at(0).toInt(), FuncMonitorPage2);
  // Choosing a page also marks it as used, so all of them are taken again.
  for (int index = 0; index < CFuncWidgetManager::kMonitorPages; ++index)
    EXPECT_TRUE(CFuncWidgetManager::instance()->isMonitorPageUsed(index)) << index;
}

TEST_F(CHomeWidgetTest, HoverShowsTheNameInTheTipLineOfItsGroup)
{
  CHomeWidget& page = home();
  page.show();
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  // The event is sent straight to the button, so the test does not depend on where the real mouse
  // pointer is.
  QCoreApplication::sendEvent(button(1, FuncDeviceConfig), &enter);
  EXPECT_EQ(page.panel(1)->tipLine()->text(), QStringLiteral("Device Config"));
  // The other groups' tip lines must stay empty, which shows that each panel reacts to its own
  // buttons only.
  EXPECT_TRUE(page.panel(0)->tipLine()->text().isEmpty());
  EXPECT_TRUE(page.panel(2)->tipLine()->text().isEmpty());
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(button(1, FuncDeviceConfig), &leave);
  EXPECT_TRUE(page.panel(1)->tipLine()->text().isEmpty());
}

}  // namespace HomeWidgetTest
