// The encoding container and its pages over the real core and the device
// emulator: what the stream encoding page shows of records a device may
// hold, that each change asks the device exactly once and about the right
// stream, the capacity fit a resolution change runs, the hub's filter on the
// rate answers, and the snapshot page's lists.
#include "DeviceConfigTestSupport.h"

#include "TarskClient.h"
#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/encode/EncodeConfig.h"
#include "deviceconfig/encode/EncodeMediaConfig.h"
#include "deviceconfig/encode/EncodeRecordLayout.h"
#include "deviceconfig/encode/EncodeSnapShotConfig.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "gateway/GlobalLogic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <utility>

// Helpers for changing single fields of the encoding record and following them through the page to
// the device. A test calls use() first, since the others work on the device it binds.
// holdEncoding() then changes what the device holds, openMedia() or openSnapShot() loads it, and
// apply() returns the bytes the device is sent.
class CEncodePagesTest : public CDeviceConfigTest {
public:
  using L = CEncodeRecordLayout;
  static constexpr int kSize = L::kRecordSize;
  static constexpr int kMain = L::kMainStream;
  static constexpr int kExtra = L::kExtraStream;

  // Overwrites four bytes in place, so the record keeps its size as long as the offset lies within
  // it.
  static void put(QByteArray& record, int offset, qint32 value)
  {
    record.replace(offset, 4, le32(value));
  }

  // The reader takes a writable pointer, hence the const_cast; nothing is written through it here.
  static qint32 at(const QByteArray& record, int offset)
  {
    return CRecordBytes(const_cast<char*>(record.constData()), int(record.size())).int32(offset);
  }

  static QStringList items(QComboBox* box)
  {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
      texts << box->itemText(i);
    return texts;
  }

  // The stream block's offset of a field of channel c.
  static int field(int channel, int stream, int offset)
  {
    return L::streamBlock(channel, stream) + offset;
  }

  // A rate table as the core hands it out: six rates, then zeros.
  static QByteArray rates(std::initializer_list<qint32> values)
  {
    // 128 bytes are 32 int32 slots. {384, 512} fills bytes 0 to 7 and leaves the rest zero.
    QByteArray table(128, '\0');
    int k = 0;
    for (qint32 value : values)
      table.replace(4 * k++, 4, le32(value));
    return table;
  }

  CEncodeConfig* container() { return qobject_cast<CEncodeConfig*>(hub()->functionPage(ConfigFuncEncode)); }
  CEncodeMediaConfig* media() { return container()->mediaPage(); }
  // Looks in the media page unless another page is given. The snapshot page has combo boxes with
  // names of its own and must be passed in.
  template <typename Widget = QComboBox>
  Widget* child(const char* name, QWidget* page = nullptr)
  {
    auto* widget = (page ? page : media())->findChild<Widget*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  void use(int emulated, int channel)
  {
    m_emulated = emulated;
    m_device = device(emulated);
    // bind() returns once the panel has its answer, so a test starts with the binding settled.
    bind(m_device, channel);
  }

  // The device's encoding record, patched.
  void holdEncoding(const std::function<void(QByteArray&)>& patch)
  {
    // Starts from what the device holds now, not from a fresh record, so patches of successive
    // calls add up. The read and the write cover the whole device, all channels at once.
    QByteArray record = readRecord(m_device, -1, CFG_TYPE_ENCODE, kSize);
    patch(record);
    ASSERT_EQ(writeRecord(m_device, -1, CFG_TYPE_ENCODE, record), 1);
  }

  // Shows the encoding container again and waits for the media page's load
  // and the two rate answers that follow it.
  bool openMedia()
  {
    // The spy and the load count must be in place before the page is selected again. Going back to
    // the main panel first makes the selection show the page anew, which starts the load. Waiting
    // for both rate answers keeps them from turning up in a spy that a test sets up afterwards.
    QSignalSpy qualified(hub(), &CDeviceConfigWidget::updateQualifiedRate);
    const int loads = media()->loadCount();
    hub()->onReturnMainPanel();
    hub()->onFunctionSelected(ConfigFuncEncode);
    return waitLoaded(media(), loads) && waitFor([&] { return qualified.count() >= 2; }, kTransferWaitMs);
  }

  bool openSnapShot()
  {
    // Opening the media page first puts the container on screen; the snapshot page starts out
    // hidden in it, and showing it there starts its own load.
    if (!openMedia())
      return false;
    CEncodeSnapShotConfig* page = container()->snapShotPage();
    const int loads = page->loadCount();
    page->hide();
    page->show();
    return waitLoaded(page, loads);
  }

  QByteArray apply(CConfigPageBase* page) { return applyTaken(page, m_emulated, kEncodeBlock); }

  // The rate answers the gateway raised for the bound device, up to a query
  // of the test's own for another channel and the third stream, whose
  // answer comes after every answer asked for before it.
  QList<QList<QVariant>> answersUntilNow(QSignalSpy& spy, int otherChannel)
  {
    QByteArray record(kSize, '\0');
    Tarsk_Client_GetDeviceEncodeConfigBitRateValue(int32_t(m_device), 0, record.data(), otherChannel, 2, nullptr);
    const auto isMarker = [otherChannel](const QList<QVariant>& a) {
      // In a rate answer, argument 1 is the channel, 2 the stream and 3 the table. otherChannel
      // must differ from the channel under test, or a real answer could be taken for the marker.
      return a.at(1).toInt() == otherChannel && a.at(2).toInt() == 2;
    };
    EXPECT_TRUE(waitFor([&] { return std::any_of(spy.cbegin(), spy.cend(), isMarker); }, kTransferWaitMs));
    QList<QList<QVariant>> answers;
    // Stops at the marker, so the list holds what was asked for before it and nothing later.
    for (const QList<QVariant>& a : std::as_const(spy)) {
      if (isMarker(a))
        break;
      answers << a;
    }
    return answers;
  }

  static qint32 mark(const QList<QVariant>& answer)
  {
    // Byte 28 is int32 slot 7, past the six rates in slots 0 to 5. It is 1 in the answer to a
    // query made by the capacity fit and 0 in the others.
    return at(answer.at(3).toByteArray(), 28);
  }

  int m_emulated = 0;
  long m_device = 0;
};

// The marks are taken right before OK and before Cancel, so the write caused by OK cannot be
// counted against Cancel.
TEST_F(CEncodePagesTest, TheContainerHoldsOneMediaTabAndAHiddenSnapshotPage)
{
  use(kEmuRecorder, 1);
  ASSERT_TRUE(openMedia());
  QTabWidget* tabs = container()->tabWidget();
  ASSERT_EQ(tabs->count(), 1);
  EXPECT_EQ(tabs->tabText(0), "Media");
  EXPECT_EQ(tabs->widget(0), media());
  EXPECT_TRUE(container()->snapShotPage()->isHidden());
  EXPECT_EQ(media()->channel(), 1);
  // OK saves the record and returns at once; Cancel returns without a save.
  const size_t mark = writeMark();
  container()->onOk();
  EXPECT_EQ(hub()->currentPage(), hub()->panel());
  SDevEmuConfigWrite write;
  // onOk() has already returned to the panel while the save is still on its way, so the write has
  // to be waited for.
  EXPECT_TRUE(waitWrite(kEmuRecorder, kEncodeBlock, mark, &write));
  ASSERT_TRUE(openMedia());
  const size_t before = writeMark();
  container()->cancelButton()->click();
  EXPECT_EQ(hub()->currentPage(), hub()->panel());
  readRecord(m_device, -1, CFG_TYPE_ENCODE, kSize);
  EXPECT_TRUE(noWriteSince(before));
}

// The rows build on each other: holdEncoding patches the record as the row before left it. The
// resolution flags of the first row and control 1 of the second are still in place further down,
// so a row must set each field its check depends on.
TEST_F(CEncodePagesTest, TheMediaPageShowsTheRecordsADeviceMayHold)
{
  use(kEmuRecorder, 1);
  constexpr int c = 1;
  struct Row {
    const char* name;
    std::function<void(QByteArray&)> patch;
    std::function<void(CEncodePagesTest&)> check;
  };
  const auto mainResolutions = [](QByteArray& r, std::initializer_list<int> codes) {
    // The device's offer is 32 int32 flags indexed by resolution code. All are cleared first, so
    // the list shows exactly the codes given: {0, 3, 4} gives D1, CIF and QCIF.
    for (int code = 0; code < 32; ++code)
      put(r, L::kMainResolutions + 4 * code, 0);
    for (int code : codes)
      put(r, L::kMainResolutions + 4 * code, 1);
  };
  const Row rows[] = {
      {"D1, CIF and QCIF offered, CIF stored",
       [&](QByteArray& r) {
         mainResolutions(r, {0, 3, 4});
         // The record stores the code, not the position in the list: CIF is code 3 but the second
         // entry.
         put(r, field(c, kMain, L::kResolution), 3);
       },
       [](CEncodePagesTest& t) {
         QComboBox* box = t.child("comboBoxResolutionMain");
         EXPECT_EQ(items(box), (QStringList{"D1", "CIF", "QCIF"}));
         EXPECT_EQ(box->currentText(), "CIF");
       }},
      {"control 1: the quality, not the bit rate",
       [&](QByteArray& r) { put(r, field(c, kMain, L::kControl), 1); },
       [](CEncodePagesTest& t) {
         EXPECT_FALSE(t.child("comboBoxBitRateMain")->isEnabled());
         EXPECT_TRUE(t.child("comboBoxQualityMain")->isEnabled());
         EXPECT_EQ(t.child("comboBoxStreamCtrlMain")->currentText(), "VBR");
       }},
      {"30 fps of at most 25",
       [&](QByteArray& r) {
         put(r, field(c, kMain, L::kFps), 30);
         put(r, L::kMainFpsLimit, 25);
       },
       [](CEncodePagesTest& t) {
         // The limit sets the length of the list, 25 entries, and the stored 30 falls back to the
         // last of them.
         EXPECT_EQ(t.child("comboBoxFPSMain")->count(), 25);
         EXPECT_EQ(t.child("comboBoxFPSMain")->currentText(), "25");
       }},
      {"a stored compression the device does not offer shows blank",
       [&](QByteArray& r) { put(r, field(c, kMain, L::kCompression), 5); },
       [](CEncodePagesTest& t) {
         EXPECT_EQ(items(t.child("comboBoxCompressionMain")), (QStringList{"H.264", "H.265"}));
         // Index -1 leaves the box blank, so the page does not pass off an offered compression as
         // the stored one.
         EXPECT_EQ(t.child("comboBoxCompressionMain")->currentIndex(), -1);
       }},
      {"profile mode B, word 6, position 1",
       [&](QByteArray& r) {
         r[L::kProfileMode] = 0;
         // 6 has bits 1 and 2 set, which gives the two entries main and high profile. The position
         // counts within that list, not in bits, so 1 is the high profile.
         put(r, L::kProfileAbility, 6);
         put(r, L::kProfilePosition, 1);
       },
       [](CEncodePagesTest& t) {
         QComboBox* box = t.child("comboBoxStaticEncodeMain");
         EXPECT_EQ(items(box), (QStringList{"main profile", "high profile"}));
         EXPECT_EQ(box->currentText(), "high profile");
         EXPECT_FALSE(box->isHidden());
       }},
      {"profile mode B, word 0", [&](QByteArray& r) {
         r[L::kProfileMode] = 0;
         put(r, L::kProfileAbility, 0);
       },
       [](CEncodePagesTest& t) {
         EXPECT_TRUE(t.child("comboBoxStaticEncodeMain")->isHidden());
         EXPECT_TRUE(t.child<QLabel>("labelStaticEncode")->isHidden());
         EXPECT_FALSE(t.media()->isProfileShown());
       }},
      {"profile mode B, word 8", [&](QByteArray& r) {
         r[L::kProfileMode] = 0;
         // A word that is not zero is not enough: 8 has bit 3 alone, and no profile is listed for
         // it.
         put(r, L::kProfileAbility, 8);
       },
       [](CEncodePagesTest& t) { EXPECT_TRUE(t.child("comboBoxStaticEncodeMain")->isHidden()); }},
      {"an interval and a control no list holds",
       [&](QByteArray& r) {
         put(r, field(c, kExtra, L::kIFrameInterval), 15);
         put(r, field(c, kExtra, L::kControl), 4);
         // The box is checked for any value but 0. With 7 instead of 1, a save that rewrote the
         // flag from the box would show up as a difference.
         r[field(c, kExtra, L::kVideo)] = 7;
       },
       [](CEncodePagesTest& t) {
         EXPECT_EQ(t.child("comboBoxIFrameInterExtra")->currentIndex(), -1);
         EXPECT_EQ(t.child("comboBoxStreamCtrlExtra")->currentIndex(), -1);
         EXPECT_TRUE(t.child<QCheckBox>("checkBoxVideoExtra")->isChecked());
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    holdEncoding(row.patch);
    ASSERT_TRUE(openMedia());
    row.check(*this);
    // What a row shows or cannot show, an unedited save sends back as it came.
    const QByteArray served(media()->buffer(), kSize);
    // Compares what the device is sent with the page's buffer after the load. An empty string
    // means that no byte changed, including the fields whose boxes are blank.
    EXPECT_EQ(differences(served, apply(media())), QString());
  }
}

TEST_F(CEncodePagesTest, EachChangeAsksTheDeviceOnceAboutItsStream)
{
  use(kEmuRecorder, 1);
  ASSERT_TRUE(openMedia());
  struct Change {
    const char* box;
    int stream;
    int field;
    bool byFrame;
  };
  // One row for each box whose change asks for rates in both streams. A frame rate change uses a
  // signal of its own, which byFrame selects.
  const Change changes[] = {
      {"comboBoxQualityMain", kMain, L::kQuality, false},
      {"comboBoxFPSMain", kMain, L::kFps, true},
      {"comboBoxStreamCtrlMain", kMain, L::kControl, false},
      {"comboBoxQualityExtra", kExtra, L::kQuality, false},
      {"comboBoxFPSExtra", kExtra, L::kFps, true},
      {"comboBoxStreamCtrlExtra", kExtra, L::kControl, false},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.box);
    QComboBox* box = child(change.box);
    // Made anew for each change, so the counts below start from zero.
    QSignalSpy asked(media(), &CEncodeMediaConfig::getCodeStearmValue);
    QSignalSpy askedByFrame(media(), &CEncodeMediaConfig::getCodeStreamValueByFrameChanged);
    QSignalSpy answers(gateway(), &CGlobalLogic::deviceConfigGetEncodeBitRateValue);
    // Picks a position other than the current one, because setting the same index again emits
    // nothing and no query would follow.
    const int position = box->currentIndex() == 0 ? 1 : 0;
    box->setCurrentIndex(position);
    // The sum catches a change that raises both signals; the next check tells which one it was.
    EXPECT_EQ(asked.count() + askedByFrame.count(), 1);
    EXPECT_EQ(askedByFrame.count(), change.byFrame ? 1 : 0);
    // The quality and rate are stored as 1-based, the control as its position.
    const qint32 stored = at(QByteArray(media()->buffer(), kSize), field(1, change.stream, change.field));
    // Position 1 of the quality is thus stored as 2, and position 1 of the control as 1.
    EXPECT_EQ(stored, change.field == L::kControl ? position : position + 1);
    // Channel 3 serves as the marker because the binding is on channel 1.
    const QList<QList<QVariant>> got = answersUntilNow(answers, 3);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got.at(0).at(1).toInt(), 1);
    EXPECT_EQ(got.at(0).at(2).toInt(), change.stream);
    // These changes start no capacity fit, so the mark stays 0.
    EXPECT_EQ(mark(got.at(0)), 0);
  }
  // The frame-change answer's read report reaches no page: the page may
  // still save.
  EXPECT_TRUE(media()->canSave());
  // Switching the main stream to CBR edits the bit rate, not the quality.
  child("comboBoxStreamCtrlMain")->setCurrentIndex(1);
  // Position 0 is CBR. Going through position 1 first makes this a real change whatever the loop
  // above left selected.
  child("comboBoxStreamCtrlMain")->setCurrentIndex(0);
  EXPECT_TRUE(child("comboBoxBitRateMain")->isEnabled());
  EXPECT_FALSE(child("comboBoxQualityMain")->isEnabled());
}

// The main stream goes from CIF to D1, and the rate answer to that change sets off the fit, which
// refills the extra stream's lists from the capacity left over.
TEST_F(CEncodePagesTest, AResolutionChangeFitsTheExtraStreamToWhatIsLeft)
{
  use(kEmuRecorder, 0);
  holdEncoding([](QByteArray& r) {
    put(r, L::kChannelCount, 1);
    // 12672000 equals 704 x 576 x 25 plus 352 x 288 x 25, or 10137600 + 2534400: D1 at 25 frames
    // for the main stream leaves just enough for CIF at 25 on the extra one. That is why CIF and
    // 25 stay selected below.
    put(r, L::kTotalCapacity, 12672000);
    put(r, field(0, kMain, L::kResolution), 3);
    put(r, field(0, kMain, L::kFps), 25);
    put(r, field(0, kExtra, L::kResolution), 3);
    put(r, field(0, kExtra, L::kFps), 25);
    // 27 is 16 + 8 + 2 + 1, bits 0, 1, 3 and 4. These are the codes of D1, HD1, CIF and QCIF, the
    // four entries expected in the extra list.
    put(r, L::kDeviceExtraMasks + 4 * 0, 27);
  });
  ASSERT_TRUE(openMedia());
  QSignalSpy answers(gateway(), &CGlobalLogic::deviceConfigGetEncodeBitRateValue);
  QComboBox* mainResolution = child("comboBoxResolutionMain");
  ASSERT_EQ(mainResolution->itemText(0), "D1");
  // CIF was stored, so index 0 is a change and starts the query.
  mainResolution->setCurrentIndex(0);
  QComboBox* extraResolution = child("comboBoxResolutionExtra");
  // The fit runs only after the device has answered, so the new list has to be waited for.
  ASSERT_TRUE(waitFor([&] { return extraResolution->count() == 4; }, kTransferWaitMs));
  EXPECT_EQ(items(extraResolution), (QStringList{"D1", "HD1", "CIF", "QCIF"}));
  EXPECT_EQ(extraResolution->currentText(), "CIF");
  EXPECT_EQ(child("comboBoxFPSExtra")->count(), 25);
  EXPECT_EQ(child("comboBoxFPSExtra")->currentText(), "25");
  const QByteArray record(media()->buffer(), kSize);
  // The fit also writes the offer into the page's record: the flags of codes 0, 1, 3 and 4 are 1
  // and the other 28 are 0.
  for (int code = 0; code < 32; ++code)
    EXPECT_EQ(at(record, L::kExtraResolutions + 4 * code), (code <= 1 || code == 3 || code == 4) ? 1 : 0) << code;
  // The main query, then the fit's extra query marked as its own; its
  // answer starts no second fit, so no second marked query follows.
  const QList<QList<QVariant>> got = answersUntilNow(answers, 3);
  // The number of answers is left open upwards; what counts is that the first one is the main
  // stream's and exactly one carries the mark.
  ASSERT_GE(got.size(), 2);
  EXPECT_EQ(got.at(0).at(2).toInt(), kMain);
  EXPECT_EQ(mark(got.at(0)), 0);
  int marked = 0;
  for (const QList<QVariant>& answer : got) {
    if (mark(answer) == 1) {
      ++marked;
      EXPECT_EQ(answer.at(2).toInt(), kExtra);
    }
  }
  EXPECT_EQ(marked, 1);
}

// Tables are handed straight to the page. This is possible because openMedia() has already waited
// for the device's own rate answers, which could otherwise replace them.
TEST_F(CEncodePagesTest, RateAnswersFillTheListFromTheFirstRateThatReaches)
{
  use(kEmuRecorder, 1);
  ASSERT_TRUE(openMedia());
  QComboBox* box = child("comboBoxBitRateMain");
  QByteArray six = rates({512, 768, 1024, 1536, 2048, 2560});
  // The last argument is the rate to reach: for 1000 the list selects 1024, the first rate not
  // below it.
  media()->onUpdateEncodeBitRateValue(kMain, six.data(), 1000);
  EXPECT_EQ(box->count(), 6);
  EXPECT_EQ(box->currentText(), "1024");
  // No rate reaches 3000, so the last one, 2560, is selected.
  media()->onUpdateEncodeBitRateValue(kMain, six.data(), 3000);
  EXPECT_EQ(box->currentText(), "2560");
  // The first zero ends the list, so 9999 behind it is not taken. Neither 384 nor 512 reaches
  // 1000, and the last one is selected again.
  QByteArray two = rates({384, 512, 0, 9999});
  media()->onUpdateEncodeBitRateValue(kMain, two.data(), 1000);
  EXPECT_EQ(items(box), (QStringList{"384", "512"}));
  EXPECT_EQ(box->currentText(), "512");
  // A table of zeros empties the list without selecting anything.
  QByteArray none = rates({});
  media()->onUpdateEncodeBitRateValue(kExtra, none.data(), 1000);
  EXPECT_EQ(child("comboBoxBitRateExtra")->count(), 0);
  // A refilled rate is saved: the main stream now asks for 512.
  const QByteArray sent = apply(media());
  EXPECT_EQ(at(sent, field(1, kMain, L::kBitRate)), 512);
}

TEST_F(CEncodePagesTest, APickedProfileAndTheExtraAudioBoxAreSaved)
{
  use(kEmuRecorder, 1);
  holdEncoding([](QByteArray& r) {
    r[L::kProfileMode] = 0;
    put(r, L::kProfileAbility, 6);
    put(r, L::kProfilePosition, 0);
  });
  ASSERT_TRUE(openMedia());
  QComboBox* profile = child("comboBoxStaticEncodeMain");
  profile->setCurrentIndex(1);
  // setCurrentIndex() does not emit activated(), which Qt reserves for a choice made by the user,
  // so it is raised by hand.
  emit profile->activated(1);
  QCheckBox* video = child<QCheckBox>("checkBoxVideoExtra");
  QCheckBox* audio = child<QCheckBox>("checkBoxAudioExtra");
  audio->setChecked(true);
  // Unchecking the video also clears and disables the audio box. Its earlier state is remembered,
  // since checking the video again brings the audio check back.
  video->setChecked(false);
  EXPECT_FALSE(audio->isChecked());
  EXPECT_FALSE(audio->isEnabled());
  video->setChecked(true);
  EXPECT_TRUE(audio->isChecked());
  // Unchecked once more so that the save has to send 0 for both flags, although the audio box had
  // been checked.
  video->setChecked(false);
  const QByteArray sent = apply(media());
  EXPECT_EQ(at(sent, L::kProfilePosition), 1);
  // The position goes out as 1, while the 24-byte entry at index 1 receives the value 2 with 0
  // after it: the entry does not hold the position.
  EXPECT_EQ(at(sent, L::kProfiles + 24 * 1), 2);
  EXPECT_EQ(at(sent, L::kProfiles + 24 * 1 + 4), 0);
  EXPECT_EQ(sent.at(field(1, kExtra, L::kVideo)), 0);
  EXPECT_EQ(sent.at(field(1, kExtra, L::kAudio)), 0);
}

// After a failed load the page keeps its old values on screen but counts as not loaded, so changes
// to its boxes ask the device nothing and a save is refused.
TEST_F(CEncodePagesTest, AFailedLoadLeavesThePageWithoutQueries)
{
  use(kEmuRecorder, 1);
  ASSERT_TRUE(openMedia());
  const QString shown = child("comboBoxResolutionMain")->currentText();
  // The shown page asks the offline device again, and fails.
  const int loads = media()->loadCount();
  // Emptied first, so the text checked below must come from this failure.
  clearToast();
  hub()->onBindDeviceChannel(device(kEmuOffline), 1);
  // waitLoaded() cannot be used, because a failure leaves the load count as it was. The end of the
  // attempt shows as an enabled page with no load pending.
  ASSERT_TRUE(waitFor([&] { return media()->isEnabled() && !media()->isLoadPending(); }, kTransferWaitMs));
  EXPECT_EQ(toast(), "Encode Get Config Offline");
  EXPECT_EQ(media()->loadCount(), loads);
  EXPECT_FALSE(media()->isLoaded());
  EXPECT_EQ(child("comboBoxResolutionMain")->currentText(), shown);
  QSignalSpy asked(media(), &CEncodeMediaConfig::getCodeStearmValue);
  // The index really changes, so a missing query is due to the failed load and not to a missing
  // signal.
  child("comboBoxQualityMain")->setCurrentIndex(child("comboBoxQualityMain")->currentIndex() == 0 ? 1 : 0);
  EXPECT_EQ(asked.count(), 0);
  EXPECT_FALSE(media()->canSave());
}

// Answers are given to the hub by hand, one with a wrong channel, one with a wrong device id, and
// then matching ones, and the spies count what it passes on.
TEST_F(CEncodePagesTest, TheHubPassesOnlyTheBoundPairsRates)
{
  use(kEmuRecorder, 1);
  ASSERT_TRUE(openMedia());
  QSignalSpy relayed(hub(), &CDeviceConfigWidget::updateEncodeBitRateValue);
  QSignalSpy qualified(hub(), &CDeviceConfigWidget::updateQualifiedRate);
  QByteArray table = rates({100});
  // Another channel's, another device's and an earlier binding's answers.
  hub()->onDeviceConfigGetEncodeBitRateValue(m_device, 2, kMain, table, 1);
  hub()->onDeviceConfigGetEncodeBitRateValue(m_device + 1, 1, kMain, table, 1);
  hub()->onUpdateQualifiedRate(m_device, 2, kMain, table);
  EXPECT_EQ(relayed.count(), 0);
  EXPECT_EQ(qualified.count(), 0);
  hub()->onUpdateQualifiedRate(m_device, 1, kMain, table);
  EXPECT_EQ(qualified.count(), 1);
  child("comboBoxQualityMain")->setCurrentIndex(child("comboBoxQualityMain")->currentIndex() == 0 ? 1 : 0);
  hub()->onDeviceConfigGetEncodeBitRateValue(m_device, 1, kMain, table, 1);
  // Checked before the event loop runs again, so the device's own answer to the quality change
  // cannot have been counted yet.
  EXPECT_EQ(relayed.count(), 1);
  // bind() runs the event loop, so that pending answer for channel 1 can arrive while channel 2 is
  // bound. The count staying at 1 covers it as well as the one handed in below.
  bind(m_device, 2);
  hub()->onDeviceConfigGetEncodeBitRateValue(m_device, 1, kMain, table, 1);
  EXPECT_EQ(relayed.count(), 1);
}

// A binding to channel -1 has no block of its own in the record; the page works on channel 0, and
// its queries and answers carry 0 too. The hub must still match them to the binding.
TEST_F(CEncodePagesTest, ACameraBoundAsAWholeUsesItsFirstBlock)
{
  use(kEmuCamera, -1);
  ASSERT_TRUE(openMedia());
  EXPECT_EQ(media()->channel(), 0);
  const QByteArray served(media()->buffer(), kSize);
  EXPECT_EQ(differences(served, apply(media())), QString());
  QSignalSpy answers(gateway(), &CGlobalLogic::deviceConfigGetEncodeBitRateValue);
  QSignalSpy relayed(hub(), &CDeviceConfigWidget::updateEncodeBitRateValue);
  QComboBox* quality = child("comboBoxQualityExtra");
  quality->setCurrentIndex(quality->currentIndex() == 0 ? 1 : 0);
  // The answer names the block's channel, and the hub passes it on; the
  // refilled extra rate is what the next save sends.
  ASSERT_TRUE(waitFor([&] { return relayed.count() == 1; }, kTransferWaitMs));
  EXPECT_EQ(answers.at(0).at(1).toInt(), 0);
  const QByteArray sent = apply(media());
  // The refill after the quality change selects a rate and stores it in the record, so the save
  // carries it without the user touching the rate box.
  EXPECT_EQ(at(sent, field(0, kExtra, L::kBitRate)), child("comboBoxBitRateExtra")->currentText().toInt());
  EXPECT_EQ(at(sent, field(0, kExtra, L::kQuality)), quality->currentIndex() + 1);
}

// Codes smaller in number than the stored one are left out: with CIF (3) stored and 0x1F offering
// codes 0 to 4, codes 3 and 4 remain; with QCIF (4) stored, it alone does.
TEST_F(CEncodePagesTest, TheSnapshotPageListsTheSizesUpToTheStoredOne)
{
  use(kEmuRecorder, 1);
  using S = CEncodeSnapShotConfig;
  struct Row {
    const char* name;
    std::function<void(QByteArray&)> patch;
    QStringList sizes;
    QString size;
    QString interval;
  };
  const auto snap = [](qint32 resolution, quint32 mask, qint32 standard, qint32 interval) {
    // Captured by value, because the returned patch runs after snap() has returned.
    return [=](QByteArray& r) {
      put(r, S::kResolution, resolution);
      put(r, L::kSnapMask, qint32(mask));
      put(r, L::kSnapMaskSecond, 0);
      put(r, L::kVideoStandard, standard);
      put(r, S::kInterval, interval);
      put(r, S::kQuality, 3);
    };
  };
  // Positive intervals are pictures per second and negative ones seconds per picture: 2 shows as
  // "0.5", 1 as "1", -3 as "3". The video standard changes the heights, 288 lines for 0 and 240
  // for 1.
  const Row rows[] = {
      {"PAL, CIF stored", snap(3, 0x1F, 0, 2), {"CIF(352x288)", "QCIF(176x144)"}, "CIF(352x288)", "0.5"},
      {"NTSC, CIF stored", snap(3, 0x1F, 1, -3), {"CIF(352x240)", "QCIF(176x120)"}, "CIF(352x240)", "3"},
      {"the second mask",
       [&](QByteArray& r) {
         snap(3, 0, 0, 1)(r);
         // Must follow the snap() patch, which clears both masks here; the sizes can then come
         // from the second mask alone.
         put(r, L::kSnapMaskSecond, 0x1F);
       },
       {"CIF(352x288)", "QCIF(176x144)"}, "CIF(352x288)", "1"},
      // Interval 7 is in no list: blank, and it goes back as 7.
      {"interval 7", snap(4, 0x1F, 0, 7), {"QCIF(176x144)"}, "QCIF(176x144)", ""},
      // Code 25 has no size: every masked code is listed, none current.
      {"code 25", snap(25, 0x7FFFF, 0, -5), {}, "", "5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    holdEncoding(row.patch);
    ASSERT_TRUE(openSnapShot());
    CEncodeSnapShotConfig* page = container()->snapShotPage();
    QComboBox* sizes = child("comboBoxResolution", page);
    // An empty list in the row means that the count is checked instead of the texts.
    if (!row.sizes.isEmpty())
      EXPECT_EQ(items(sizes), row.sizes);
    else
      EXPECT_EQ(sizes->count(), S::kSnapCodes);
    EXPECT_EQ(sizes->currentText(), row.size);
    EXPECT_EQ(child("comboBoxInterval", page)->count(), 6);
    EXPECT_EQ(child("comboBoxInterval", page)->currentText(), row.interval);
    EXPECT_EQ(child("comboBoxQuality", page)->currentText(), "General");
    const QByteArray served(page->buffer(), kSize);
    EXPECT_EQ(differences(served, apply(page)), QString());
  }
  // Choosing "3" stores -3.
  holdEncoding(snap(3, 0x1F, 0, 2));
  // Interval 2 has just been stored, so the -3 read back at the end can only come from the choice
  // made here.
  ASSERT_TRUE(openSnapShot());
  CEncodeSnapShotConfig* page = container()->snapShotPage();
  // findText() matches the whole text by default, so "3" cannot hit a longer entry that contains
  // it.
  child("comboBoxInterval", page)->setCurrentIndex(child("comboBoxInterval", page)->findText("3"));
  EXPECT_EQ(at(apply(page), S::kInterval), -3);
}

// The camera offers 128 intervals where the recorder offers six, among them 600 seconds, stored as
// -600. An unedited save must return that value unchanged.
TEST_F(CEncodePagesTest, TheSnapshotPageOfACameraOffersLongIntervals)
{
  use(kEmuCamera, -1);
  QByteArray record = readRecord(m_device, -1, CFG_TYPE_ENCODE, kSize);
  put(record, CEncodeSnapShotConfig::kInterval, -600);
  ASSERT_EQ(writeRecord(m_device, -1, CFG_TYPE_ENCODE, record), 1);
  ASSERT_TRUE(openSnapShot());
  CEncodeSnapShotConfig* page = container()->snapShotPage();
  QComboBox* intervals = child("comboBoxInterval", page);
  EXPECT_EQ(intervals->count(), 128);
  EXPECT_EQ(intervals->currentText(), "600");
  const QByteArray served(page->buffer(), kSize);
  const QByteArray sent = apply(page);
  EXPECT_EQ(at(sent, CEncodeSnapShotConfig::kInterval), -600);
  EXPECT_EQ(differences(served, sent), QString());
}

// QCIF is the third entry of the list but code 4, so the value stored tells whether the code or
// the position was written.
TEST_F(CEncodePagesTest, ChoosingAMainResolutionWritesItsCodeAndAsksOnce)
{
  use(kEmuRecorder, 2);
  holdEncoding([](QByteArray& r) {
    for (int code = 0; code < 32; ++code)
      put(r, L::kMainResolutions + 4 * code, code == 0 || code == 3 || code == 4 ? 1 : 0);
    put(r, field(2, kMain, L::kResolution), 3);
  });
  ASSERT_TRUE(openMedia());
  QSignalSpy asked(media(), &CEncodeMediaConfig::getCodeStearmValue);
  QComboBox* box = child("comboBoxResolutionMain");
  box->setCurrentIndex(box->findText("QCIF"));
  // The choice is in the page's buffer at once, before any save. The signal names the bound
  // channel, 2, and the main stream.
  EXPECT_EQ(at(QByteArray(media()->buffer(), kSize), field(2, kMain, L::kResolution)), 4);
  ASSERT_EQ(asked.count(), 1);
  EXPECT_EQ(asked.at(0).at(1).toInt(), 2);
  EXPECT_EQ(asked.at(0).at(2).toInt(), kMain);
}

// Channel 40 can be bound, but the record has no block for it.
TEST_F(CEncodePagesTest, AChannelBeyondTheRecordsBlocksIsRefused)
{
  use(kEmuRecorder, 1);
  ASSERT_TRUE(openMedia());
  clearToast();
  hub()->onBindDeviceChannel(m_device, 40);
  ASSERT_EQ(hub()->boundChannel(), 40);
  const int loads = media()->loadCount();
  hub()->onReturnMainPanel();
  hub()->onFunctionSelected(ConfigFuncEncode);
  // A refused channel still counts as an answered load, unlike a failed read, so this wait
  // succeeds; isLoaded() is what tells the two outcomes apart from a usable record.
  ASSERT_TRUE(waitLoaded(media(), loads));
  EXPECT_EQ(toast(), "This channel has no encoding settings");
  EXPECT_FALSE(media()->isLoaded());
  EXPECT_FALSE(media()->canSave());
  EXPECT_FALSE(container()->applyButton()->isEnabled());
  // Back on a channel of the record, the page loads and saves again.
  bind(m_device, 1);
  ASSERT_TRUE(openMedia());
  EXPECT_TRUE(media()->canSave());
}

TEST_F(CEncodePagesTest, AFitOverAnExtraStreamWithoutVideoHidesItsWidgetsUntilTheNextLoad)
{
  use(kEmuRecorder, 3);
  holdEncoding([](QByteArray& r) { r[field(3, kExtra, L::kVideo)] = 0; });
  ASSERT_TRUE(openMedia());
  const char* const extra[] = {"comboBoxResolutionExtra", "comboBoxQualityExtra", "comboBoxFPSExtra",
                               "comboBoxStreamCtrlExtra", "comboBoxBitRateExtra", "comboBoxIFrameInterExtra"};
  QSignalSpy relayed(hub(), &CDeviceConfigWidget::updateEncodeBitRateValue);
  QComboBox* mainResolution = child("comboBoxResolutionMain");
  // Any other resolution will do: the change asks for the main rate, and the answer sets off the
  // fit.
  mainResolution->setCurrentIndex(mainResolution->currentIndex() == 0 ? 1 : 0);
  ASSERT_TRUE(waitFor([&] { return relayed.count() >= 1; }, kTransferWaitMs));
  for (const char* name : extra)
    EXPECT_TRUE(child(name)->isHidden()) << name;
  EXPECT_TRUE(child<QCheckBox>("checkBoxVideoExtra")->isHidden());
  EXPECT_TRUE(child<QCheckBox>("checkBoxAudioExtra")->isHidden());
  // The compression box is not among the widgets hidden by the fit.
  EXPECT_FALSE(child("comboBoxCompressionExtra")->isHidden());
  // Nothing was saved in between, so the device still holds video 0. It is the load itself that
  // shows the widgets again, not a changed flag.
  ASSERT_TRUE(openMedia());
  for (const char* name : extra)
    EXPECT_FALSE(child(name)->isHidden()) << name;
  EXPECT_FALSE(child<QCheckBox>("checkBoxVideoExtra")->isHidden());
}
