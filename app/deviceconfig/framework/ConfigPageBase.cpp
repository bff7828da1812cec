/*
 * Runs a page's round trip with the hub. Showing the page disables it, connects it and emits
 * getConfig with the page's own buffer; a delivered answer loads the form and enables the page
 * again. A save takes the way back, from the form into the same buffer and out through saveConfig.
 * Because the buffer serves both directions, m_loadPending and m_stamp decide when it may be
 * written or sent.
 */
#include "ConfigPageBase.h"

#include "BoundDevice.h"
#include "ConfigBufferKeeper.h"
#include "ConfigMessages.h"
#include "ConfigRecordTypes.h"
#include "FuncWidgetManager.h"
#include "deviceconfig/DeviceConfigWidget.h"
#include "widgets/FancyMessageBox.h"

#include <QAbstractButton>
#include <QDebug>
#include <QShowEvent>

#include <algorithm>
#include <cstdlib>

QList<CConfigPageBase*> CConfigPageBase::s_pages;

CConfigPageBase::CConfigPageBase(QWidget* parent)
    : CLoadingWidget(parent), m_buffer(static_cast<char*>(std::calloc(DEVICE_CONFIG_BUFFER_SIZE, 1)))
{
  if (!m_buffer)
    qFatal("configuration page: no memory for the record buffer");
  // The form spans the whole buffer until setConfigBuffer() narrows it to the page's record.
  m_form.setRecord(m_buffer, m_recordSize);
  s_pages.append(this);
}

CConfigPageBase::~CConfigPageBase()
{
  s_pages.removeOne(this);
  // The core may still write an answer into the buffer on its thread.
  if (m_loadPending)
    CConfigBufferKeeper::keep(m_buffer);
  else
    std::free(m_buffer);
}

bool CConfigPageBase::setConfigBuffer(int type, char** record, int size)
{
  if (!record)
    return false;
  *record = m_buffer;
  return setConfigBuffer(type, size);
}

bool CConfigPageBase::setConfigBuffer(int type, int size)
{
  m_configType = type;
  // A size of -1 becomes 0 and 2,000,000 becomes 1,536,000, so the form cannot reach past the
  // buffer. The check below still judges the size as it was given.
  m_recordSize = std::clamp(size, 0, DEVICE_CONFIG_BUFFER_SIZE);
  m_form.setRecord(m_buffer, m_recordSize);
  if (CConfigRecordTypes::fitsRecordSize(type, size))
    return true;
  qWarning() << "configuration page: the hub takes no answer of" << size << "bytes for type" << type;
  return false;
}

CConfigPageBase* CConfigPageBase::pageOfBuffer(const char* pointer)
{
  const auto at = reinterpret_cast<quintptr>(pointer);
  for (CConfigPageBase* page : s_pages) {
    const auto first = reinterpret_cast<quintptr>(page->m_buffer);
    // The range is half open: the address just past a buffer's last byte does not belong to that
    // page.
    if (pointer && at >= first && at < first + DEVICE_CONFIG_BUFFER_SIZE)
      return page;
  }
  return nullptr;
}

void CConfigPageBase::setSaves(bool saves)
{
  m_saves = saves;
  updateSaveState();
}

bool CConfigPageBase::canSave() const
{
  // The stamp is compared with the current binding on every call. An answer stamped for device 7,
  // channel 2 stops counting as soon as channel 3 is bound, with no change to the page itself.
  return m_saves && m_stamp.delivered && m_stamp.type == m_configType &&
         bound_device::isBoundPair(m_stamp.device, m_stamp.channel) && !m_loadPending && m_form.fits();
}

void CConfigPageBase::addSaveButton(QAbstractButton* button)
{
  m_saveButtons.append(button);
  if (button)
    button->setEnabled(canSave());
}

void CConfigPageBase::updateSaveState()
{
  const bool may = canSave();
  for (const QPointer<QAbstractButton>& button : std::as_const(m_saveButtons)) {
    // A QPointer turns null when its button is deleted; such entries stay in the list and are
    // skipped.
    if (button)
      button->setEnabled(may);
  }
  emit saveStateChanged(may);
}

void CConfigPageBase::noteLoadSent()
{
  m_loadPending = true;
  updateSaveState();
}

void CConfigPageBase::noteLoadCancelled()
{
  // The stamp stays as it was, so a record delivered earlier can be saved again once the cancelled
  // read is out of the way.
  m_loadPending = false;
  updateSaveState();
}

void CConfigPageBase::noteAnswer(const Stamp& stamp)
{
  m_loadPending = false;
  // Replaced for an undelivered answer too, because the buffer no longer holds the earlier record.
  // Saving then stays closed until a later answer is delivered.
  m_stamp = stamp;
  if (stamp.delivered)
    ++m_loadCount;
  updateSaveState();
}

bool CConfigPageBase::isOwnAnswer(int type, long device, int channel) const
{
  return m_answerDue && type == m_configType && bound_device::isBoundPair(device, channel);
}

void CConfigPageBase::showEvent(QShowEvent* event)
{
  CLoadingWidget::showEvent(event);
  // A window given back by the window system (restored from an icon) shows
  // its pages again; that is no new visit of the page.
  if (event->spontaneous())
    return;
  // Done before the request goes out, so that an answer delivered while getConfig is still being
  // emitted leaves the page enabled.
  setEnabled(false);
  // The panel waits greyed out, without the animation.
  if (m_configType == CFG_TYPE_SYSTEM_FUNCTION)
    emit hideLoading();
  // The connections must stand before getConfig is emitted below, or the first request would not
  // reach the hub.
  if (CDeviceConfigWidget* hub = findHub())
    connectHub(hub);
  emit getConfig(m_configType, m_buffer, m_recordSize);
}

CDeviceConfigWidget* CConfigPageBase::findHub() const
{
  for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
    if (auto* hub = qobject_cast<CDeviceConfigWidget*>(up))
      return hub;
  }
  // Only an existing hub: asking the factory to build one would make a second.
  return qobject_cast<CDeviceConfigWidget*>(CFuncWidgetManager::instance()->existingWidget(FuncDeviceConfig));
}

void CConfigPageBase::connectHub(CDeviceConfigWidget* hub)
{
  // Removed and made again, so that each exists once however often the page shows.
  disconnect(this, &CConfigPageBase::getConfig, hub, &CDeviceConfigWidget::onGetDeviceConfig);
  disconnect(this, &CConfigPageBase::saveConfig, hub, &CDeviceConfigWidget::onSaveDeviceConfig);
  disconnect(hub, &CDeviceConfigWidget::updateConfig, this, &CConfigPageBase::onUpdateConfig);
  disconnect(hub, &CDeviceConfigWidget::notifySaveConfigResult, this, &CConfigPageBase::onNotifySavedResult);
  disconnect(hub, &CDeviceConfigWidget::notifyUpdateConfigResult, this, &CConfigPageBase::onNotifyUpdateResult);
  connect(this, &CConfigPageBase::getConfig, hub, &CDeviceConfigWidget::onGetDeviceConfig);
  connect(this, &CConfigPageBase::saveConfig, hub, &CDeviceConfigWidget::onSaveDeviceConfig);
  connect(hub, &CDeviceConfigWidget::updateConfig, this, &CConfigPageBase::onUpdateConfig);
  connect(hub, &CDeviceConfigWidget::notifySaveConfigResult, this, &CConfigPageBase::onNotifySavedResult);
  connect(hub, &CDeviceConfigWidget::notifyUpdateConfigResult, this, &CConfigPageBase::onNotifyUpdateResult);
}

void CConfigPageBase::onUpdateConfig(int type, long device, int channel, char*)
{
  if (!isOwnAnswer(type, device, channel))
    return;
  // The rows are filled before the page is enabled, so the operator cannot edit values that the
  // load would then overwrite.
  m_form.load();
  setEnabled(true);
  updateSaveState();
}

void CConfigPageBase::onSaveConfig()
{
  m_saveSent = false;
  // The order matters: save() writes into the record buffer, so canSave() must first rule out a
  // read in flight. If save() returns false, nothing is sent.
  if (!canSave() || !m_form.save())
    return;
  m_saveSent = true;
  emit saveConfig(m_configType, m_buffer, m_recordSize);
}

void CConfigPageBase::onNotifyUpdateResult(int type, int result)
{
  // The type alone cannot tell apart two pages that show the same record type; m_answerDue marks
  // the one being answered.
  if (!m_answerDue || type != m_configType)
    return;
  // The controls keep what they showed; the buffer does not (see canSave).
  setEnabled(true);
  updateSaveState();
  FancyMessageBox::showMessage(CConfigMessages::loadFailed(type, result));
}

void CConfigPageBase::onNotifySavedResult(int type, int result)
{
  if (type != m_configType)
    return;
  FancyMessageBox::showMessage(CConfigMessages::saveResult(type, result));
}

void CConfigPageBase::onApply()
{
  onSaveConfig();
}

void CConfigPageBase::onOK()
{
  // Cleared here as well because onSaveConfig() is virtual: an override may return before it
  // reaches the base, and an earlier success would then close the page.
  m_saveSent = false;
  onSaveConfig();
  // Returns once the record is handed over, without waiting for the device's result.
  if (m_saveSent)
    emit returnToMainPanel();
}
