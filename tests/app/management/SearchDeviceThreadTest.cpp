// The LAN search thread over the real core and the device emulator's LAN
// answers: the order of its signals and the gateway's, the searched-devices
// model emptied at the start and filled from the results, the include flag,
// and a thread destroyed in the middle of the core's search.
#include "GatewayTestSupport.h"

#include "DevEmuWorld.h"
#include "management/SearchDeviceThread.h"
#include "widgets/ModelManager.h"

#include <QMetaMethod>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardItemModel>

#include <atomic>
#include <cstring>

namespace SearchDeviceThreadTest {

// The emulator's two devices (127.0.0.31 and .32) answer at once.
constexpr int kSearchMs = 1000;

// The fixture's camera and recorder, each with a serial and a MAC of its own,
// so that the core tells their answers apart.
const char kWorld[] = R"({"devices": [
  {"id": 1, "vendor": "maker", "name": "Cam", "address": "127.0.0.31", "port": 9000,
   "serial": "SN-CAM-1", "mac": "02:00:00:00:00:31", "analogChannels": 1, "digitalChannels": 0,
   "users": [{"name": "admin", "password": "admin"}]},
  {"id": 2, "vendor": "maker", "name": "Rec", "address": "127.0.0.32", "port": 9000,
   "serial": "SN-REC-2", "mac": "02:00:00:00:00:32", "analogChannels": 2, "digitalChannels": 0,
   "users": [{"name": "admin", "password": "admin"}]}
]})";

// Every signal of the thread and the gateway's search, in the order emitted,
// noted on the emitting thread.
class CSearchLog {
public:
  CSearchLog(CSearchDeviceThread* thread, CGlobalLogic* gateway)
  {
    connect(thread, &CSearchDeviceThread::searchStateChanged,
            [this](bool on) { note(on ? "searchStateChanged(true)" : "searchStateChanged(false)"); });
    connect(thread, &CSearchDeviceThread::searchStarted, [this] { note("searchStarted"); });
    connect(thread, &CSearchDeviceThread::searchEnded, [this] { note("searchEnded"); });
    m_gatewayConnections << QObject::connect(gateway, &CGlobalLogic::searchDeviceStarted, gateway,
                                             [this] { note("searchDeviceStarted"); }, Qt::DirectConnection);
    m_gatewayConnections << QObject::connect(gateway, &CGlobalLogic::searchedOneDevice, gateway,
                                             [this](Tarsk_LanDeviceInfo info) {
                                               note("searchedOneDevice");
                                               QMutexLocker lock(&m_mutex);
                                               m_found << QString::fromLatin1(info.IP, int(qstrnlen(info.IP, sizeof info.IP)));
                                             },
                                             Qt::DirectConnection);
    m_gatewayConnections << QObject::connect(gateway, &CGlobalLogic::searchDeviceEnded, gateway,
                                             [this] { note("searchDeviceEnded"); }, Qt::DirectConnection);
  }
  ~CSearchLog()
  {
    for (const QMetaObject::Connection& connection : m_gatewayConnections)
      QObject::disconnect(connection);
  }
  QStringList signalNames() const
  {
    QMutexLocker lock(&m_mutex);
    return m_names;
  }
  QStringList found() const
  {
    QMutexLocker lock(&m_mutex);
    QStringList sorted = m_found;
    sorted.sort();
    return sorted;
  }
  bool ended() const { return signalNames().contains(QStringLiteral("searchEnded")); }
  void clear()
  {
    QMutexLocker lock(&m_mutex);
    m_names.clear();
    m_found.clear();
  }

private:
  template <typename Signal, typename Slot>
  void connect(CSearchDeviceThread* thread, Signal signal, Slot slot)
  {
    QObject::connect(thread, signal, thread, slot, Qt::DirectConnection);
  }
  void note(const char* name)
  {
    QMutexLocker lock(&m_mutex);
    m_names << QLatin1String(name);
  }

  mutable QMutex m_mutex;  // the search thread writes, the test reads
  QStringList m_names;
  QStringList m_found;
  QList<QMetaObject::Connection> m_gatewayConnections;
};

Tarsk_LanDeviceInfo staleResult()
{
  Tarsk_LanDeviceInfo info{};
  std::strncpy(info.IP, "127.0.0.99", sizeof info.IP - 1);
  std::strncpy(info.SerialNo, "OLD-1", sizeof info.SerialNo - 1);
  info.Port = 9000;
  return info;
}

class CSearchDeviceThreadTest : public CGatewayTest {
protected:
  void SetUp() override
  {
    CGatewayTest::SetUp();
    m_manager = CModelManager::instance();
    m_thread = std::make_unique<CSearchDeviceThread>();
    m_log = std::make_unique<CSearchLog>(m_thread.get(), gateway());
  }
  void TearDown() override
  {
    m_thread.reset();
    m_log.reset();
    CGatewayTest::TearDown();
    CModelManager::release();
  }
  QByteArray emulatedWorld() const override { return kWorld; }
  QStandardItemModel* searched() const { return m_manager->getModel(LanSearchModel); }
  QStringList searchedAddresses() const
  {
    QStringList addresses;
    for (int row = 0; row < searched()->rowCount(); ++row)
      addresses << searched()->item(row, 0)->data(ItemRole::Address).toString();
    addresses.sort();
    return addresses;
  }
  // Runs one search to its end and lets its queued signals arrive.
  bool search(int timeoutMs, bool includeAdded)
  {
    m_log->clear();
    m_thread->setTimeout(timeoutMs);
    m_thread->setIncludeAdded(includeAdded);
    m_thread->start(QThread::InheritPriority);
    return waitFor([this] { return m_thread->isFinished() && m_log->ended(); });
  }

  QObject m_receiver;  // receives the thread's signals queued, as a page would
  CModelManager* m_manager = nullptr;
  std::unique_ptr<CSearchDeviceThread> m_thread;
  std::unique_ptr<CSearchLog> m_log;
};

TEST_F(CSearchDeviceThreadTest, DefaultsAndSignalsOfTheThread)
{
  EXPECT_EQ(m_thread->timeout(), 5000);
  EXPECT_FALSE(m_thread->includeAdded());
  const QMetaObject& meta = CSearchDeviceThread::staticMetaObject;
  QList<QByteArray> signatures;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
    if (meta.method(i).methodType() == QMetaMethod::Signal)
      signatures << meta.method(i).methodSignature();
  EXPECT_EQ(signatures, QList<QByteArray>({"searchStateChanged(bool)", "searchStarted()", "searchEnded()"}));
}

// The old results go as soon as the search starts; the emulated devices come
// in between the thread's start and end signals.
TEST_F(CSearchDeviceThreadTest, ASearchEmptiesTheModelAndListsWhatItFinds)
{
  m_manager->onDeviceSearched(staleResult());
  ASSERT_EQ(searched()->rowCount(), 1);
  QList<bool> states;
  QObject::connect(m_thread.get(), &CSearchDeviceThread::searchStateChanged, &m_receiver,
                   [&states](bool on) { states << on; });
  bool staleGoneBeforeEnd = false;
  QObject::connect(m_thread.get(), &CSearchDeviceThread::searchEnded, &m_receiver, [&] {
    staleGoneBeforeEnd = !searchedAddresses().contains(QStringLiteral("127.0.0.99"));
  });

  ASSERT_TRUE(search(kSearchMs, false));
  EXPECT_EQ(m_log->signalNames(),
            QStringList({"searchStateChanged(true)", "searchStarted", "searchDeviceStarted", "searchedOneDevice",
                         "searchedOneDevice", "searchDeviceEnded", "searchStateChanged(false)", "searchEnded"}));
  EXPECT_EQ(m_log->found(), QStringList({"127.0.0.31", "127.0.0.32"}));
  ASSERT_TRUE(waitFor([&] { return states.size() == 2 && searched()->rowCount() == 2; }));
  EXPECT_EQ(states, QList<bool>({true, false}));
  EXPECT_TRUE(staleGoneBeforeEnd);
  EXPECT_EQ(searchedAddresses(), QStringList({"127.0.0.31", "127.0.0.32"}));

  // A finished thread searches again.
  ASSERT_TRUE(search(kSearchMs, false));
  settle(100);
  EXPECT_EQ(searchedAddresses(), QStringList({"127.0.0.31", "127.0.0.32"}));
}

TEST_F(CSearchDeviceThreadTest, ASearchThatFindsNothingStillReportsItsStartAndEnd)
{
  QString error;
  ASSERT_TRUE(CDevEmuWorld::Instance().LoadJson(R"({"lanSearchFailure": true, "devices": []})", &error))
      << error.toStdString();
  m_manager->onDeviceSearched(staleResult());
  QList<bool> states;
  QObject::connect(m_thread.get(), &CSearchDeviceThread::searchStateChanged, &m_receiver,
                   [&states](bool on) { states << on; });

  ASSERT_TRUE(search(kSearchMs, false));
  EXPECT_EQ(m_log->signalNames(), QStringList({"searchStateChanged(true)", "searchStarted", "searchDeviceStarted",
                                               "searchDeviceEnded", "searchStateChanged(false)", "searchEnded"}));
  ASSERT_TRUE(waitFor([&] { return states.size() == 2; }));
  EXPECT_EQ(states, QList<bool>({true, false}));
  EXPECT_EQ(searched()->rowCount(), 0);
}

// With the flag the core reports a device of the device list as well; the
// model leaves it out either way.
TEST_F(CSearchDeviceThreadTest, ListedDevicesStayOutOfTheModelWithOrWithoutTheFlag)
{
  const int camera = addEmulatedDevice(kCamera);
  ASSERT_GT(camera, 0);
  ASSERT_TRUE(waitLoggedIn(camera));

  ASSERT_TRUE(search(kSearchMs, true));
  EXPECT_EQ(m_log->found(), QStringList({"127.0.0.31", "127.0.0.32"}));
  settle(100);
  EXPECT_EQ(searchedAddresses(), QStringList({"127.0.0.32"}));
  ASSERT_TRUE(search(kSearchMs, false));
  EXPECT_TRUE(m_log->found().contains(QStringLiteral("127.0.0.32")));
  settle(100);
  EXPECT_EQ(searchedAddresses(), QStringList({"127.0.0.32"}));
}

// The search is still inside the core when its thread object goes: the
// destructor waits for the search to come back instead of cutting it off.
TEST_F(CSearchDeviceThreadTest, DestroyingTheThreadDuringASearchWaitsForIt)
{
  // The maker's answers come at once; the ONVIF discovery after them waits a
  // sixth of the time-out, five seconds, for answers that never come.
  m_thread->setTimeout(30000);
  m_thread->start(QThread::InheritPriority);
  ASSERT_TRUE(waitFor([] { return !CDevEmuWorld::Instance().LanSearches().empty(); }));
  m_thread.reset();
  EXPECT_EQ(m_log->signalNames().mid(m_log->signalNames().indexOf(QStringLiteral("searchDeviceEnded"))),
            QStringList({"searchDeviceEnded", "searchStateChanged(false)", "searchEnded"}));
  settle(100);
}

}  // namespace SearchDeviceThreadTest
