/*
 * Shows the function buttons that suit the bound device and channel, in two passes.
 * onBindDeviceChannel() reads the device record, publishes it to the shared bound-device state,
 * sets the buttons from it and asks for the ability record. When that answer arrives,
 * onUpdateConfig() stores the abilities and sets the buttons that depend on them again. Both
 * passes read the published state through boundFacts(), so publishing has to come before the
 * rules.
 */
#include "DeviceConfigPanel.h"

#include "BoundDevice.h"
#include "ConfigFunctionId.h"
#include "gateway/GlobalLogic.h"
#include "widgets/ButtonPanel.h"
#include "widgets/Skin.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace device_config_panel {

// Ability bytes the buttons follow.
constexpr int kSnap = 2;
// One of these being set is enough to offer video detection.
constexpr int kDetections[] = {6, 7, 8, 16};
constexpr int kAlarmInOut = 9;
constexpr int kAlarmIn = 10;
constexpr int kPtz = 69;
constexpr int kDigitalEncoding = 112;
constexpr int kSingleChannelKind = 2;
constexpr int kMakersVendor = 0;

bool anyDetection()
{
  for (int byte : kDetections) {
    if (bound_device::ability(byte))
      return true;
  }
  return false;
}

}  // namespace device_config_panel

CDeviceConfigPanel::CDeviceConfigPanel(QWidget* parent)
    : CConfigPageBase(parent),
      m_general(new CButtonPanel(this)),
      m_alarm(new CButtonPanel(this)),
      m_storage(new CButtonPanel(this))
{
  setObjectName(QStringLiteral("DeviceConfigPanel"));
  bound_device::reset();
  setConfigBuffer(CFG_TYPE_SYSTEM_FUNCTION, kAbilityRecordSize);
  // In a window narrower than the nine buttons of a full row the groups
  // scroll sideways, instead of laying the buttons over one another.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("DeviceConfigPanelScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  // Selected by object name, so the transparent background does not spread to the buttons inside;
  // the two names have to match the setObjectName() calls.
  scroll->setStyleSheet(QStringLiteral("#DeviceConfigPanelScroll, #DeviceConfigPanelGroups { background: transparent; }"));
  auto* groupsBody = new QWidget(scroll);
  groupsBody->setObjectName(QStringLiteral("DeviceConfigPanelGroups"));
  // Only sideways: in height the groups share what there is, as they always fitted.
  groupsBody->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  scroll->setWidget(groupsBody);
  scroll->viewport()->setAutoFillBackground(false);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);
  auto* column = new QVBoxLayout(groupsBody);
  const QList<QPair<CButtonPanel*, QString>> groups = {
      {m_general, tr("General Config")}, {m_alarm, tr("Alarm Config")}, {m_storage, tr("Storage Config")}};
  for (const auto& [panel, title] : groups) {
    panel->setTitle(title);
    // Stays off until a binding finds a device that can be configured.
    panel->setEnabled(false);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The panels were created as children of this page; they have to move into the scrolled body
    // to scroll with it.
    panel->setParent(groupsBody);
    column->addWidget(panel);
    connect(panel, &CButtonPanel::btnClicked, this, &CDeviceConfigPanel::functionSelected);
  }
}

CButtonPanel* CDeviceConfigPanel::group(int group) const
{
  switch (group) {
  case ConfigGroupGeneral:
    return m_general;
  case ConfigGroupAlarm:
    return m_alarm;
  case ConfigGroupStorage:
    return m_storage;
  default:
    return nullptr;
  }
}

int CDeviceConfigPanel::addFunctionButton(int group, const QString& text, const QString& description,
                                          const QString& icon, int functionId)
{
  // The parameter hides the method of the same name, hence this->.
  CButtonPanel* target = this->group(group);
  if (!target)
    return -1;
  return target->addButton(text, description, skinIcon(icon), functionId, QSize(100, 100));
}

bool CDeviceConfigPanel::isButtonShown(int functionId) const
{
  for (CButtonPanel* panel : {m_general, m_alarm, m_storage}) {
    // Reads the button's own hidden flag instead of isVisible(), which would be false for every
    // button while the panel itself is not on screen.
    if (QAbstractButton* button = panel->buttonGroup()->button(functionId))
      return !button->isHidden();
  }
  return false;
}

// An id without a button is passed over, so the rules can name functions that were never added to
// a group.
void CDeviceConfigPanel::setShown(int functionId, bool shown)
{
  for (CButtonPanel* panel : {m_general, m_alarm, m_storage}) {
    if (panel->buttonGroup()->button(functionId))
      panel->setButtonHidden(functionId, !shown);
  }
}

void CDeviceConfigPanel::setGroupsEnabled(bool enabled)
{
  for (CButtonPanel* panel : {m_general, m_alarm, m_storage})
    panel->setEnabled(enabled);
}

CDeviceConfigPanel::Facts CDeviceConfigPanel::boundFacts()
{
  // Filled by position: the order must follow the fields of Facts, and swapping two of the int
  // counts would still compile.
  return {g_configChannel, g_configDeviceType == device_config_panel::kSingleChannelKind, g_configAnalogChannels,
          g_configAlarmInputs, g_configAlarmOutputs};
}

// Each early return leaves the panel in a defined state: an unreadable device is unbound with its
// groups off, and a device of another vendor is published but stays disabled and is asked for
// nothing.
void CDeviceConfigPanel::onBindDeviceChannel(long device, int channel)
{
  using namespace device_config_panel;
  // Set before the checks, so boundDevice() also names a device whose record could not be read.
  m_device = device;
  Tarsk_DeviceInfo info{};
  // A device whose record cannot be read is no device to configure.
  if (device <= 0 || CGlobalLogic::instance()->getDeviceInfo(int(device), &info) != TARSK_CLIENT_SUCCESS) {
    setGroupsEnabled(false);
    bound_device::unbind();
    return;
  }
  // Other vendors' devices have none of these records: nothing can be opened.
  const bool maker = info.Vendor == kMakersVendor;
  setGroupsEnabled(maker);
  // The new device's counts, and no abilities until its answer: the
  // previous device's would show buttons this one may not have.
  bound_device::publish(info, channel);
  applyBindingRules(boundFacts());
  if (!maker)
    return;
  // Until the answer the buttons are provisional.
  setEnabled(false);
  emit getConfig(CFG_TYPE_SYSTEM_FUNCTION, buffer(), recordSize());
}

// Sorts functions by level. With channel -1 on an ordinary device the device-wide buttons show and
// the channel ones hide; with channel 2 it is the other way round. A device of the single-channel
// kind gets both sets, whatever the channel.
void CDeviceConfigPanel::applyBindingRules(const Facts& facts)
{
  using namespace device_config_panel;
  const bool deviceLevel = !facts.channelChosen() || facts.singleChannelKind;
  const bool channelLevel = facts.channelChosen() || facts.singleChannelKind;
  for (int id : {ConfigFuncNetwork, ConfigFuncSystem, ConfigFuncVersion, ConfigFuncTool, ConfigFuncException,
                 ConfigFuncDisk})
    setShown(id, deviceLevel);
  setShown(ConfigFuncCameraParam, facts.singleChannelKind);
  setShown(ConfigFuncChannelManager, !facts.channelChosen());
  for (int id : {ConfigFuncVideoDetect, ConfigFuncRecord, ConfigFuncSnap})
    setShown(id, channelLevel);
  // With 4 analog channels, channels 0 to 3 qualify by number, while channel 4 and up need the
  // ability byte.
  setShown(ConfigFuncEncode, facts.singleChannelKind ||
                                 (facts.channelChosen() &&
                                  (bound_device::ability(kDigitalEncoding) || facts.channel < facts.analog)));
  setShown(ConfigFuncPtz, facts.channelChosen() && facts.analog != 0 && bound_device::ability(kPtz));
  setShown(ConfigFuncAlarmInput, alarmInputShown(facts));
  setShown(ConfigFuncAlarmOutput, alarmOutputShown(facts));
}

// Either of two ability bytes offers the function, unlike alarmOutputShown(), which accepts only
// kAlarmInOut. On a single-channel device with no channel chosen, c is negative and so lies below
// any input count from 0 up.
bool CDeviceConfigPanel::alarmInputShown(const Facts& facts) const
{
  using namespace device_config_panel;
  const bool offered = bound_device::ability(kAlarmInOut) || bound_device::ability(kAlarmIn);
  const bool level = facts.channelChosen() || facts.singleChannelKind;
  const int c = facts.channel;
  const bool input = c < facts.alarmInputs || (c > facts.alarmInputs && c >= facts.analog);
  return offered && level && input;
}

bool CDeviceConfigPanel::alarmOutputShown(const Facts& facts) const
{
  using namespace device_config_panel;
  // Outputs belong to the device, so choosing a channel hides them except on the single-channel
  // kind.
  return bound_device::ability(kAlarmInOut) && (!facts.channelChosen() || facts.singleChannelKind) &&
         facts.alarmOutputs > 0;
}

void CDeviceConfigPanel::onUpdateConfig(int type, long device, int channel, char* data)
{
  // Answers for another type, device or channel must not change the abilities kept for the bound
  // pair.
  if (!isOwnAnswer(type, device, channel))
    return;
  // Has to come before the rules, which read the abilities through bound_device::ability().
  bound_device::keepAbilities(buffer());
  applyAbilityRules(boundFacts());
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
  // Sent last, so receivers find the abilities stored and the buttons already set.
  emit abilitiesChanged();
}

// Touches only the buttons named here; the others, such as network, record and disk, keep what
// applyBindingRules() gave them. Video detection and snapshots, shown at binding by level alone,
// now also need their ability bytes.
void CDeviceConfigPanel::applyAbilityRules(const Facts& facts)
{
  using namespace device_config_panel;
  const bool channelLevel = facts.channelChosen() || facts.singleChannelKind;
  setShown(ConfigFuncPtz, facts.channelChosen() && facts.analog != 0 && bound_device::ability(kPtz));
  setShown(ConfigFuncVideoDetect, channelLevel && anyDetection());
  setShown(ConfigFuncAlarmInput, alarmInputShown(facts));
  setShown(ConfigFuncAlarmOutput, alarmOutputShown(facts));
  setShown(ConfigFuncEncode, facts.singleChannelKind || (facts.channelChosen() && facts.channel < facts.analog));
  setShown(ConfigFuncSnap, bound_device::ability(kSnap) && channelLevel);
  setShown(ConfigFuncChannelManager, !facts.channelChosen());
}

void CDeviceConfigPanel::onUpdateDeviceUpgradeProgress(long device, long handle, int mode, int progress, int state,
                                                       int error)
{
  onUpgradeProgress(device, handle, mode, progress, state, error);
  // In this class only the next binding of a usable device enables the groups again. Progress of
  // another device leaves them as they are.
  if (device == m_device)
    setGroupsEnabled(false);
}
