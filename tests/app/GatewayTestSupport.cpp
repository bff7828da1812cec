/*
 * Runs tests against the real gateway singleton and an emulated device world, and records the
 * signals the gateway emits so that a test can compare them with what it expects. SetUp writes the
 * world file and sets the environment before it first asks for the gateway, then attaches the
 * recorder, logs in and clears what the login brought. Signals are stored on the emitting thread
 * under a mutex, and readers copy them out under the same mutex. The wait helpers keep the event
 * loop running, so that queued calls arrive. TearDown releases the singletons in a fixed order,
 * with the recorder outliving the gateway.
 */
#include "GatewayTestSupport.h"

#include "gateway/AlarmRecordHandle.h"
#include "gateway/AlarmSoundPlayer.h"
#include "gateway/AutoCapture.h"
#include "gateway/GlobalData.h"
#include "gateway/SqlLogManager.h"
#include "widgets/FancyMessageBox.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaMethod>
#include <QSoundEffect>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <cstring>

namespace {

// Two devices of the maker on loopback addresses; one camera, one recorder.
const char kWorld[] = R"({"devices": [
  {"id": 1, "vendor": "maker", "name": "Cam", "address": "127.0.0.31", "port": 9000,
   "analogChannels": 1, "digitalChannels": 0, "alarmInputs": 1, "alarmOutputs": 1,
   "users": [{"name": "admin", "password": "admin"}]},
  {"id": 2, "vendor": "maker", "name": "Rec", "address": "127.0.0.32", "port": 9000,
   "analogChannels": 2, "digitalChannels": 0, "alarmInputs": 2, "alarmOutputs": 1,
   "users": [{"name": "admin", "password": "admin"}]}
]})";

// A type listed here is compared with memcmp over its whole size, so bytes behind the end of a
// string count too. Tarsk_DeviceInfo is not listed, because sameArgument compares it by ID.
bool isRecordType(QMetaType type)
{
  return type == QMetaType::fromType<Tarsk_LanDeviceInfo>() || type == QMetaType::fromType<Tarsk_DeviceGroupInfo>() ||
         type == QMetaType::fromType<Tarsk_UserInfo>() || type == QMetaType::fromType<Tarsk_ProjectInfo>() ||
         type == QMetaType::fromType<Tarsk_RecordInfo>() || type == QMetaType::fromType<Tarsk_LogInfo>();
}

bool isPointerType(QMetaType type)
{
  return type == QMetaType::fromType<char*>() || type == QMetaType::fromType<const char*>();
}

// constData() points at the variant's storage, which holds the pointer itself, so one dereference
// gives the address. The value must be of a type that isPointerType accepts.
intptr_t pointerOf(const QVariant& value)
{
  return reinterpret_cast<intptr_t>(*static_cast<void* const*>(value.constData()));
}

}  // namespace

CSignalRecorder::CSignalRecorder(QObject* object)
{
  const QMetaObject* meta = object->metaObject();
  // The recorder has no meta-object of its own, so the ids from QObject's method count upwards are
  // free for the recorded signals.
  const int firstOwn = QObject::staticMetaObject.methodCount();
  // Starting at methodOffset() leaves out inherited signals such as destroyed().
  for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
    const QMetaMethod method = meta->method(i);
    if (method.methodType() != QMetaMethod::Signal || (method.attributes() & QMetaMethod::Cloned))
      continue;
    QList<QMetaType> types;
    for (int p = 0; p < method.parameterCount(); ++p)
      types.append(method.parameterMetaType(p));
    // The signature, type and value lists share this index. All three entries are added before the
    // connection, since a signal may arrive as soon as it is made.
    const int own = static_cast<int>(m_signatures.size());
    m_signatures.append(method.methodSignature());
    m_types.append(types);
    m_seen.emplace_back();
    // Direct, so that a signal is recorded before its emit returns, whichever
    // thread emits it.
    QMetaObject::connect(object, i, this, firstOwn + own, Qt::DirectConnection, nullptr);
  }
}

int CSignalRecorder::qt_metacall(QMetaObject::Call call, int id, void** arguments)
{
  // QObject takes the ids below its own method count and returns the others less that count: a
  // signal connected as firstOwn + 4 comes back as 4, its index in the lists.
  id = QObject::qt_metacall(call, id, arguments);
  if (id < 0 || call != QMetaObject::InvokeMetaMethod)
    return id;
  if (id < static_cast<int>(m_signatures.size()))
    record(id, arguments);
  return -1;
}

void CSignalRecorder::record(int signal, void** arguments)
{
  const QList<QMetaType>& types = m_types[signal];
  QVariantList values;
  // Slot 0 of the argument array is for the return value, so parameter p is at p + 1. QVariant
  // copies the value, but for a char* that is only the address, not the text.
  for (int p = 0; p < types.size(); ++p)
    values.append(QVariant(types[p], arguments[p + 1]));
  QMutexLocker lock(&m_mutex);
  m_seen[static_cast<size_t>(signal)].append(values);
}

QList<SeenSignal> CSignalRecorder::seen() const
{
  QMutexLocker lock(&m_mutex);
  QList<SeenSignal> all;
  // The order between different signals is lost: emits of A, B, A come out as A, A, B if A is
  // declared first.
  for (size_t i = 0; i < m_seen.size(); ++i)
    for (const QVariantList& arguments : m_seen[i])
      all.append({m_signatures[static_cast<int>(i)], arguments});
  return all;
}

int CSignalRecorder::count(const QByteArray& signature) const
{
  return arguments(signature).size();
}

QList<QVariantList> CSignalRecorder::arguments(const QByteArray& signature) const
{
  // The signature must be spelt as the meta-object has it, without spaces or parameter names. An
  // unknown one gives an empty list, just like a signal that never came.
  const int index = m_signatures.indexOf(signature);
  QMutexLocker lock(&m_mutex);
  return index < 0 ? QList<QVariantList>() : m_seen[static_cast<size_t>(index)];
}

void CSignalRecorder::clear()
{
  QMutexLocker lock(&m_mutex);
  // Only the inner lists are emptied; m_seen keeps its length, because record() indexes it by
  // signal.
  for (auto& list : m_seen)
    list.clear();
}

bool sameArgument(const QVariant& actual, const QVariant& expected)
{
  const QMetaType type = actual.metaType();
  if (type == QMetaType::fromType<Tarsk_DeviceInfo>())
    return expected.metaType() == type &&
           actual.value<Tarsk_DeviceInfo>().ID == expected.value<Tarsk_DeviceInfo>().ID;
  if (isRecordType(type))
    return expected.metaType() == type && std::memcmp(actual.constData(), expected.constData(), type.sizeOf()) == 0;
  // The expected address is passed as an integer, not as a pointer variant.
  if (isPointerType(type))
    return pointerOf(actual) == expected.toLongLong();
  if (type == QMetaType::fromType<QByteArray>() || type == QMetaType::fromType<QString>())
    return expected.metaType() == type && actual == expected;
  // Bool, int and long meet here as one integer type, so true equals 1 whatever the declared types
  // are.
  return actual.toLongLong() == expected.toLongLong();
}

QString describe(const QVariantList& arguments)
{
  QStringList parts;
  for (const QVariant& value : arguments) {
    // Sixteen hex digits are the first eight bytes, enough to tell buffers apart in a failure
    // message.
    if (value.metaType() == QMetaType::fromType<QByteArray>())
      parts << QStringLiteral("bytes(%1)").arg(QString::fromLatin1(value.toByteArray().toHex().left(16)));
    else if (isRecordType(value.metaType()) || value.metaType() == QMetaType::fromType<Tarsk_DeviceInfo>())
      parts << QString::fromLatin1(value.metaType().name());
    else if (isPointerType(value.metaType()))
      parts << QStringLiteral("ptr");
    else
      parts << value.toString();
  }
  return parts.join(QStringLiteral(", "));
}

void CGatewayTest::SetUp()
{
  CAppTest::SetUp();
  writeHomeFile(QStringLiteral("world.json"), emulatedWorld());
  qputenv("DEVEMU_WORLD", QFile::encodeName(homePath(QStringLiteral("world.json"))));
  qputenv("DEVEMU_TIMESCALE", "0.05");
  FancyMessageBox::instance();
  m_gateway = CGlobalLogic::instance();
  m_recorder = std::make_unique<CSignalRecorder>(m_gateway);
  ASSERT_EQ(m_gateway->userLogin(QStringLiteral("admin"), QStringLiteral("admin"), 0, QString()), 1);
  // The core's start-up after the login ends with event 3/21, which the
  // gateway writes as the login record.
  ASSERT_TRUE(waitFor([] { return operationRows(1) >= 1; }));
  // Signals that trail the login row are let in first, so that clear() removes them and a test
  // counts from zero.
  settle(200);
  m_recorder->clear();
}

int CGatewayTest::countRows(const QString& table, int subType)
{
  const QString path = CSqlLogManager::instance()->databasePath();
  // A wait such as operationRows(1) >= 1 simply goes on while this is -1.
  if (path.isEmpty())
    return -1;
  int rows = -1;
  {
    // The inner block destroys the query and the handle before removeDatabase, which needs the
    // connection to be out of use. The connection name keeps the default connection untouched.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("gateway-test"));
    db.setDatabaseName(path);
    if (db.open()) {
      QSqlQuery query(db);
      if (query.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SubLogType = %2").arg(table).arg(subType)) &&
          query.next())
        rows = query.value(0).toInt();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("gateway-test"));
  return rows;
}

int CGatewayTest::operationRows(int subType)
{
  return countRows(QStringLiteral("operateLogInfo"), subType);
}

int CGatewayTest::alarmRows(int subType)
{
  return countRows(QStringLiteral("alarmLogInfo"), subType);
}

void CGatewayTest::TearDown()
{
  CAutoCapture::release();
  // The core's threads emit through the gateway until it has stopped the
  // core: the recorder goes after it, or an emit in flight would record into
  // a recorder that is gone (a download still running at a case's end).
  CGlobalLogic::release();
  m_recorder.reset();
  CAlarmRecordHandle::release();
  waitForSoundLoads();
  CAlarmSoundPlayer::release();
  CGlobalData::release();
  qunsetenv("DEVEMU_TIMESCALE");
  qunsetenv("DEVEMU_WORLD");
  CAppTest::TearDown();
}

void CGatewayTest::waitForSoundLoads()
{
  // A sound effect reads its file on a thread of Qt's; one deleted while that
  // read runs leaves the reader's objects behind at exit.
  const QList<QSoundEffect*> effects = CAlarmSoundPlayer::instance()->findChildren<QSoundEffect*>();
  // The list is taken once, so effects created during the wait are not covered; with no effects
  // the wait ends at once.
  waitFor([&effects] {
    return std::none_of(effects.begin(), effects.end(),
                        [](const QSoundEffect* effect) { return effect->status() == QSoundEffect::Loading; });
  });
}

QByteArray CGatewayTest::emulatedWorld() const
{
  return kWorld;
}

int CGatewayTest::addEmulatedDevice(int emulated, int group)
{
  const QString address = QStringLiteral("127.0.0.%1").arg(30 + emulated);
  const int id = m_gateway->addDevice(group, 0, address, 9000, QString(), QStringLiteral("admin"),
                                      QStringLiteral("admin"), QStringLiteral("dev%1").arg(emulated), 0);
  return id;
}

bool CGatewayTest::waitLoggedIn(int device)
{
  return waitFor([this, device] {
    // Looks through everything since the last clear(), so a login that came before the call
    // counts, and a later disconnect does not undo it.
    for (const QVariantList& arguments : m_recorder->arguments("updateDeviceDisconnectStatus(long,int)"))
      if (arguments.at(0).toLongLong() == device && arguments.at(1).toInt() == 1)
        return true;
    return false;
  });
}

bool CGatewayTest::waitFor(const std::function<bool()>& condition, int ms)
{
  return runEventsUntil(condition, ms);
}

void CGatewayTest::drainPostedEvents(int hops)
{
  // Posted events of one priority are handled in the order they were
  // posted: a marker posted behind them runs after all of them.
  for (int hop = 0; hop < hops; ++hop) {
    // Each marker is posted after the previous one has run, so it stands behind whatever the
    // handlers before that one posted.
    bool reached = false;
    QMetaObject::invokeMethod(
        qApp, [&reached] { reached = true; }, Qt::QueuedConnection);
    waitFor([&reached] { return reached; });
  }
}

void CGatewayTest::settle(int ms)
{
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) {
    // The full time is always spent, as there is no condition to end it early; the short sleep
    // keeps an idle loop from spinning.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
}
