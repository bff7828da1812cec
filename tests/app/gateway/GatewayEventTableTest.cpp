// Every event the gateway translates, fired from a thread of its own whose
// buffers are gone when the signals reach the GUI thread: exactly the listed
// signals arrive, with intact copies of what the event lent.
#include "GatewayTestSupport.h"

#include "gateway/AppSettings.h"
#include "widgets/FancyMessageBox.h"

#include <QMetaMethod>
#include <QMetaType>

#include <array>
#include <cstring>
#include <ctime>
#include <thread>

namespace {

// One event as fireFromThread hands it to clientEventCallback, field by field; the rows name it by
// its first two values, as in "4/1". The rest are intptr_t because some rows carry an address in p
// or data and others a plain number.
struct FiredEvent {
  int32_t eventClass;
  int32_t code;
  intptr_t a, b, c, p, data, d;
};

// The signature has to match the recorder's spelling exactly, because expectExactly looks arrivals
// up by it. The arguments are compared by position.
struct ExpectedSignal {
  QByteArray signature;
  QVariantList arguments;
};

// Buffers the caller owns and keeps (what 4/0 and 4/4 hand back).
char g_configRecord[64] = "config record";
// Rows 4/0 and 4/4 expect the address itself back, not a copy, so these arrays need static
// storage; the texts in fireFromThread are overwritten once the callback returns.
char g_channelNames[2048] = "front door";

// Builds the content of a fixed-size char array: zeroFilled("dev_file.h264", 256) is 13 characters
// and 243 zero bytes. The text must not be longer than size, since memcpy copies its full length
// unchecked.
QByteArray zeroFilled(const char* text, int size)
{
  QByteArray bytes(size, '\0');
  std::memcpy(bytes.data(), text, std::strlen(text));
  return bytes;
}

// Keeps the metatype long that the signal signatures declare; a bare literal such as 5 in an
// argument list would be stored as int.
QVariant v(long value) { return QVariant::fromValue(value); }

}  // namespace

// A row is one or more calls of fireFromThread followed by expectExactly, which also clears what
// was seen, so the next row starts from nothing.
class CGatewayEventTableTest : public CGatewayTest {
protected:
  // Fires one event from a thread whose stack holds every text and record
  // it points at; they are freed before the GUI thread sees the signals.
  void fireFromThread(const std::function<FiredEvent(char* texts, Tarsk_LogInfo&, Tarsk_RecordInfo&,
                                                      int32_t* table, Tarsk_ProjectInfo&)>& build)
  {
    std::thread worker([this, &build] {
      // The three texts lie back to back and build gets the address of the first, so the second
      // one starts at texts + 300.
      char texts[3][300] = {};
      Tarsk_LogInfo log{};
      Tarsk_RecordInfo record{};
      int32_t table[32] = {};
      Tarsk_ProjectInfo project{};
      const FiredEvent e = build(&texts[0][0], log, record, table, project);
      // The callback is called without an object, so the gateway travels as a number in the last
      // argument. It has to run on this thread, while the addresses in e still point at live
      // locals.
      CGlobalLogic::clientEventCallback(e.eventClass, e.code, e.a, e.b, e.c, e.p, e.data, e.d,
                                        reinterpret_cast<intptr_t>(gateway()));
      // Freed stack memory often still holds its old content. Overwriting it here, while it is
      // still valid, makes a signal that kept a pointer instead of a copy show 0xAB bytes and fail
      // its row.
      std::memset(texts, 0xAB, sizeof(texts));
      std::memset(&log, 0xAB, sizeof(log));
      std::memset(&record, 0xAB, sizeof(record));
      std::memset(table, 0xAB, sizeof(table));
    });
    // The thread holds this and build by reference, so it must end before this function returns.
    // Joining also guarantees that the callback has returned before the row is judged.
    worker.join();
  }

  // Two checks work together: the number of signals seen must equal the number listed, and each
  // listed one must be found among the arrivals with equal arguments. The order of arrival is not
  // compared. An empty toast means that the message box must have no text.
  void expectExactly(const char* row, const QList<ExpectedSignal>& expected, const QString& toast = QString())
  {
    const int wanted = expected.size();
    // The event was fired and returned: every signal it gives has been
    // emitted or posted, and arrives through the GUI thread's queue.
    drainPostedEvents();
    const QList<SeenSignal> seen = m_recorder->seen();
    QStringList seenText;
    for (const SeenSignal& s : seen)
      seenText << QString::fromLatin1(s.signature) + QStringLiteral("(") + describe(s.arguments) + QStringLiteral(")");
    EXPECT_EQ(seen.size(), wanted) << row << ": " << seenText.join(QStringLiteral("; ")).toStdString();
    for (const ExpectedSignal& e : expected) {
      const QList<QVariantList> arrived = m_recorder->arguments(e.signature);
      bool matched = false;
      for (const QVariantList& arguments : arrived) {
        // Different lengths cannot match, and skipping them keeps at(i) below within both lists.
        if (arguments.size() != e.arguments.size())
          continue;
        bool same = true;
        for (int i = 0; i < arguments.size() && same; ++i)
          same = sameArgument(arguments.at(i), e.arguments.at(i));
        matched = matched || same;
      }
      EXPECT_TRUE(matched) << row << ": " << e.signature.constData() << "(" << describe(e.arguments).toStdString()
                           << ") not among: " << seenText.join(QStringLiteral("; ")).toStdString();
    }
    EXPECT_EQ(FancyMessageBox::instance()->text(), toast) << row;
    // The recorder and the single message box outlive the row. Without these two resets the next
    // row would count old signals or see an old toast.
    m_recorder->clear();
    FancyMessageBox::instance()->setText(QString());
  }
};

// All rows run in sequence on one logged-in emulated camera, and the settings and gateway state
// that one row leaves are still there for the next, so moving a row can change its result.
TEST_F(CGatewayEventTableTest, EveryRowGivesExactlyItsSignalsWithCopies)
{
  const int device = addEmulatedDevice(kCamera);
  ASSERT_GT(device, 0);
  ASSERT_TRUE(waitLoggedIn(device));
  // The login's signals: its status and record, and the connected state
  // the GUI thread derives from the status.
  ASSERT_TRUE(waitFor([&] { return m_recorder->count("updateDeviceInfo(Tarsk_DeviceInfo)") >= 1; }));
  // Signals of the login may still be queued; they are delivered before the clear, or they would
  // be counted in the first row.
  drainPostedEvents();
  m_recorder->clear();
  // The class 8 rows at the end depend on these switches: as set here, 8/2 gives an alarm and 8/0
  // gives nothing.
  setSettingAlarmMotionDetect(true);
  setSettingAlarmVideoLoss(false);
  setSettingSoundMotionDetect(false);
  setSettingAlarmRecord(false);

  Tarsk_DeviceInfo record{};
  // Asked from the client library itself, so the updateDeviceInfo rows compare with the real
  // record of this camera and not with made-up values.
  ASSERT_EQ(Tarsk_Client_GetDeviceInfo(device, &record), 1);
  const QVariant deviceRecord = QVariant::fromValue(record);
  const long dev = device;

  // Builds events that lend no text or record, with a fixed to the device. The order is b, c, p,
  // data, d, and what is left out is 0: simple(3, 15, 0, 1, 0, 257, 1) sets c = 1, data = 257 and
  // d = 1. The returned lambda copies its values because it runs after this call has ended.
  auto simple = [dev](int32_t cls, int32_t code, intptr_t b, intptr_t c, intptr_t p = 0, intptr_t data = 0,
                      intptr_t d = 0) {
    return [=](char*, Tarsk_LogInfo&, Tarsk_RecordInfo&, int32_t*, Tarsk_ProjectInfo&) {
      return FiredEvent{cls, code, dev, b, c, p, data, d};
    };
  };

  fireFromThread(simple(1, 1, 0, 0));
  expectExactly("1/1", {{"updateDeviceInfo(Tarsk_DeviceInfo)", {deviceRecord}}});

  // An id that belongs to no device has no record to send, so the same event that gave one signal
  // above gives none.
  fireFromThread([](char*, Tarsk_LogInfo&, Tarsk_RecordInfo&, int32_t*, Tarsk_ProjectInfo&) {
    return FiredEvent{1, 1, 9999, 0, 0, 0, 0, 0};
  });
  expectExactly("1/1 unknown device", {});

  // The status 5 arrives as 1 and counts as connected, while -3 in the next row keeps its value
  // and counts as disconnected.
  fireFromThread(simple(1, 3, 0, 5));
  expectExactly("1/3 c=5", {{"updateDeviceStatus(long,int)", {v(dev), 1}},
                            {"updateDeviceInfo(Tarsk_DeviceInfo)", {deviceRecord}},
                            {"deviceConnected(long)", {v(dev)}},
                            {"updateDeviceDisconnectStatus(long,int)", {v(dev), 1}}});

  fireFromThread(simple(1, 3, 0, -3));
  expectExactly("1/3 c=-3", {{"updateDeviceStatus(long,int)", {v(dev), -3}},
                             {"updateDeviceInfo(Tarsk_DeviceInfo)", {deviceRecord}},
                             {"deviceDisconected(long)", {v(dev)}},
                             {"updateDeviceDisconnectStatus(long,int)", {v(dev), -3}}});

  // Unlike 1/3, this event sends no device record; the status is 0 and the device counts as
  // disconnected.
  fireFromThread(simple(1, 4, 0, 0));
  expectExactly("1/4", {{"updateDeviceStatus(long,int)", {v(dev), 0}},
                        {"deviceDisconected(long)", {v(dev)}},
                        {"updateDeviceDisconnectStatus(long,int)", {v(dev), 0}}});

  fireFromThread(simple(1, 5, 0, 0));
  expectExactly("1/5", {});
  fireFromThread(simple(1, 6, 0, 0));
  expectExactly("1/6", {});

  fireFromThread(simple(1, 7, 0, 1));
  expectExactly("1/7 success", {{"notifyRebootResult(long,int)", {v(dev), 1}}},
                CGlobalLogic::tr("Reboot device success"));
  // A failed reboot still gives the signal, and the toast joins the prefix, a comma and the error
  // text for the same code, -3.
  fireFromThread(simple(1, 7, 0, -3));
  expectExactly("1/7 failed", {{"notifyRebootResult(long,int)", {v(dev), -3}}},
                CGlobalLogic::tr("Reboot error") + QStringLiteral(",") + CGlobalLogic::errorString(-3));

  // The expected record is kept here and copied into the worker's log, because the worker's own
  // one is overwritten after the call.
  Tarsk_LogInfo deviceLog{};
  deviceLog.LogType = 3;
  deviceLog.Year = 2026;
  std::strcpy(deviceLog.FirstText, "Reboot");
  fireFromThread([&](char*, Tarsk_LogInfo& log, Tarsk_RecordInfo&, int32_t*, Tarsk_ProjectInfo&) {
    log = deviceLog;
    return FiredEvent{1, 10, dev, 0, 3, reinterpret_cast<intptr_t>(&log), 0, 0};
  });
  expectExactly("1/10", {{"deviceLogInfoSearch(Tarsk_LogInfo,int)", {QVariant::fromValue(deviceLog), 3}}});

  fireFromThread(simple(1, 11, 1, 0));
  expectExactly("1/11", {{"emitLoginfoDeviceBtnState(long,int,int)", {v(dev), 1, 0}}});

  Tarsk_RecordInfo found{};
  found.DeviceId = device;
  found.Source = 1;
  found.BeginTime = 1760000000;
  std::strcpy(found.FileName, "/dev/rec/1.h264");
  fireFromThread([&](char*, Tarsk_LogInfo&, Tarsk_RecordInfo& rec, int32_t*, Tarsk_ProjectInfo&) {
    rec = found;
    return FiredEvent{1, 12, dev, 0, 2, reinterpret_cast<intptr_t>(&rec), 0, 0};
  });
  expectExactly("1/12", {{"recordSearched(long,long,Tarsk_RecordInfo,int)",
                          {v(dev), v(0L), QVariant::fromValue(found), 2}}});
  // With a null record pointer the signal is still sent, carrying a zeroed record, and b = 7 and c
  // = -1 pass through as usual.
  fireFromThread(simple(1, 12, 7, -1));
  expectExactly("1/12 null", {{"recordSearched(long,long,Tarsk_RecordInfo,int)",
                               {v(dev), v(7L), QVariant::fromValue(Tarsk_RecordInfo{}), -1}}});

  fireFromThread(simple(1, 13, 0, 0));
  expectExactly("1/13", {});
  fireFromThread(simple(1, 14, 0, -1));
  expectExactly("1/14", {});

  fireFromThread(simple(2, 0, 0, 1, 0, 0, 0));
  expectExactly("2/0", {{"updateRealPlayStatus(long,int,int)", {v(dev), 0, 1}},
                        {"realPlayStarted(long,int,int)", {v(dev), 0, 1}}});
  // A negative d marks a failed start: the status becomes -1 whatever the error was, here -5, and
  // realPlayStarted is not sent.
  fireFromThread(simple(2, 0, 0, 1, 0, 0, -5));
  expectExactly("2/0 failed", {{"updateRealPlayStatus(long,int,int)", {v(dev), 0, -1}}});
  fireFromThread(simple(2, 1, 0, 3));
  expectExactly("2/1", {{"updateRealPlayStatus(long,int,int)", {v(dev), 0, 2}},
                        {"realPlayStoped(long,int)", {v(dev), 0}}});
  fireFromThread(simple(2, 3, 0, 40, 0, 0, 1));
  expectExactly("2/3", {{"closeVideoByDeviceDisConnect(long,int,int,int)", {v(dev), 0, 40, 1}}});

  // Device and channel packed into one number, the channel from bit 24 upwards: device 1 with
  // channel 1 gives 1 + 16777216 = 16777217. Rows 3/0 and 3/8 expect it.
  const long key = dev | (1L << 24);
  fireFromThread(simple(3, 0, 1, 3));
  expectExactly("3/0", {{"showVideoRsp(int,long)", {3, v(key)}}, {"showFishEyeEnable(int,long,int)", {3, v(dev), 1}}});
  fireFromThread(simple(3, 1, 1, 3));
  expectExactly("3/1", {{"closeVideoRsp(int)", {3}}, {"showFishEyeEnable(int,long,int)", {3, v(dev), 1}}});

  // Like simple, but p and data point at copies of two texts in the worker's buffers. Each text
  // must fit into 300 bytes with its ending zero.
  auto withText = [dev](int32_t cls, int32_t code, intptr_t b, intptr_t c, const char* first, const char* second,
                        intptr_t d) {
    return [=](char* texts, Tarsk_LogInfo&, Tarsk_RecordInfo&, int32_t*, Tarsk_ProjectInfo&) {
      std::strcpy(texts, first);
      std::strcpy(texts + 300, second);
      return FiredEvent{cls, code, dev, b, c, reinterpret_cast<intptr_t>(texts),
                        reinterpret_cast<intptr_t>(texts + 300), d};
    };
  };
  fireFromThread(withText(3, 2, 0, 2, "/cap/a.bmp", "", 0));
  expectExactly("3/2", {{"capturePicture(long,int,int,QString)", {v(dev), 0, 2, QStringLiteral("/cap/a.bmp")}}});
  // The sign of c picks the signal: 2 above gives capturePicture, -1 gives
  // capturePictureByDeviceConfig.
  fireFromThread(withText(3, 2, 0, -1, "/cap/b.bmp", "", 0));
  expectExactly("3/2 c<0", {{"capturePictureByDeviceConfig(long,int,int,QString)",
                             {v(dev), 0, -1, QStringLiteral("/cap/b.bmp")}}});
  // Without a path there is nothing to send, so only the toast appears.
  fireFromThread(simple(3, 2, 0, 2));
  expectExactly("3/2 null", {}, CGlobalLogic::tr("Capture Failed!"));

  fireFromThread(simple(3, 3, 0, 3, 1));
  expectExactly("3/3", {{"updateRecordStatus(long,int,int,bool)", {v(dev), 0, 3, true}}});
  fireFromThread(simple(3, 4, 0, 3, 0));
  expectExactly("3/4", {{"updateRecordStatus(long,int,int,bool)", {v(dev), 0, 3, true}}});

  fireFromThread([](char*, Tarsk_LogInfo&, Tarsk_RecordInfo&, int32_t*, Tarsk_ProjectInfo&) {
    return FiredEvent{3, 7, 4, 640, 480, 0, 0, 0};
  });
  expectExactly("3/7", {{"resolutionChanged(int,int,int)", {4, 640, 480}}});
  fireFromThread(simple(3, 8, 1, 257));
  expectExactly("3/8", {{"openPlaybackRsp(int,long)", {257, v(key)}}});
  fireFromThread(simple(3, 9, 1, 257));
  expectExactly("3/9", {{"closePlayBackRsp(int)", {257}}});

  // Longer than any buffer on the way: 299 characters fit into the worker's text, and the signal
  // carries 255 of them and a zero, 256 bytes in all.
  const std::string longName(400, 'n');
  fireFromThread([&](char* texts, Tarsk_LogInfo&, Tarsk_RecordInfo&, int32_t*, Tarsk_ProjectInfo&) {
    std::strcpy(texts, "dev_file.h264");
    std::memcpy(texts + 300, longName.data(), 299);  // 299 bytes, then the zero of the array
    return FiredEvent{3, 10, dev, 0, 11, reinterpret_cast<intptr_t>(texts), reinterpret_cast<intptr_t>(texts + 300),
                      500};
  });
  expectExactly("3/10", {{"updateDownloadFilesPos(long,int,int,QByteArray,QByteArray,long)",
                          {v(dev), 0, 11, zeroFilled("dev_file.h264", 256),
                           zeroFilled(std::string(255, 'n').c_str(), 256), v(500L)}}});
  // The texts change places: the event lends the wanted name first and the local path second,
  // while the signal has the local path first.
  fireFromThread(withText(3, 11, 0, 12, "wanted.h264", "/dl/local.h264", 300));
  expectExactly("3/11", {{"downloadByTimePosChanged(long,int,int,QString,QString,long)",
                          {v(dev), 0, 12, QStringLiteral("/dl/local.h264"), QStringLiteral("wanted.h264"), v(300L)}}});
  fireFromThread(withText(3, 12, 0, -2, "dev_file.h264", "", 0));
  expectExactly("3/12", {{"updateDownloadFileState(long,int,QByteArray,int)",
                          {v(dev), 0, zeroFilled("dev_file.h264", 256), -2}}});
  fireFromThread(withText(3, 13, 0, -1, "wanted.h264", "", 0));
  expectExactly("3/13", {{"downloadByTimeState(long,int,QString,int)",
                          {v(dev), 0, QStringLiteral("wanted.h264"), -1}}});

  // This event gives no signal; its effect shows only in the gateway's playbackLogState, which
  // becomes 2.
  fireFromThread(simple(3, 14, 0, 1));
  expectExactly("3/14", {});
  EXPECT_EQ(gateway()->playbackLogState(), 2);
  // c = 1 arrives as true (stopped) and c = 0 in the next started row as false; data is the
  // window. Both also reset the paused style.
  fireFromThread(simple(3, 15, 0, 1, 0, 257, 1));
  expectExactly("3/15 stopped", {{"playbackStoped(bool,long,int,int)", {true, v(dev), 0, 257}},
                                 {"emitChangedPausedStyle(bool)", {false}}});
  EXPECT_EQ(gateway()->lastPlaybackDevice(), device);
  fireFromThread(simple(3, 15, 0, 0, 0, 258, 1));
  expectExactly("3/15 started: playing, not paused", {{"playbackStoped(bool,long,int,int)", {false, v(dev), 0, 258}},
                                                      {"emitChangedPausedStyle(bool)", {false}}});
  // The event does not say whether the speed went up or down, so c = 2048 goes out through both
  // signals.
  fireFromThread(simple(3, 16, 0, 2048, 0, 0, 257));
  expectExactly("3/16", {{"playbackFastedSpeed(int)", {2048}}, {"playbackSlowedSpeed(int)", {2048}}});

  fireFromThread(simple(3, 17, 0, 9));
  expectExactly("3/17 without tour owner", {});
  QObject owner;
  gateway()->setTourOwner(&owner);
  fireFromThread(simple(3, 17, 0, 9));
  expectExactly("3/17", {{"tourChangeWindowMode(int)", {9}}});
  // The owner is a local of this test and is gone when it ends, so the gateway must not keep its
  // address.
  gateway()->setTourOwner(nullptr);

  fireFromThread(simple(3, 18, 0, 2));
  expectExactly("3/18", {});
  fireFromThread(simple(3, 19, 0, 1));
  expectExactly("3/19", {});
  fireFromThread(simple(3, 20, 0, -1));
  expectExactly("3/20", {});
  fireFromThread([](char*, Tarsk_LogInfo&, Tarsk_RecordInfo&, int32_t*, Tarsk_ProjectInfo& project) {
    project.View.ID = 4;
    std::strcpy(project.View.Name, "Lobby");
    return FiredEvent{3, 22, -1, -1, -1, reinterpret_cast<intptr_t>(&project), 0, 0};
  });
  expectExactly("3/22", {});

  fireFromThread(simple(4, 0, 0, 51, reinterpret_cast<intptr_t>(g_configRecord), 64, 1));
  expectExactly("4/0", {{"deviceConfigUpdated(long,int,int,const char*,int,int)",
                         {v(dev), 0, 51, reinterpret_cast<qlonglong>(g_configRecord), 64, 1}}});
  // Type 38 gives one signal more than other types: 37 in the next row gives only
  // deviceConfigSaved.
  fireFromThread(simple(4, 1, 0, 38, 1));
  expectExactly("4/1 type 38", {{"outputModeConfigChanged(long,int)", {v(dev), 0}},
                                {"deviceConfigSaved(long,int,int,int)", {v(dev), 0, 38, 1}}});
  fireFromThread(simple(4, 1, 0, 37, -100));
  expectExactly("4/1", {{"deviceConfigSaved(long,int,int,int)", {v(dev), 0, 37, -100}}});

  // 32 values of 4 bytes fill the 128 bytes with 256, 512 and so on up to 8192. They all differ,
  // so a shifted or shortened copy is noticed.
  QByteArray rates(128, '\0');
  for (int i = 0; i < 32; ++i)
    reinterpret_cast<int32_t*>(rates.data())[i] = 256 * (i + 1);
  // The table and the device are captured by reference, as they live until the test ends; code, c
  // and d are copied because they end with this call.
  auto withTable = [&](int32_t code, intptr_t c, intptr_t d) {
    return [&, code, c, d](char*, Tarsk_LogInfo&, Tarsk_RecordInfo&, int32_t* table, Tarsk_ProjectInfo&) {
      std::memcpy(table, rates.constData(), 128);
      return FiredEvent{4, code, dev, 1, c, reinterpret_cast<intptr_t>(table), 0, d};
    };
  };
  fireFromThread(withTable(2, 37, 1));
  expectExactly("4/2", {{"getQualifiedRate(long,int,int,QByteArray)", {v(dev), 1, 1, rates}}});
  fireFromThread(withTable(3, 0, 1));
  expectExactly("4/3", {{"deviceConfigGetEncodeBitRateValue(long,int,int,QByteArray,int)", {v(dev), 1, 0, rates, 1}}});
  fireFromThread(simple(4, 4, 0, 1, reinterpret_cast<intptr_t>(g_channelNames)));
  expectExactly("4/4", {{"updateChannelNames(long,char*,int)",
                         {v(dev), reinterpret_cast<qlonglong>(g_channelNames), 1}}});
  fireFromThread(simple(4, 5, 1, 2, 0, 0, 1));
  expectExactly("4/5", {{"updateFishEyeEnable(long,bool,int,int)", {v(dev), true, 1, 2}}});
  // b = 2 selects the batch signal and b = 0 below the single one. In both, d comes second, then
  // b, c, p and data, so -11805 arrives last.
  fireFromThread(simple(4, 6, 2, 40, 3, 0, 77));
  expectExactly("4/6 batch", {{"updateDeviceBatchUpgradeProgress(long,long,int,int,int,int)",
                               {v(dev), v(77L), 2, 40, 3, 0}}});
  fireFromThread(simple(4, 6, 0, 60, 1, -11805, 78));
  expectExactly("4/6", {{"updateDeviceUpgradeProgress(long,long,int,int,int,int)",
                         {v(dev), v(78L), 0, 60, 1, -11805}}});
  // Here p and data hold addresses while the signal has plain integers in those places; both must
  // arrive as 0, not as cut-off addresses.
  fireFromThread([](char* texts, Tarsk_LogInfo&, Tarsk_RecordInfo&, int32_t*, Tarsk_ProjectInfo&) {
    return FiredEvent{4, 6, -1, 2, 0, reinterpret_cast<intptr_t>(texts), reinterpret_cast<intptr_t>(texts + 1), -1};
  });
  expectExactly("4/6 end of batch", {{"updateDeviceBatchUpgradeProgress(long,long,int,int,int,int)",
                                      {v(-1L), v(-1L), 2, 0, 0, 0}}});

  fireFromThread(simple(5, 0, 0, 0));
  fireFromThread(simple(6, 1, 0, 0));
  expectExactly("classes 5 and 6", {});

  // c carries the text length. The tags must appear as written, hence the check for plain text
  // after the row.
  fireFromThread([](char* texts, Tarsk_LogInfo&, Tarsk_RecordInfo&, int32_t*, Tarsk_ProjectInfo&) {
    std::strcpy(texts, "<b>devices.db</b> could not be opened");
    return FiredEvent{7, 0, 0, 0, static_cast<intptr_t>(std::strlen(texts)), reinterpret_cast<intptr_t>(texts), 0, 0};
  });
  expectExactly("7/0", {}, QStringLiteral("<b>devices.db</b> could not be opened"));
  EXPECT_EQ(FancyMessageBox::instance()->textFormat(), Qt::PlainText);
  fireFromThread(withText(7, 1, 0, 0, "operator text", "", 0));
  expectExactly("7/1", {}, QStringLiteral("operator text"));

  // The event carries seconds since 1970 and the record a local date, so the expectation is
  // converted with localtime_r and holds in any time zone. struct tm counts years from 1900 and
  // months from 0: here 125 and 11 become 2025 and 12.
  const std::time_t alarmTime = 1765000000;
  std::tm local{};
  localtime_r(&alarmTime, &local);
  Tarsk_LogInfo alarm{};
  alarm.LogType = 1;
  alarm.SubType = 2;
  alarm.Year = local.tm_year + 1900;
  alarm.Month = local.tm_mon + 1;
  alarm.Day = local.tm_mday;
  alarm.Hour = local.tm_hour;
  alarm.Minute = local.tm_min;
  alarm.Second = local.tm_sec;
  alarm.DeviceId = device;
  alarm.Channel = 0;
  alarm.RowId = -1;
  alarm.Status = 1;
  fireFromThread(simple(8, 2, 0, alarmTime, 1));
  expectExactly("8/2", {{"alarmInfo(Tarsk_LogInfo)", {QVariant::fromValue(alarm)}}});
  fireFromThread(simple(8, 0, 0, alarmTime, 1));
  expectExactly("8/0 switch off", {});
  // Switched on so that the silence of 8/3 cannot come from one of these switches being off.
  setSettingAlarmVideoLoss(true);
  setSettingAlarmBlindDetect(true);
  setSettingAlarmIOAlarm(true);
  fireFromThread(simple(8, 3, 0, alarmTime, 1));
  expectExactly("8/3", {});
}

TEST(CGatewayStaticTest, SplitModesByWindowCount)
{
  // The pairs sit on both sides of the steps: 4 windows give mode 2 and 5 give 3, 9 give 4 and 10
  // give 5, 25 give 6 and 26 give 7. No window at all counts like one.
  const std::array<std::pair<int, int>, 10> table = {
      {{0, 1}, {1, 1}, {4, 2}, {5, 3}, {8, 3}, {9, 4}, {10, 5}, {25, 6}, {26, 7}, {64, 7}}};
  for (const auto& [windows, mode] : table)
    EXPECT_EQ(CGlobalLogic::splitModeForWindowCount(windows), mode) << windows;
}

// Compared character for character, spelling included, so a change to one of these texts in the
// gateway has to be made here as well.
TEST(CGatewayStaticTest, ResultTextsKeepTheirWording)
{
  EXPECT_EQ(CGlobalLogic::errorString(-100), QStringLiteral("Success,Take effect affter reboot device"));
  EXPECT_EQ(CGlobalLogic::errorString(-9), QStringLiteral("Unknow Error"));
  EXPECT_EQ(CGlobalLogic::errorString(-28), QStringLiteral("In BlackList"));
  EXPECT_EQ(CGlobalLogic::upgradeErrorString(-11809), QStringLiteral("Invalid compalible"));
  EXPECT_EQ(CGlobalLogic::upgradeErrorString(5), QStringLiteral("Unkown error"));
}

TEST(CGatewayStaticTest, SixtyFiveSignalsWithFourFormsOfPlaybackStoped)
{
  const QMetaObject& meta = CGlobalLogic::staticMetaObject;
  QList<QByteArray> signalsInOrder;
  // Starting at methodOffset leaves out what the base classes declare, such as QObject's own
  // signals.
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
    if (meta.method(i).methodType() == QMetaMethod::Signal)
      signalsInOrder << meta.method(i).methodSignature();
  // Every signature is an entry of its own, and playbackStoped has four: 64 other signals + 4 =
  // 68. A new signal changes this number, and one added at either end also changes the checks
  // below.
  EXPECT_EQ(signalsInOrder.size(), 68);
  EXPECT_EQ(signalsInOrder.first(), QByteArray("searchDeviceStarted()"));
  EXPECT_EQ(signalsInOrder.last(), QByteArray("showFishEyeEnable(int,long,int)"));
  EXPECT_TRUE(signalsInOrder.contains("playbackStoped(bool)"));
  EXPECT_TRUE(signalsInOrder.contains("playbackStoped(bool,long,int)"));
}
