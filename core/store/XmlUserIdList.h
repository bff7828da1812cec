// User names with numeric user ids and the next id to give out, written to
// and read from an XML file whose path the caller gives.
#pragma once

#include "store/XmlDocumentFile.h"
#include "store/XmlUserInfo.h"
#include "store/XmlUserRecords.h"

#include <cstdint>
#include <map>
#include <memory>

class CXmlUserIdList
{
public:
  CXmlUserIdList() = default;
  virtual ~CXmlUserIdList() = default;

  // Loads path (UTF-8). A file that cannot be loaded gives kXmlFileFailed and
  // leaves the list as new (no entries, next id 1), so an earlier user's
  // list never stays behind.
  int Load(const char* path);
  int Save(const char* path) const;
  int BuildDocument(tinyxml2::XMLDocument& doc) const;
  int ParseDocument(const tinyxml2::XMLDocument& doc);

  // Gives the entry the next id and stores it; -1 when its name is there
  // already, ignoring letter case.
  int Add(XmlUserIdEntry entry);
  bool HasName(const char* name) const;
  int GetById(int32_t id, XmlUserIdEntry& out) const;
  int RemoveById(int32_t id);
  int RemoveByName(const char* name);
  int Clear();
  int First(XmlUserIdEntry& out);
  // Moves on from the cursor, first removing the entry it stood on when
  // remove is set.
  int Next(XmlUserIdEntry& out, bool remove);
  int Count() const { return static_cast<int>(m_entries.size()); }
  int32_t NextId() const { return m_nextId; }

  int CopyFrom(const CXmlUserIdList* other);
  std::unique_ptr<CXmlUserIdList> Clone() const;

private:
  std::map<int32_t, XmlUserIdEntry> m_entries;  // by user id
  int32_t m_cursorId = 0;                       // id of the entry the walk stands on
  bool m_cursorValid = false;                   // false before First and at the end
  int32_t m_nextId = 1;                         // id the next Add gives
};
