#include "AmbrelMainWidget.h"

#include "BottomWidget.h"
#include "FuncWidgetManager.h"
#include "HomeWidget.h"
#include "MainTabBar.h"
#include "TarskRecords.h"
#include "deviceconfig/DeviceConfigWidget.h"
#include "gateway/AppSettings.h"
#include "gateway/GlobalLogic.h"
#include "gateway/UserRights.h"
#include "liveview/RealPlayWidget.h"
#include "management/SearchDeviceThread.h"
#include "widgets/Skin.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>


namespace AmbrelMainWidgetFile {

// A function with a home-page button, in the order the buttons appear.
struct HomeFunction {
  int group;           // CHomeWidget::Group
  int functionId;
  const char* name;    // translated in the window's context
  const char* icon;    // in the skin folder
};

const HomeFunction kHomeFunctions[] = {
    {CHomeWidget::GeneralFunctions, FuncDeviceManager, QT_TRANSLATE_NOOP("CAmbrelMainWidget", "Device Manager"),
     "/buttons/DeviceManager.png"},
    {CHomeWidget::GeneralFunctions, FuncPlayback, QT_TRANSLATE_NOOP("CAmbrelMainWidget", "Playback"),
     "/buttons/PlayBack.png"},
    {CHomeWidget::GeneralFunctions, FuncRecordSettings, QT_TRANSLATE_NOOP("CAmbrelMainWidget", "Record Settings"),
     "/buttons/RecordSettings.png"},
    {CHomeWidget::GeneralFunctions, FuncLog, QT_TRANSLATE_NOOP("CAmbrelMainWidget", "Log"), "/buttons/Log.png"},
    {CHomeWidget::GeneralFunctions, FuncAlarmInfo, QT_TRANSLATE_NOOP("CAmbrelMainWidget", "Alarm Info"),
     "/buttons/AlarmInfo.png"},
    {CHomeWidget::ConfigManager, FuncDeviceConfig, QT_TRANSLATE_NOOP("CAmbrelMainWidget", "Device Config"),
     "/buttons/DeviceConfig.png"},
    {CHomeWidget::ConfigManager, FuncAlarmConfig, QT_TRANSLATE_NOOP("CAmbrelMainWidget", "Alarm Config"),
     "/buttons/AlarmConfig.png"},
    {CHomeWidget::ConfigManager, FuncTourConfig, QT_TRANSLATE_NOOP("CAmbrelMainWidget", "Tour Config"),
     "/buttons/TourConfig.png"},
    {CHomeWidget::ConfigManager, FuncUserManager, QT_TRANSLATE_NOOP("CAmbrelMainWidget", "User Manager"),
     "/buttons/UserManager.png"},
    {CHomeWidget::ConfigManager, FuncSystemConfig, QT_TRANSLATE_NOOP("CAmbrelMainWidget", "System Config"),
     "/buttons/SystemConfig.png"},
    {CHomeWidget::Extensions, FuncMap, QT_TRANSLATE_NOOP("CAmbrelMainWidget", "Map"), "/buttons/Map.png"},
    {CHomeWidget::Extensions, FuncDecoder, QT_TRANSLATE_NOOP("CAmbrelMainWidget", "Decoder"),
     "/buttons/decoder.png"},
    {CHomeWidget::Extensions, FuncBackup, QT_TRANSLATE_NOOP("CAmbrelMainWidget", "Backup"), "/buttons/Backup.png"},
    {CHomeWidget::Extensions, FuncBatchUpgrade, QT_TRANSLATE_NOOP("CAmbrelMainWidget", "Batch Upgrade"),
     "/buttons/BatchUpgrade.png"},
};

// The user manager belongs to the built-in administrator, the backup to
// local accounts; everything else is for everyone (rights are asked on use).
bool offeredToLoggedInUser(int functionId)
{
  if (functionId == FuncUserManager)
    return CUserRights::isAdministrator();
  if (functionId == FuncBackup)
    return CUserRights::isLocalAccount();
  return true;
}

// The LAN search that runs now, started by one of the main windows.
QPointer<CSearchDeviceThread>& runningLanSearch()
{
  static QPointer<CSearchDeviceThread> search;
  return search;
}

}  // namespace AmbrelMainWidgetFile

CAmbrelMainWidget::CAmbrelMainWidget(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , m_tabBar(new CMainTabBar(this))
    , m_stack(new QStackedLayout)
    , m_statusStrip(new CBottomWidget(this))
    , m_home(nullptr)
{
  setObjectName(QStringLiteral("MainWindow"));
  setMouseTracking(true);
  // The skin's window colour shows behind the pages.
  setAttribute(Qt::WA_StyledBackground);
  buildLayout();
  m_home = new CHomeWidget(this);
  m_home->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  registerFunction(FuncHome, tr("Home"), skinIcon(QStringLiteral("/buttons/Home.png")), true, false);
  fillFunctionTable();
  connectParts();
  startLanSearch();
}

CAmbrelMainWidget::~CAmbrelMainWidget()
{
  // The stack reports every page it loses while the children go; this
  // window is no longer there to hear it.
  disconnect(m_stack, nullptr, this, nullptr);
  const QList<QPointer<CAmbrelMainWidget>> windows = m_secondaryWindows;
  m_secondaryWindows.clear();
  for (const QPointer<CAmbrelMainWidget>& window : windows)
    delete window.data();
}

Qt::WindowFlags CAmbrelMainWidget::mainWindowFlags()
{
  return settingHasFrame() ? Qt::WindowFlags() : Qt::WindowFlags(Qt::FramelessWindowHint);
}

void CAmbrelMainWidget::buildLayout()
{
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  m_top = new QFrame(this);
  m_top->setObjectName(QStringLiteral("MainTop"));
  auto* topLayout = new QVBoxLayout(m_top);
  topLayout->setContentsMargins(0, 0, 0, 0);
  topLayout->setSpacing(0);
  m_tabBar->setTitle(QString());
  m_tabBar->setFixedHeight(kTabBarHeight);
  topLayout->addWidget(m_tabBar);
  layout->addWidget(m_top);

  m_stack->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(m_stack, 1);

  m_statusStrip->hide();
  layout->addWidget(m_statusStrip);

  m_licence = new QLabel(this);
  m_licence->setObjectName(QStringLiteral("Licence"));
  m_licence->setTextFormat(Qt::PlainText);
  m_licence->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_licence->setText(readAppSetting(QStringLiteral("GUI/mainlicence")).toString() + QStringLiteral("   "));
  layout->addWidget(m_licence);
}

void CAmbrelMainWidget::fillFunctionTable()
{
  const QIcon monitorIcon = skinIcon(QStringLiteral("/buttons/Monitor.png"));
  const QString monitor = tr("Monitor");
  m_home->addFunctionButton(CHomeWidget::GeneralFunctions, monitor, monitor, monitorIcon, FuncMonitor);
  for (int id = FuncMonitorPage1; id <= FuncMonitorPage4; ++id)
    registerFunction(id, monitor + QStringLiteral("(%1)").arg(id - 1), monitorIcon, false, true);

  for (const AmbrelMainWidgetFile::HomeFunction& function : AmbrelMainWidgetFile::kHomeFunctions) {
    if (AmbrelMainWidgetFile::offeredToLoggedInUser(function.functionId))
      addHomeFunction(function.group, function.functionId, tr(function.name), function.icon);
  }
}

void CAmbrelMainWidget::addHomeFunction(int group, int functionId, const QString& name, const char* iconFile)
{
  const QIcon icon = skinIcon(QLatin1String(iconFile));
  m_home->addFunctionButton(group, name, name, icon, functionId);
  registerFunction(functionId, name, icon, false, true);
}

void CAmbrelMainWidget::connectParts()
{
  connect(m_tabBar, &CMainTabBar::dropWidget, this, &CAmbrelMainWidget::onDropWidget);
  connect(m_tabBar, &CMainTabBar::selectedFunction, this, &CAmbrelMainWidget::onSelectedFuction);
  connect(m_tabBar, &CMainTabBar::tabIsEmpty, this, &CAmbrelMainWidget::close);
  connect(m_stack, &QStackedLayout::widgetRemoved, this, &CAmbrelMainWidget::onWidgetRemoved);
  connect(m_home, &CHomeWidget::selectedFuction, this, &CAmbrelMainWidget::onSelectedFuction);
  connect(CGlobalLogic::instance(), &CGlobalLogic::config, this, &CAmbrelMainWidget::onConfig);
}

// The window does not read the results: they reach the list of found
// devices through the gateway's search signals. A window made while another
// window's search runs (a tab dragged out early) leaves it at that one: a
// second search would empty the list the first is filling and ask the same
// network at the same time.
void CAmbrelMainWidget::startLanSearch()
{
  m_lanSearch = new CSearchDeviceThread(this);
  m_lanSearch->setTimeout(kLanSearchMs);
  QPointer<CSearchDeviceThread>& running = AmbrelMainWidgetFile::runningLanSearch();
  if (running && running->isRunning())
    return;
  running = m_lanSearch;
  m_lanSearch->start();
}

void CAmbrelMainWidget::registerFunction(int functionId, const QString& name, const QIcon& icon, bool addTab,
                                         bool closable)
{
  QWidget* page = functionId == FuncHome ? m_home : nullptr;
  if (addTab) {
    m_tabBar->addTab(name, icon, closable, page, functionId);
    if (page)
      putOnStack(functionId, page);
  }
  m_functions.insert(functionId, sTabInfo{functionId, name, icon, closable, page});
}

int CAmbrelMainWidget::addFunction(QWidget* page, const QString& name, const QIcon& icon, bool addTab,
                                   bool closable, int functionId)
{
  if (addTab) {
    if (CFuncWidgetManager::isMonitorPageId(functionId))
      CFuncWidgetManager::instance()->setMonitorPageUsed(functionId - FuncMonitorPage1, true);
    m_tabBar->addTab(name, icon, closable, page, functionId);
    if (page)
      putOnStack(functionId, page);
  }
  m_functions.insert(functionId, sTabInfo{functionId, name, icon, closable, page});
  return functionId;
}

QList<CAmbrelMainWidget*> CAmbrelMainWidget::secondaryWindows() const
{
  QList<CAmbrelMainWidget*> windows;
  for (const QPointer<CAmbrelMainWidget>& window : m_secondaryWindows) {
    if (window)
      windows.append(window.data());
  }
  return windows;
}

int CAmbrelMainWidget::currentFunction() const
{
  const QWidget* current = m_stack->currentWidget();
  for (const auto& record : m_stackRecord) {
    if (current && record.first == current)
      return record.second;
  }
  return -1;
}

void CAmbrelMainWidget::onSelectedFuction(int functionId)
{
  if (isMinimized())
    showNormal();
  const auto entry = m_functions.find(functionId);
  if (entry == m_functions.end())
    return;
  CFuncWidgetManager* pages = CFuncWidgetManager::instance();
  if (!pages->hasPower(functionId)) {
    CUserRights::showRefusal();
    return;
  }
  if (!m_tabBar->hasTab(functionId))
    m_tabBar->addTab(entry->name, entry->icon, true, entry->page, functionId);
  m_tabBar->setCurrentIndex(functionId);
  if (!entry->page)
    entry->page = pages->getWidget(functionId);
  QWidget* page = entry->page;
  if (!page)
    return;
  // An open monitor page is in use however it was opened (a tab bar entry,
  // the preview restore, a page's own request), so that the close of this
  // window frees it and the Monitor button does not hand it out twice.
  if (CFuncWidgetManager::isMonitorPageId(functionId)) {
    pages->setMonitorPageUsed(functionId - FuncMonitorPage1, true);
    connectMonitorPage(functionId, page);
  }
  showPage(functionId, page);
}

void CAmbrelMainWidget::showPage(int functionId, QWidget* page)
{
  putOnStack(functionId, page);
  m_stack->setCurrentWidget(page);
}

// A page is in one window's stack at a time: taking it here takes it out of
// the stack of the window that showed it, which then drops its tab.
void CAmbrelMainWidget::putOnStack(int functionId, QWidget* page)
{
  if (m_stack->indexOf(page) < 0)
    m_stack->addWidget(page);
  for (auto& record : m_stackRecord) {
    if (record.first == page) {
      record.second = functionId;
      return;
    }
  }
  m_stackRecord.append(qMakePair(QPointer<QWidget>(page), functionId));
}

void CAmbrelMainWidget::connectMonitorPage(int functionId, QWidget* page)
{
  Q_UNUSED(functionId);
  auto* monitor = qobject_cast<CRealPlayWidget*>(page);
  if (!monitor)
    return;
  disconnect(monitor, &CRealPlayWidget::emitGotoFunctionWidget, this, &CAmbrelMainWidget::onSelectedFuction);
  connect(monitor, &CRealPlayWidget::emitGotoFunctionWidget, this, &CAmbrelMainWidget::onSelectedFuction);
}

void CAmbrelMainWidget::onWidgetRemoved(int index)
{
  // The index is the page's old place; the pages after it have moved up, so
  // the record is checked against what the stack still holds.
  Q_UNUSED(index);
  QList<int> left;
  for (int i = 0; i < m_stackRecord.size();) {
    QWidget* page = m_stackRecord.at(i).first;
    if (page && m_stack->indexOf(page) >= 0) {
      ++i;
      continue;
    }
    left.append(m_stackRecord.at(i).second);
    // A page that moved on answers the window that shows it now.
    if (page)
      disconnect(page, nullptr, this, nullptr);
    m_stackRecord.removeAt(i);
  }
  for (int functionId : std::as_const(left))
    m_tabBar->removeTab(functionId, false);
}

void CAmbrelMainWidget::onDropWidget(const sTabInfo& info, int kind)
{
  if (kind == 0) {
    const auto entry = m_functions.constFind(info.functionId);
    // Home stays: every window keeps its own home page.
    if (entry == m_functions.constEnd() || !entry->closable)
      return;
    const sTabInfo function = *entry;
    CAmbrelMainWidget* window = openSecondaryWindow();
    const int id = window->addFunction(function.page, function.name, function.icon, true, true, info.functionId);
    window->onSelectedFuction(id);
    return;
  }
  if (kind == 1 && m_tabBar->dropTaken() && info.closable) {
    const int id = addFunction(info.page, info.name, info.icon, true, true, info.functionId);
    m_tabBar->selectTab(id);
  }
}

CAmbrelMainWidget* CAmbrelMainWidget::openSecondaryWindow()
{
  auto* window = new CAmbrelMainWidget(nullptr, mainWindowFlags());
  m_secondaryWindows.append(window);
  window->setWindowTitle(QCoreApplication::applicationName());
  window->setMinimumSize(settingMinimumSize());
  window->setGeometry(QRect(QCursor::pos(), settingWindowSize()));
  window->showNormal();
  return window;
}

void CAmbrelMainWidget::OnSystemTrayClicked(QSystemTrayIcon::ActivationReason reason)
{
  if (reason != QSystemTrayIcon::Trigger && reason != QSystemTrayIcon::DoubleClick)
    return;
  // Restored first: a minimised window cannot take the focus.
  showNormal();
  raise();
  activateWindow();
}

void CAmbrelMainWidget::onConfig(long device)
{
  onSelectedFuction(FuncDeviceConfig);
  if (currentFunction() != FuncDeviceConfig)
    return;
  if (auto* page = qobject_cast<CDeviceConfigWidget*>(m_functions.value(FuncDeviceConfig).page.data()))
    page->selectDevice(device);
}

void CAmbrelMainWidget::onCommand(int command)
{
  if (command == 0)
    QApplication::closeAllWindows();
}

void CAmbrelMainWidget::paintEvent(QPaintEvent* event)
{
  {
    QPainter painter(this);
    painter.setPen(skinColor(SkinBorder));
    painter.setBrush(Qt::transparent);
    painter.drawRoundedRect(rect().adjusted(0, 0, -1, -1), kBorderRadius, kBorderRadius, Qt::AbsoluteSize);
  }
  QWidget::paintEvent(event);
}

void CAmbrelMainWidget::resizeEvent(QResizeEvent* event)
{
  if (!settingHasFrame())
    updateMask();
  QWidget::resizeEvent(event);
}

void CAmbrelMainWidget::updateMask()
{
  QBitmap mask(size());
  mask.fill(Qt::color0);
  {
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::color1);
    painter.setBrush(Qt::color1);
    painter.drawRoundedRect(rect(), kMaskRadius, kMaskRadius, Qt::AbsoluteSize);
  }
  setMask(mask);
}

bool CAmbrelMainWidget::monitorPagesFreedByTabBar() const
{
  // An open monitor tab holds its page in use; the tab bar's own close frees
  // them after recording them, and recording again would drop them.
  const CFuncWidgetManager* pages = CFuncWidgetManager::instance();
  for (int id = FuncMonitorPage1; id <= FuncMonitorPage4; ++id) {
    if (m_tabBar->hasTab(id) && !pages->isMonitorPageUsed(id - FuncMonitorPage1))
      return true;
  }
  return false;
}

void CAmbrelMainWidget::closeEvent(QCloseEvent* event)
{
  // Closes that bypass the tab bar (the tray's Quit closes every window)
  // record the monitor pages here, so that the preview file written at
  // shutdown keeps them.
  if (!monitorPagesFreedByTabBar())
    CFuncWidgetManager::instance()->recordMonitorPages();
  CGlobalLogic::writeOperationLog(kLogoutSubType, -1, -1);
  event->accept();
}
