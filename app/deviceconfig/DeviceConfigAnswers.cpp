// The hub's traffic with the core: load requests out, their answers back to
// the pages, saves out and their results routed by type.
#include "DeviceConfigWidget.h"

#include "TarskClient.h"
#include "framework/BoundDevice.h"
#include "framework/ConfigMessages.h"
#include "framework/ConfigPageBase.h"
#include "framework/ConfigRecordTypes.h"
#include "framework/RestartQuestion.h"
#include "gateway/GlobalLogic.h"
#include "widgets/FancyMessageBox.h"

#include <QDebug>

namespace device_config_answers {

constexpr int kNoAlarmSource = -1;
constexpr int kOwnAlarmInputs = 0;
constexpr int kChannelAlarmInputs = 1;
constexpr int kFirstUserOperation = CFG_TYPE_USER_ADD;
constexpr int kLastUserOperation = CFG_TYPE_GROUP_DELETE;

// Whether length bytes from pointer stay inside the buffer of the page.
bool fitsPageBuffer(const CConfigPageBase* page, const char* pointer, int length)
{
  const qint64 offset = reinterpret_cast<quintptr>(pointer) - reinterpret_cast<quintptr>(page->buffer());
  return length >= 0 && offset + length <= DEVICE_CONFIG_BUFFER_SIZE;
}

}  // namespace device_config_answers

// ---- Loads ------------------------------------------------------------------

CDeviceConfigWidget::SLoad* CDeviceConfigWidget::loadOf(const char* buffer)
{
  CConfigPageBase* page = CConfigPageBase::pageOfBuffer(buffer);
  for (SLoad& load : m_loads) {
    if (page ? load.page == page : load.buffer == buffer)
      return &load;
  }
  return nullptr;
}

bool CDeviceConfigWidget::takeLoad(const char* data, SLoad* taken)
{
  for (auto it = m_loads.begin(); it != m_loads.end(); ++it) {
    if (it->buffer == data) {
      *taken = *it;
      m_loads.erase(it);
      return true;
    }
  }
  return false;
}

int CDeviceConfigWidget::alarmInputFlag() const
{
  using namespace device_config_answers;
  Tarsk_DeviceInfo info{};
  if (CGlobalLogic::instance()->getDeviceInfo(int(m_device), &info) != TARSK_CLIENT_SUCCESS)
    return kNoAlarmSource;
  if (info.AlarmInputChan != 0)
    return kOwnAlarmInputs;
  if (info.DigitalChan > 0 && m_channel >= info.AnalogChan)
    return kChannelAlarmInputs;
  return kNoAlarmSource;
}

void CDeviceConfigWidget::onGetDeviceConfig(int type, char* buffer, int length)
{
  // Devices of other vendors have none of these records: nothing is asked.
  if (m_closing || m_device <= 0 || !m_makersDevice || !buffer || length <= 0)
    return;
  CConfigPageBase* page = CConfigPageBase::pageOfBuffer(buffer);
  if (page && !device_config_answers::fitsPageBuffer(page, buffer, length)) {
    qWarning() << "configuration hub: a read of" << length << "bytes would leave the page's buffer";
    return;
  }
  // The core writes the buffer until it answers: a second read waits for
  // the first to end and then goes for the pair bound by then.
  if (SLoad* load = loadOf(buffer)) {
    load->again = true;
    load->againType = type;
    load->againLength = length;
    return;
  }
  sendLoad(page, type, buffer, length);
}

void CDeviceConfigWidget::sendLoad(CConfigPageBase* page, int type, char* buffer, int length)
{
  const int flag = type == CFG_TYPE_ALARM_IN ? alarmInputFlag() : device_config_answers::kNoAlarmSource;
  m_loads.push_back({buffer, page, type});
  if (page)
    page->noteLoadSent();
  if (Tarsk_Client_GetDeviceConfig(int32_t(m_device), m_channel, type, buffer, length, flag) == TARSK_CLIENT_SUCCESS)
    return;
  // Refused at the call: no answer will come.
  SLoad refused;
  takeLoad(buffer, &refused);
  if (page)
    page->noteLoadCancelled();
}

void CDeviceConfigWidget::onSearchWifiDevices(char* buffer)
{
  if (m_closing || m_device <= 0 || !m_makersDevice || !buffer || loadOf(buffer))
    return;
  CConfigPageBase* page = CConfigPageBase::pageOfBuffer(buffer);
  m_loads.push_back({buffer, page, CFG_TYPE_WIFI_SEARCH});
  if (page)
    page->noteLoadSent();
  Tarsk_Client_SearchWifiDevices(int32_t(m_device), m_channel, buffer);
}

void CDeviceConfigWidget::onDeviceConfigUpdate(long device, int channel, int type, const char* data, int length,
                                               int result)
{
  // A frame-change query ends with a read report naming the page's record:
  // its rates came already, and no record was read into that buffer.
  if (type == CFG_TYPE_CODE_STREAM_VALUE || type == CFG_TYPE_FRAME_CHANGE)
    return;
  SLoad load{};
  const bool tracked = takeLoad(data, &load);
  // A read of a page that went meanwhile: its buffer is with the keeper.
  CConfigPageBase* page = tracked ? load.page.data() : CConfigPageBase::pageOfBuffer(data);
  // The core has written the buffer, whatever the result: it holds that
  // pair's record, or the core's cleared work area.
  if (page)
    page->noteAnswer({device, channel, type, false});
  bool delivered = false;
  if (m_device > 0 && device == m_device && channel == m_channel)
    delivered = routeAnswer(page, device, channel, type, data, length, result);
  // A show while the read was out asked again; unless the answer just
  // delivered is that very record, the request goes now, for the pair bound now.
  if (tracked && load.again && page && !(delivered && load.againType == type))
    onGetDeviceConfig(load.againType, load.buffer, load.againLength);
}

bool CDeviceConfigWidget::routeAnswer(CConfigPageBase* page, long device, int channel, int type, const char* data,
                                      int length, int result)
{
  using Route = CConfigRecordTypes::Route;
  if (result <= 0) {
    failLoad(page, type, result);
    return false;
  }
  if (!data)
    return false;
  const Route route = CConfigRecordTypes::route(type);
  const bool lengthFits = CConfigRecordTypes::acceptsLength(type, length);
  if (route == Route::Dropped)
    return false;
  if (type == CFG_TYPE_DEVICE_SEARCH) {
    // The length names the search (-1 the local one, else the protocol of a
    // list) and no size: the dialog that asked reads its own buffer.
    emit updateDigRemoteChannelSearchDevice(device, channel, type, const_cast<char*>(data), result, length);
    return true;
  }
  if (route == Route::OwnSignal) {
    if (!lengthFits)
      return false;
    if (page)
      page->noteAnswer({device, channel, type, true});
    QByteArray copy(data, length);
    switch (type) {
    case CFG_TYPE_WIFI_SEARCH: emit getSeviceWifiDevices(copy.data()); break;
    case CFG_TYPE_USER_MANAGE_REFRESH: emit updateUserManagerInfo(device, channel, type, copy.data(), result); break;
    case CFG_TYPE_DIGITAL_REMOTE_CHANNEL:
      emit updateDigRemoteChannelConfig(device, channel, type, copy.data(), result);
      break;
    default: emit updateDigRemoteChannelSearchDevice(device, channel, type, copy.data(), result, length); break;
    }
    return true;
  }
  // A page waits for this record: an answer of another length is a failed
  // load, not silence that leaves the page disabled.
  if (!lengthFits) {
    failLoad(page, type, TARSK_CLIENT_ERROR_INVALID_PARAM);
    return false;
  }
  if (route == Route::OwnSignalThenPages) {
    QByteArray copy(data, length);
    emit updateDeviceExportConfig(device, channel, type, copy.data(), result);
  }
  deliver(page, device, channel, type, data, length);
  return true;
}

void CDeviceConfigWidget::deliver(CConfigPageBase* page, long device, int channel, int type, const char* data,
                                  int length)
{
  if (page)
    page->noteAnswer({device, channel, type, true});
  // The pages read their own buffers; the copy lives for the delivery only.
  QByteArray copy(data, length);
  if (page)
    page->setAnswerDue(true);
  emit updateConfig(type, device, channel, copy.data());
  if (page)
    page->setAnswerDue(false);
}

void CDeviceConfigWidget::failLoad(CConfigPageBase* page, int type, int result)
{
  if (page)
    page->setAnswerDue(true);
  emit notifyUpdateConfigResult(type, result);
  if (page)
    page->setAnswerDue(false);
}

// ---- Saves ------------------------------------------------------------------

bool CDeviceConfigWidget::maySave(const char* buffer) const
{
  const CConfigPageBase* page = CConfigPageBase::pageOfBuffer(buffer);
  return !m_closing && m_device > 0 && m_makersDevice && page && page->canSave() && page->stamp().device == m_device &&
         page->stamp().channel == m_channel;
}

void CDeviceConfigWidget::onSaveDeviceConfig(int type, char* buffer, int length)
{
  // Only the bound pair's own record goes back: a buffer holding another
  // device's record, a failed load's zeros or a read in flight never does.
  if (!maySave(buffer)) {
    qWarning() << "configuration hub: refused a save of type" << type;
    return;
  }
  if (!device_config_answers::fitsPageBuffer(CConfigPageBase::pageOfBuffer(buffer), buffer, length)) {
    qWarning() << "configuration hub: a save of" << length << "bytes would leave the page's buffer";
    return;
  }
  Tarsk_Client_SetDeviceConfig(int32_t(m_device), m_channel, type, buffer, length);
}

void CDeviceConfigWidget::onClearPboneInfoNum(int type, char* buffer, int length)
{
  if (m_closing || m_device <= 0 || !m_makersDevice || !buffer || length <= 0)
    return;
  Tarsk_Client_SetDeviceConfig(int32_t(m_device), m_channel, type, buffer, length);
}

bool CDeviceConfigWidget::routeSpecialSave(long device, int channel, int type, int result)
{
  using namespace device_config_answers;
  switch (type) {
  case CFG_TYPE_NET_PMS_CLEAR_PHONE:
    emit updateNetPMSClearPhoneInfoNum(result);
    return true;
  case CFG_TYPE_NET_EMAIL_TEST:
    emit updateNetEmailTestResult(device, channel, result);
    return true;
  default:
    break;
  }
  if (type >= kFirstUserOperation && type <= kLastUserOperation)
    emit updateUserManagerResult(device, channel, type, result);
  if (type == CFG_TYPE_MODIFY_DEVICE_IP) {
    emit updateDigitalChannelModifyDeviceIP(device, channel, type, result);
    return true;
  }
  if (type == CFG_TYPE_OUTPUT_MODE && result == CConfigMessages::kTimeLimitResult) {
    FancyMessageBox::showMessage(CConfigMessages::channelNameTooLong());
    return true;
  }
  if (type == CFG_TYPE_STORAGE) {
    emit updateSaveOpertionStorageInfoResult(device, channel, type, result);
    return true;
  }
  return false;
}

void CDeviceConfigWidget::onDeviceConfigSaved(long device, int channel, int type, int result)
{
  if (routeSpecialSave(device, channel, type, result))
    return;
  if (result != TARSK_CLIENT_ERROR_DEVICE_FULL_OR_REBOOT) {
    emit notifySaveConfigResult(type, result);
    if (type == CFG_TYPE_IMPORT_EXPORT)
      emit updateDeviceImportConfigResult(device, channel, type, result);
    return;
  }
  if (type == CFG_TYPE_IMPORT_EXPORT) {
    emit updateDeviceImportConfigResult(device, channel, type, result);
    return;
  }
  m_restart->ask(device);
}
