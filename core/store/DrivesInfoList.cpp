/*
 * Keeps drive paths in insertion order and turns them into XML and back, one Drive element per
 * path under a DrivesInfo root. Load and Save put the file access around ParseDocument and
 * BuildDocument. First and Next share one cursor, so a second walk disturbs the first.
 */
#include "store/DrivesInfoList.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using Xml = CXmlDocumentFile;

int CDrivesInfoList::Load(const char* path)
{
  // Refused before Clear runs, so such a call keeps the drives already held.
  if (Xml::IsNoPath(path))
    return kXmlNoPath;
  XMLDocument doc;
  const int loaded = Xml::Load(path, doc);
  Clear();
  if (loaded != kXmlOk)
    return loaded;
  return ParseDocument(doc);
}

int CDrivesInfoList::Save(const char* path) const
{
  if (Xml::IsNoPath(path))
    return kXmlNoPath;
  XMLDocument doc;
  BuildDocument(doc);
  return Xml::Save(path, doc);
}

int CDrivesInfoList::ParseDocument(const XMLDocument& doc)
{
  const XMLElement* root = doc.FirstChildElement("DrivesInfo");
  if (!root)
    return kXmlNoRoot;
  for (const XMLElement* d = root->FirstChildElement("Drive"); d; d = d->NextSiblingElement("Drive")) {
    const char* filePath = d->Attribute("FilePath");
    // Drives read before the faulty element stay in the list.
    if (!filePath)
      return kDrivesNoFilePath;
    AddUnique(QString::fromUtf8(filePath));
  }
  return kXmlOk;
}

int CDrivesInfoList::BuildDocument(XMLDocument& doc) const
{
  Xml::AppendDeclaration(doc);
  XMLElement* root = doc.NewElement("DrivesInfo");
  doc.InsertEndChild(root);
  for (const QString& path : m_paths)
    root->InsertNewChildElement("Drive")->SetAttribute("FilePath", path.toUtf8().constData());
  return kXmlOk;
}

bool CDrivesInfoList::Contains(const QString& path) const
{
  return m_paths.contains(path, Qt::CaseSensitive);
}

bool CDrivesInfoList::AddUnique(const QString& path)
{
  if (Contains(path))
    return false;
  m_paths.append(path);
  return true;
}

void CDrivesInfoList::Remove(const QString& path)
{
  const int index = static_cast<int>(m_paths.indexOf(path));
  if (index < 0)
    return;
  m_paths.removeAt(index);
  // Puts the cursor past the end, so a running walk stops: Next gives -1 until First starts over.
  m_cursor = static_cast<int>(m_paths.size());
}

void CDrivesInfoList::Clear()
{
  m_paths.clear();
  m_cursor = 0;
}

int CDrivesInfoList::First(QString& path)
{
  m_cursor = 0;
  if (m_paths.isEmpty())
    return -1;
  path = m_paths.front();
  return 0;
}

int CDrivesInfoList::Next(QString& path)
{
  // With three paths and the cursor on 2, 2 + 1 >= 3 ends the walk and parks the cursor at 3.
  if (m_cursor + 1 >= m_paths.size()) {
    m_cursor = static_cast<int>(m_paths.size());
    return -1;
  }
  path = m_paths.at(++m_cursor);
  return 0;
}
