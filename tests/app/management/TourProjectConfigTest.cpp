// The tour project editor over the real core and the device emulator: a new
// project's defaults, the binding rules and texts, saved views, the store's
// record after a save, a store that refuses, and a tour that opens what the
// editor bound.
#include "management/TourProjectConfig.h"

#include "DevEmuWorld.h"
#include "GatewayTestSupport.h"
#include "common/UserFolder.h"
#include "liveview/TourViewWidget.h"
#include "liveview/VToolBtnPanel.h"
#include "liveview/VideoWnd.h"
#include "widgets/DeviceTreeWidget.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/ModelManager.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

namespace TourProjectConfigTest {

// A single-channel camera (device type 2) and a recorder with two channels.
const char kWorld[] = R"({"devices": [
  {"id": 1, "vendor": "maker", "name": "Cam", "address": "127.0.0.31", "port": 9000, "deviceType": 2,
   "analogChannels": 1, "digitalChannels": 0, "users": [{"name": "admin", "password": "admin"}]},
  {"id": 2, "vendor": "maker", "name": "Rec", "address": "127.0.0.32", "port": 9000, "deviceType": 0,
   "analogChannels": 2, "digitalChannels": 0, "users": [{"name": "admin", "password": "admin"}]}
]})";

// The text of a window that has no channel bound.
const QString kFree = QStringLiteral("Unbinding Channel");

// Every test starts with both devices logged in and the editor on a new, unsaved project. The
// tests act through the editor's own controls or its bindChannel, then compare three views of the
// result: the window texts, the editor's working record through entry(), and the store's record
// through stored().
class CTourProjectConfigTest : public CGatewayTest {
protected:
  QByteArray emulatedWorld() const override { return kWorld; }
  void SetUp() override
  {
    // The base set-up comes first, since adding devices and building the editor need the running
    // core.
    CGatewayTest::SetUp();
    CModelManager::instance();
    // The order of adding matters: the expected texts call the camera dev1 and the recorder dev2.
    m_camera = addEmulatedDevice(kCamera);
    m_rec = addEmulatedDevice(kRecorder);
    // A failed assertion here ends the set-up and GoogleTest skips the test body, so no test runs
    // without its devices.
    ASSERT_GT(m_camera, 0);
    ASSERT_GT(m_rec, 0);
    ASSERT_TRUE(waitLoggedIn(m_camera));
    ASSERT_TRUE(waitLoggedIn(m_rec));
    m_editor = std::make_unique<CTourProjectConfig>();
    // An id of -1 stands for a project that is not in the store yet.
    m_editor->setProject(-1);
  }
  void TearDown() override
  {
    // The editor goes before the core it works on, and the models go last. If the set-up stopped
    // early the pointer is still null, and reset() does nothing.
    m_editor.reset();
    CGatewayTest::TearDown();
    CModelManager::release();
  }

  // The shared message box keeps its text between actions, so clear it before an action whose
  // message matters.
  static QString toast() { return FancyMessageBox::instance()->text(); }
  static void clearToast() { FancyMessageBox::instance()->setText(QString()); }
  CVideoWnd* grid() const { return m_editor->grid(); }
  // Collects the texts of windows 0 to count - 1, whether or not the split shows them.
  QStringList texts(int count) const
  {
    QStringList shown;
    for (int index = 0; index < count; ++index)
      shown << m_editor->windowText(index);
    return shown;
  }
  // Reads the record the editor is working on, which holds bindings before any save; stored()
  // reads what the core has kept.
  const Tarsk_ProjectWindow& entry(int index) const { return m_editor->project().Tour.Windows[index]; }
  // A missing project only records a failure here, as GoogleTest's fatal assertions cannot be used
  // in a function that returns a value.
  static Tarsk_ProjectInfo stored(int id)
  {
    Tarsk_ProjectInfo project{};
    EXPECT_EQ(Tarsk_Client_GetTourProject(id, &project), 1) << id;
    return project;
  }
  // The id of each split button is its number of windows.
  void split(int windows) { m_editor->splitBar()->splitButtons()->button(windows)->click(); }
  // What the device tree sends when a channel is double-clicked.
  void doubleClickChannel(long device, int channel, int stream = 0)
  {
    emit m_editor->deviceTree()->realPlay(device, channel, stream, 0);
  }
  // The signal carries the saved record, in which the store's id is already set. The latest
  // emission counts, and -1 means nothing was saved.
  int appendedId(const QSignalSpy& edited) const
  {
    return edited.isEmpty() ? -1 : edited.last().first().value<Tarsk_ProjectInfo>().Tour.Index;
  }

  int m_camera = 0;
  int m_rec = 0;
  std::unique_ptr<CTourProjectConfig> m_editor;
};

TEST_F(CTourProjectConfigTest, ANewProjectIsNumberedStaysTenSecondsAndShowsFourFreeWindows)
{
  EXPECT_EQ(m_editor->size(), QSize(800, 480));
  EXPECT_EQ(m_editor->projectId(), -1);
  EXPECT_EQ(m_editor->nameField()->text(), QStringLiteral("Project 1"));
  EXPECT_EQ(m_editor->stayField()->text(), QStringLiteral("10"));
  EXPECT_EQ(grid()->shownWndCount(0), 4);
  // All 64 cells exist from the start; a split only changes how many are shown.
  EXPECT_EQ(grid()->cellsCreated(), 64);
  EXPECT_EQ(texts(4), QStringList(4, kFree));
  EXPECT_EQ(m_editor->deviceTree()->usage(), 6);
  EXPECT_EQ(m_editor->splitBar()->splitButtons()->buttons().size(), 6);
  EXPECT_EQ(m_editor->splitBar()->functionButtons(), nullptr);
  for (QToolButton* button : {m_editor->saveButton(), m_editor->continueButton(), m_editor->cancelButton()})
    EXPECT_EQ(button->objectName(), QStringLiteral("CommonToolButton"));
  EXPECT_EQ(m_editor->nameField()->contextMenuPolicy(), Qt::NoContextMenu);
  EXPECT_EQ(m_editor->stayField()->contextMenuPolicy(), Qt::NoContextMenu);

  m_editor->saveButton()->click();
  // The proposed number follows the store: with one project saved, the next is called Project 2.
  m_editor->setProject(-1);
  EXPECT_EQ(m_editor->nameField()->text(), QStringLiteral("Project 2"));
}

TEST_F(CTourProjectConfigTest, TheNameTakesThirtyTwoCharactersAndTheStayFiveToAHundredTwenty)
{
  m_editor->nameField()->clear();
  // Typed keys pass through the field's limits one at a time, so the 33rd and later characters are
  // dropped.
  QTest::keyClicks(m_editor->nameField(), QString(40, QLatin1Char('n')));
  EXPECT_EQ(m_editor->nameField()->text(), QString(32, QLatin1Char('n')));
  m_editor->stayField()->clear();
  // 1 and 12 are accepted on the way, and the last digit is refused because 121 is above the
  // maximum of 120.
  QTest::keyClicks(m_editor->stayField(), QStringLiteral("121"));
  EXPECT_EQ(m_editor->stayField()->text(), QStringLiteral("12"));

  QSignalSpy edited(m_editor.get(), &CTourProjectConfig::projectEdited);
  m_editor->show();
  // Both values can stand in the field while someone is typing, since 4 may be the start of 40.
  // The lower bound is therefore enforced at saving, and a refusal keeps the editor open, stores
  // nothing and emits nothing.
  for (const char* stay : {"4", ""}) {
    SCOPED_TRACE(stay);
    m_editor->stayField()->setText(QLatin1String(stay));
    clearToast();
    m_editor->saveButton()->click();
    EXPECT_EQ(toast(), QStringLiteral("stay time max more than 5 seconds"));
    EXPECT_TRUE(m_editor->isVisible());
    EXPECT_EQ(Tarsk_Client_GetTourProjectsCount(), 0);
  }
  EXPECT_EQ(edited.count(), 0);

  // 32 two-byte characters are 64 bytes: the record keeps the 31 that fit
  // before its terminating zero.
  m_editor->nameField()->setText(QString(32, QChar(0xE4)));
  m_editor->stayField()->setText(QStringLiteral("5"));
  m_editor->saveButton()->click();
  ASSERT_EQ(edited.count(), 1);
  const Tarsk_ProjectInfo project = stored(appendedId(edited));
  // The cut falls between two characters, so no half character is left at the end of the name.
  EXPECT_EQ(QString::fromLocal8Bit(project.Tour.Name), QString(31, QChar(0xE4)));
  EXPECT_EQ(project.Tour.StayTime, 5);
  EXPECT_FALSE(m_editor->isVisible());
}

TEST_F(CTourProjectConfigTest, BindingRefusesADuplicateReplacesAStreamAndNamesTheWindow)
{
  // The rows build on each other and must stay in this order: the first binds the channel that the
  // third finds taken, and the fifth rebinds it in window 0. A channel counts as taken in any of
  // the 64 windows whatever its stream, except in the window being bound. An unknown device is
  // refused without a message.
  const struct {
    const char* shows;
    int index;
    long device;
    int channel;
    int stream;
    bool bound;
    QString toast;
    QString text;  // of the window afterwards
  } cases[] = {
      {"a recorder channel", 0, m_rec, 1, 0, true, {}, QStringLiteral("dev2 - 2 - Main Stream")},
      {"the camera", 1, m_camera, 0, 1, true, {}, QStringLiteral("dev1 - Sub Stream")},
      {"the same channel elsewhere", 2, m_rec, 1, 1, false, QStringLiteral("Channel has been binded!"), kFree},
      {"the same channel beyond the split", 40, m_camera, 0, 0, false, QStringLiteral("Channel has been binded!"),
       kFree},
      {"a new stream in its own window", 0, m_rec, 1, 1, true, {}, QStringLiteral("dev2 - 2 - Sub Stream")},
      {"a device the core does not know", 3, 999, 0, 0, false, {}, kFree},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    clearToast();
    EXPECT_EQ(m_editor->bindChannel(c.index, c.device, c.channel, c.stream), c.bound);
    EXPECT_EQ(toast(), c.toast);
    EXPECT_EQ(m_editor->windowText(c.index), c.text);
  }
  // Valid windows are 0 to 63; the index on either side is refused.
  EXPECT_FALSE(m_editor->bindChannel(-1, m_rec, 0, 0));
  EXPECT_FALSE(m_editor->bindChannel(64, m_rec, 0, 0));
  // The record now holds the fifth row's sub stream in place of the first row's main stream, and
  // the refused window 2 is still free.
  EXPECT_EQ(entry(0).Valid, 1);
  EXPECT_EQ(entry(0).DeviceId, m_rec);
  EXPECT_EQ(entry(0).Channel, 1);
  EXPECT_EQ(entry(0).Stream, 1);
  EXPECT_EQ(entry(2).Valid, 0);

  // Loaded from the store, a recorder's window has no blank before the stream.
  QSignalSpy edited(m_editor.get(), &CTourProjectConfig::projectEdited);
  m_editor->saveButton()->click();
  // The save has closed the editor, but it can be loaded again while hidden.
  m_editor->setProject(appendedId(edited));
  EXPECT_EQ(texts(3), (QStringList{QStringLiteral("dev2 - 2 -Sub Stream"), QStringLiteral("dev1 - Sub Stream"), kFree}));
}

TEST_F(CTourProjectConfigTest, DoubleClickedChannelsFillWindowsInTurnFromCellZeroAndACloseFreesOne)
{
  // Each accepted channel goes to the active window and then moves the active window on by one: 0,
  // 1, 2, leaving 3.
  doubleClickChannel(m_rec, 0);
  doubleClickChannel(m_rec, 1, 1);
  doubleClickChannel(m_camera, 0);
  EXPECT_EQ(texts(4), (QStringList{QStringLiteral("dev2 - 1 - Main Stream"), QStringLiteral("dev2 - 2 - Sub Stream"),
                                   QStringLiteral("dev1 - Main Stream"), kFree}));
  EXPECT_EQ(grid()->activeIndex(), 3);
  // A refused channel leaves the active window where it is.
  doubleClickChannel(m_rec, 0);
  EXPECT_EQ(grid()->activeIndex(), 3);

  // The grid hands out window handles, so the cell's widget has to be looked up through its
  // handle.
  auto* cell = qobject_cast<CTourViewWidget*>(grid()->wndWidget(grid()->wndHandleAt(1)));
  ASSERT_NE(cell, nullptr);
  cell->closeButton()->click();
  EXPECT_EQ(m_editor->windowText(1), kFree);
  EXPECT_EQ(entry(1).Valid, 0);
  // The freed window becomes the active one and so receives the next channel.
  EXPECT_EQ(grid()->activeIndex(), 1);
  // Closing the window released this channel, otherwise it would be refused as a duplicate.
  doubleClickChannel(m_rec, 1);
  EXPECT_EQ(m_editor->windowText(1), QStringLiteral("dev2 - 2 - Main Stream"));
  // The active window moves to the next index even though window 2 still holds the camera.
  EXPECT_EQ(grid()->activeIndex(), 2);
}

TEST_F(CTourProjectConfigTest, AFreshEditorSendsItsFirstChannelToCellZero)
{
  // No setProject is called on this editor: its constructor alone must leave cell 0 active.
  CTourProjectConfig fresh;
  EXPECT_EQ(fresh.grid()->activeIndex(), 0);
  emit fresh.deviceTree()->realPlay(m_rec, 1, 0, 0);
  EXPECT_EQ(fresh.project().Tour.Windows[0].Valid, 1);
  EXPECT_EQ(fresh.windowText(0), QStringLiteral("dev2 - 2 - Main Stream"));
  EXPECT_EQ(fresh.grid()->activeIndex(), 1);
}

TEST_F(CTourProjectConfigTest, AWindowOfADeviceTheCoreNoLongerKnowsSaysSoAndKeepsItsBinding)
{
  Tarsk_ProjectInfo project{};
  qstrncpy(project.Tour.Name, "Old", sizeof project.Tour.Name);
  project.Tour.StayTime = 10;
  project.Tour.WindowMode = 4;
  // The braces fill the fields in order: Valid, a member of three values, the device id, the
  // channel and the stream. No device 999 exists, so this record can only come from the store, as
  // bindChannel refuses unknown devices.
  project.Tour.Windows[0] = {1, {0, 0, 0}, 999, 0, 0};
  project.Tour.Windows[1] = {1, {0, 0, 0}, int32_t(m_camera), 0, 1};
  ASSERT_EQ(Tarsk_Client_AppendTourProject(&project), 1);
  m_editor->setProject(project.Tour.Index);
  EXPECT_EQ(texts(3), (QStringList{QStringLiteral("Device Not Exist"), QStringLiteral("dev1 - Sub Stream"), kFree}));
  // Saving without a change must write the unresolved binding back instead of dropping it.
  m_editor->saveButton()->click();
  EXPECT_EQ(stored(project.Tour.Index).Tour.Windows[0].DeviceId, 999);
  EXPECT_EQ(stored(project.Tour.Index).Tour.Windows[0].Valid, 1);
}

TEST_F(CTourProjectConfigTest, SaveStoresAllSixtyFourEntriesAndASmallerSplitKeepsTheWindowsBeyondIt)
{
  // Windows 4 and 8 can be seen in the split of nine; going back to four hides them but leaves
  // their bindings in the record.
  split(9);
  m_editor->bindChannel(0, m_camera, 0, 0);
  m_editor->bindChannel(4, m_rec, 0, 1);
  m_editor->bindChannel(8, m_rec, 1, 0);
  split(4);
  EXPECT_EQ(grid()->shownWndCount(0), 4);
  // Window 8 still holds the recorder's second channel.
  clearToast();
  EXPECT_FALSE(m_editor->bindChannel(1, m_rec, 1, 1));
  EXPECT_EQ(toast(), QStringLiteral("Channel has been binded!"));
  m_editor->nameField()->setText(QStringLiteral("Yard"));
  m_editor->stayField()->setText(QStringLiteral("20"));
  QSignalSpy edited(m_editor.get(), &CTourProjectConfig::projectEdited);
  m_editor->saveButton()->click();
  ASSERT_EQ(edited.count(), 1);
  const int id = appendedId(edited);
  EXPECT_GT(id, 0);

  const Tarsk_ProjectInfo project = stored(id);
  EXPECT_EQ(QString::fromLocal8Bit(project.Tour.Name), QStringLiteral("Yard"));
  EXPECT_EQ(project.Tour.StayTime, 20);
  EXPECT_EQ(project.Tour.WindowMode, 4);
  // Only bound entries are listed, as index:device/channel/stream, so the single comparison below
  // also proves that the other 61 windows are free.
  QStringList bound;
  for (int index = 0; index < 64; ++index) {
    const Tarsk_ProjectWindow& window = project.Tour.Windows[index];
    if (window.Valid)
      bound << QStringLiteral("%1:%2/%3/%4").arg(index).arg(window.DeviceId).arg(window.Channel).arg(window.Stream);
  }
  EXPECT_EQ(bound, (QStringList{QStringLiteral("0:%1/0/0").arg(m_camera), QStringLiteral("4:%1/0/1").arg(m_rec),
                                QStringLiteral("8:%1/1/0").arg(m_rec)}));

  // Loaded again, the project shows its split and bindings; an edit keeps its id.
  m_editor->setProject(id);
  EXPECT_EQ(m_editor->projectId(), id);
  EXPECT_EQ(grid()->shownWndCount(0), 4);
  EXPECT_EQ(m_editor->nameField()->text(), QStringLiteral("Yard"));
  EXPECT_EQ(m_editor->stayField()->text(), QStringLiteral("20"));
  // This window lies outside the shown split, yet its binding and text are loaded too. The missing
  // blank before the stream is how a loaded recorder window reads.
  EXPECT_EQ(m_editor->windowText(4), QStringLiteral("dev2 - 1 -Sub Stream"));
  m_editor->stayField()->setText(QStringLiteral("30"));
  m_editor->saveButton()->click();
  // Saving a loaded project updates its record; a second project here would mean that it was
  // appended again.
  EXPECT_EQ(Tarsk_Client_GetTourProjectsCount(), 1);
  EXPECT_EQ(stored(id).Tour.StayTime, 30);
  EXPECT_EQ(appendedId(edited), id);
}

TEST_F(CTourProjectConfigTest, AnIdTheStoreDoesNotHoldIsANewProjectAndOverwritesNothing)
{
  QSignalSpy edited(m_editor.get(), &CTourProjectConfig::projectEdited);
  m_editor->nameField()->setText(QStringLiteral("First"));
  m_editor->saveButton()->click();
  const int first = appendedId(edited);
  // A real project is loaded first so that the editor holds a valid id. The unknown id must
  // replace it with -1; if the old id stayed, the next save would overwrite the first project.
  m_editor->setProject(first);
  m_editor->setProject(first + 40);
  EXPECT_EQ(m_editor->projectId(), -1);
  EXPECT_EQ(m_editor->nameField()->text(), QStringLiteral("Project 2"));
  m_editor->saveButton()->click();
  // Two projects show that the save appended a new one.
  EXPECT_EQ(Tarsk_Client_GetTourProjectsCount(), 2);
  EXPECT_EQ(QString::fromLocal8Bit(stored(first).Tour.Name), QStringLiteral("First"));
}

TEST_F(CTourProjectConfigTest, SaveAndContinueStartsAFreshProjectAfterEachSave)
{
  QSignalSpy edited(m_editor.get(), &CTourProjectConfig::projectEdited);
  m_editor->show();
  m_editor->bindChannel(0, m_camera, 0, 0);
  m_editor->continueButton()->click();
  ASSERT_EQ(edited.count(), 1);
  const int id = appendedId(edited);
  EXPECT_TRUE(m_editor->isVisible());
  // After the save the editor moves to an unsaved project, with the next number and no bindings,
  // and stays open.
  EXPECT_EQ(m_editor->projectId(), -1);
  EXPECT_EQ(m_editor->nameField()->text(), QStringLiteral("Project 2"));
  EXPECT_EQ(m_editor->windowText(0), kFree);

  // Also after editing an existing project.
  m_editor->setProject(id);
  m_editor->continueButton()->click();
  EXPECT_EQ(edited.count(), 2);
  EXPECT_EQ(m_editor->projectId(), -1);
  // The second save updated the existing project, so the store still holds one and the proposed
  // number does not rise.
  EXPECT_EQ(m_editor->nameField()->text(), QStringLiteral("Project 2"));
  // Cancel stores nothing.
  m_editor->cancelButton()->click();
  EXPECT_FALSE(m_editor->isVisible());
  EXPECT_EQ(Tarsk_Client_GetTourProjectsCount(), 1);
}

TEST_F(CTourProjectConfigTest, AStoreThatRefusesKeepsTheEditorOpenWithItsEdits)
{
  QSignalSpy edited(m_editor.get(), &CTourProjectConfig::projectEdited);
  // This save comes before the store is blocked, to leave a project whose update can be refused
  // later.
  m_editor->saveButton()->click();
  const int id = appendedId(edited);
  ASSERT_GT(id, 0);
  // From here on, any entry in the spy would be a signal sent for a failed save.
  edited.clear();
  // The store refuses every write from now on, as a read-only file would.
  {
    // A connection name of its own keeps the default connection, and others in the process,
    // untouched.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tour-test"));
    db.setDatabaseName(CUserFolder::Path(QStringLiteral("admin"), CUserFolder::LocalAccount) +
                       QStringLiteral("/tour.db"));
    ASSERT_TRUE(db.open());
    QSqlQuery query(db);
    // Two tables and three kinds of change make six triggers. They are part of the database file,
    // so they also stop writes made over the core's connection, while reads still work and the
    // project can be loaded.
    for (const char* table : {"Projects", "ProjectVideo"})
      for (const char* change : {"INSERT", "UPDATE", "DELETE"})
        ASSERT_TRUE(query.exec(QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %1 ON %2 "
                                              "BEGIN SELECT RAISE(ABORT, 'read-only'); END")
                                   .arg(QLatin1String(change), QLatin1String(table))))
            << query.lastError().text().toStdString();
    db.close();
  }
  // The connection is removed after the block has destroyed the database and query objects; Qt
  // warns about a connection still in use otherwise.
  QSqlDatabase::removeDatabase(QStringLiteral("tour-test"));

  // The stored id tries a refused update and -1 a refused insert.
  for (int projectId : {id, -1}) {
    SCOPED_TRACE(projectId);
    m_editor->setProject(projectId);
    m_editor->show();
    m_editor->nameField()->setText(QStringLiteral("Changed"));
    clearToast();
    m_editor->saveButton()->click();
    EXPECT_EQ(toast(), QStringLiteral("Save failed!"));
    EXPECT_TRUE(m_editor->isVisible());
    EXPECT_EQ(m_editor->nameField()->text(), QStringLiteral("Changed"));
    // Without this, the message of the first button would satisfy the check for the second.
    clearToast();
    m_editor->continueButton()->click();
    EXPECT_EQ(toast(), QStringLiteral("Save failed!"));
    EXPECT_EQ(m_editor->nameField()->text(), QStringLiteral("Changed"));
    // Save and continue must not go on to a fresh project when the save failed, or the edits would
    // be lost.
    EXPECT_EQ(m_editor->projectId(), projectId);
  }
  EXPECT_EQ(edited.count(), 0);
  EXPECT_EQ(QString::fromLocal8Bit(stored(id).Tour.Name), QStringLiteral("Project 1"));
}

TEST_F(CTourProjectConfigTest, ASavedViewReplacesEveryBindingAndTheSplit)
{
  // The play windows have to exist before a preview can be started in them.
  for (int window = 0; window < 4; ++window)
    Tarsk_Client_CreatePlayWindow(window, 0, 0);
  // The arguments are device, channel, window and stream: the camera goes to window 1 and the
  // recorder's second channel to window 2 as a sub stream.
  ASSERT_GE(gateway()->startPreview(m_camera, 0, 1, 0), 0);
  ASSERT_GE(gateway()->startPreview(m_rec, 1, 2, 1), 0);
  // The view is made from what is playing, so both previews must have started before it is
  // created.
  ASSERT_TRUE(waitFor([this] { return m_recorder->count("realPlayStarted(long,int,int)") >= 2; }));
  const int view = gateway()->createViewProject(QStringLiteral("Lobby"), 0, 4);
  ASSERT_GT(view, 0);

  // The editor gets another split and a binding outside the view, so that the replacement can be
  // seen.
  split(9);
  m_editor->bindChannel(7, m_rec, 0, 0);
  m_editor->onBindView(view);
  EXPECT_EQ(grid()->shownWndCount(0), 4);
  EXPECT_EQ(texts(4), (QStringList{kFree, QStringLiteral("dev1 - Main Stream"), QStringLiteral("dev2 - 2 - Sub Stream"),
                                   kFree}));
  // Window 7 lies beyond the view's four windows and must be cleared too, or it would stay bound
  // unseen and block its channel.
  EXPECT_EQ(entry(7).Valid, 0);
  EXPECT_EQ(m_editor->windowText(7), kFree);

  // A view that is not there frees the windows and keeps the split.
  m_editor->onBindView(view + 50);
  EXPECT_EQ(grid()->shownWndCount(0), 4);
  EXPECT_EQ(texts(4), QStringList(4, kFree));
}

TEST_F(CTourProjectConfigTest, AStartedTourOpensTheBoundChannelsOnTheEmulator)
{
  m_editor->bindChannel(0, m_rec, 0, 0);
  m_editor->bindChannel(1, m_rec, 1, 1);
  m_editor->bindChannel(2, m_camera, 0, 0);
  m_editor->saveButton()->click();
  // The tour runs over the projects in the store, so the bindings are saved before it starts.
  ASSERT_EQ(Tarsk_Client_GetTourProjectsCount(), 1);
  for (int window = 0; window < 4; ++window)
    Tarsk_Client_CreatePlayWindow(window, 0, 0);
  ASSERT_EQ(Tarsk_Client_StartTour(0), 1);
  // Lists the streams the emulator has open as device/channel/stream. They are sorted because the
  // order of opening is not fixed.
  auto opened = [] {
    QStringList streams;
    for (const SDevEmuOpenStream& stream : CDevEmuWorld::Instance().OpenStreams())
      streams << QStringLiteral("%1/%2/%3").arg(stream.deviceId).arg(stream.channel).arg(stream.stream);
    streams.sort();
    return streams;
  };
  // The device numbers are the emulated world's own, 1 for the camera and 2 for the recorder, not
  // the ids the core gave them.
  const QStringList expected{QStringLiteral("1/0/0"), QStringLiteral("2/0/0"), QStringLiteral("2/1/1")};
  // Streams open some time after StartTour returns, so the list is polled until it matches
  // exactly; an extra stream would fail the test as well.
  EXPECT_TRUE(waitFor([&] { return opened() == expected; })) << opened().join(QLatin1Char(' ')).toStdString();
  // The tour is stopped before the fixture takes down the editor and the core.
  ASSERT_EQ(Tarsk_Client_StopTour(), 1);
}

}  // namespace TourProjectConfigTest
