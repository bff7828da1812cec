/*
 * Reads and writes a single user's record, with the user's fields as attributes of the root and
 * one child element per device. Load and Save each take a path and pass through ParseDocument and
 * BuildDocument. Devices are identified by their address: IndexOf does the lookup on which adding,
 * updating and removing rely, and AddDevice keeps addresses unique. FirstDevice and NextDevice
 * share a cursor that changes to the device list also move.
 */
#include "store/XmlUserInfo.h"

#include <cstring>

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using Xml = CXmlDocumentFile;

int CXmlUserInfo::Load(const char* path)
{
  if (Xml::IsNoPath(path))
    return kXmlNoPath;
  XMLDocument doc;
  const int loaded = Xml::Load(path, doc);
  if (loaded != kXmlOk) {
    Reset();
    return loaded;
  }
  // ParseDocument appends devices, so those of the previous record have to go first. The other
  // fields are left for it to overwrite.
  ClearDevices();
  return ParseDocument(doc);
}

int CXmlUserInfo::Save(const char* path) const
{
  if (Xml::IsNoPath(path))
    return kXmlNoPath;
  XMLDocument doc;
  BuildDocument(doc);
  return Xml::Save(path, doc);
}

void CXmlUserInfo::Reset()
{
  userId = 0;
  userName[0] = password[0] = picturePath[0] = phone[0] = '\0';
  userType = userPower = 0;
  ClearDevices();
}

int CXmlUserInfo::ParseDocument(const XMLDocument& doc)
{
  const XMLElement* root = doc.FirstChildElement("Userinfo");
  if (!root)
    return kXmlNoRoot;
  const char* name = root->Attribute("UserName");
  const char* picture = root->Attribute("PicturePath");
  const char* phoneText = root->Attribute("UserPhone");
  const char* passwordText = root->Attribute("UserPassword");
  // All four texts are checked before any field is written, so a missing one leaves the fields as
  // they were. An empty attribute is accepted; only an absent one fails.
  if (!name || !picture || !phoneText || !passwordText)
    return kUserNoText;
  if (!Xml::ReadNumber(root, "UserID", userId) || !Xml::ReadNumber(root, "UserType", userType) ||
      !Xml::ReadNumber(root, "UserPower", userPower))
    return kUserNoNumber;
  Xml::CopyText(userName, name);
  Xml::CopyText(picturePath, picture);
  Xml::CopyText(phone, phoneText);
  Xml::CopyText(password, passwordText);
  for (const XMLElement* d = root->FirstChildElement("UserDevice"); d; d = d->NextSiblingElement("UserDevice")) {
    XmlUserDevice device;
    const int parsed = ParseDevice(d, device);
    if (parsed != kXmlOk)
      return parsed;
    // The result is ignored on purpose of the list's rule: a second device with the same address
    // is dropped and the first one stays.
    AddDevice(device);
  }
  return kXmlOk;
}

int CXmlUserInfo::ParseDevice(const XMLElement* element, XmlUserDevice& device)
{
  // Texts are checked before numbers, so an element lacking both DeviceIP and DevicePort gives
  // kUserNoText.
  if (!Xml::ReadText(element, "DeviceName", device.deviceName) ||
      !Xml::ReadText(element, "DeviceIP", device.deviceIp))
    return kUserNoText;
  if (!Xml::ReadNumber(element, "DeviceType", device.deviceType) ||
      !Xml::ReadNumber(element, "DevicePort", device.devicePort))
    return kUserNoNumber;
  return kXmlOk;
}

int CXmlUserInfo::BuildDocument(XMLDocument& doc) const
{
  Xml::AppendDeclaration(doc);
  XMLElement* root = doc.NewElement("Userinfo");
  doc.InsertEndChild(root);
  root->SetAttribute("UserName", userName);
  root->SetAttribute("PicturePath", picturePath);
  root->SetAttribute("UserPhone", phone);
  root->SetAttribute("UserPassword", password);
  Xml::WriteUnsigned(root, "UserID", userId);
  Xml::WriteSigned(root, "UserType", userType);
  Xml::WriteSigned(root, "UserPower", userPower);
  for (const XmlUserDevice& device : m_devices) {
    XMLElement* d = root->InsertNewChildElement("UserDevice");
    d->SetAttribute("DeviceName", device.deviceName);
    d->SetAttribute("DeviceIP", device.deviceIp);
    Xml::WriteSigned(d, "DeviceType", device.deviceType);
    Xml::WriteSigned(d, "DevicePort", device.devicePort);
  }
  return kXmlOk;
}

int CXmlUserInfo::IndexOf(const char* address) const
{
  if (!address)
    return -1;
  // The comparison is case-sensitive and bounded by the field size, so it cannot run past the end
  // of deviceIp.
  for (size_t i = 0; i < m_devices.size(); ++i)
    if (strncmp(m_devices[i].deviceIp, address, sizeof m_devices[i].deviceIp) == 0)
      return static_cast<int>(i);
  return -1;
}

bool CXmlUserInfo::HasDevice(const char* address) const
{
  return IndexOf(address) >= 0;
}

int CXmlUserInfo::AddDevice(const XmlUserDevice& device)
{
  if (HasDevice(device.deviceIp))
    return -1;
  m_devices.push_back(device);
  return 0;
}

int CXmlUserInfo::UpdateDevice(const XmlUserDevice& device)
{
  const int index = IndexOf(device.deviceIp);
  if (index < 0)
    return -1;
  // The whole entry is replaced in place, so its position and a running walk are unaffected. The
  // address cannot be changed this way, because it is the key of the lookup.
  m_devices[static_cast<size_t>(index)] = device;
  return 0;
}

int CXmlUserInfo::RemoveDevice(const char* address)
{
  const int index = IndexOf(address);
  if (index < 0)
    return -1;
  m_devices.erase(m_devices.begin() + index);
  // Removal ends the walk, since the positions behind the erased device have shifted. With three
  // devices, removing one sets the cursor to 2, and a NextDevice right after it gives -1.
  m_cursor = m_devices.size();
  return 0;
}

int CXmlUserInfo::ClearDevices()
{
  m_devices.clear();
  m_cursor = 0;
  return 0;
}

int CXmlUserInfo::FirstDevice(XmlUserDevice& out)
{
  // Leaves the cursor on the device handed out, so NextDevice goes on with the one at position 1.
  m_cursor = 0;
  if (m_devices.empty())
    return -1;
  out = m_devices.front();
  return 0;
}

int CXmlUserInfo::NextDevice(XmlUserDevice& out)
{
  // Adding to the cursor avoids size() - 1, which would wrap to a huge value for an empty list.
  if (m_cursor + 1 >= m_devices.size()) {
    // Parks the cursor past the end, so repeated calls keep giving -1 while the list is unchanged.
    m_cursor = m_devices.size();
    return -1;
  }
  out = m_devices[++m_cursor];
  return 0;
}

int CXmlUserInfo::CopyFrom(const CXmlUserInfo* other)
{
  if (!other)
    return -1;
  // Copying onto itself must stop here, because memcpy does not allow overlapping source and
  // target; it also leaves the walk alone.
  if (other == this)
    return 0;
  userId = other->userId;
  memcpy(userName, other->userName, sizeof userName);
  memcpy(password, other->password, sizeof password);
  memcpy(picturePath, other->picturePath, sizeof picturePath);
  memcpy(phone, other->phone, sizeof phone);
  userType = other->userType;
  userPower = other->userPower;
  m_devices = other->m_devices;
  // The other record's cursor is not taken over; start with FirstDevice, as NextDevice from here
  // would skip the first device.
  m_cursor = 0;
  return 0;
}

std::unique_ptr<CXmlUserInfo> CXmlUserInfo::Clone() const
{
  auto copy = std::make_unique<CXmlUserInfo>();
  // The copy owns its own device list, so later changes to either record do not reach the other.
  copy->CopyFrom(this);
  return copy;
}
