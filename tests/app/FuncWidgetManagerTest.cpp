// The page factory over the real core: one page per function, the hidden alarm
// page behind the desktop tip, the monitor-page bookkeeping, the rights of
// users with different masks, and captured pictures kept or discarded.
#include "FuncWidgetManager.h"

#include "GatewayTestSupport.h"
#include "deviceconfig/DeviceConfigWidget.h"
#include "liveview/CaptureDialog.h"
#include "liveview/RealPlayWidget.h"
#include "playback/PlaybackWidget.h"
#include "widgets/DeviceTreeView.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/ModelManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QStandardItem>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <cstring>
#include <functional>

namespace FuncWidgetManagerTest {

// How the operator answers one capture dialog.
enum class Answer { Save, Cancel, Escape, CloseWindow };

// Answers each capture dialog that comes up, in turn, and notes the title of
// the picture each one showed. Before an answer, beforeAnswer(n) may run (n
// counts the dialogs from 0), as a capture arriving while the dialog is open.
class CDialogAnswerer {
public:
  // The dialog is only pointed to, never deleted here. It has to outlive the answerer, and the
  // answerer has to exist before the capture is reported, because a test may not get control back
  // until the dialog has closed.
  CDialogAnswerer(CCaptureDialog* dialog, QList<Answer> answers) : m_dialog(dialog), m_answers(std::move(answers))
  {
    // Polling from a timer works while the test itself is blocked: an open modal dialog runs its
    // own event loop, and that loop delivers the timeouts.
    m_timer.setInterval(5);
    // The lambda holds this, which is sound because the timer is a member: it dies with the
    // answerer and takes the connection with it.
    QObject::connect(&m_timer, &QTimer::timeout, [this] { answerIfOpen(); });
    m_timer.start();
  }

  // May be set after construction, since the timer cannot fire until an event loop runs.
  std::function<void(int)> beforeAnswer;
  QStringList shownTitles;

private:
  void answerIfOpen()
  {
    // Ticks without the dialog in front are ignored, and so is a dialog for which no answer is
    // left. That dialog would stay open, so a test has to give one answer for each dialog it
    // expects.
    if (QApplication::activeModalWidget() != m_dialog || !m_dialog->isVisible() || m_answers.isEmpty())
      return;
    // Taken before the title is appended, so the first dialog gets 0, the second 1.
    const int index = int(shownTitles.size());
    // The title is read before the answer, because once this dialog is answered the same object
    // may show the next waiting picture.
    shownTitles << m_dialog->pictureBox()->title();
    if (beforeAnswer)
      beforeAnswer(index);
    // One tick uses up one answer, so three pictures in a row need three separate ticks with the
    // dialog open.
    switch (m_answers.takeFirst()) {
    case Answer::Save: m_dialog->saveButton()->click(); break;
    case Answer::Cancel: m_dialog->cancelButton()->click(); break;
    case Answer::Escape: {
      // sendEvent delivers at once and does not take ownership, so the event can live on the
      // stack. Sending it straight to the dialog also avoids any dependence on keyboard focus.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QCoreApplication::sendEvent(m_dialog, &press);
      break;
    }
    case Answer::CloseWindow: m_dialog->close(); break;
    }
  }

  CCaptureDialog* m_dialog;
  QList<Answer> m_answers;
  QTimer m_timer;
};

// The right each function asks for, id by id from 0 to 40: a bit, none (-1),
// or the built-in administrator (-2).
constexpr int kNoRight = -1;
// Both markers are negative so that they cannot be mistaken for a bit number. They must be sorted
// out before the mask is shifted, since shifting by a negative count is undefined.
constexpr int kAdministrator = -2;
// The function id is the index, so the order of the entries matters. If an entry at the end were
// dropped, the language would fill it with 0, which here means right bit 0 and not kNoRight.
constexpr int kRightOfFunction[41] = {
    kNoRight,        // 0 home
    0, 0, 0, 0, 0,   // 1 monitor button, 2..5 monitor pages: MonitorProj
    4,               // 6 device manager: DeviceManger
    1,               // 7 playback
    9,               // 8 record settings: Record
    5,               // 9 log: ClientLog
    kNoRight,        // 10 tour config
    5,               // 11 system config: ClientLog, not ClientConfig
    kNoRight,        // 12 alarm info
    3,               // 13 device config
    6,               // 14 alarm config
    kAdministrator,  // 15 user manager
    7,               // 16 map: Emap
    kNoRight,        // 17 my cloud
    kNoRight, kNoRight, kNoRight, kNoRight, kNoRight, kNoRight, kNoRight, kNoRight, kNoRight,  // 18..26
    kNoRight, kNoRight, kNoRight, kNoRight, kNoRight, kNoRight, kNoRight, kNoRight,            // 27..34
    kNoRight,        // 35 desktop tip
    8,               // 36 backup: ClientConfig (the test users are local accounts)
    3,               // 37 decoder writes decoder configuration: DeviceConfig
    3,               // 38 batch upgrade flashes firmware: DeviceConfig
    kNoRight, kNoRight,  // 39, 40
};


// Gives each test a fresh factory on top of the gateway from the base fixture, with the built-in
// administrator logged in.
class CFuncWidgetManagerTest : public CGatewayTest {
protected:
  void SetUp() override
  {
    // The base fixture comes first because gateway() is used right after it. The model manager is
    // created before loadDevices, which announces groups and devices by signals, and signals are
    // not repeated for objects created later.
    CGatewayTest::SetUp();
    CModelManager::instance();
    gateway()->loadDevices();
    m_factory = CFuncWidgetManager::instance();
  }

  void TearDown() override
  {
    // The factory goes first, so that its pages are deleted while the gateway and the models still
    // exist. The model manager is released last, after the base fixture has been torn down.
    CFuncWidgetManager::release();
    CGatewayTest::TearDown();
    CModelManager::release();
  }

  // Logs in a new operator with the right mask (the core keeps the mask as it is given).
  void logInOperator(const QString& name, int mask)
  {
    // A failed ASSERT leaves only this helper and not the calling test, which would then go on
    // with the previous user still logged in.
    ASSERT_GE(gateway()->addUser(name, QStringLiteral("pw"), mask), 1);
    ASSERT_EQ(gateway()->userLogin(name, QStringLiteral("pw"), 0, QString()), 1);
  }

  // A picture of the size written into the capture folder of the test.
  QString writePicture(const QString& name, int width = 704, int height = 576) const
  {
    const QString folder = homePath(QStringLiteral("capture"));
    // mkpath also succeeds when the folder is already there, so several pictures can be written in
    // one test.
    QDir().mkpath(folder);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = folder + QLatin1Char('/') + name;
    // EXPECT is used because ASSERT cannot be used in a function that returns a value. The format
    // is named explicitly, so it does not depend on the suffix of the file name.
    EXPECT_TRUE(image.save(path, "BMP"));
    return path;
  }

  // Not owned. It dangles after CFuncWidgetManager::release(), so a test that releases the factory
  // must fetch the instance again.
  CFuncWidgetManager* m_factory = nullptr;
};

TEST_F(CFuncWidgetManagerTest, EachFunctionHasOnePageOfItsClassAndOtherIdsNone)
{
  // Classes are compared by their meta-object names, so the test needs no header for each page.
  // Ids 2 to 5 share one class but must still be four separate pages.
  const struct {
    int id;
    const char* pageClass;
  } pages[] = {
      {2, "CRealPlayWidget"},       {3, "CRealPlayWidget"},     {4, "CRealPlayWidget"},
      {5, "CRealPlayWidget"},       {6, "CDeviceManagerWidget"}, {7, "CPlaybackWidget"},
      {8, "CRecordSettings"},       {9, "CLogInfoWidget"},       {10, "CTourConfigWidget"},
      {11, "CSystemConfigWidget"},  {12, "CAlarmInfoWidget"},    {13, "CDeviceConfigWidget"},
      {14, "CAlarmConfigWidget"},   {15, "CUserManageWidget"},   {16, "CEMapWidget"},
      {17, "CMyCloudWidget"},       {35, "CDesktopInfoTipWidget"}, {36, "CBackupWidget"},
      {37, "CDecCofingPanel"},      {38, "CBatchUpgradeWidget"},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.id);
    QWidget* first = m_factory->getWidget(page.id);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->metaObject()->className(), page.pageClass);
    // A new page has no parent. It belongs to the factory until a window adopts it, which is what
    // the release tests below build on.
    EXPECT_EQ(first->parentWidget(), nullptr);
    EXPECT_EQ(first->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(first->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(m_factory->getWidget(page.id), first) << "asked twice, built twice";
  }
  // Covers a negative id, ids between and beyond the pages, and ids 0 and 1, which are known
  // functions in the rights table but have no page.
  for (int id : {-1, 0, 1, 18, 20, 25, 30, 34, 39, 40, 99}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(m_factory->getWidget(id), nullptr);
  }
}

TEST_F(CFuncWidgetManagerTest, PagesNumberTheirVideoWindowsInBlocksOfSixtyFour)
{
  // The first window is (id - 2) * 64, so page id 4 starts at 2 * 64 = 128 and owns windows 128 to
  // 191. Overlapping blocks would let two pages use the same window number.
  const struct {
    int id;
    int firstWindow;
  } blocks[] = {{2, 0}, {3, 64}, {4, 128}, {5, 192}};
  for (const auto& block : blocks) {
    auto* page = qobject_cast<CRealPlayWidget*>(m_factory->getWidget(block.id));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->firstWindow(), block.firstWindow) << block.id;
    EXPECT_EQ(page->getWindowMode(), 4);
  }
  auto* playback = qobject_cast<CPlaybackWidget*>(m_factory->getWidget(FuncPlayback));
  ASSERT_NE(playback, nullptr);
  // Playback follows the four monitor blocks: 4 * 64 = 256.
  EXPECT_EQ(playback->firstWindow(), 256);
}

TEST_F(CFuncWidgetManagerTest, TheDesktopTipBuildsTheAlarmPageHiddenWhenItIsMissing)
{
  // existingWidget only looks a page up. Using getWidget for this check would build the alarm page
  // and spoil the test.
  ASSERT_EQ(m_factory->existingWidget(FuncAlarmInfo), nullptr);
  QWidget* tip = m_factory->getWidget(FuncDesktopTip);
  ASSERT_NE(tip, nullptr);
  QWidget* alarmPage = m_factory->existingWidget(FuncAlarmInfo);
  ASSERT_NE(alarmPage, nullptr);
  EXPECT_TRUE(alarmPage->isHidden());
  // The later request must return the page the tip has built and not a second one.
  EXPECT_EQ(m_factory->getWidget(FuncAlarmInfo), alarmPage);
  EXPECT_EQ(m_factory->getWidget(FuncDesktopTip), tip);
}

TEST_F(CFuncWidgetManagerTest, TheTipLeavesAnAlarmPageThatExistsAlone)
{
  QWidget* alarmPage = m_factory->getWidget(FuncAlarmInfo);
  // The page is made visible so that a tip which hides or rebuilds it would be noticed.
  alarmPage->show();
  m_factory->getWidget(FuncDesktopTip);
  EXPECT_EQ(m_factory->existingWidget(FuncAlarmInfo), alarmPage);
  EXPECT_TRUE(alarmPage->isVisible());
  alarmPage->hide();
}

TEST_F(CFuncWidgetManagerTest, MonitorPagesAreCountedAsTheyOpenAndClose)
{
  // Index 0 to 3 stands for function id 2 to 5, so id 3 is index 1. Each case sets the flags, runs
  // one step, then compares its result and the flags afterwards. Steps without a result of their
  // own return 0.
  const struct {
    const char* name;
    QList<int> used;  // indices in use before the step
    std::function<int(CFuncWidgetManager*)> step;
    int result;
    QList<int> usedAfter;
  } cases[] = {
      {"nothing used gives the first page", {}, [](CFuncWidgetManager* f) { return f->allocMonitorPage(1); }, 0, {0}},
      {"pages 1 and 2 used give page 3", {0, 1}, [](CFuncWidgetManager* f) { return f->allocMonitorPage(1); }, 2,
       {0, 1, 2}},
      {"a gap is filled first", {0, 2}, [](CFuncWidgetManager* f) { return f->allocMonitorPage(1); }, 1, {0, 1, 2}},
      {"all four used give -1", {0, 1, 2, 3}, [](CFuncWidgetManager* f) { return f->allocMonitorPage(1); }, -1,
       {0, 1, 2, 3}},
      {"a count other than 1 gives -1", {}, [](CFuncWidgetManager* f) { return f->allocMonitorPage(2); }, -1, {}},
      {"freeing id 3 frees index 1", {0, 1}, [](CFuncWidgetManager* f) { f->freeMonitorPage(3); return 0; }, 0, {0}},
      {"freeing a page that is no monitor does nothing", {0, 3},
       [](CFuncWidgetManager* f) { f->freeMonitorPage(6); f->freeMonitorPage(1); return 0; }, 0, {0, 3}},
      {"asking for page 3 marks index 1", {}, [](CFuncWidgetManager* f) { return f->getWidget(3) ? 1 : 0; }, 1, {1}},
      {"asking for page 3 again after its tab closed marks it again", {},
       [](CFuncWidgetManager* f) {
         // The page is already built when it is asked for the second time. The mark must therefore
         // be set on every request, not only when the page is constructed.
         f->getWidget(3);
         f->freeMonitorPage(3);
         return f->getWidget(3) ? 1 : 0;
       },
       1, {1}},
      {"other pages mark nothing", {}, [](CFuncWidgetManager* f) { return f->getWidget(7) ? 1 : 0; }, 1, {}},
      {"indices out of range are refused", {},
       [](CFuncWidgetManager* f) {
         // One index below the range and one just past its end. The two flags are added as ints,
         // so the expected 0 means that both read as unused.
         f->setMonitorPageUsed(-1, true);
         f->setMonitorPageUsed(4, true);
         return int(f->isMonitorPageUsed(-1)) + int(f->isMonitorPageUsed(4));
       },
       0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All four flags are written, cleared ones too, because the cases share one factory and would
    // otherwise inherit the marks of the case before.
    for (int index = 0; index < 4; ++index)
      m_factory->setMonitorPageUsed(index, c.used.contains(index));
    EXPECT_EQ(c.step(m_factory), c.result);
    // Checks all four indices, so a mark set or cleared on the wrong page is found as well.
    for (int index = 0; index < 4; ++index)
      EXPECT_EQ(m_factory->isMonitorPageUsed(index), c.usedAfter.contains(index)) << "index " << index;
  }
}

TEST_F(CFuncWidgetManagerTest, EveryFunctionAsksItsRightOfTheLoggedInUser)
{
  // The administrator has to be the first row: the fixture has logged it in, and each later row
  // replaces the current user with a new operator.
  const struct {
    const char* name;
    int mask;  // -1: the built-in administrator as logged in by the fixture
  } users[] = {
      {"the administrator", -1},
      {"an operator without rights", 0},
      {"an operator with the log right only", 1 << 5},
      {"an operator with every right but the log right", 0xffff & ~(1 << 5)},
      {"an operator with the client-config right only", 1 << 8},
      {"an operator with device config and record", (1 << 3) | (1 << 9)},
      {"an operator with every right", 0xffff},
  };
  for (const auto& user : users) {
    SCOPED_TRACE(user.name);
    // The row name with its spaces turned into underscores serves as the user name, which keeps it
    // different for each row.
    if (user.mask >= 0)
      logInOperator(QString::fromLatin1(user.name).replace(' ', '_'), user.mask);
    // The marker -1 is replaced by a full mask, so that the shift below finds every right set for
    // the administrator.
    const int mask = user.mask < 0 ? 0xffff : user.mask;
    for (int id = 0; id <= 40; ++id) {
      const int right = kRightOfFunction[id];
      // With mask 1 << 5 = 32, function 9 asks for bit 5 and 32 >> 5 = 1 gives true, while
      // function 13 asks for bit 3 and 32 >> 3 = 4 has its lowest bit clear, so false. User
      // management ignores the mask: even an operator with 0xffff is refused.
      const bool expected = right == kNoRight ? true : right == kAdministrator ? user.mask < 0 : ((mask >> right) & 1);
      EXPECT_EQ(m_factory->hasPower(id), expected) << "function " << id;
    }
    // An id outside the table asks for no right, whoever is logged in.
    EXPECT_TRUE(m_factory->hasPower(-1));
  }
}

TEST_F(CFuncWidgetManagerTest, TheLogRightOpensBothTheLogAndTheSystemConfiguration)
{
  logInOperator(QStringLiteral("logger"), 1 << 5);
  EXPECT_TRUE(m_factory->hasPower(FuncLog));
  EXPECT_TRUE(m_factory->hasPower(FuncSystemConfig));
  // The second login needs no logout before it. Bit 8 opens neither page, although its name
  // suggests the system configuration.
  logInOperator(QStringLiteral("configurer"), 1 << 8);
  EXPECT_FALSE(m_factory->hasPower(FuncLog));
  EXPECT_FALSE(m_factory->hasPower(FuncSystemConfig));
}

TEST_F(CFuncWidgetManagerTest, TheConfigurationHubSelectsTheDeviceInItsTree)
{
  const int camera = addEmulatedDevice(kCamera);
  ASSERT_GT(camera, 0);
  // The tree item may appear later than the device id is returned, and selecting before that would
  // find nothing.
  ASSERT_TRUE(waitFor([camera] { return CModelManager::instance()->findItem(0, camera) != nullptr; }));
  auto* hub = qobject_cast<CDeviceConfigWidget*>(m_factory->getWidget(FuncDeviceConfig));
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->selectDevice(camera));
  EXPECT_EQ(hub->deviceTree()->currentIndex(), CModelManager::instance()->findItem(0, camera)->index());
  // No device has this id, so the selection must report failure.
  EXPECT_FALSE(hub->selectDevice(camera + 100));
}

TEST_F(CFuncWidgetManagerTest, AMonitorPageWithoutTourProjectsSaysSoAndReportsNoTour)
{
  auto* page = qobject_cast<CRealPlayWidget*>(m_factory->getWidget(FuncMonitorPage1));
  ASSERT_NE(page, nullptr);
  // Precondition: with a project present the trigger would start a tour and not show the message.
  ASSERT_EQ(Tarsk_Client_GetTourProjectsCount(), 0);
  QSignalSpy status(page, &CRealPlayWidget::emitUpdateTourStatus);
  // The message box is shared by the whole process. Clearing its text makes sure the text read
  // below comes from this trigger.
  FancyMessageBox::instance()->setText(QString());
  page->onTriggerFunction(2);
  EXPECT_EQ(FancyMessageBox::instance()->text(), QStringLiteral("No tour projects"));
  // One signal is expected even though nothing started, and it carries false.
  ASSERT_EQ(status.count(), 1);
  EXPECT_FALSE(status.first().first().toBool());
  EXPECT_EQ(gateway()->tourOwner(), nullptr);
}

TEST_F(CFuncWidgetManagerTest, TheTourRunsOnTheLastPageThatStartedItAndStopsOnTheNextTrigger)
{
  Tarsk_ProjectInfo project;
  // Zeroes the members not set below, so the core does not read leftover stack contents.
  std::memset(&project, 0, sizeof(project));
  std::strcpy(project.Tour.Name, "Rounds");
  project.Tour.StayTime = 30;
  project.Tour.WindowMode = 4;
  ASSERT_EQ(gateway()->appendTourProject(project), 1);
  auto* first = qobject_cast<CRealPlayWidget*>(m_factory->getWidget(FuncMonitorPage1));
  auto* second = qobject_cast<CRealPlayWidget*>(m_factory->getWidget(FuncMonitorPage2));
  ASSERT_TRUE(first && second);
  QSignalSpy firstStatus(first, &CRealPlayWidget::emitUpdateTourStatus);
  QSignalSpy secondStatus(second, &CRealPlayWidget::emitUpdateTourStatus);

  first->onTriggerFunction(2);
  ASSERT_EQ(firstStatus.count(), 1);
  // takeFirst empties the spy again, so each later step can expect a count of exactly 1.
  EXPECT_TRUE(firstStatus.takeFirst().first().toBool());
  EXPECT_EQ(Tarsk_Client_IsTouring(), 1);
  EXPECT_EQ(gateway()->tourOwner(), first);

  // A stop, then the second page starts it and takes the tour's splits over.
  first->onTriggerFunction(2);
  ASSERT_EQ(firstStatus.count(), 1);
  EXPECT_FALSE(firstStatus.takeFirst().first().toBool());
  EXPECT_EQ(Tarsk_Client_IsTouring(), 0);
  EXPECT_EQ(gateway()->tourOwner(), nullptr);
  // Function 2 works as a toggle on the one tour of the core: it starts the tour when none runs
  // and stops it otherwise, whichever page asks.
  second->onTriggerFunction(2);
  ASSERT_EQ(secondStatus.count(), 1);
  EXPECT_TRUE(secondStatus.takeFirst().first().toBool());
  EXPECT_EQ(gateway()->tourOwner(), second);
  // Puts the first page on a known split of 4, so that wrongly following the tour to 9 would show.
  first->setWindowMode(4);
  emit gateway()->tourChangeWindowMode(9);
  EXPECT_EQ(second->getWindowMode(), 9);
  EXPECT_EQ(first->getWindowMode(), 4) << "the earlier tour page no longer follows the tour";

  // The first page stops the tour the second one runs.
  first->onTriggerFunction(2);
  ASSERT_EQ(firstStatus.count(), 1);
  EXPECT_FALSE(firstStatus.takeFirst().first().toBool());
  EXPECT_EQ(Tarsk_Client_IsTouring(), 0);
  EXPECT_EQ(gateway()->tourOwner(), nullptr);
  // 16 differs from the current 9, so a page still connected to the tour would visibly change.
  emit gateway()->tourChangeWindowMode(16);
  EXPECT_EQ(second->getWindowMode(), 9) << "a stopped tour changes no split";
}

TEST_F(CFuncWidgetManagerTest, AMonitorPageKeepsTheWindowModeItIsGivenOrEmits)
{
  auto* page = qobject_cast<CRealPlayWidget*>(m_factory->getWidget(FuncMonitorPage2));
  ASSERT_NE(page, nullptr);
  page->setWindowMode(9);
  EXPECT_EQ(page->getWindowMode(), 9);
  // The page reacts to its own signal, so a change announced by emitting it is stored just like
  // one made through setWindowMode.
  emit page->emitChangeWindowMode(16);
  EXPECT_EQ(page->getWindowMode(), 16);
  page->setWindowMode(0);
  EXPECT_EQ(page->getWindowMode(), 16) << "no split of no cells";
}

TEST_F(CFuncWidgetManagerTest, APictureIsKeptOnlyWhenTheOperatorSavesIt)
{
  const int camera = addEmulatedDevice(kCamera);
  ASSERT_GT(camera, 0);
  const struct {
    const char* name;
    Answer answer;
    bool kept;
  } cases[] = {
      {"save keeps it", Answer::Save, true},
      {"cancel deletes it", Answer::Cancel, false},
      {"escape deletes it", Answer::Escape, false},
      {"closing the window deletes it", Answer::CloseWindow, false},
  };
  // Gives each case its own file name. The picture saved in the first case stays on disk and must
  // not stand in for a later one.
  int picture = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = writePicture(QStringLiteral("picture%1.bmp").arg(++picture));
    CDialogAnswerer answerer(m_factory->captureDialog(), {c.answer});
    // As the core reports it: through the gateway's signal.
    emit gateway()->capturePicture(camera, 0, 0, path);
    // The titles can be checked right after the emit because it returns only once the dialog has
    // been answered. The title is the bare file name, without the folder.
    ASSERT_EQ(answerer.shownTitles, QStringList{QFileInfo(path).fileName()});
    EXPECT_EQ(QFile::exists(path), c.kept);
    EXPECT_FALSE(m_factory->captureDialog()->isVisible());
  }
}

TEST_F(CFuncWidgetManagerTest, AnUnreadablePictureIsReportedAndDeletedWithoutADialog)
{
  const QString folder = homePath(QStringLiteral("capture"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString garbage = folder + QStringLiteral("/broken.bmp");
  writeHomeFile(QStringLiteral("capture/broken.bmp"), "not a picture");
  const struct {
    const char* name;
    QString path;
  } cases[] = {
      {"a file that is no picture", garbage},
      {"a file that does not exist", folder + QStringLiteral("/missing.bmp")},
      {"no path", QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An answer is supplied although no dialog is expected. Should one come up, it is closed and
    // its title recorded, so the test fails below and does not hang.
    CDialogAnswerer answerer(m_factory->captureDialog(), {Answer::Save});
    FancyMessageBox::instance()->setText(QString());
    // Calls the slot directly, without going through the gateway's signal.
    m_factory->onPictureCaptured(kCamera, 0, 0, c.path);
    EXPECT_EQ(FancyMessageBox::instance()->text(), QStringLiteral("load picture failed"));
    EXPECT_TRUE(answerer.shownTitles.isEmpty()) << "a dialog came up";
    if (!c.path.isEmpty()) {
      EXPECT_FALSE(QFile::exists(c.path));
    }
  }
  // Deleting a failed picture must concern the file alone, also in the case with an empty path.
  EXPECT_TRUE(QFileInfo(folder).isDir()) << "the folder itself stays";
}

TEST_F(CFuncWidgetManagerTest, PicturesArrivingWhileTheDialogIsOpenAreShownInTurn)
{
  const QString first = writePicture(QStringLiteral("first.bmp"));
  const QString second = writePicture(QStringLiteral("second.bmp"));
  const QString third = writePicture(QStringLiteral("third.bmp"));
  CDialogAnswerer answerer(m_factory->captureDialog(), {Answer::Cancel, Answer::Save, Answer::Cancel});
  // Two more captures arrive while the first picture is still on screen.
  answerer.beforeAnswer = [&](int dialog) {
    if (dialog != 0)
      return;
    // Both emits happen inside the answer to the first dialog. The factory has to queue these
    // pictures and return, because the click that closes the first dialog comes only after this
    // callback.
    emit gateway()->capturePicture(kCamera, 0, 0, second);
    emit gateway()->capturePicture(kCamera, 0, 0, third);
    EXPECT_TRUE(QFile::exists(first)) << "the waiting pictures must not disturb the open one";
  };
  // Returns when all three pictures are answered. The answers are used in order: cancel deletes
  // first, save keeps second, cancel deletes third.
  emit gateway()->capturePicture(kCamera, 0, 0, first);
  EXPECT_EQ(answerer.shownTitles, (QStringList{"first.bmp", "second.bmp", "third.bmp"}));
  EXPECT_FALSE(QFile::exists(first));
  EXPECT_TRUE(QFile::exists(second));
  EXPECT_FALSE(QFile::exists(third));

  // The dialog is free again for the next capture.
  const QString fourth = writePicture(QStringLiteral("fourth.bmp"));
  // The earlier answerer is still alive and watches the same dialog, but its answers are used up,
  // so it leaves this one alone.
  CDialogAnswerer next(m_factory->captureDialog(), {Answer::Save});
  emit gateway()->capturePicture(kCamera, 0, 0, fourth);
  EXPECT_EQ(next.shownTitles, QStringList{"fourth.bmp"});
}

TEST_F(CFuncWidgetManagerTest, TwoQuickSnapshotsOfALiveWindowShowTwoDialogsInTurn)
{
  const int camera = addEmulatedDevice(kCamera);
  ASSERT_TRUE(waitLoggedIn(camera));
  // The window is registered with the core before a preview is opened in it.
  Tarsk_Client_CreatePlayWindow(0, 0, 0);
  ASSERT_GE(gateway()->startPreview(camera, 0, 0, 0), 0);
  // A snapshot needs a decoded picture.
  ASSERT_TRUE(waitFor([] {
    int width = 0;
    int height = 0;
    return Tarsk_Client_GetVideoSize(0, &width, &height) == 1 && width > 0;
  })) << "the preview did not start";
  // The core chooses the file names itself, so they are collected from the signal and compared
  // with the titles later.
  QStringList paths;
  QObject::connect(gateway(), &CGlobalLogic::capturePicture, m_factory,
          [&](long, int, int, const QString& path) { paths << path; });
  CDialogAnswerer answerer(m_factory->captureDialog(), {Answer::Cancel, Answer::Save});
  ASSERT_EQ(Tarsk_Client_CaptureByWnd(0, 0, nullptr), 1);
  // The core names a snapshot after the millisecond it is taken.
  QThread::msleep(3);
  ASSERT_EQ(Tarsk_Client_CaptureByWnd(0, 0, nullptr), 1);
  // A title is noted before its button is clicked, so two titles alone do not prove the second
  // answer was given. The dialog must be closed too before the files are checked.
  ASSERT_TRUE(waitFor([&] { return answerer.shownTitles.size() == 2 && !m_factory->captureDialog()->isVisible(); }))
      << answerer.shownTitles.join(' ').toStdString();
  ASSERT_EQ(paths.size(), 2);
  EXPECT_EQ(answerer.shownTitles, (QStringList{QFileInfo(paths[0]).fileName(), QFileInfo(paths[1]).fileName()}));
  EXPECT_NE(paths[0], paths[1]);
  EXPECT_FALSE(QFile::exists(paths[0])) << "Cancel deletes the snapshot";
  EXPECT_TRUE(QFile::exists(paths[1])) << "Save keeps it";
  // Loading the kept file shows that it holds a readable picture and is not just an empty file.
  EXPECT_FALSE(QImage(paths[1]).isNull()) << "a picture of the live video";
}

TEST_F(CFuncWidgetManagerTest, ReleaseDeletesThePagesNoWindowHolds)
{
  // A QPointer turns null when its widget is deleted, which lets the test ask about a page after
  // the release without touching freed memory.
  QPointer<QWidget> tip = m_factory->getWidget(FuncDesktopTip);
  QPointer<QWidget> alarmPage = m_factory->existingWidget(FuncAlarmInfo);
  QPointer<QWidget> neverShown = m_factory->getWidget(FuncPlayback);
  QPointer<QWidget> held = m_factory->getWidget(FuncMonitorPage1);
  QPointer<QWidget> dialog = m_factory->captureDialog();
  auto window = std::make_unique<QWidget>();
  // Giving the page a parent hands its ownership to the window. From here on the factory must not
  // delete it.
  held->setParent(window.get());
  CFuncWidgetManager::release();
  EXPECT_TRUE(tip.isNull());
  EXPECT_TRUE(alarmPage.isNull());
  EXPECT_TRUE(neverShown.isNull());
  EXPECT_TRUE(dialog.isNull());
  EXPECT_FALSE(held.isNull()) << "a page in a window goes with its window";
  // Deleting a parent widget deletes its children, and the held page with them.
  window.reset();
  EXPECT_TRUE(held.isNull());
  // A fresh factory after the release builds fresh pages.
  m_factory = CFuncWidgetManager::instance();
  EXPECT_EQ(m_factory->existingWidget(FuncPlayback), nullptr);
  // Asking for monitor page 1 above had marked index 0. The new factory must not inherit that
  // mark.
  EXPECT_FALSE(m_factory->isMonitorPageUsed(0));
}

TEST_F(CFuncWidgetManagerTest, APageAWindowDeletedIsNotDeletedAgainAtRelease)
{
  auto window = std::make_unique<QWidget>();
  m_factory->getWidget(FuncLog)->setParent(window.get());
  // The window deletes the log page behind the factory's back. A factory that kept the plain
  // pointer would delete the page a second time at release.
  window.reset();
  EXPECT_EQ(m_factory->existingWidget(FuncLog), nullptr);
  CFuncWidgetManager::release();
  // Replaces the pointer that the release left dangling, and gives TearDown an instance to
  // release.
  m_factory = CFuncWidgetManager::instance();
}

}  // namespace FuncWidgetManagerTest
