/*
 * Stands between the GUI and the Tarsk client core: it turns Qt strings, times and lists into the
 * core's byte strings and records, and the core's answers into return codes and signals. Creating
 * the one object starts the core with that object as callback context, and deleting it shuts the
 * core down. The load, local query and search methods deliver their results as one signal per
 * record, not as a return value. Starting and stopping previews also keeps CGlobalData's open list
 * in step, which editDevice reads to reopen what was playing.
 */
#include "GlobalLogic.h"

#include "AlarmRecordHandle.h"
#include "AppSettings.h"
#include "FixedText.h"
#include "GlobalData.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

CGlobalLogic* CGlobalLogic::s_instance = nullptr;

namespace {

// Tarsk_Client_GetPlaybackStatus of a paused window.
constexpr int32_t kPlaybackPaused = 2;

// Returns an owning array, so a pointer taken from a temporary local8(...) lasts only until the
// end of the full call expression. Characters that the system's 8-bit encoding lacks do not
// survive the conversion.
QByteArray local8(const QString& text)
{
  return text.toLocal8Bit();
}

// The number of records the core copied, never more than the room given.
int copiedCount(int32_t result, int32_t count, int capacity)
{
  // A failed call may leave count at the room passed in, so the result is checked first. With room
  // for 200, an answer of 1 and a count of 300 gives 200, a count of -5 gives 0, and a result of 0
  // gives 0 whatever the count says.
  if (result <= 0)
    return 0;
  return std::clamp(count, 0, capacity);
}

// An invalid time becomes 0, the start of the epoch, so a query with an unset begin reaches back
// to the earliest records.
int64_t secondsOf(const QDateTime& time)
{
  return time.isValid() ? time.toSecsSinceEpoch() : 0;
}

template <typename T>
std::unique_ptr<T[]> zeroedRecords(int count)
{
  // The trailing () value-initialises the array; without it plain records would hold leftover
  // memory. The array lives on the heap and is freed with the returned pointer.
  return std::unique_ptr<T[]>(new T[static_cast<size_t>(count)]());
}

}  // namespace

RecordPlan::RecordPlan()
{
  // Each plan starts from what initRecordPlan sets, so setManualRecord has a filled record even
  // when the core holds none for the window.
  initRecordPlan(this);
}

CGlobalLogic* CGlobalLogic::instance()
{
  if (!s_instance)
    s_instance = new CGlobalLogic;
  return s_instance;
}

void CGlobalLogic::release()
{
  // s_instance still points to the object while its destructor runs, so a call to instance()
  // during shutdown gets the same object and does not build a second one.
  delete s_instance;
  s_instance = nullptr;
}

CGlobalLogic::CGlobalLogic()
{
  // The core gets this as a plain integer and hands it back to the static callback, which has no
  // object of its own. The object must therefore stay at its address until Tarsk_Client_UnInit.
  Tarsk_Client_Init(0, &CGlobalLogic::clientEventCallback, reinterpret_cast<intptr_t>(this));
  registerMetaTypes();
  connectSelf();
  CSqlLogManager::instance();
}

CGlobalLogic::~CGlobalLogic()
{
  // The core goes down first, while the log manager still exists for anything that is logged
  // during the shutdown.
  Tarsk_Client_UnInit();
  CSqlLogManager::release();
}

// Qt copies signal arguments by their registered type when a signal crosses threads. A core record
// that is newly used in such a signal needs its own line here, or its queued delivery fails at run
// time.
void CGlobalLogic::registerMetaTypes()
{
  qRegisterMetaType<Tarsk_LanDeviceInfo>("Tarsk_LanDeviceInfo");
  qRegisterMetaType<Tarsk_DeviceInfo>("Tarsk_DeviceInfo");
  qRegisterMetaType<Tarsk_LogInfo>("Tarsk_LogInfo");
  qRegisterMetaType<Tarsk_RecordInfo>("Tarsk_RecordInfo");
  qRegisterMetaType<Tarsk_DeviceGroupInfo>("Tarsk_DeviceGroupInfo");
  qRegisterMetaType<Tarsk_UserInfo>("Tarsk_UserInfo");
  qRegisterMetaType<Tarsk_ProjectInfo>("Tarsk_ProjectInfo");
}

void CGlobalLogic::connectSelf()
{
  // The object listens to its own signals: one emitted on another thread is queued and its slot
  // runs on the thread this object lives in, while one emitted on that thread calls the slot at
  // once.
  connect(this, &CGlobalLogic::updateDeviceStatus, this, &CGlobalLogic::onUpdateDeviceStatus);
  connect(this, &CGlobalLogic::updateRealPlayStatus, this, &CGlobalLogic::onUpdateRealPlayStatus);
  connect(this, &CGlobalLogic::closeVideoByDeviceDisConnect, this, &CGlobalLogic::onCloseVideoByDeviceDisConnect);
  connect(this, &CGlobalLogic::alarmInfo, this, &CGlobalLogic::onAlarmInfo);
  // alarmInfo has two receivers, and slots run in the order of their connection, so onAlarmInfo
  // comes before the alarm record handler when both live in the same thread. Asking for the
  // handler's instance here also makes sure it exists.
  connect(this, &CGlobalLogic::alarmInfo, CAlarmRecordHandle::instance(), &CAlarmRecordHandle::onAlarmInfo);
  connect(this, &CGlobalLogic::notifyRebootResult, this, &CGlobalLogic::onNotifyRebootResult);
}

QObject* CGlobalLogic::tourOwner() const
{
  // The mutex covers the read of the pointer only; it does not keep the owner alive once the
  // method has returned.
  QMutexLocker lock(&m_tourMutex);
  return m_tourOwner;
}

void CGlobalLogic::setTourOwner(QObject* owner)
{
  QMutexLocker lock(&m_tourMutex);
  m_tourOwner = owner;
}

// ---- Result texts ----------------------------------------------------------

QString CGlobalLogic::errorString(int code)
{
  // The English texts are also the keys of the translations: correcting a spelling here loses the
  // translated text until the translation files carry the new key. Success has its own positive
  // code, while 0 shares its text with the unknown codes.
  switch (code) {
  case TARSK_CLIENT_SUCCESS: return tr("Success");
  case 0: return tr("Unknow Error");
  case TARSK_CLIENT_ERROR_INVALID_PARAM: return tr("Invalid Param");
  case TARSK_CLIENT_ERROR_DEVICE_NOTEXIST: return tr("Device Not Exist");
  case TARSK_CLIENT_ERROR_DEVICE_OFFLINE: return tr("Offline");
  case TARSK_CLIENT_ERROR_TIMEOUT: return tr("Timeout");
  case TARSK_CLIENT_ERROR_CONNECT_SERVER: return tr("Connect Server Error!");
  case TARSK_CLIENT_ERROR_GROUP_NOTEXIST: return tr("Group Not Exist");
  case TARSK_CLIENT_ERROR_PASSWORD: return tr("Invalid Password");
  case TARSK_CLIENT_ERROR_USER_NOTEXIST: return tr("User Not Exist");
  case TARSK_CLIENT_ERROR_DEVICE_NAMEHASEXIST: return tr("Device Name Is Exist");
  case TARSK_CLIENT_ERROR_NO_RIGHT: return tr("No power");
  case TARSK_CLIENT_ERROR_NOT_SUPPORTED: return tr("Function is not supported");
  case TARSK_CLIENT_ERROR_USER_LOCKED: return tr("User is Locked");
  case TARSK_CLIENT_ERROR_USER_BLACKLISTED: return tr("In BlackList");
  case TARSK_CLIENT_ERROR_DEVICE_FULL_OR_REBOOT:
    return tr("Success") + QStringLiteral(",") + tr("Take effect affter reboot device");
  default: return tr("Unknow Error");
  }
}

// Upgrades have a code table of their own, so a result must go to the function that matches the
// call it came from. Here 1 is success, and codes that are not listed read the same as 0.
QString CGlobalLogic::upgradeErrorString(int code)
{
  switch (code) {
  case 1: return tr("Success");
  case 0: return tr("Unkown error");
  case -1: return tr("Device is not connected");
  case -2: return tr("Device is not existing");
  case -10008: return tr("Open file error");
  case -11804: return tr("No enough Memory");
  case -11805: return tr("Invalid Format");
  case -11806: return tr("Update part fail");
  case -11807: return tr("Invalid hardware");
  case -11808: return tr("Invalid vendor");
  case -11809: return tr("Invalid compalible");
  case -11810: return tr("Invalid version");
  case -11811: return tr("Invalid wifi drive");
  default: return tr("Unkown error");
  }
}

// Picks the smallest split that holds the given number of windows. 6 windows give mode 3, 9 give
// exactly mode 4, 10 already need mode 5 and 26 give mode 7. The tests rely on their order: after
// the 8 test, only 9 itself is left for mode 4.
int CGlobalLogic::splitModeForWindowCount(int windowCount)
{
  if (windowCount <= 1) return 1;
  if (windowCount <= 4) return 2;
  if (windowCount <= 8) return 3;
  if (windowCount == 9) return 4;
  if (windowCount <= 16) return 5;
  if (windowCount <= 25) return 6;
  return 7;
}

// ---- Users -----------------------------------------------------------------

int CGlobalLogic::userLogin(const QString& name, const QString& password, int accountKind, const QString& server)
{
  // The converted byte arrays are temporaries that live until the call has returned, so the core
  // may read them during the call but must not be expected to find them later.
  return Tarsk_Client_UserLogin(local8(name).constData(), local8(password).constData(), accountKind,
                                local8(server).constData());
}

// Walks the core's user list through its first/next pair. Returns 0 without a signal when there is
// no first user, otherwise 1 after one userAdded for each user.
int CGlobalLogic::loadUsers()
{
  Tarsk_UserInfo user{};
  if (Tarsk_Client_GetFirstUser(&user) != 1)
    return 0;
  do {
    emit userAdded(user);
    // The record is emptied before each step, so a shorter name or an unset field cannot keep
    // bytes of the user before it.
    user = Tarsk_UserInfo{};
  } while (Tarsk_Client_GetNextUser(&user) == 1);
  return 1;
}

int CGlobalLogic::addUser(const QString& name, const QString& password, int right)
{
  const int result = Tarsk_Client_AddUser(local8(name).constData(), local8(password).constData(), right);
  // A result of 1 or more is the new user's id. The record for the signal is put together here
  // from the arguments instead of being read back, so listeners can add the user without a reload.
  if (result >= 1) {
    Tarsk_UserInfo user{};
    user.ID = result;
    setFixedText(user.Name, sizeof(user.Name), name);
    setFixedText(user.Password, sizeof(user.Password), password);
    user.Type = 1;
    user.Right = right;
    emit userAdded(user);
  }
  return result;
}

int CGlobalLogic::editUser(const QString& name, const QString& newName, const QString& password, int right)
{
  return Tarsk_Client_EditUser(local8(name).constData(), local8(newName).constData(), local8(password).constData(),
                               right);
}

bool CGlobalLogic::removeUser(const QString& name)
{
  // -1 is the core's refusal of the built-in administrator; an account that
  // is already gone (-8) counts as removed.
  const int result = Tarsk_Client_RemoveUser(local8(name).constData());
  // 0 and -1 mean that the account is still there; other negative answers such as -8 give true, so
  // the caller may take the user off its list.
  return result != 0 && result != -1;
}

int CGlobalLogic::addDeviceToUser(const QString& name, long device)
{
  // The core takes the name's address as an integer, so the bytes sit in a named array that
  // outlives the call.
  const QByteArray text = local8(name);
  return Tarsk_Client_AddDeviceToUser(reinterpret_cast<intptr_t>(text.constData()), device);
}

int CGlobalLogic::removeDeviceFromUser(const QString& name, long device)
{
  const QByteArray text = local8(name);
  return Tarsk_Client_RemoveDeviceFromUser(reinterpret_cast<intptr_t>(text.constData()), device);
}

// ---- Live view -------------------------------------------------------------

void CGlobalLogic::recordPreview(int device, int channel, int window, int stream)
{
  // Dropping the window's old entry first keeps one entry per window. If window 3 showed channel 0
  // and now gets channel 5, only channel 5 stays listed. The entry starts with record and audio
  // off.
  CGlobalData::instance()->removePreviewByWnd(window);
  CGlobalData::instance()->addPreview(device, channel, window, stream, false, false);
}

int CGlobalLogic::startPreview(int device, int channel, int window, int stream)
{
  // The entry is written before the core is asked and stays whatever the answer is. Note the order
  // of the arguments: the core takes the window before the channel.
  recordPreview(device, channel, window, stream);
  return Tarsk_Client_StartPreview(device, window, channel, stream);
}

int CGlobalLogic::stopPreviewByWnd(int window)
{
  CGlobalData::instance()->removePreviewByWnd(window);
  return Tarsk_Client_StopPreviewByWnd(window);
}

int CGlobalLogic::stopPreview(int device, int channel)
{
  // Removes the entries of this channel in whatever windows it plays, whereas stopPreviewByWnd
  // clears a single window.
  CGlobalData::instance()->removePreview(device, channel);
  return Tarsk_Client_StopPreview(device, channel);
}

int CGlobalLogic::playDevice(int device, int firstWindow, int pageBaseWindow, int stream, int shownWindows)
{
  Tarsk_DeviceInfo info{};
  const int found = Tarsk_Client_GetDeviceInfo(device, &info);
  if (found != 1)
    return found;
  // Analog and digital channels share one numbering from 0, so their sum bounds the loop.
  const int channels = info.AnalogChan + info.DigitalChan;
  // Fills windows from firstWindow to the end of the page or until the channels run out. With
  // firstWindow 4, pageBaseWindow 0, 9 shown windows and 16 channels, channels 0 to 4 go to
  // windows 4 to 8. The result tells whether the device was found, not whether its previews
  // started.
  for (int channel = 0, window = firstWindow; window < pageBaseWindow + shownWindows && channel < channels;
       ++channel, ++window)
    startPreview(device, channel, window, stream);
  return found;
}

int CGlobalLogic::stopDevice(int device)
{
  Tarsk_DeviceInfo info{};
  const int found = Tarsk_Client_GetDeviceInfo(device, &info);
  if (found != 1)
    return found;
  const int channels = info.AnalogChan + info.DigitalChan;
  // Each channel is stopped, playing or not, and through stopPreview, so the list entries of the
  // device go as well.
  for (int channel = 0; channel < channels; ++channel)
    stopPreview(device, channel);
  return found;
}

int CGlobalLogic::displayRegion(int window, int left, int top, int right, int bottom, int value1, int value2,
                                int enable)
{
  return Tarsk_Client_DisplayRegion(window, left, top, right, bottom, value1, value2, enable);
}

void CGlobalLogic::restartPreview(int device, int channel, int window, int stream)
{
  // Does what startPreview does but logs the window and drops the core's answer, as the reconnect
  // path has no caller to report to.
  recordPreview(device, channel, window, stream);
  qDebug() << "start real play window no = " << window;
  Tarsk_Client_StartPreview(device, window, channel, stream);
}

// Tries each channel of the device once. An unknown device ends the method before a waiting entry
// is touched, so its entries remain for a later call.
void CGlobalLogic::reconnectPreviews(long device)
{
  Tarsk_DeviceInfo info{};
  if (Tarsk_Client_GetDeviceInfo(static_cast<int32_t>(device), &info) != 1)
    return;
  const int channels = info.AnalogChan + info.DigitalChan;
  for (int channel = 0; channel < channels; ++channel)
    reopenResumedOrClosed(device, channel);
}

void CGlobalLogic::reopenResumedOrClosed(long device, int channel)
{
  CGlobalData* data = CGlobalData::instance();
  const int id = static_cast<int>(device);
  int window = -1;
  int stream = 0;
  // The setting is tested first, so with resuming off the entry is not taken out of the list. A
  // resumed entry wins over a closed one: for device 7, channel 2 saved in window 5 with stream 1,
  // this ends in restartPreview(7, 2, 5, 1).
  if (data->resumePreview() && data->takeResumePreview(id, channel, window, stream)) {
    // A window that is already playing is left alone, and the resumed entry is used up all the
    // same.
    if (!Tarsk_Client_IsWindowPlaying(window))
      restartPreview(id, channel, window, stream);
    return;
  }
  const bool found = data->findClosedPreview(id, channel, window, stream);
  qDebug() << "device " << device << "channel " << channel << "WndNo " << window
           << "need reconnect real play = " << found;
  if (!found)
    return;
  // The entry goes before the window is checked, so it is tried once: if something else now plays
  // in that window, the old preview is given up and does not push it out later.
  data->removeClosedPreview(id, channel);
  if (Tarsk_Client_IsWindowPlaying(window)) {
    qDebug() << "window playing " << window;
    return;
  }
  restartPreview(id, channel, window, stream);
}

// ---- Groups and devices ----------------------------------------------------

int CGlobalLogic::addGroup(const QString& name)
{
  // A positive result is the new group's id, and the signal's record is built from it. A refusal
  // goes back to the caller without a signal.
  const int result = Tarsk_Client_AddGroup(local8(name).constData());
  if (result > 0) {
    Tarsk_DeviceGroupInfo group{};
    group.ID = result;
    setFixedText(group.Name, sizeof(group.Name), name);
    emit groupAdded(group);
  }
  return result;
}

int CGlobalLogic::removeGroup(int group)
{
  const int result = Tarsk_Client_RemoveGroup(group);
  if (result <= 0)
    return result;
  auto devices = zeroedRecords<Tarsk_DeviceInfo>(kDeviceSlots);
  int32_t count = kDeviceSlots;
  const int listed = Tarsk_Client_GetLocalDeviceList(group, devices.get(), &count);
  const int copied = copiedCount(listed, count, kDeviceSlots);
  // Going through removeDevice gives each device its own deviceRemoved signal, and these all come
  // before groupRemoved, so listeners drop the children ahead of their parent.
  for (int i = 0; i < copied; ++i)
    removeDevice(devices[static_cast<size_t>(i)].ID);
  emit groupRemoved(group);
  return result;
}

int CGlobalLogic::addDevice(int group, int loginKind, const QString& address, int port, const QString& cloudSerial,
                            const QString& user, const QString& password, const QString& name, int vendor)
{
  int id = 0;
  // The address is used for login kind 0 and for any vendor other than 0; the cloud serial serves
  // only vendor 0. So kind 1 with vendor 2 still adds by address, and kind 1 with vendor 0 adds by
  // serial.
  if (loginKind == 0 || vendor != 0)
    id = Tarsk_Client_AddDeviceByIP(local8(address).constData(), port, local8(user).constData(),
                                    local8(password).constData(), vendor, local8(name).constData(), group);
  else
    id = Tarsk_Client_AddDeviceByID(local8(cloudSerial).constData(), local8(user).constData(),
                                    local8(password).constData(), 0, local8(name).constData(), group);
  if (id <= 0)
    return id;
  Tarsk_DeviceInfo info{};
  // The record is read back from the core, so deviceAdded carries what the core stored, including
  // the channel counts that playDevice needs.
  const int found = Tarsk_Client_GetDeviceInfo(id, &info);
  if (found != 1)
    return found;
  emit deviceAdded(info);
  return id;
}

// The core logs the device in again under the new record: what played of it
// plays again, and its cells take the new name in their titles as they open.
int CGlobalLogic::editDevice(int device, const Tarsk_DeviceInfo& record)
{
  QList<PreviewEntry> playing;
  // The entries are copied before stopDevice, which removes them from CGlobalData's list;
  // collected afterwards, there would be nothing left to reopen.
  for (const PreviewEntry& preview : CGlobalData::instance()->previews())
    if (preview.deviceId == device)
      playing.append(preview);
  stopDevice(device);
  const int result = Tarsk_Client_EditDevice(device, &record);
  if (result > 0)
    for (const PreviewEntry& preview : std::as_const(playing))
      startPreview(device, preview.channel, preview.window, preview.stream);
  return result;
}

int CGlobalLogic::removeDevice(int device)
{
  Tarsk_DeviceInfo info{};
  // The record is read while the device still exists, because the deviceRemoved signal needs it
  // after the removal.
  Tarsk_Client_GetDeviceInfo(device, &info);
  const int result = Tarsk_Client_RemoveDevice(device);
  if (result >= 0)
    emit deviceRemoved(info);
  return result;
}

// Rebuilds the device tree in the listeners: clear first, then each group followed at once by its
// devices, so a parent is known before its children arrive. The result is 0 in all cases and says
// nothing about how much was loaded.
int CGlobalLogic::loadDevices()
{
  emit clearAddedDevice();
  auto groups = zeroedRecords<Tarsk_DeviceGroupInfo>(kGroupSlots);
  int32_t groupCount = kGroupSlots;
  const int listedGroups = Tarsk_Client_GetGroupList(groups.get(), &groupCount);
  const int groupsCopied = copiedCount(listedGroups, groupCount, kGroupSlots);
  auto devices = zeroedRecords<Tarsk_DeviceInfo>(kDeviceSlots);
  for (int g = 0; g < groupsCopied; ++g) {
    const Tarsk_DeviceGroupInfo& group = groups[static_cast<size_t>(g)];
    emit groupAdded(group);
    // The count is both the room offered and the number returned, so it is set anew for each
    // group; otherwise a small group would shrink the room for the next one. The device array
    // itself is shared by the groups.
    int32_t deviceCount = kDeviceSlots;
    const int listed = Tarsk_Client_GetLocalDeviceList(group.ID, devices.get(), &deviceCount);
    const int devicesCopied = copiedCount(listed, deviceCount, kDeviceSlots);
    for (int i = 0; i < devicesCopied; ++i)
      emit deviceAdded(devices[static_cast<size_t>(i)]);
  }
  return 0;
}

int CGlobalLogic::getGroupList(Tarsk_DeviceGroupInfo* groups, int32_t* count)
{
  // The caller provides the array and sets count to its room before the call. A null pointer is
  // answered here and does not reach the core.
  if (!groups || !count)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  return Tarsk_Client_GetGroupList(groups, count);
}

int CGlobalLogic::getGroupInfo(int group, Tarsk_DeviceGroupInfo* info)
{
  if (!info)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  return Tarsk_Client_GetGroupInfo(group, info);
}

int CGlobalLogic::getDeviceInfo(int device, Tarsk_DeviceInfo* info)
{
  if (!info)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  return Tarsk_Client_GetDeviceInfo(device, info);
}

int CGlobalLogic::setColorInfo(int window, int brightness, int contrast, int saturation, int hue)
{
  return Tarsk_Client_SetColorInfo(window, brightness, contrast, saturation, hue);
}

int CGlobalLogic::getColorInfo(int window, int32_t* brightness, int32_t* contrast, int32_t* saturation,
                               int32_t* hue)
{
  // The four outputs are required together; a caller interested in one value still has to pass all
  // of them.
  if (!brightness || !contrast || !saturation || !hue)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  return Tarsk_Client_GetColorInfo(window, brightness, contrast, saturation, hue);
}

int CGlobalLogic::exportDevicesDB(const QString& folder)
{
  return Tarsk_Client_ExportDevicesDB(folder);
}

int CGlobalLogic::importDevicesDB(const QString& folder)
{
  return Tarsk_Client_ImportDevicesDB(folder);
}

// ---- Views and tours -------------------------------------------------------

int CGlobalLogic::loadViewProjects()
{
  // Listeners are emptied before the walk, so a repeated load does not double the views. The
  // result is 1 even when there are none.
  emit clearViewProjects();
  auto project = std::make_unique<Tarsk_ProjectInfo>();
  *project = Tarsk_ProjectInfo{};
  // One record is reused for the whole walk, and only the id and the name leave it, as copies,
  // before the next step overwrites it.
  for (int result = Tarsk_Client_GetFirstViewProject(project.get()); result > 0;
       result = Tarsk_Client_GetNextViewProject(project.get()))
    emit viewProjectAdded(project->View.ID, fixedText(project->View.Name, sizeof(project->View.Name)));
  return 1;
}

int CGlobalLogic::createViewProject(const QString& name, int firstWindow, int windowCount)
{
  // The record holds 63 bytes and its end: a longer name is cut before the
  // character that does not fit, never inside it, and the tree and the log
  // show the name as it is stored.
  char stored[sizeof(Tarsk_ViewProject::Name)];
  setFixedText(stored, sizeof(stored), name);
  const QString storedName = fixedText(stored, sizeof(stored));
  // The core gets the already cut bytes, so the name in the store, in the signal and in the log is
  // the same. A name of 70 plain letters, for example, appears everywhere with its first 63.
  const int id = Tarsk_Client_CreateViewProject(stored, firstWindow, windowCount);
  if (id >= 1) {
    emit viewProjectAdded(id, storedName);
    // A view is not tied to one device, so the log line has -1 where a download gives its device
    // and channel.
    writeOperationLog(16, -1, -1, QStringLiteral("%1 : %2").arg(tr("View Name"), storedName));
  }
  return id;
}

int CGlobalLogic::getViewProject(int id, Tarsk_ProjectInfo* project)
{
  const int result = Tarsk_Client_GetViewProject(id, project);
  // The log text takes the name from the filled record, so a null project is passed on to the core
  // but not logged.
  if (result >= 1 && project)
    writeOperationLog(18, -1, -1,
                      QStringLiteral("%1 : %2").arg(tr("View Name"),
                                                    fixedText(project->View.Name, sizeof(project->View.Name))));
  return result;
}

int CGlobalLogic::removeViewProject(int id)
{
  return Tarsk_Client_RemoveViewProject(id);
}

int CGlobalLogic::loadTourProjects()
{
  auto project = std::make_unique<Tarsk_ProjectInfo>();
  *project = Tarsk_ProjectInfo{};
  // The walk ends with -2 (or -1): only 1 means a project was copied.
  for (int result = Tarsk_Client_GetFirstTourProject(project.get()); result == 1;
       result = Tarsk_Client_GetNextTourProject(project.get()))
    emit projectAdded(*project);
  return 1;
}

int CGlobalLogic::appendTourProject(const Tarsk_ProjectInfo& project)
{
  // The core writes the new id into the record it is given, so a constant one is copied first. The
  // caller's own record stays without the id, and only the signal carries it.
  Tarsk_ProjectInfo copy = project;
  return appendTourProject(&copy);
}

int CGlobalLogic::appendTourProject(Tarsk_ProjectInfo* project)
{
  const int result = Tarsk_Client_AppendTourProject(project);
  // The record carries the id the store gave it: the receivers' cards are
  // known by that id.
  if (result > 0)
    emit projectAdded(*project);
  return result;
}

int CGlobalLogic::removeTourProject(int index)
{
  const int result = Tarsk_Client_RemoveTourProject(index);
  // Listeners hear of the removal only after the core has confirmed it, so a failed one leaves
  // their cards in place.
  if (result > 0)
    emit projectRemoved(index);
  return result;
}

// ---- Records, playback and download ----------------------------------------

int CGlobalLogic::queryLocalRecordByChannel(int device, int channel, const QDateTime& begin, const QDateTime& end,
                                            int type)
{
  auto records = zeroedRecords<Tarsk_RecordInfo>(kRecordSlots);
  int32_t count = kRecordSlots;
  const int result = Tarsk_Client_QureyLocalRecordByChannel(device, channel, secondsOf(begin), secondsOf(end), type,
                                                            records.get(), &count);
  if (result <= 0) {
    // A blank record with -1 as the last argument tells listeners that the query ended with
    // nothing to show; found records come with 0.
    emit recordSearched(device, channel, Tarsk_RecordInfo{}, -1);
    return result;
  }
  const int copied = copiedCount(result, count, kRecordSlots);
  for (int i = 0; i < copied; ++i)
    emit recordSearched(device, channel, records[static_cast<size_t>(i)], 0);
  return result;
}

int CGlobalLogic::queryLocalRecordByWnd(int window, const QDateTime& begin, const QDateTime& end, int type)
{
  auto records = zeroedRecords<Tarsk_RecordInfo>(kRecordSlots);
  int32_t count = kRecordSlots;
  const int result = Tarsk_Client_QureyLocalRecordByWnd(window, static_cast<intptr_t>(secondsOf(begin)), 0,
                                                        static_cast<intptr_t>(secondsOf(end)), 0, type,
                                                        reinterpret_cast<intptr_t>(records.get()),
                                                        reinterpret_cast<intptr_t>(&count));
  // No -1 signal is sent here when nothing is found: the caller has only the result to go by.
  // Device and channel are taken from each record, because the query names just a window.
  const int copied = copiedCount(result, count, kRecordSlots);
  for (int i = 0; i < copied; ++i) {
    const Tarsk_RecordInfo& record = records[static_cast<size_t>(i)];
    emit recordSearched(record.DeviceId, record.Channel, record, 0);
  }
  return result;
}

int CGlobalLogic::queryDeviceRecord(int device, int channel, const QDateTime& begin, const QDateTime& end, int type,
                                    int extra)
{
  // Only the low 32 bits of each time are passed on, without a sign, so times up to 4294967295
  // arrive whole and 4294967300 would arrive as 4.
  return Tarsk_Client_QueryDeviceRecord(device, channel, secondsOf(begin) & 0xFFFFFFFFLL,
                                        secondsOf(end) & 0xFFFFFFFFLL, type, extra);
}

int CGlobalLogic::queryDeviceLogInfo(const QString& deviceKey, int value1, int value2, const QDateTime& begin,
                                     const QDateTime& end, int last)
{
  const int64_t from = secondsOf(begin);
  const int64_t to = secondsOf(end);
  // The core takes each 64-bit time as two 32-bit halves, low half first. 5000000000 goes over as
  // low 705032704 and high 1, since 1 * 4294967296 + 705032704 gives it back; present-day times
  // have a high half of 0.
  return Tarsk_Client_QueryDeviceLogInfo(deviceKey, value1, value2, static_cast<int32_t>(from),
                                         static_cast<int32_t>(from >> 32), static_cast<int32_t>(to),
                                         static_cast<int32_t>(to >> 32), last);
}

int CGlobalLogic::playbackByFile(int window, const QList<Tarsk_RecordInfo>& records, const QDateTime& start)
{
  // The core wants a plain array and a length. The copy lives until the call returns, and an empty
  // list is passed as a null pointer with length 0.
  const std::vector<Tarsk_RecordInfo> array(records.cbegin(), records.cend());
  return Tarsk_Client_PlaybackByFile(window, array.empty() ? nullptr : array.data(),
                                     static_cast<int32_t>(array.size()), secondsOf(start),
                                     &CGlobalLogic::playbackPosCallback, reinterpret_cast<intptr_t>(this));
}

int CGlobalLogic::stopPlayback(int window)
{
  const int result = Tarsk_Client_StopPlayback(window);
  // Playback pages are told only when the core really stopped the window; a window without
  // playback gives no signal.
  if (result > 0)
    emit playbackStoped(true, 0, 0, 0);
  return result;
}

int CGlobalLogic::pausePlayback(int window)
{
  const int result = Tarsk_Client_PasuePlayback(window);
  // "Paused" only while the window is paused: a resume reports false.
  if (result > 0)
    emit emitChangedPausedStyle(Tarsk_Client_GetPlaybackStatus(window) == kPlaybackPaused);
  else
    emit emitChangedStopedStyle(true);
  return result;
}

int CGlobalLogic::startDownloadRecordFile(const Tarsk_RecordInfo& record)
{
  const int result =
      Tarsk_Client_StartDownloadRecordFile(&record, &CGlobalLogic::playbackPosCallback, reinterpret_cast<intptr_t>(this));
  // Only a download that has started is logged, with the begin as date and time and the end as
  // time alone. A record that runs past midnight therefore shows an end earlier than its begin.
  if (result >= 1) {
    const QString text =
        QDateTime::fromSecsSinceEpoch(record.BeginTime).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
        QStringLiteral("-") + QDateTime::fromSecsSinceEpoch(record.EndTime).toString(QStringLiteral("hh:mm:ss"));
    writeOperationLog(9, record.DeviceId, record.Channel, text);
  }
  return result;
}

int CGlobalLogic::downloadByTime(const Tarsk_DownloadTimeInfo& request)
{
  // The core's answer: a refused request (a download folder too long) must
  // not look like a started download.
  return Tarsk_Client_DownloadByTime(&request, reinterpret_cast<intptr_t>(&CGlobalLogic::playbackPosCallback),
                                     reinterpret_cast<intptr_t>(this));
}

// ---- Capture, recording, sound, fish-eye -----------------------------------

int CGlobalLogic::captureByChannel(int device, int channel, int kind)
{
  return Tarsk_Client_CaptureByChannel(device, channel, kind, nullptr);
}

int CGlobalLogic::setManualRecord(int window, bool on)
{
  // Changes only the window number and the enable flag of the stored plan, so the window's
  // schedule survives switching manual recording on and off.
  RecordPlan plan;
  Tarsk_RecordPlan stored{};
  if (Tarsk_Client_GetRecordPlan(window, &stored) == 1)
    static_cast<Tarsk_RecordPlan&>(plan) = stored;
  else
    plan.bDaysWeek = 1;  // a fresh plan records on every day, else the core would never record it
  plan.WindowNumber = window;
  plan.Enable = on ? 1 : 0;
  return Tarsk_Client_SetRecordPlan(&plan);
}

int CGlobalLogic::startManualRecord(int window)
{
  return setManualRecord(window, true);
}

int CGlobalLogic::stopManualRecord(int window)
{
  return setManualRecord(window, false);
}

int CGlobalLogic::toggleManualRecord(int window)
{
  // The core is asked for the present state instead of keeping a flag here, so the toggle stays
  // right when recording was started or stopped some other way.
  return Tarsk_Client_isRecording(window) ? stopManualRecord(window) : startManualRecord(window);
}

int CGlobalLogic::toggleSound(int window)
{
  return Tarsk_Client_isSounding(window) ? Tarsk_Client_CloseSound(window) : Tarsk_Client_OpenSound(window);
}

int CGlobalLogic::startAlarmRecord(int device, int channel, int kind)
{
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  // The recording starts before the alarm by the pre-record setting and ends a fixed time after
  // it. With a setting of 5 and an alarm at second 1000, it begins at 995. A new alarm counts its
  // end from its own moment.
  return Tarsk_Client_StartAlarmRecord(device, channel, kind, static_cast<int32_t>(now - settingPreRecordTime()),
                                       static_cast<int32_t>(now + kAlarmRecordAfterSeconds));
}

int CGlobalLogic::setFishEyeMode(int window, int mode)
{
  int32_t device = 0;
  int32_t channel = 0;
  // The mode belongs to a device channel, not to a window, so the window is first resolved to what
  // it shows. An empty window returns the lookup's answer and sets nothing.
  const int found = Tarsk_Client_GetWndChannelInfo(window, &device, &channel);
  if (found != 1)
    return found;
  return Tarsk_Client_SetFishEyeMode(device, channel, mode);
}

// ---- LAN search, decoder split, folders, update ----------------------------

int CGlobalLogic::searchDevice(int timeoutMs, int flag)
{
  // The start-up search and the device page's may overlap: one after the
  // other, each empties the found list before its own results arrive.
  static QMutex searchMutex;
  // The lock is held until the last signal is out, so the results of two searches do not mix. A
  // slot called directly from these signals must not start another search on the same thread: the
  // mutex is not recursive and would block for good.
  QMutexLocker lock(&searchMutex);
  auto found = zeroedRecords<Tarsk_LanDeviceInfo>(kRecordSlots);
  for (int i = 0; i < kRecordSlots; ++i)
    initLanDeviceInfo(&found[static_cast<size_t>(i)]);
  int32_t count = kRecordSlots;
  const int result = Tarsk_Client_SearchDevice(found.get(), &count, flag, timeoutMs);
  // The core call has already returned here, so the started signal marks the start of the results,
  // not of the waiting time. Listeners get started, the devices, then ended, even when none was
  // found.
  emit searchDeviceStarted();
  const int copied = std::clamp(count, 0, kRecordSlots);
  for (int i = 0; i < copied; ++i)
    emit searchedOneDevice(found[static_cast<size_t>(i)]);
  emit searchDeviceEnded();
  return result;
}

int CGlobalLogic::setDeviceConfig(int device, int windowCount, int value)
{
  // The core takes the split mode, not the number of windows: 9 windows with value 0 send {4, 0}.
  // sizeof gives the size of both numbers because split is an array here, not a pointer.
  int32_t split[2] = {splitModeForWindowCount(windowCount), value};
  return Tarsk_Client_SetDeviceConfig(device, 0, 0, split, sizeof(split));
}

int CGlobalLogic::setCapturePath(const QString& folder)
{
  return Tarsk_Client_SetCapturePath(local8(folder).constData());
}

int CGlobalLogic::setDownloadPath(const QString& folder)
{
  return Tarsk_Client_SetDownloadPath(local8(folder).constData());
}

QString CGlobalLogic::getCapturePath()
{
  // The buffer starts zeroed, so the path reads as empty when the core writes nothing into it.
  char buffer[kPathBytes] = {};
  Tarsk_Client_GetCapturePath(buffer, kPathBytes);
  return fixedText(buffer, sizeof(buffer));
}

QString CGlobalLogic::getDownloadPath()
{
  char buffer[kPathBytes] = {};
  Tarsk_Client_GetDownloadPath(buffer, kPathBytes);
  return fixedText(buffer, sizeof(buffer));
}

bool CGlobalLogic::checkAppUpdate(char* buffer)
{
  // Zero and negative answers both give false, so a failed check looks the same to the caller as
  // no update.
  return Tarsk_Client_CheckAppUpdate(buffer) > 0;
}

void CGlobalLogic::onGetChannelName(long device, char* buffer)
{
  // The name comes back through the caller's buffer, which must stay valid until this returns.
  // Reached through a signal, it needs a direct or blocking connection, as a plain queued one
  // would run after the caller has moved on.
  Tarsk_Client_GetChannelName(static_cast<int32_t>(device), buffer);
}
