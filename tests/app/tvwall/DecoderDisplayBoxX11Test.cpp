// The decoder output box under an X server over the real core and the device
// emulator: the cells' texts from a decoder's seeded record, camera drops
// that write the decoder's record (and those refused), the box reused for
// another decoder, the GUI live while a slow decoder answers, and real drags
// of the pointer from the page's trees onto a cell and over the drawer.
#include "TVWallTestSupport.h"

#include "DevEmuWorld.h"
#include "deviceconfig/channels/DigitalChannelRecord.h"
#include "liveview/VideoWnd.h"
#include "tvwall/DecCofingPanel.h"
#include "tvwall/DecoderDisplayBox.h"
#include "widgets/DialogTitle.h"
#include "widgets/DrawerBox.h"
#include "widgets/DrawerBoxItem.h"
#include "widgets/ModelManager.h"
#include "widgets/MyFilterProxyModel.h"
#include "widgets/MyFilterTreeView.h"

#include "TarskClient.h"
#include "TarskConfigTypes.h"

#include <QDrag>
#include <QDropEvent>
#include <QProcess>
#include <QStandardItemModel>
#include <QTimer>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Record = CDigitalChannelRecord;

// Moves the real pointer (XTest through xdotool) from one point to another
// with the left button held, one step after the other as the X server takes
// them, and lets go. Driven by a timer, since the drag runs a loop of its own.
class CPointerDrag : public QObject {
public:
  CPointerDrag(const QPoint& from, const QPoint& to)
  {
    m_steps << QStringList{QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y())}
            << QStringList{QStringLiteral("mousedown"), QStringLiteral("1")};
    for (int i = 1; i <= 10; ++i) {
      const QPoint at = from + (to - from) * i / 10;
      m_steps << QStringList{QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())};
    }
    for (int jiggle : {1, -1, 0})
      m_steps << QStringList{QStringLiteral("mousemove"), QString::number(to.x() + jiggle), QString::number(to.y())};
    m_steps << QStringList{QStringLiteral("mouseup"), QStringLiteral("1")};
    connect(&m_process, &QProcess::finished, this, [this] { next(); });
    next();
  }
  bool done() const { return m_next > m_steps.size(); }

private:
  void next()
  {
    if (m_next >= m_steps.size()) {
      m_next = m_steps.size() + 1;
      return;
    }
    m_process.start(QStringLiteral("xdotool"), m_steps[m_next++]);
  }

  QList<QStringList> m_steps;
  int m_next = 0;
  QProcess m_process;
};

class DecoderDisplayBoxX11Test : public CTVWallTest {
protected:
  void TearDown() override
  {
    m_page.reset();
    CTVWallTest::TearDown();
  }
  void openPage()
  {
    m_page = std::make_unique<CDecCofingPanel>();
    m_page->move(0, 0);
    m_page->resize(1200, 800);
    m_page->show();
  }
  CDecoderDisplayBox* showDecoder(int decoder)
  {
    m_page->onShowDecoderDisplay(decoder);
    CDecoderDisplayBox* box = m_page->displayBox();
    EXPECT_TRUE(box && waitFor([box] { return !box->isBusy(); }));
    return box;
  }
  static QStringList texts(const CDecoderDisplayBox* box)
  {
    QStringList all;
    for (int cell = 0; cell < box->splitCount(); ++cell)
      all << box->cellText(cell);
    return all;
  }
  static QWidget* cellFrame(CDecoderDisplayBox* box, int cell)
  {
    return QWidget::find(reinterpret_cast<WId>(box->videoWnd()->wndHandle(cell)));
  }
  // A drag entering the cell's picture area and let go there, as the window
  // system hands them over.
  static void sendDrop(QWidget* frame, QMimeData* data)
  {
    const QPointF at(frame->width() / 2.0, frame->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(frame, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(frame, &drop);
  }
  // The same on a cell of the box, waiting for the record's calls.
  void dropOnCell(CDecoderDisplayBox* box, int cell, QMimeData* data)
  {
    QWidget* frame = cellFrame(box, cell);
    ASSERT_NE(frame, nullptr);
    sendDrop(frame, data);
    EXPECT_TRUE(waitFor([box] { return !box->isBusy(); }));
  }
  // The decoder's record writes the emulator saw.
  static std::vector<SDevEmuConfigWrite> recordWrites()
  {
    std::vector<SDevEmuConfigWrite> writes;
    for (const SDevEmuConfigWrite& write : CDevEmuWorld::Instance().ConfigWrites())
      if (write.deviceId == kWallA && write.command == kDigitalChannelCommand)
        writes.push_back(write);
    return writes;
  }
  static QPoint centreOf(QWidget* widget, const QRect& rect)
  {
    return widget->mapToGlobal(rect.center());
  }
  QPoint treeItemPoint(CMyFilterTreeView* tree, QStandardItem* item)
  {
    tree->expandAll();
    const QModelIndex index = tree->proxy()->mapFromSource(item->index());
    tree->scrollTo(index);
    return tree->viewport()->mapToGlobal(tree->visualRect(index).center());
  }
  bool pointerDrag(const QPoint& from, const QPoint& to)
  {
    CPointerDrag drag(from, to);
    return waitFor([&drag] { return drag.done(); }, 60000);
  }

  std::unique_ptr<CDecCofingPanel> m_page;
};

TEST_F(DecoderDisplayBoxX11Test, TheCellsTellWhatEachChannelOfTheRecordShows)
{
  const int wall = addWorldDevice(kWallA);
  openPage();
  CDecoderDisplayBox* box = showDecoder(wall);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->splitCount(), 16) << "4 analog and 8 digital channels";
  EXPECT_EQ(box->title()->title(), QStringLiteral("Wall A"));
  const QString analog = QStringLiteral("Analog Channel");
  EXPECT_EQ(texts(box), (QStringList{analog, analog, analog, analog,
                                     QStringLiteral("127.0.0.31:1"),     // block 0, linked to Cam
                                     QStringLiteral("127.0.0.35:1"),     // block 1, linked to Gone
                                     QStringLiteral("UnEnable"),         // block 2, switched off
                                     QStringLiteral("Tour Configured"),  // block 3, MulLink with a current source
                                     QStringLiteral("Not Configured"),   // block 4, current source 99
                                     QStringLiteral("UnEnable"),
                                     QStringLiteral("UnEnable"),         // block 6, MulLink without one
                                     QStringLiteral("Not Configured"),   // block 7, source 2 of one
                                     QString(), QString(), QString(), QString()}))  // no channels
      << texts(box).join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(box->videoWnd()->split(), 16);
  EXPECT_EQ(box->pos(), m_page->findChild<QWidget*>(QStringLiteral("view"))->mapToGlobal(QPoint(0, 0)));
}

TEST_F(DecoderDisplayBoxX11Test, ACameraDroppedOnACellBecomesItsChannelsOnlySource)
{
  const int wall = addWorldDevice(kWallA);
  const int hall = addWorldDevice(kHall);
  const int gone = addWorldDevice(kGone);
  openPage();
  CDecoderDisplayBox* box = showDecoder(wall);
  ASSERT_NE(box, nullptr);
  std::vector<char> before(Record::kSize, 0);
  ASSERT_GE(Tarsk_Client_GetDeviceConfig_V2(wall, 0, CFG_TYPE_DIGITAL_CHANNEL, before.data(), Record::kSize, -1), 0);

  // Channel 1 (0-based) of Hall on cell 5: block 1.
  QStandardItem* hallItem = treeItem(CameraTreeModel, hall);
  ASSERT_NE(hallItem, nullptr);
  ASSERT_TRUE(waitFor([&] { return hallItem->rowCount() == 4; }));
  auto channel1 = dragOf({hallItem->child(1)});
  dropOnCell(box, 5, channel1.get());
  EXPECT_EQ(toast(), QString());
  EXPECT_EQ(box->cellText(5), QStringLiteral("Hall:2"));
  std::vector<SDevEmuConfigWrite> writes = recordWrites();
  ASSERT_EQ(writes.size(), 1u);
  ASSERT_EQ(writes[0].data.size(), Record::kSize);
  QByteArray written = writes[0].data;
  const Record record(written.data(), Record::kSize);
  EXPECT_TRUE(record.channelEnabled(1));
  EXPECT_EQ(record.currentSource(1), 1);
  EXPECT_TRUE(record.timeSync(1));
  EXPECT_EQ(record.connectionMode(1), 0) << "kept as read";
  const DigitalSource source = record.source(1, 0);
  EXPECT_TRUE(source.enable);
  EXPECT_EQ(source.address, QStringLiteral("127.0.0.32"));
  EXPECT_EQ(source.userName, QStringLiteral("admin"));
  EXPECT_EQ(source.password, QStringLiteral("hall-secret")) << "the decoder logs in to the camera";
  EXPECT_EQ(source.port, 9000);
  EXPECT_EQ(source.protocol, 0);
  EXPECT_EQ(source.remoteChannel, 1);
  EXPECT_EQ(source.configName, QStringLiteral("Auto"));
  EXPECT_EQ(source.deviceType, 1) << "a recorder";
  EXPECT_EQ(source.streamType, 1);
  for (int entry = 1; entry < Record::kMaxSources; ++entry)
    EXPECT_FALSE(record.sourceUsed(1, entry)) << entry;
  // Every other block, and the header, as read.
  const int block1 = Record::blockOffset(1);
  EXPECT_EQ(std::memcmp(written.constData(), before.data(), block1), 0);
  EXPECT_EQ(std::memcmp(written.constData() + block1 + Record::kBlockSize, before.data() + block1 + Record::kBlockSize,
                        Record::kSize - block1 - Record::kBlockSize),
            0);

  // Refused, each with its toast, and nothing written. An offline camera
  // never reaches the camera tree; its record is made up as the tree would.
  QMap<int, QVariant> fifthChannel{{ItemRole::Kind, ChannelItemKind}, {ItemRole::Id, 5}, {ItemRole::ChannelDeviceId, hall}};
  QMap<int, QVariant> offlineCamera{{ItemRole::Kind, DeviceItemKind}, {ItemRole::DeviceType, 2}, {ItemRole::Id, gone}};
  QMap<int, QVariant> firstChannel{{ItemRole::Kind, ChannelItemKind}, {ItemRole::Id, 0}, {ItemRole::ChannelDeviceId, hall}};
  const struct {
    const char* shows;
    int cell;
    QMap<int, QVariant> record;
    const char* toast;
  } refused[] = {
      {"channel 5 of a four-channel recorder", 6, fifthChannel, "Digital channel can not set."},
      {"an offline camera", 6, offlineCamera, "The device is not Online."},
      {"an analog cell", 2, firstChannel, "This channel is an analog channel."},
      {"a cell past the decoder's channels", 13, firstChannel, "Set channel failed, check channel is exist."},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.shows);
    clearToast();
    auto data = dragOfRecords({c.record});
    dropOnCell(box, c.cell, data.get());
    EXPECT_EQ(toast(), QString::fromLatin1(c.toast));
    EXPECT_EQ(recordWrites().size(), 1u);
  }
  EXPECT_EQ(box->cellText(6), QStringLiteral("UnEnable"));
}

TEST_F(DecoderDisplayBoxX11Test, TheBoxIsReusedForTheNextDecoder)
{
  const int wallA = addWorldDevice(kWallA);
  const int wallB = addWorldDevice(kWallB);
  openPage();
  CDecoderDisplayBox* box = showDecoder(wallA);
  ASSERT_NE(box, nullptr);
  box->title()->closeButton()->click();
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(showDecoder(wallB), box);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->splitCount(), 4);
  EXPECT_EQ(texts(box), (QStringList{QStringLiteral("127.0.0.31:1"), QStringLiteral("127.0.0.35:1"),
                                     QStringLiteral("UnEnable"), QStringLiteral("UnEnable")}))
      << texts(box).join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(box->title()->title(), QStringLiteral("Wall B"));
}

TEST_F(DecoderDisplayBoxX11Test, TheGuiStaysLiveWhileASlowDecoderAnswers)
{
  const int wallA = addWorldDevice(kWallA);
  const int wallB = addWorldDevice(kWallB);
  const int cam = addWorldDevice(kCam);
  SDevEmuFaults slow;
  slow.configDelayMs = 30000;  // 1.5 s at the tests' time scale
  ASSERT_TRUE(CDevEmuWorld::Instance().SetFaults(kWallA, slow));
  openPage();
  int ticks = 0;
  QTimer clock;
  QObject::connect(&clock, &QTimer::timeout, [&ticks] { ++ticks; });
  clock.start(20);
  m_page->onShowDecoderDisplay(wallA);
  CDecoderDisplayBox* box = m_page->displayBox();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isBusy()) << "the call returned at once";
  // A drop meanwhile is refused; Wall B shown meanwhile wins over Wall A.
  auto camera = dragOf({treeItem(CameraTreeModel, cam)});
  QWidget* frame = cellFrame(box, 0);
  ASSERT_NE(frame, nullptr);
  sendDrop(frame, camera.get());
  EXPECT_EQ(toast(), QStringLiteral("The decoder is still answering, please try again in a moment."));
  m_page->onShowDecoderDisplay(wallB);
  ASSERT_TRUE(waitFor([box] { return !box->isBusy(); }, 60000));
  EXPECT_GT(ticks, 10) << "the event loop ran all along";
  EXPECT_EQ(box->decoderId(), wallB);
  EXPECT_EQ(box->cellText(0), QStringLiteral("127.0.0.31:1")) << "Wall A's answer was dropped";
  EXPECT_EQ(box->splitCount(), 4);
  EXPECT_TRUE(recordWrites().empty());
}

TEST_F(DecoderDisplayBoxX11Test, RealDragsReachTheCellAndLeaveTheTreesWhole)
{
  const int wall = addWorldDevice(kWallA);
  const int cam = addWorldDevice(kCam);
  openPage();
  CDecoderDisplayBox* box = showDecoder(wall);
  ASSERT_NE(box, nullptr);
  auto* drawer = m_page->findChild<CDrawerBox*>(QStringLiteral("m_drawer"));
  ASSERT_NE(drawer, nullptr);
  QStandardItem* decoderItem = treeItem(DecoderTreeModel, wall);
  QStandardItem* cameraItem = treeItem(CameraTreeModel, cam);
  ASSERT_TRUE(decoderItem && cameraItem);
  QStandardItemModel* decoders = CModelManager::instance()->getModel(DecoderTreeModel);
  QStandardItemModel* cameras = CModelManager::instance()->getModel(CameraTreeModel);

  // The camera onto cell 4 of the box, through the window system.
  drawer->setCurrentItem(1);
  ASSERT_TRUE(waitFor([&] { return m_page->cameraTree()->isVisible(); }));
  QWidget* frame = cellFrame(box, 4);
  ASSERT_TRUE(pointerDrag(treeItemPoint(m_page->cameraTree(), cameraItem), frame->mapToGlobal(frame->rect().center())));
  ASSERT_TRUE(waitFor([box] { return box->cellText(4) == QStringLiteral("Cam:1"); }, 60000));
  EXPECT_EQ(recordWrites().size(), 1u);

  // The camera and the decoder let go over the drawer stay in their trees.
  box->hide();
  QWidget* header = drawer->items().at(0);
  ASSERT_TRUE(pointerDrag(treeItemPoint(m_page->cameraTree(), cameraItem), centreOf(header, header->rect())));
  EXPECT_EQ(CModelManager::instance()->findItem(CameraTreeModel, cam), cameraItem);
  drawer->setCurrentItem(0);
  ASSERT_TRUE(waitFor([&] { return m_page->decoderTree()->isVisible(); }));
  QWidget* cameraHeader = drawer->items().at(1);
  ASSERT_TRUE(pointerDrag(treeItemPoint(m_page->decoderTree(), decoderItem), centreOf(cameraHeader, cameraHeader->rect())));
  EXPECT_EQ(CModelManager::instance()->findItem(DecoderTreeModel, wall), decoderItem);
  EXPECT_EQ(decoders->findItems(QStringLiteral("Wall A"), Qt::MatchRecursive).size(), 1);
  EXPECT_EQ(cameras->findItems(QStringLiteral("Cam"), Qt::MatchRecursive).size(), 1);
}

}  // namespace
