// The gateway over the real core and the device emulator: each test has its
// own program directory, a world of two emulated devices of the maker, the
// administrator logged in, and a recorder of every signal of the gateway.
#pragma once

#include "AppTestSupport.h"
#include "gateway/GlobalLogic.h"

#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QSignalSpy>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

// One signal as it arrived: its signature and its arguments.
struct SeenSignal {
  QByteArray signature;
  QVariantList arguments;
};

// Spies on every signal of an object (each declared form once). The gateway
// emits from the core's threads while the test reads on its own: each signal
// is recorded, on the thread that emits it, under a lock the readers take
// too (QSignalSpy appends to its list without one).
class CSignalRecorder : public QObject {
public:
  explicit CSignalRecorder(QObject* object);
  // Everything that arrived, grouped by signal in declaration order.
  QList<SeenSignal> seen() const;
  int count(const QByteArray& signature) const;
  QList<QVariantList> arguments(const QByteArray& signature) const;
  void clear();

  // Each of the object's signals reaches this as a method of its own.
  int qt_metacall(QMetaObject::Call call, int id, void** arguments) override;

private:
  void record(int signal, void** arguments);

  mutable QMutex m_mutex;
  QList<QByteArray> m_signatures;            // by signal, in declaration order
  QList<QList<QMetaType>> m_types;           // the parameter types of each
  std::vector<QList<QVariantList>> m_seen;   // what each signal brought, under m_mutex
};

// Equal as the gateway means them: records byte for byte (device records by
// id, since the core updates their state), pointers by address, numbers by value.
bool sameArgument(const QVariant& actual, const QVariant& expected);
QString describe(const QVariantList& arguments);

class CGatewayTest : public CAppTest {
protected:
  static constexpr int kWaitMs = 60000;
  // For the end of a whole transfer (a download, an upgrade batch), which a
  // loaded machine under the sanitizers may need far longer for.
  static constexpr int kTransferWaitMs = 60000;
  static constexpr int kCamera = 1;    // emulated camera, one channel, 127.0.0.31
  static constexpr int kRecorder = 2;  // emulated recorder, two channels, 127.0.0.32

  void SetUp() override;
  void TearDown() override;
  // The emulated world of the test (devemu's world file).
  virtual QByteArray emulatedWorld() const;

  CGlobalLogic* gateway() const { return m_gateway; }
  // Adds the emulated device through the gateway and waits for its login.
  int addEmulatedDevice(int emulated, int group = 0);
  bool waitLoggedIn(int device);
  // Runs the event loop until condition holds or ms pass.
  static bool waitFor(const std::function<bool()>& condition, int ms = kWaitMs);
  // Waits until no alarm sound is still being read from its file.
  static void waitForSoundLoads();
  // Lets queued signals arrive for ms.
  static void settle(int ms);
  // Runs the GUI thread until what had been posted to it has been handled,
  // and what those handlers posted in turn, hops deep: a signal emitted on
  // another thread before the call has then arrived, however busy the
  // machine.
  static void drainPostedEvents(int hops = 3);
  // Rows of the sub-type in the client log's tables; -1 before it is open.
  static int countRows(const QString& table, int subType);
  static int operationRows(int subType);
  static int alarmRows(int subType);

  CGlobalLogic* m_gateway = nullptr;
  std::unique_ptr<CSignalRecorder> m_recorder;
};
