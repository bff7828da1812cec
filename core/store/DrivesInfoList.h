// A list of drive paths without duplicates, written to and read from a small
// XML file whose path the caller gives.
#pragma once

#include "store/XmlDocumentFile.h"

#include <QString>
#include <QStringList>

// A Drive element lacks its FilePath.
constexpr int kDrivesNoFilePath = -202;

class CDrivesInfoList
{
public:
  CDrivesInfoList() = default;
  virtual ~CDrivesInfoList() = default;

  // Loads path (UTF-8). A file that cannot be loaded gives kXmlFileFailed and
  // leaves the list empty, so an earlier user's drives never stay behind.
  int Load(const char* path);
  int Save(const char* path) const;
  int BuildDocument(tinyxml2::XMLDocument& doc) const;
  int ParseDocument(const tinyxml2::XMLDocument& doc);

  bool Contains(const QString& path) const;
  bool AddUnique(const QString& path);
  void Remove(const QString& path);
  void Clear();
  int First(QString& path);
  int Next(QString& path);
  int Count() const { return static_cast<int>(m_paths.size()); }

private:
  QStringList m_paths;  // in insertion order, no two equal
  int m_cursor = 0;     // path the walk stands on
};
