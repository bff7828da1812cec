/*
 * Keeps user names under numeric ids in a map, together with the counter that supplies new ids.
 * Load replaces the entries from a file and Save writes entries and counter back, each with its
 * own path argument, so no path is remembered between calls. First and Next walk in ascending id
 * order by remembering an id, not an iterator, which lets entries be removed during a walk.
 */
#include "store/XmlUserIdList.h"

#include <QString>

#include <cstring>

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using Xml = CXmlDocumentFile;

int CXmlUserIdList::Load(const char* path)
{
  if (Xml::IsNoPath(path))
    return kXmlNoPath;
  XMLDocument doc;
  const int loaded = Xml::Load(path, doc);
  // ParseDocument adds to the map, so the old entries must be gone before it runs.
  Clear();
  if (loaded != kXmlOk) {
    m_nextId = 1;
    return loaded;
  }
  return ParseDocument(doc);
}

int CXmlUserIdList::Save(const char* path) const
{
  if (Xml::IsNoPath(path))
    return kXmlNoPath;
  XMLDocument doc;
  BuildDocument(doc);
  return Xml::Save(path, doc);
}

int CXmlUserIdList::ParseDocument(const XMLDocument& doc)
{
  const XMLElement* root = doc.FirstChildElement("Userinfo");
  if (!root)
    return kXmlNoRoot;
  if (const XMLElement* globalId = root->FirstChildElement("GlobalID")) {
    if (!Xml::ReadNumber(globalId, "ID", m_nextId))
      return kUserNoNumber;
  }
  for (const XMLElement* u = root->FirstChildElement("User"); u; u = u->NextSiblingElement("User")) {
    XmlUserIdEntry entry;
    if (!Xml::ReadNumber(u, "UserID", entry.userId))
      return kUserNoNumber;
    if (!Xml::ReadText(u, "UserName", entry.userName))
      return kUserNoText;
    // When an id occurs twice in the file, the later element replaces the earlier one.
    m_entries[entry.userId] = entry;
  }
  return kXmlOk;
}

int CXmlUserIdList::BuildDocument(XMLDocument& doc) const
{
  Xml::AppendDeclaration(doc);
  XMLElement* root = doc.NewElement("Userinfo");
  doc.InsertEndChild(root);
  Xml::WriteUnsigned(root->InsertNewChildElement("GlobalID"), "ID", static_cast<uint32_t>(m_nextId));
  for (const auto& [id, entry] : m_entries) {
    XMLElement* u = root->InsertNewChildElement("User");
    // A negative id survives the unsigned form: -1 is written as 4294967295, and ReadNumber cuts
    // that back to -1.
    Xml::WriteUnsigned(u, "UserID", static_cast<uint32_t>(id));
    u->SetAttribute("UserName", entry.userName);
  }
  return kXmlOk;
}

int CXmlUserIdList::Add(XmlUserIdEntry entry)
{
  if (HasName(entry.userName))
    return -1;
  // Any userId the caller filled in is overwritten; the id actually given is the return value.
  entry.userId = m_nextId;
  m_entries[entry.userId] = entry;
  ++m_nextId;
  return entry.userId;
}

bool CXmlUserIdList::HasName(const char* name) const
{
  if (!name)
    return false;
  // Both names are decoded from UTF-8 first, so letter case is also ignored outside ASCII.
  const QString wanted = QString::fromUtf8(name);
  for (const auto& item : m_entries) {
    const QString held = QString::fromUtf8(item.second.userName, qstrnlen(item.second.userName, sizeof item.second.userName));
    if (held.compare(wanted, Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}

int CXmlUserIdList::GetById(int32_t id, XmlUserIdEntry& out) const
{
  const auto it = m_entries.find(id);
  if (it == m_entries.end())
    return -1;
  out = it->second;
  return 0;
}

int CXmlUserIdList::RemoveById(int32_t id)
{
  // The counter is not lowered, so Add does not hand a removed id out again.
  return m_entries.erase(id) ? 0 : -1;
}

int CXmlUserIdList::RemoveByName(const char* name)
{
  if (!name)
    return -1;
  for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
    // The match is exact, unlike in HasName: "anna" does not remove "Anna".
    if (strncmp(it->second.userName, name, sizeof it->second.userName) == 0) {
      m_entries.erase(it);
      return 0;
    }
  }
  return -1;
}

int CXmlUserIdList::Clear()
{
  m_entries.clear();
  m_cursorValid = false;
  return 0;
}

int CXmlUserIdList::First(XmlUserIdEntry& out)
{
  m_cursorValid = !m_entries.empty();
  if (!m_cursorValid)
    return -1;
  m_cursorId = m_entries.begin()->first;
  out = m_entries.begin()->second;
  return 0;
}

int CXmlUserIdList::Next(XmlUserIdEntry& out, bool remove)
{
  if (!m_cursorValid)
    return -1;
  // Only the entry is erased; m_cursorId keeps its number for the search below.
  if (remove)
    m_entries.erase(m_cursorId);
  // Finds the first id above the cursor whether or not the cursor's entry still exists. With ids
  // 1, 3 and 7 and the cursor on 3, removing 3 still leads to 7. If the removed entry was the
  // last, the result is -1 although the removal took place.
  const auto it = m_entries.upper_bound(m_cursorId);
  m_cursorValid = it != m_entries.end();
  if (!m_cursorValid)
    return -1;
  m_cursorId = it->first;
  out = it->second;
  return 0;
}

int CXmlUserIdList::CopyFrom(const CXmlUserIdList* other)
{
  if (!other)
    return -1;
  m_entries = other->m_entries;
  m_nextId = other->m_nextId;
  // The walk is not copied; First must start a new one on this list.
  m_cursorValid = false;
  return 0;
}

std::unique_ptr<CXmlUserIdList> CXmlUserIdList::Clone() const
{
  auto copy = std::make_unique<CXmlUserIdList>();
  copy->CopyFrom(this);
  return copy;
}
