/*
 * Holds the backup settings with a list of disks and one of channels, and reads and writes them as
 * a single BackupManager document. Load empties both lists, then ParseDocument takes settings and
 * disks from Maininfo and channels from ChannelS. Save builds the tree anew and writes it to the
 * stored path. Adding does not look for duplicates, so callers ask HasDisk or HasChannel first if
 * entries must be unique.
 */
#include "store/XmlBackUpManager.h"

#include "store/ListCursor.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using Xml = CXmlDocumentFile;

int CXmlBackUpManager::Load(const char* path)
{
  if (Xml::IsNoPath(path))
    return kXmlNoPath;
  // The path is checked before this, so a call without one leaves the current lists in place.
  ClearChannels();
  ClearDisks();
  if (!m_path.Store(path))
    return kXmlNoPath;
  return m_path.LoadDocument([this](const XMLDocument& doc) { return ParseDocument(doc); },
                             [this](int) { ResetMainSettings(); });
}

int CXmlBackUpManager::Save() const
{
  XMLDocument doc;
  // BuildDocument has no failing path, so its result is not looked at.
  BuildDocument(doc);
  return m_path.SaveDocument(doc);
}

// Puts the defaults back when Load reports a failure; the two lists are not touched here.
void CXmlBackUpManager::ResetMainSettings()
{
  packetTime = 15;
  cover = false;
  linkPacketTime = 1;
  reserveTime = 5;
  name[0] = '\0';
}

int CXmlBackUpManager::ParseDocument(const XMLDocument& doc)
{
  const XMLElement* root = doc.FirstChildElement("BackupManager");
  if (!root)
    return kXmlNoRoot;
  // Without Maininfo the settings keep the values they had, and no disks are read.
  if (const XMLElement* mainInfo = root->FirstChildElement("Maininfo"))
    ParseMainInfo(mainInfo);
  const XMLElement* channels = root->FirstChildElement("ChannelS");
  if (!channels)
    return kXmlOk;
  for (const XMLElement* c = channels->FirstChildElement("Channel"); c; c = c->NextSiblingElement("Channel")) {
    // The read results are ignored, so a missing number stays 0. Only a missing Name stops the
    // parse, and channels read before it remain in the list.
    int32_t deviceId = 0, channelNo = 0, channelType = 0;
    Xml::ReadNumber(c, "DevID", deviceId);
    Xml::ReadNumber(c, "ChannelNo", channelNo);
    Xml::ReadNumber(c, "channeltype", channelType);
    const char* channelName = c->Attribute("Name");
    if (!channelName)
      return kBackupNoChannelName;
    AddChannel(deviceId, channelNo, channelName, channelType);
  }
  return kXmlOk;
}

void CXmlBackUpManager::ParseMainInfo(const XMLElement* mainInfo)
{
  // A missing number reads as 0, as an empty one would, not as the default.
  packetTime = 0;
  reserveTime = 0;
  linkPacketTime = 0;
  int32_t coverValue = 0;
  Xml::ReadNumber(mainInfo, "PacketTime", packetTime);
  Xml::ReadNumber(mainInfo, "Cover", coverValue);
  Xml::ReadNumber(mainInfo, "Reservetime", reserveTime);
  Xml::ReadNumber(mainInfo, "Linkpackettime", linkPacketTime);
  // Any value but 0 means on, and saving writes it as 1, so a 5 in the file becomes 1.
  cover = coverValue != 0;
  Xml::ReadText(mainInfo, "Name", name);
  for (const XMLElement* d = mainInfo->FirstChildElement("Disk"); d; d = d->NextSiblingElement("Disk")) {
    int32_t diskId = 0;
    Xml::ReadNumber(d, "Diskid", diskId);
    // Each Disk element adds an entry, so an id listed twice is held twice.
    AddDisk(diskId);
  }
}

int CXmlBackUpManager::BuildDocument(XMLDocument& doc) const
{
  Xml::AppendDeclaration(doc);
  XMLElement* root = doc.NewElement("BackupManager");
  doc.InsertEndChild(root);
  // Written even when there are no disks, because it carries the settings as well as the Disk
  // elements.
  XMLElement* mainInfo = root->InsertNewChildElement("Maininfo");
  mainInfo->SetAttribute("Name", name);
  Xml::WriteSigned(mainInfo, "PacketTime", packetTime);
  Xml::WriteSigned(mainInfo, "Cover", cover ? 1 : 0);
  Xml::WriteSigned(mainInfo, "Reservetime", reserveTime);
  Xml::WriteSigned(mainInfo, "Linkpackettime", linkPacketTime);
  for (const auto& disk : m_disks)
    Xml::WriteSigned(mainInfo->InsertNewChildElement("Disk"), "Diskid", disk->diskId);
  // No ChannelS element is written for an empty list, and ParseDocument accepts its absence.
  if (m_channels.empty())
    return kXmlOk;
  XMLElement* channels = root->InsertNewChildElement("ChannelS");
  for (const auto& channel : m_channels) {
    XMLElement* c = channels->InsertNewChildElement("Channel");
    Xml::WriteSigned(c, "DevID", channel->deviceId);
    Xml::WriteSigned(c, "ChannelNo", channel->channelNo);
    c->SetAttribute("Name", channel->name);
    Xml::WriteSigned(c, "channeltype", channel->channelType);
  }
  return kXmlOk;
}

void CXmlBackUpManager::ClearChannels()
{
  m_channels.clear();
  m_channelCursor = 0;
}

void CXmlBackUpManager::ClearDisks()
{
  m_disks.clear();
  m_diskCursor = 0;
}

CXmlBackupDisk* CXmlBackUpManager::AddDisk(int32_t diskId)
{
  m_disks.push_back(std::make_unique<CXmlBackupDisk>(diskId));
  return m_disks.back().get();
}

CXmlBackupChannel* CXmlBackUpManager::AddChannel(int32_t deviceId, int32_t channelNo, const char* channelName,
                                                 int32_t channelType)
{
  m_channels.push_back(std::make_unique<CXmlBackupChannel>(deviceId, channelNo, channelName, channelType));
  return m_channels.back().get();
}

bool CXmlBackUpManager::HasDisk(int32_t diskId) const
{
  for (const auto& disk : m_disks)
    if (disk->diskId == diskId)
      return true;
  return false;
}

bool CXmlBackUpManager::HasChannel(int32_t deviceId, int32_t channelNo) const
{
  for (const auto& channel : m_channels)
    if (channel->deviceId == deviceId && channel->channelNo == channelNo)
      return true;
  return false;
}

// Removes the first entry with that id; an unknown id changes nothing and is not reported.
void CXmlBackUpManager::RemoveDisk(int32_t diskId)
{
  for (auto it = m_disks.begin(); it != m_disks.end(); ++it) {
    if ((*it)->diskId == diskId) {
      m_disks.erase(it);
      // Puts the walk past the last disk, as the entries behind the removed one have moved down.
      m_diskCursor = m_disks.size();
      return;
    }
  }
}

// Channels and disks have a cursor each, so a walk over one list does not disturb a walk over the
// other.
CXmlBackupChannel* CXmlBackUpManager::FirstChannel()
{
  return walkFirst(m_channels, m_channelCursor);
}

CXmlBackupChannel* CXmlBackUpManager::NextChannel()
{
  return walkNext(m_channels, m_channelCursor);
}

CXmlBackupDisk* CXmlBackUpManager::FirstDisk()
{
  return walkFirst(m_disks, m_diskCursor);
}

CXmlBackupDisk* CXmlBackUpManager::NextDisk()
{
  return walkNext(m_disks, m_diskCursor);
}
