// The first-run wizard over the real core and the device emulator, as
// start-up shows it: a child of the main window, its action going to the
// window's function switch, the LAN search the window started as the list
// the automatic way adds from. A driver answers the modal windows it opens.
#include "GatewayTestSupport.h"

#include "AmbrelMainWidget.h"
#include "DevEmuWorld.h"
#include "FuncWidgetManager.h"
#include "WaitingWidget.h"
#include "WizardDlg.h"
#include "gateway/AppSettings.h"
#include "gateway/AppVersionInfo.h"
#include "gateway/IniFile.h"
#include "management/SearchDeviceThread.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/MessageBox.h"
#include "widgets/ModelManager.h"
#include "widgets/Skin.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>

#include <deque>
#include <functional>
#include <memory>

namespace WizardDlgTestFile {

// Three devices of the maker that the search reports with serial and MAC:
// the gateway adds them by that pair.
const char kWorld[] = R"({"devices": [
  {"id": 1, "vendor": "maker", "name": "Cam", "address": "127.0.0.31", "port": 9000,
   "serial": "SN-CAM-1", "mac": "02:00:00:00:00:31", "analogChannels": 1, "digitalChannels": 0,
   "users": [{"name": "admin", "password": "admin"}]},
  {"id": 2, "vendor": "maker", "name": "Rec", "address": "127.0.0.32", "port": 9000,
   "serial": "SN-REC-2", "mac": "02:00:00:00:00:32", "analogChannels": 2, "digitalChannels": 0,
   "users": [{"name": "admin", "password": "admin"}]},
  {"id": 3, "vendor": "maker", "name": "Box", "address": "127.0.0.33", "port": 9000,
   "serial": "SN-BOX-3", "mac": "02:00:00:00:00:33", "analogChannels": 1, "digitalChannels": 0,
   "users": [{"name": "admin", "password": "admin"}]}
]})";

const char kQuestion[] = "Prompt: This operation may modify the device's IP address,whether to continue?";
const char kAutoModifyIp[] = "System/automodifyip";

// Answers the modal windows in the order they open: each step gets the
// active modal window and says whether it took it. A window no step expects
// is closed and noted, so that a wrong turn fails instead of hanging.
class CModalDriver : public QObject {
public:
  using Step = std::function<bool(QWidget* modal)>;

  CModalDriver()
  {
    connect(&m_poll, &QTimer::timeout, this, &CModalDriver::poll);
    m_poll.start(20);
  }
  void expect(const Step& step) { m_steps.push_back(step); }
  bool allAnswered() const { return m_steps.empty(); }
  QStringList unexpected() const { return m_unexpected; }

  // Presses the message box's button number; notes its title and text.
  Step pressBoxButton(int button)
  {
    return [this, button](QWidget* modal) {
      auto* box = qobject_cast<CMessageBox*>(modal);
      if (!box)
        return false;
      m_questions << box->windowTitle() + QStringLiteral(": ") +
                         box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
      if (button < 0)
        box->reject();
      else
        box->customButtons().at(button)->click();
      return true;
    };
  }
  QStringList questions() const { return m_questions; }

private:
  void poll()
  {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
      return;
    if (!m_steps.empty() && m_steps.front()(modal)) {
      m_steps.pop_front();
      return;
    }
    // The countdown ends by itself.
    if (qobject_cast<CWaitingWidget*>(modal))
      return;
    m_unexpected << QString::fromLatin1(modal->metaObject()->className());
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
  }

  QTimer m_poll;
  std::deque<Step> m_steps;
  QStringList m_questions;
  QStringList m_unexpected;
};

class CWizardDlgTest : public CGatewayTest {
protected:
  void SetUp() override
  {
    CGatewayTest::SetUp();
    linkBuildSkins();
    loadSkin();
    CModelManager::instance();
    FancyMessageBox::instance()->setText(QString());
  }

  void TearDown() override
  {
    closeWindow();
    CAppVersionInfo::release();
    CGatewayTest::TearDown();
    CModelManager::release();
  }

  QByteArray emulatedWorld() const override { return kWorld; }

  // The main window with its LAN search done and the wizard over it, wired
  // as start-up wires them; the wizard reads its waiting time when it is made.
  void openWizard(int waitSeconds)
  {
    setSettingWizardWaitTime(waitSeconds);
    m_window = std::make_unique<CAmbrelMainWidget>(nullptr, CAmbrelMainWidget::mainWindowFlags());
    m_window->resize(1200, 760);
    m_window->show();
    ASSERT_TRUE(waitFor([this] { return m_window->lanSearch() && m_window->lanSearch()->isFinished(); }));
    settle(100);
    m_wizard = new CWizardDlg(m_window.get());
    QObject::connect(m_wizard, &CWizardDlg::sig_action, m_window.get(), &CAmbrelMainWidget::onSelectedFuction);
    QObject::connect(m_wizard, &CWizardDlg::sig_action, m_wizard,
                     [this](int function) { m_events << QStringLiteral("action %1").arg(function); });
    QObject::connect(gateway(), &CGlobalLogic::deviceAdded, m_wizard, [this](Tarsk_DeviceInfo device) {
      m_events << QStringLiteral("added ") + QString::fromLatin1(device.Address);
    });
    m_wizard->show();
    settle(50);
    m_recorder->clear();
  }

  void closeWindow()
  {
    m_events.clear();
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CFuncWidgetManager::release();
  }

  // Presses Ok; returns once every modal run it starts has ended.
  void pressOk()
  {
    m_wizard->nextButton()->click();
    EXPECT_TRUE(m_driver.allAnswered()) << "a window the test answers never opened";
    EXPECT_TRUE(m_driver.unexpected().isEmpty()) << m_driver.unexpected().join(", ").toStdString();
  }

  static QStandardItemModel* model(int id) { return CModelManager::instance()->getModel(id); }
  static QStringList addresses(int id)
  {
    QStringList found;
    for (int row = 0; row < model(id)->rowCount(); ++row)
      found << model(id)->item(row, 0)->data(ItemRole::Address).toString();
    found.sort();
    return found;
  }
  QString userConfig() const { return homePath(QStringLiteral("data/users/admin/config.ini")); }
  QString storedAutoModifyIp() const
  {
    return CIniFile(userConfig()).value(QLatin1String(kAutoModifyIp)).toString();
  }
  QStringList actions() const { return m_events.filter(QStringLiteral("action")); }
  QStringList additions() const
  {
    QStringList added = m_events.filter(QStringLiteral("added"));
    added.sort();
    return added;
  }

  std::unique_ptr<CAmbrelMainWidget> m_window;
  CWizardDlg* m_wizard = nullptr;  // a child of the window
  CModalDriver m_driver;
  QStringList m_events;
};

TEST_F(CWizardDlgTest, TheFormCarriesItsNamesTextsAndSizes)
{
  openWizard(10);
  EXPECT_EQ(m_wizard->parentWidget(), m_window.get());
  EXPECT_TRUE(m_wizard->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(m_wizard->windowType(), Qt::Dialog);
  EXPECT_FALSE(m_wizard->windowFlags() & Qt::WindowContextHelpButtonHint);
  EXPECT_EQ(m_wizard->windowTitle(), "Wizard");
  EXPECT_EQ(m_wizard->size(), QSize(400, 179));
  EXPECT_EQ(m_wizard->minimumSize(), m_wizard->maximumSize());
  const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
  EXPECT_EQ(m_wizard->pos(), desktop.topLeft() + QPoint((desktop.width() - 400) / 2, (desktop.height() - 179) / 2));

  EXPECT_EQ(m_wizard->findChild<QLabel*>("labelTip")->text(), "Select a way to add some devices.");
  auto* automatic = m_wizard->findChild<QRadioButton*>("radioButtonAutoAdd");
  auto* manual = m_wizard->findChild<QRadioButton*>("radioButtonManualAdd");
  ASSERT_TRUE(automatic && manual);
  EXPECT_EQ(automatic->text(), "Add devices automatically");
  EXPECT_TRUE(automatic->isChecked());
  EXPECT_EQ(manual->text(), "Add devices manually");
  EXPECT_EQ(m_wizard->findChild<QCheckBox*>("checkBoxDontShow")->text(), "Do not show next time");
  for (QToolButton* button : {m_wizard->nextButton(), m_wizard->cancelButton()}) {
    EXPECT_EQ(button->objectName(), "CommonToolButton");
    EXPECT_EQ(button->minimumSize(), QSize(80, 35));
    EXPECT_FALSE(button->visibleRegion().isEmpty()) << button->text().toStdString();
  }
  EXPECT_EQ(m_wizard->nextButton()->text(), "Ok");
  EXPECT_EQ(m_wizard->cancelButton()->text(), "Cancel");

  CWaitingWidget* waiting = m_wizard->waitingWidget();
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(waiting->parentWidget(), nullptr);
  EXPECT_TRUE(waiting->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(waiting->initialSeconds(), 10);
  EXPECT_EQ(waiting->findChild<QLabel*>("labelContent")->text(),
            "Please wait for the program to automatically add nearby devices");
  EXPECT_EQ(waiting->findChild<QLabel*>("labelTimer")->text(), "10(Seconds)");
  EXPECT_FALSE(waiting->isVisible());
}

TEST_F(CWizardDlgTest, OkWithManualHidesTheWizardOpensTheDeviceManagerAndChangesNoSetting)
{
  openWizard(10);
  const QByteArray settings = readHomeFile(QStringLiteral("config.ini"));
  m_wizard->findChild<QRadioButton*>("radioButtonManualAdd")->setChecked(true);

  pressOk();
  EXPECT_FALSE(m_wizard->isVisible());
  EXPECT_EQ(m_wizard->result(), 0) << "hidden, not accepted";
  EXPECT_EQ(actions(), QStringList({"action 6"}));
  EXPECT_EQ(m_window->currentFunction(), FuncDeviceManager);
  EXPECT_TRUE(m_driver.questions().isEmpty());
  EXPECT_EQ(readHomeFile(QStringLiteral("config.ini")), settings);
  EXPECT_TRUE(storedAutoModifyIp().isEmpty());
  EXPECT_TRUE(additions().isEmpty());
  EXPECT_EQ(addresses(LanSearchModel).size(), 3);
}

// Only Yes goes on; No and a box closed without a button close the wizard.
TEST_F(CWizardDlgTest, AutomaticWithoutYesClosesTheWizardAndStoresNothing)
{
  for (int answer : {1, -1}) {
    SCOPED_TRACE(answer);
    openWizard(1);
    m_driver.expect(m_driver.pressBoxButton(answer));

    pressOk();
    EXPECT_EQ(m_driver.questions().value(0), kQuestion);
    EXPECT_FALSE(m_wizard->isVisible());
    EXPECT_EQ(m_wizard->result(), QDialog::Accepted);
    EXPECT_EQ(actions(), QStringList({"action 6"}));
    EXPECT_EQ(m_window->currentFunction(), FuncDeviceManager);
    EXPECT_FALSE(QFileInfo::exists(userConfig()));
    EXPECT_EQ(m_wizard->waitingWidget()->remainingSeconds(), 1) << "the countdown never started";
    EXPECT_TRUE(additions().isEmpty());
    EXPECT_EQ(addresses(LanSearchModel).size(), 3);
    closeWindow();
  }
}

// The countdown runs out inside the modal run: every found device that can
// be added is added and leaves the search list before the device manager
// opens. The last one cannot be: a device of the list already has the name
// the wizard gives it, its serial; it stays in the search list, after the
// first two that left one by one from the same row.
TEST_F(CWizardDlgTest, AutomaticWithYesAddsEveryFoundDeviceWhenTheCountdownEnds)
{
  const int namesake = gateway()->addDevice(0, 0, QStringLiteral("127.0.0.99"), 9000, QString(),
                                            QStringLiteral("admin"), QStringLiteral("admin"),
                                            QStringLiteral("SN-BOX-3"), 0);
  ASSERT_GT(namesake, 0);
  openWizard(1);
  ASSERT_EQ(addresses(LanSearchModel), QStringList({"127.0.0.31", "127.0.0.32", "127.0.0.33"}));
  QString countdownAtStart;
  bool wizardHiddenDuringWait = false;
  m_driver.expect(m_driver.pressBoxButton(0));
  m_driver.expect([&](QWidget* modal) {
    auto* waiting = qobject_cast<CWaitingWidget*>(modal);
    if (!waiting)
      return false;
    countdownAtStart = waiting->findChild<QLabel*>("labelTimer")->text();
    wizardHiddenDuringWait = !m_wizard->isVisible();
    return true;
  });
  QStringList atTimeout;
  QObject::connect(m_wizard->waitingWidget(), &CWaitingWidget::sig_timeout, m_wizard, [&] {
    atTimeout << m_wizard->waitingWidget()->findChild<QLabel*>("labelTimer")->text();
  });

  pressOk();
  EXPECT_EQ(m_driver.questions(), QStringList({kQuestion}));
  EXPECT_EQ(countdownAtStart, "1(Seconds)");
  EXPECT_TRUE(wizardHiddenDuringWait);
  EXPECT_EQ(atTimeout, QStringList({"0(Seconds)"}));
  EXPECT_FALSE(m_wizard->waitingWidget()->isVisible());
  EXPECT_EQ(storedAutoModifyIp(), "true");

  ASSERT_EQ(m_events.size(), 3) << m_events.join(", ").toStdString();
  EXPECT_EQ(m_events.last(), "action 6") << "the devices come in before the page opens";
  EXPECT_EQ(additions(), QStringList({"added 127.0.0.31", "added 127.0.0.32"}));
  EXPECT_EQ(addresses(LanSearchModel), QStringList({"127.0.0.33"}));
  EXPECT_EQ(addresses(AddedDeviceModel), QStringList({"127.0.0.31", "127.0.0.32", "127.0.0.99"}));
  EXPECT_EQ(m_window->currentFunction(), FuncDeviceManager);
  EXPECT_FALSE(m_wizard->isVisible());

  // Added by the search's serial and MAC, named by the serial, in the default group.
  const QList<QVariantList> added = m_recorder->arguments("deviceAdded(Tarsk_DeviceInfo)");
  ASSERT_EQ(added.size(), 2);
  for (const QVariantList& arguments : added) {
    const auto device = arguments.at(0).value<Tarsk_DeviceInfo>();
    const bool camera = QByteArray(device.Address) == "127.0.0.31";
    SCOPED_TRACE(device.Address);
    EXPECT_STREQ(device.Name, camera ? "SN-CAM-1" : "SN-REC-2");
    EXPECT_STREQ(device.CloudID, device.Name);
    EXPECT_STREQ(device.MAC, camera ? "02:00:00:00:00:31" : "02:00:00:00:00:32");
    EXPECT_EQ(device.Port, 9000);
    EXPECT_EQ(device.GroupID, 0);
    EXPECT_EQ(device.LoginType, -1);
  }
}

TEST_F(CWizardDlgTest, AnEmptySearchListAddsNothingAndStillOpensTheDeviceManager)
{
  QString error;
  ASSERT_TRUE(CDevEmuWorld::Instance().LoadJson(R"({"lanSearchFailure": true, "devices": []})", &error))
      << error.toStdString();
  openWizard(1);
  ASSERT_EQ(model(LanSearchModel)->rowCount(), 0);
  m_driver.expect(m_driver.pressBoxButton(0));

  pressOk();
  EXPECT_EQ(m_wizard->waitingWidget()->remainingSeconds(), 0);
  EXPECT_EQ(storedAutoModifyIp(), "true");
  EXPECT_TRUE(additions().isEmpty());
  EXPECT_EQ(model(AddedDeviceModel)->rowCount(), 0);
  EXPECT_EQ(actions(), QStringList({"action 6"}));
  EXPECT_EQ(m_window->currentFunction(), FuncDeviceManager);
}

// Cancel, Escape and the window's close all end the wait without adding;
// the switch for the next start stays stored.
TEST_F(CWizardDlgTest, EndingTheWaitEarlyAddsNothingAndKeepsTheStoredSwitch)
{
  const std::function<void(CWaitingWidget*)> endings[] = {
      [](CWaitingWidget* waiting) { waiting->findChild<QToolButton*>("toolButtonCancel")->click(); },
      [](CWaitingWidget* waiting) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(waiting, &escape);
      },
      [](CWaitingWidget* waiting) { waiting->close(); }};
  int ending = 0;
  for (const auto& end : endings) {
    SCOPED_TRACE(ending++);
    openWizard(60);
    m_driver.expect(m_driver.pressBoxButton(0));
    m_driver.expect([&end](QWidget* modal) {
      auto* waiting = qobject_cast<CWaitingWidget*>(modal);
      if (!waiting)
        return false;
      end(waiting);
      return true;
    });
    bool timedOut = false;
    QObject::connect(m_wizard->waitingWidget(), &CWaitingWidget::sig_timeout, m_wizard,
                     [&timedOut] { timedOut = true; });

    pressOk();
    CWaitingWidget* waiting = m_wizard->waitingWidget();
    EXPECT_FALSE(waiting->isVisible());
    EXPECT_FALSE(waiting->counting()) << "no countdown left running behind the closed window";
    EXPECT_EQ(waiting->remainingSeconds(), 0);
    EXPECT_FALSE(timedOut);
    EXPECT_TRUE(additions().isEmpty());
    EXPECT_EQ(addresses(LanSearchModel).size(), 3);
    EXPECT_EQ(storedAutoModifyIp(), "true");
    EXPECT_EQ(actions(), QStringList({"action 6"}));
    EXPECT_EQ(m_window->currentFunction(), FuncDeviceManager);
    closeWindow();
    ASSERT_TRUE(QFile::remove(userConfig()));
  }
}

// The main window, and with it the wizard, may go while the question or
// the countdown is open: the run ends without touching the wizard again,
// and nothing is added.
TEST_F(CWizardDlgTest, TheWindowGoingDuringAModalRunEndsItQuietly)
{
  for (bool duringCountdown : {false, true}) {
    SCOPED_TRACE(duringCountdown);
    openWizard(60);
    QPointer<QToolButton> ok = m_wizard->nextButton();
    const auto dropWindow = [this](QWidget* modal) {
      QPointer<QWidget> still(modal);
      m_window.reset();
      // A box without a parent outlives the window: it is answered Yes.
      if (auto* box = qobject_cast<CMessageBox*>(still.data()))
        box->customButtons().at(0)->click();
      return true;
    };
    if (duringCountdown) {
      m_driver.expect(m_driver.pressBoxButton(0));
      m_driver.expect([&](QWidget* modal) { return qobject_cast<CWaitingWidget*>(modal) && dropWindow(modal); });
    } else {
      m_driver.expect([&](QWidget* modal) { return qobject_cast<CMessageBox*>(modal) && dropWindow(modal); });
    }

    ok->click();
    EXPECT_TRUE(m_driver.allAnswered());
    EXPECT_TRUE(ok.isNull());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(m_events.isEmpty()) << m_events.join(", ").toStdString();
    EXPECT_EQ(model(AddedDeviceModel)->rowCount(), 0);
    closeWindow();
    QFile::remove(userConfig());
  }
}

// The check box writes at once, whatever closes the wizard; Cancel does
// nothing else.
TEST_F(CWizardDlgTest, DoNotShowNextTimeIsStoredAtOnceAndCancelOnlyCloses)
{
  openWizard(10);
  const auto storedShowWizard = [this] {
    return CIniFile(homePath(QStringLiteral("config.ini"))).value(QStringLiteral("GUI/showwizard")).toString();
  };
  auto* dontShow = m_wizard->findChild<QCheckBox*>("checkBoxDontShow");
  dontShow->setChecked(true);
  EXPECT_EQ(storedShowWizard(), "false");
  dontShow->setChecked(false);
  EXPECT_EQ(storedShowWizard(), "true");
  m_wizard->onNextDontShowStateChanged(Qt::PartiallyChecked);
  EXPECT_EQ(storedShowWizard(), "true");
  dontShow->setChecked(true);

  m_wizard->cancelButton()->click();
  EXPECT_FALSE(m_wizard->isVisible());
  EXPECT_EQ(m_wizard->result(), QDialog::Accepted);
  EXPECT_TRUE(m_events.isEmpty()) << "no page opens and nothing is added";
  EXPECT_EQ(m_window->currentFunction(), 0);
  EXPECT_FALSE(QFileInfo::exists(userConfig()));
  resetSettingsForTest();
  EXPECT_FALSE(settingShowWizard()) << "the next start reads it back";
}

}  // namespace WizardDlgTestFile
