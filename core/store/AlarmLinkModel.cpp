/*
 * Turns the XML of alarm links into device entries and writes them back. Loading runs from
 * ParseDocument through ParseDevice to ParseLink, which fills links already stored in the model;
 * saving goes through BuildDocument to BuildAlarmSets and BuildDevice. Both directions visit the
 * alarm types through kAlarmLinkFileOrder, so links of other types are neither read nor written.
 * The maps own their entries, so a returned pointer ends when its entry is replaced, removed or
 * cleared.
 */
#include "store/AlarmLinkModel.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using Xml = CXmlDocumentFile;

// The spellings are part of the file format, MotionDetecet included: reading and writing share
// this table, so a changed name would no longer match the elements of existing files.
const char* alarmTypeElementName(int16_t type)
{
  switch (type) {
  case kAlarmSensor: return "AlarmSensor";
  case kAlarmMotionDetect: return "MotionDetecet";
  case kAlarmVideoShelter: return "VideoShelter";
  case kAlarmVideoLost: return "VideoLost";
  default: return nullptr;
  }
}

QByteArray CAlarmLinkModel::DeviceKey(uint32_t deviceId, int16_t channel, int16_t channelType)
{
  // Device 7, channel 2, channel type 0 gives 7:2:0; the colons keep neighbouring numbers from
  // running together. The map sorts this text by bytes, not by number, so device 10 is saved
  // before device 2.
  return QByteArray::number(deviceId) + ':' + QByteArray::number(channel) + ':' +
         QByteArray::number(channelType);
}

int CAlarmLinkModel::Load(const char* path)
{
  if (Xml::IsNoPath(path))
    return kXmlNoPath;
  XMLDocument doc;
  const int loaded = Xml::Load(path, doc);
  // The devices go before the result is looked at, so a failed load empties them too. The alarm
  // sets stay, and so does everything when there is no path, since that returned earlier.
  ClearDevices();
  if (loaded != kXmlOk)
    return loaded;
  return ParseDocument(doc);
}

int CAlarmLinkModel::Save(const char* path) const
{
  if (Xml::IsNoPath(path))
    return kXmlNoPath;
  XMLDocument doc;
  BuildDocument(doc);
  return Xml::Save(path, doc);
}

int CAlarmLinkModel::ParseDocument(const XMLDocument& doc)
{
  const XMLElement* root = doc.FirstChildElement("AlarmLink");
  if (!root)
    return kXmlNoRoot;
  // Nothing is cleared here, so a direct call adds to the devices present. A failure stops the
  // loop but keeps what was read: if the second of three devices fails in a link, the first stays
  // whole, the second stays up to the failing link, and the third is not read.
  for (const XMLElement* device = root->FirstChildElement("AlarmDevice"); device;
       device = device->NextSiblingElement("AlarmDevice")) {
    const int parsed = ParseDevice(device);
    if (parsed != kXmlOk)
      return parsed;
  }
  return kXmlOk;
}

int CAlarmLinkModel::ParseDevice(const XMLElement* element)
{
  uint32_t deviceId = 0;
  int16_t channel = 0;
  int16_t channelType = 0;
  // The three identifiers are read before CreateDevice, so an element lacking one leaves no entry.
  // A later element with the same three replaces the earlier entry.
  if (!Xml::ReadNumber(element, "DevID", deviceId) || !Xml::ReadNumber(element, "Channel", channel) ||
      !Xml::ReadNumber(element, "ChannelType", channelType))
    return kAlarmLinkNoAttribute;
  CAlarmDeviceEntry* device = CreateDevice(deviceId, channel, channelType);
  for (const int16_t type : kAlarmLinkFileOrder) {
    // Only the first element of a type counts, and a type without an element gets no link, which
    // FindLink then reports as null.
    const XMLElement* linkElement = element->FirstChildElement(alarmTypeElementName(type));
    if (!linkElement)
      continue;
    const int parsed = ParseLink(linkElement, device->CreateLink(type));
    if (parsed != kXmlOk)
      return parsed;
  }
  return kXmlOk;
}

int CAlarmLinkModel::ParseLink(const XMLElement* element, CAlarmLinkEntry* link)
{
  // Reading stops at the first attribute that fails. The link is already in the device and keeps
  // its defaults for the fields not reached, such as 60 for timeAfter.
  if (!Xml::ReadNumber(element, "AlarmRecord", link->alarmRecord) ||
      !Xml::ReadNumber(element, "TimeBefore", link->timeBefore) ||
      !Xml::ReadNumber(element, "TimeAfter", link->timeAfter) || !Xml::ReadNumber(element, "Emap", link->emap) ||
      !Xml::ReadNumber(element, "Capture", link->capture) || !Xml::ReadNumber(element, "Sound", link->sound))
    return kAlarmLinkNoAttribute;
  for (const XMLElement* p = element->FirstChildElement("Policy"); p; p = p->NextSiblingElement("Policy")) {
    AlarmLinkPolicy policy;
    if (!Xml::ReadNumber(p, "DevID", policy.deviceId) || !Xml::ReadNumber(p, "Channel", policy.channel) ||
        !Xml::ReadNumber(p, "window", policy.window) || !Xml::ReadNumber(p, "stayTime", policy.stayTime) ||
        !Xml::ReadNumber(p, "Prepoint", policy.presetPoint) || !Xml::ReadNumber(p, "Decoder", policy.decoder) ||
        !Xml::ReadNumber(p, "DecoderChanner", policy.decoderChannel))
      return kAlarmLinkNoAttribute;
    link->AddPolicy(policy);
  }
  return kXmlOk;
}

int CAlarmLinkModel::BuildDocument(XMLDocument& doc) const
{
  Xml::AppendDeclaration(doc);
  XMLElement* root = doc.NewElement("AlarmLink");
  doc.InsertEndChild(root);
  BuildAlarmSets(root);
  for (const auto& entry : m_devices)
    BuildDevice(root, entry.second.get());
  return kXmlOk;
}

void CAlarmLinkModel::BuildAlarmSets(XMLElement* root) const
{
  XMLElement* sets = root->InsertNewChildElement("AlarmSet");
  // alarmTypeElementName is null for types outside this list, so walking the list instead of the
  // map keeps null names away from InsertNewChildElement.
  for (const int16_t type : kAlarmLinkFileOrder) {
    const AlarmSetEntry* set = FindAlarmSet(type);
    if (!set)
      continue;
    XMLElement* element = sets->InsertNewChildElement(alarmTypeElementName(type));
    Xml::WriteSigned(element, "Enable", set->enable);
    Xml::WriteSigned(element, "Sound", set->sound);
    Xml::WriteSigned(element, "Capture", set->capture);
    element->SetAttribute("SoundPath", set->soundPath);
  }
}

void CAlarmLinkModel::BuildDevice(XMLElement* root, const CAlarmDeviceEntry* device)
{
  XMLElement* element = root->InsertNewChildElement("AlarmDevice");
  Xml::WriteUnsigned(element, "DevID", device->deviceId);
  Xml::WriteSigned(element, "Channel", device->channel);
  Xml::WriteSigned(element, "ChannelType", device->channelType);
  for (const int16_t type : kAlarmLinkFileOrder) {
    CAlarmLinkEntry* link = FindByType(device, type);
    if (!link)
      continue;
    XMLElement* linkElement = element->InsertNewChildElement(alarmTypeElementName(type));
    Xml::WriteSigned(linkElement, "AlarmRecord", link->alarmRecord);
    Xml::WriteSigned(linkElement, "TimeBefore", link->timeBefore);
    Xml::WriteSigned(linkElement, "TimeAfter", link->timeAfter);
    Xml::WriteSigned(linkElement, "Emap", link->emap);
    Xml::WriteSigned(linkElement, "Capture", link->capture);
    Xml::WriteSigned(linkElement, "Sound", link->sound);
    AlarmLinkPolicy policy;
    // The walk uses the link's own cursor, so even a const Save moves it and ends another walk in
    // progress on that link. An empty list gives -1 at once and no Policy element.
    for (int more = link->FirstPolicy(policy); more == 0; more = link->NextPolicy(policy)) {
      XMLElement* p = linkElement->InsertNewChildElement("Policy");
      Xml::WriteUnsigned(p, "DevID", policy.deviceId);
      Xml::WriteSigned(p, "Channel", policy.channel);
      Xml::WriteSigned(p, "window", policy.window);
      Xml::WriteSigned(p, "Prepoint", policy.presetPoint);
      Xml::WriteSigned(p, "stayTime", policy.stayTime);
      Xml::WriteUnsigned(p, "Decoder", policy.decoder);
      Xml::WriteSigned(p, "DecoderChanner", policy.decoderChannel);
    }
  }
}

CAlarmDeviceEntry* CAlarmLinkModel::GetLink(uint32_t deviceId, int16_t channel, int16_t channelType) const
{
  const auto it = m_devices.find(DeviceKey(deviceId, channel, channelType));
  return it == m_devices.end() ? nullptr : it->second.get();
}

CAlarmLinkEntry* CAlarmLinkModel::FindByType(const CAlarmDeviceEntry* device, int16_t type)
{
  return device ? device->FindLink(type) : nullptr;
}

bool CAlarmLinkModel::HasDevice(uint32_t deviceId, int16_t channel, int16_t channelType) const
{
  return GetLink(deviceId, channel, channelType) != nullptr;
}

CAlarmDeviceEntry* CAlarmLinkModel::CreateDevice(uint32_t deviceId, int16_t channel, int16_t channelType)
{
  // An existing entry is destroyed together with its links, so pointers from an earlier GetLink
  // for this key must not be used any more.
  auto& slot = m_devices[DeviceKey(deviceId, channel, channelType)];
  slot = std::make_unique<CAlarmDeviceEntry>(deviceId, channel, channelType);
  return slot.get();
}

void CAlarmLinkModel::AddDevice(std::unique_ptr<CAlarmDeviceEntry> device)
{
  if (!device)
    return;
  // The key is taken from the fields once; changing the identifiers of a stored device afterwards
  // does not move it to another key.
  QByteArray key = DeviceKey(device->deviceId, device->channel, device->channelType);
  m_devices[key] = std::move(device);
}

int CAlarmLinkModel::RemoveDevice(uint32_t deviceId, int16_t channel, int16_t channelType)
{
  return m_devices.erase(DeviceKey(deviceId, channel, channelType)) ? 0 : -1;
}

void CAlarmLinkModel::ClearDevices()
{
  m_devices.clear();
}

int CAlarmLinkModel::DeviceCount() const
{
  return static_cast<int>(m_devices.size());
}

AlarmSetEntry* CAlarmLinkModel::FindAlarmSet(int32_t type) const
{
  const auto it = m_alarmSets.find(type);
  return it == m_alarmSets.end() ? nullptr : it->second.get();
}

AlarmSetEntry* CAlarmLinkModel::CreateAlarmSet(int32_t type)
{
  auto& slot = m_alarmSets[type];
  slot = std::make_unique<AlarmSetEntry>();
  slot->type = static_cast<int16_t>(type);
  return slot.get();
}

int CAlarmLinkModel::RemoveAlarmSet(int32_t type)
{
  return m_alarmSets.erase(type) ? 0 : -1;
}

void CAlarmLinkModel::ClearAlarmSets()
{
  m_alarmSets.clear();
}

int CAlarmLinkModel::CopyFrom(const CAlarmLinkModel* other)
{
  if (!other)
    return -1;
  if (other == this)
    return 0;
  ClearDevices();
  ClearAlarmSets();
  for (const auto& entry : other->m_devices)
    AddDevice(entry.second->Clone());
  // AlarmSetEntry holds plain values and an inline text, so its copy constructor gives an
  // independent set, while a device needs Clone for the links it owns.
  for (const auto& [type, set] : other->m_alarmSets)
    m_alarmSets[type] = std::make_unique<AlarmSetEntry>(*set);
  return 0;
}

std::unique_ptr<CAlarmLinkModel> CAlarmLinkModel::Clone() const
{
  auto copy = std::make_unique<CAlarmLinkModel>();
  copy->CopyFrom(this);
  return copy;
}
