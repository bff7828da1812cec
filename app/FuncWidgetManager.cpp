/*
 * Builds the program's pages on first request and keeps them by function id, so that a later
 * request gets the same widget. The map holds guarded pointers: a page destroyed with its window
 * reads as null and is built anew when next asked for. Beside the map runs a table of used monitor
 * pages, which can be reserved before their widget exists and freed while it still does. The
 * manager also queues captured pictures and shows them one after another in a single dialog.
 */
#include "FuncWidgetManager.h"

#include "DesktopInfoTipWidget.h"
#include "deviceconfig/DeviceConfigWidget.h"
#include "emap/EMapWidget.h"
#include "gateway/GlobalData.h"
#include "gateway/GlobalLogic.h"
#include "liveview/CaptureDialog.h"
#include "liveview/RealPlayWidget.h"
#include "management/AlarmConfigWidget.h"
#include "management/AlarmInfoWidget.h"
#include "management/BackupWidget.h"
#include "management/BatchUpgradeWidget.h"
#include "management/DeviceManagerWidget.h"
#include "management/MyCloudWidget.h"
#include "management/RecordSettings.h"
#include "management/SystemConfigWidget.h"
#include "management/TourConfigWidget.h"
#include "management/UserManageWidget.h"
#include "playback/LogInfoWidget.h"
#include "playback/PlaybackWidget.h"
#include "tvwall/DecCofingPanel.h"
#include "widgets/FancyMessageBox.h"

#include "TarskClient.h"
#include "TarskRecords.h"

#include <QFile>
#include <QWidget>

#include <cstring>

CFuncWidgetManager* CFuncWidgetManager::s_instance = nullptr;

CFuncWidgetManager* CFuncWidgetManager::instance()
{
  if (!s_instance)
    s_instance = new CFuncWidgetManager();
  return s_instance;
}

// A later instance() makes a new manager with an empty map and no used monitor pages.
void CFuncWidgetManager::release()
{
  delete s_instance;
  s_instance = nullptr;
}

CFuncWidgetManager::CFuncWidgetManager() : m_captureDialog(new CCaptureDialog(nullptr))
{
  connect(CGlobalLogic::instance(), &CGlobalLogic::capturePicture, this, &CFuncWidgetManager::onPictureCaptured);
}

CFuncWidgetManager::~CFuncWidgetManager()
{
  // The dialog was made without a parent, so nothing else deletes it.
  delete m_captureDialog;
  deleteUnheldPages();
}

// A page in a window goes with its window; one that no window took in (never
// shown, the hidden alarm page, the desktop tip) would otherwise outlive the program.
void CFuncWidgetManager::deleteUnheldPages()
{
  for (auto& [id, page] : m_pages) {
    if (page && !page->parentWidget())
      delete page.data();
  }
  m_pages.clear();
}

bool CFuncWidgetManager::isMonitorPageId(int functionId)
{
  return functionId >= FuncMonitorPage1 && functionId <= FuncMonitorPage4;
}

// Never builds: null means that the page was not asked for yet or has been destroyed since.
QWidget* CFuncWidgetManager::existingWidget(int functionId) const
{
  const auto found = m_pages.find(functionId);
  return found == m_pages.end() ? nullptr : found->second.data();
}

QWidget* CFuncWidgetManager::getWidget(int functionId)
{
  QWidget* page = existingWidget(functionId);
  if (!page) {
    page = buildPage(functionId);
    // An unknown id leaves no entry in the map.
    if (!page)
      return nullptr;
    m_pages[functionId] = page;
  }
  // Done for an existing page too, since freeMonitorPage clears the mark but keeps the widget.
  if (isMonitorPageId(functionId))
    m_monitorPageUsed[functionId - FuncMonitorPage1] = true;
  // The alarm page counts alarms from start-up on, long before anyone opens it.
  if (functionId == FuncDesktopTip && !existingWidget(FuncAlarmInfo)) {
    QWidget* alarmPage = buildPage(FuncAlarmInfo);
    alarmPage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    alarmPage->hide();
    m_pages[FuncAlarmInfo] = alarmPage;
  }
  page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  return page;
}

QWidget* CFuncWidgetManager::buildPage(int functionId)
{
  // Each monitor page starts its windows where the one before ends: the first at 0, the second at
  // kWindowsPerPage, the third at twice that.
  if (isMonitorPageId(functionId))
    return new CRealPlayWidget(nullptr, (functionId - FuncMonitorPage1) * kWindowsPerPage);
  switch (functionId) {
  case FuncDeviceManager: return new CDeviceManagerWidget(nullptr);
  case FuncPlayback: return new CPlaybackWidget(nullptr, kPlaybackFirstWindow);
  case FuncRecordSettings: return new CRecordSettings(nullptr);
  case FuncLog: return new CLogInfoWidget(nullptr);
  case FuncTourConfig: return new CTourConfigWidget(nullptr);
  case FuncSystemConfig: return new CSystemConfigWidget(nullptr);
  case FuncAlarmInfo: return new CAlarmInfoWidget(nullptr);
  case FuncDeviceConfig: return new CDeviceConfigWidget(nullptr);
  case FuncAlarmConfig: return new CAlarmConfigWidget(nullptr);
  case FuncUserManager: return new CUserManageWidget(nullptr);
  case FuncMap: return new CEMapWidget(nullptr);
  case FuncMyCloud: return new CMyCloudWidget(nullptr);
  case FuncDesktopTip: return new CDesktopInfoTipWidget(nullptr);
  case FuncBackup: return new CBackupWidget(nullptr);
  case FuncDecoder: return new CDecCofingPanel(nullptr);
  case FuncBatchUpgrade: return new CBatchUpgradeWidget(nullptr);
  default: return nullptr;
  }
}

// ---- Rights ------------------------------------------------------------------

bool CFuncWidgetManager::hasPower(int functionId) const
{
  // getWidget does not ask this, so a caller that must respect the user's rights has to check
  // before fetching the page.
  return CUserRights::mayOpenFunction(functionId);
}

// ---- Monitor pages -------------------------------------------------------------

int CFuncWidgetManager::allocMonitorPage(int count)
{
  // Pages are handed out singly; any other count gets -1, the same answer as when all are taken.
  if (count != 1)
    return -1;
  for (int index = 0; index < kMonitorPages; ++index) {
    if (!m_monitorPageUsed[index]) {
      // Marked at once, before any widget exists, so that the next call cannot get the same page.
      // With 0 and 2 in use, the first call answers 1. The answer is an index; adding
      // FuncMonitorPage1 makes it a function id.
      m_monitorPageUsed[index] = true;
      return index;
    }
  }
  return -1;
}

void CFuncWidgetManager::freeMonitorPage(int functionId)
{
  if (isMonitorPageId(functionId))
    m_monitorPageUsed[functionId - FuncMonitorPage1] = false;
}

void CFuncWidgetManager::setMonitorPageUsed(int index, bool used)
{
  if (index >= 0 && index < kMonitorPages)
    m_monitorPageUsed[index] = used;
}

bool CFuncWidgetManager::isMonitorPageUsed(int index) const
{
  return index >= 0 && index < kMonitorPages && m_monitorPageUsed[index];
}

void CFuncWidgetManager::recordMonitorPages()
{
  CGlobalData* data = CGlobalData::instance();
  // The loop runs to the count of CGlobalData, not the manager's own; isMonitorPageUsed answers
  // false for an index outside its table, so a surplus entry is recorded as closed.
  for (int index = 0; index < CGlobalData::kMonitorPages; ++index) {
    const bool used = isMonitorPageUsed(index);
    data->setMonitorPageOpen(index, used);
    if (!used)
      continue;
    // getWidget builds a page that is marked used but has no widget. Call this while the pages
    // still live, or the window count of a fresh page would be recorded instead of the operator's.
    if (auto* page = qobject_cast<CRealPlayWidget*>(getWidget(FuncMonitorPage1 + index)))
      data->setMonitorPageWndCount(index, page->getWindowMode());
  }
}

// ---- Captured pictures ---------------------------------------------------------

void CFuncWidgetManager::onPictureCaptured(long device, int channel, int value, QString path)
{
  // Queued before the test below, so that a picture arriving while the dialog runs is kept. If B
  // comes while A is shown, the inner call adds B and returns; once A is closed, the outer loop
  // takes B.
  m_pendingPictures.append({device, channel, value, path});
  // A second exec() of the running dialog would return at once and lose the
  // picture: the running loop below shows it when the operator is done.
  if (m_showingPictures)
    return;
  m_showingPictures = true;
  QPointer<CFuncWidgetManager> alive(this);
  while (!m_pendingPictures.isEmpty()) {
    // takeFirst hands over a copy, which stays valid even if the manager and its list are deleted
    // while the dialog runs.
    showPicture(m_pendingPictures.takeFirst());
    if (!alive)
      return;  // released while the dialog ran
  }
  m_showingPictures = false;
}

void CFuncWidgetManager::showPicture(const PendingPicture& picture)
{
  // The file stays on disk only when the operator accepts the dialog. After a failed load, which
  // skips the dialog, or after any other way of closing it, the file is removed.
  if (m_captureDialog->setPicture(picture.device, picture.channel, picture.value, picture.path) < 0)
    FancyMessageBox::showMessage(tr("load picture failed"));
  else if (m_captureDialog->exec() == QDialog::Accepted)
    return;
  if (!picture.path.isEmpty())
    QFile::remove(picture.path);
}
