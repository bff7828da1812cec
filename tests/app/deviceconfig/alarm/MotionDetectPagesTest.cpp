// The motion-detection page and the video detection container over the
// real core and the device emulator: the region edited over a snapshot of
// the channel reaches only the mask bytes; a record the dialog did not take
// keeps its masks; a picture no one asked for opens nothing; a reload
// closes the open dialog; the Enable rule with the region button; the tabs
// the abilities offer; no tab.
#include "AlarmPagesTestSupport.h"
#include "deviceconfig/DeviceConfigTestSupport.h"

#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/alarm/AreaSelect.h"
#include "deviceconfig/alarm/MotionDetectArea.h"
#include "deviceconfig/alarm/VDMotionDetect.h"
#include "deviceconfig/alarm/VideoDetectConfig.h"
#include "deviceconfig/framework/BoundDevice.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "deviceconfig/framework/DeviceConfigPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <cstring>
#include <functional>

namespace motion_pages_test {

using namespace alarm_pages_test;

constexpr int kMotionBlock = 0x200E;
constexpr int kSize = CVDMotionDetect::kRecordSize;

// The region of a record: rows, columns, the 32 masks and the flag.
QByteArray withRegion(QByteArray record, qint32 rows, qint32 columns, quint32 mask, int flag)
{
  // Rows and columns lie next to each other, rows first, so one patch of eight bytes sets both.
  record = patched(record, CVDMotionDetect::kRegionRows, le32(rows) + le32(columns));
  // The first 18 masks get the given value and the other 14 get 0, whatever row count was passed.
  // A record with 4 rows therefore still carries masks beyond its region.
  for (int i = 0; i < 32; ++i)
    record = patched(record, CVDMotionDetect::kMasks + 4 * i, le32(qint32(i < 18 ? mask : 0)));
  record[CVDMotionDetect::kRegionFlag] = char(flag);
  return record;
}

// Delivers one mouse event at a position in the widget's own coordinates. sendEvent returns only
// after the widget has handled it, so a press, a move and a release can follow one another without
// waiting.
void mouse(QWidget* widget, QEvent::Type type, const QPoint& at)
{
  // A move is caused by no button but is sent with the left one held, which makes it a drag. On
  // release the button is the cause and is no longer among those held.
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

}  // namespace motion_pages_test

// Tests show the container through the hub, edit the motion page or its region dialog, and compare
// the record served with the one the emulator receives. The abilities are global to the process,
// so the fixture keeps a copy and puts it back at the end.
class CMotionDetectPagesTest : public CDeviceConfigTest {
protected:
  void TearDown() override
  {
    // openMotion fills this copy, and each test here calls it. A test that skipped it would put
    // zeros back and leave no abilities for the tests that follow.
    bound_device::keepAbilities(reinterpret_cast<const char*>(m_abilities));
    CDeviceConfigTest::TearDown();
  }

  CVideoDetectConfig* container() { return qobject_cast<CVideoDetectConfig*>(hub()->functionPage(ConfigFuncVideoDetect)); }

  // The recorder's channel bound, its motion record set (when one is
  // given), and the container shown on its first tab.
  CVDMotionDetect* openMotion(const QByteArray& record = QByteArray(), int channel = 1)
  {
    m_device = device(kEmuRecorder);
    bind(m_device, channel);
    // Taken after the bind and before a test changes anything. A test that alters the abilities
    // must do so after its last call of openMotion, or the altered ones would be kept as the
    // originals.
    std::memcpy(m_abilities, g_deviceAbility, sizeof m_abilities);
    // An empty record skips the write, so the page loads whatever the emulator holds for the
    // channel.
    if (!record.isEmpty()) {
      EXPECT_EQ(writeRecord(m_device, channel, CFG_TYPE_MOTION_ALARM, record), 1);
    }
    return showAgain();
  }

  CVDMotionDetect* showAgain()
  {
    CVDMotionDetect* page = container()->motionPage();
    // Read before the navigation, so that the load which showing the page starts counts as a new
    // one. Going through the main panel first makes this a fresh visit even when the container is
    // already shown.
    const int loads = page->loadCount();
    hub()->onReturnMainPanel();
    hub()->onFunctionSelected(ConfigFuncVideoDetect);
    EXPECT_TRUE(waitLoaded(page, loads));
    return page;
  }

  QByteArray served(CVDMotionDetect* page) const { return QByteArray(page->buffer(), motion_pages_test::kSize); }

  QByteArray apply()
  {
    // The mark comes before onApply so that the wait finds this save and not an earlier one.
    const size_t mark = writeMark();
    container()->onApply();
    SDevEmuConfigWrite write;
    EXPECT_TRUE(waitWrite(kEmuRecorder, motion_pages_test::kMotionBlock, mark, &write));
    return write.data;
  }

  // Presses "Setting" beside "Region" and acts on the region dialog once
  // the snapshot opened it; false when it never opened.
  bool editRegion(CVDMotionDetect* page, const std::function<void(CAreaSelect*)>& act)
  {
    bool acted = false;
    QTimer timer;
    timer.setInterval(10);
    // A modal dialog holds up the code that opened it, so act has to run from a timer inside the
    // dialog's loop. The timer looks every 10 ms for an active region dialog. act must get the
    // dialog closed, or that loop would not end.
    QObject::connect(&timer, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<CAreaSelect*>(QApplication::activeModalWidget());
      if (!dialog || acted)
        return;
      // Set before act is called: if act lets events through, another tick of the timer must not
      // run it a second time on the same dialog.
      acted = true;
      act(dialog);
    });
    timer.start();
    page->regionButton()->click();
    // The dialog runs in its own loop, inside the delivery of the picture.
    waitFor([&acted] { return acted; }, kTransferWaitMs);
    return acted;
  }

  long m_device = 0;
  quint8 m_abilities[kAbilityRecordSize] = {};
};

TEST_F(CMotionDetectPagesTest, ADragOverTheSnapshotReachesOnlyTheMaskBytes)
{
  using namespace motion_pages_test;
  CVDMotionDetect* page = openMotion();
  QTabWidget* tabs = container()->tabWidget();
  EXPECT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("Motion Detect"));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("Camera Masking"));
  EXPECT_EQ(tabs->tabText(2), QStringLiteral("Video Loss"));
  EXPECT_EQ(tabs->currentWidget(), page);
  ASSERT_TRUE(page->regionButton()->isEnabled());
  // Copied before the edit, since the page's buffer is what the save works on.
  const QByteArray loaded = served(page);

  // These are filled inside the dialog and checked after it closed, so a failed check cannot leave
  // the modal loop running.
  int rows = 0;
  int columns = 0;
  bool pictured = false;
  ASSERT_TRUE(editRegion(page, [&](CAreaSelect* dialog) {
    CMotionDetectArea* grid = dialog->grid();
    rows = grid->rows();
    columns = grid->columns();
    pictured = grid->hasPicture();
    // Straight down column 3 from row 2 to row 7: those cells are cleared.
    const int x = grid->cellWidth() * 3 + grid->cellWidth() / 2;
    mouse(grid, QEvent::MouseButtonPress, QPoint(x, grid->cellHeight() * 2 + 5));
    // One move jumps from row 2 straight to row 7, so the grid has to fill in the rows between the
    // two points by itself.
    mouse(grid, QEvent::MouseMove, QPoint(x, grid->cellHeight() * 7 + 5));
    mouse(grid, QEvent::MouseButtonRelease, QPoint(x, grid->cellHeight() * 7 + 5));
    dialog->okButton()->click();
  }));
  EXPECT_EQ(rows, 18);
  EXPECT_EQ(columns, 22);
  EXPECT_TRUE(pictured) << "the emulator's snapshot as the backdrop";
  const QByteArray written = apply();
  // Six masks change, those of rows 2 to 7. Each is four bytes, little-endian, and bit 3 lies in
  // the lowest byte, so a single byte differs per row: row 2 at 44, row 7 at 44 + 4 * 5 = 64.
  EXPECT_EQ(differences(loaded, written), QStringLiteral("44 48 52 56 60 64"));
  // A full row of 22 columns is 0x3FFFFF; without column 3, which is bit 3 with value 8, it is
  // 0x3FFFF7.
  EXPECT_EQ(written.mid(CVDMotionDetect::kMasks + 4 * 2, 4), le32((1 << 22) - 1 - (1 << 3)));
}

TEST_F(CMotionDetectPagesTest, ARegionTheDialogDidNotTakeKeepsTheRecordsMasks)
{
  using namespace motion_pages_test;
  const QByteArray seeded = readRecord(device(kEmuRecorder), 1, CFG_TYPE_MOTION_ALARM, kSize);
  ASSERT_EQ(seeded.size(), kSize);
  struct Case {
    const char* name;
    QByteArray record;
  };
  // There are 32 masks of 32 bits each, so 33 is the first count that does not fit in either
  // direction. 65537 would turn into 1 if it were cut to 16 bits, and would then look like a valid
  // count.
  const Case cases[] = {
      {"flag 0", withRegion(seeded, 18, 22, 0x1234u, 0)},
      {"33 rows", withRegion(seeded, 33, 22, 0x1234u, 1)},
      {"65537 rows", withRegion(seeded, 65537, 22, 0x1234u, 1)},
      {"33 columns", withRegion(seeded, 18, 33, 0x1234u, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // First a region the dialog takes, then the record it must not.
    openMotion(withRegion(seeded, 4, 4, 0xFu, 1));
    CVDMotionDetect* page = openMotion(c.record);
    // The dialog still holds the 4 by 4 region of the record before. Were writesRegion true here,
    // the save would put that old region over masks the dialog never showed.
    EXPECT_FALSE(page->writesRegion());
    EXPECT_EQ(page->areaDialog()->regionRows(), 4) << "the dialog keeps what it held";
    const QByteArray loaded = served(page);
    EXPECT_EQ(differences(loaded, apply()), QString());
  }
  // 33 rows or columns leave the region button off.
  CVDMotionDetect* page = openMotion(withRegion(seeded, 18, 33, 0x1234u, 1));
  EXPECT_FALSE(page->regionButton()->isEnabled());
}

TEST_F(CMotionDetectPagesTest, APictureThePageDidNotAskForOpensNothing)
{
  CVDMotionDetect* page = openMotion();
  bool opened = false;
  QTimer timer;
  timer.setInterval(10);
  // The watcher rejects a dialog that opens anyway, so a failure ends as a failed check and does
  // not hang in the modal loop.
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<CAreaSelect*>(QApplication::activeModalWidget())) {
      opened = true;
      dialog->reject();
    }
  });
  timer.start();
  emit container()->updateCapturePic(QStringLiteral("/nonexistent.bmp"));
  // A snapshot of the bound channel that the overlay or anyone else asked for.
  bool arrived = false;
  // The queued connection sets the flag from the event loop and not in the middle of the emission,
  // so receivers called directly have already had the picture by then.
  const QMetaObject::Connection connection =
      QObject::connect(gateway(), &CGlobalLogic::capturePictureByDeviceConfig, gateway(),
                       [&arrived](long, int, int, QString) { arrived = true; }, Qt::QueuedConnection);
  hub()->onCatchPicture();
  EXPECT_TRUE(waitFor([&arrived] { return arrived; }, kTransferWaitMs));
  // The handler refers to a local flag, so it must be gone before the test returns. The events
  // still pending are then run, giving a late dialog its chance to open before the checks.
  QObject::disconnect(connection);
  QCoreApplication::processEvents();
  EXPECT_FALSE(opened);
  EXPECT_FALSE(page->areaDialog()->isVisible());
}

TEST_F(CMotionDetectPagesTest, AReloadWhileTheDialogIsOpenClosesIt)
{
  CVDMotionDetect* page = openMotion();
  const int loads = page->loadCount();
  int result = -1;
  ASSERT_TRUE(editRegion(page, [&](CAreaSelect* dialog) {
    dialog->onSelectAll();
    // The tab shown again fetches the record anew.
    page->hide();
    page->show();
    // A dialog still visible gives 1, the same value as QDialog::Accepted, so the check below
    // fails both for a dialog left open and for one closed as accepted. The initial -1 stands for
    // act never having run.
    result = dialog->isVisible() ? 1 : dialog->result();
  }));
  EXPECT_EQ(result, QDialog::Rejected);
  // The masks may be read only after this wait, because the reload that hiding and showing the
  // page started finishes later.
  ASSERT_TRUE(waitLoaded(page, loads));
  quint32 masks[32];
  page->areaDialog()->copyAreaMasks(masks);
  EXPECT_EQ(masks[0], (1u << 22) - 1) << "the seeded region, not the Select All";
}

TEST_F(CMotionDetectPagesTest, UntickingEnableDisablesTheFormAndTheRegionButtonNeedsARegion)
{
  using namespace motion_pages_test;
  CVDMotionDetect* page = openMotion();
  QCheckBox* enable = page->enableBox();
  ASSERT_TRUE(enable->isChecked());
  enable->setChecked(false);
  for (const char* name : {"toolButtonRegionSetting", "toolButtonPeriodSetting", "comboBoxSensitivity",
                           "lineEditInterval", "comboBoxRecordChannel"})
    EXPECT_FALSE(child<QWidget>(page, name)->isEnabled()) << name;
  EXPECT_TRUE(enable->isEnabled());
  enable->setChecked(true);
  EXPECT_TRUE(page->regionButton()->isEnabled());
  EXPECT_TRUE(page->periodButton()->isEnabled());

  // The served bytes are the base for the next two records, which then differ from a loaded record
  // only in the patched fields.
  const QByteArray seeded = served(page);
  page = openMotion(withRegion(seeded, 0, 0, 0, 1));
  // The box found on the first visit is used again, so the page object has to stay the same across
  // reloads.
  EXPECT_TRUE(enable->isChecked());
  EXPECT_FALSE(page->regionButton()->isEnabled());
  // Ticking Enable turns the form on again. With a region of 0 by 0 the region button must stay
  // off through that, while the period button comes back.
  enable->setChecked(false);
  enable->setChecked(true);
  EXPECT_FALSE(page->regionButton()->isEnabled());
  EXPECT_TRUE(page->periodButton()->isEnabled());

  // Level 6 shows "Highest"; an interval of 600 is the most the field takes.
  page = openMotion(patched(withRegion(seeded, 18, 22, 1, 1), CVDMotionDetect::kSensitivity, le32(6)));
  EXPECT_EQ(page->sensitivityBox()->currentText(), QStringLiteral("Highest"));
  type(page->intervalEdit(), "600");
  const QByteArray written = apply();
  EXPECT_EQ(written.mid(CVDMotionDetect::kSensitivity, 4), le32(6));
  // The interval is saved as four bytes, 24 bytes into the linkage.
  EXPECT_EQ(written.mid(CVDMotionDetect::kLinkage + 24, 4), le32(600));
}

TEST_F(CMotionDetectPagesTest, TheTabsAreThoseTheDeviceOffersAndNoTabOnlyReturns)
{
  openMotion();
  CVideoDetectConfig* detect = container();
  // The panel loads the abilities each time it shows: the test's own go in
  // after that, before the container shows.
  const auto showWith = [this](bool motion, bool masking, bool loss) {
    CDeviceConfigPanel* panel = hub()->panel();
    const int loads = panel->loadCount();
    hub()->onReturnMainPanel();
    // Showing the panel loads the device's own abilities. Without this wait that load could finish
    // later and overwrite the ones set below.
    ASSERT_TRUE(waitFor([panel, loads] { return panel->loadCount() > loads; }, kTransferWaitMs));
    quint8 abilities[kAbilityRecordSize];
    std::memcpy(abilities, g_deviceAbility, sizeof abilities);
    abilities[CVideoDetectConfig::kMotionAbility] = motion;
    abilities[CVideoDetectConfig::kMaskingAbility] = masking;
    abilities[CVideoDetectConfig::kVideoLossAbility] = loss;
    bound_device::keepAbilities(reinterpret_cast<const char*>(abilities));
    hub()->onFunctionSelected(ConfigFuncVideoDetect);
  };
  const auto titles = [detect] {
    QStringList texts;
    for (int i = 0; i < detect->tabWidget()->count(); ++i)
      texts << detect->tabWidget()->tabText(i);
    return texts;
  };
  // The second pass starts from a container that already shows only this tab, so it finds a tab
  // added twice or dropped when the tabs are built again.
  for (int shown = 0; shown < 2; ++shown) {
    showWith(false, false, true);
    EXPECT_EQ(titles(), QStringList{QStringLiteral("Video Loss")});
    EXPECT_EQ(detect->tabWidget()->currentWidget(), detect->videoLossPage());
    EXPECT_FALSE(detect->motionPage()->isVisible());
  }
  showWith(true, true, true);
  EXPECT_EQ(titles(), (QStringList{"Motion Detect", "Camera Masking", "Video Loss"}));
  EXPECT_EQ(detect->tabWidget()->currentIndex(), 0);

  showWith(false, false, false);
  EXPECT_EQ(detect->tabWidget()->count(), 0);
  QSignalSpy returned(detect, &CVideoDetectConfig::returnToMainPanel);
  const size_t mark = writeMark();
  EXPECT_FALSE(detect->applyButton()->isEnabled());
  EXPECT_TRUE(detect->okButton()->isEnabled());
  // Called directly because the disabled button could not be clicked. It must send nothing even
  // so, and the single return signal counted below covers this call and the OK together.
  detect->onApply();
  detect->okButton()->click();
  EXPECT_EQ(returned.count(), 1);
  // This read makes a round trip to the device after both calls, so the check for no write does
  // not come right after the click, before a save could have arrived.
  readRecord(m_device, 1, CFG_TYPE_MOTION_ALARM, motion_pages_test::kSize);
  EXPECT_TRUE(noWriteSince(mark));
}
