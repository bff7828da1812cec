/*
 * Moves XML documents between disk and memory and converts attribute values for the models.
 * CXmlStoredPath builds on CXmlDocumentFile: Store takes a path and blocks saving, a load reports
 * its outcome through SetLoadResult, and SaveDocument writes only if that outcome allowed it. A
 * model must therefore load before it can save back.
 */
#include "store/XmlDocumentFile.h"

#include "util/TextHelpers.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <cctype>
#include <cstring>

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using tinyxml2::XMLPrinter;

bool CXmlDocumentFile::IsNoPath(const char* path)
{
  return !path || !*path;
}

int CXmlDocumentFile::Load(const char* path, XMLDocument& doc, bool* missing)
{
  if (missing)
    *missing = false;
  if (IsNoPath(path))
    return kXmlNoPath;
  const QFileInfo info(QString::fromUtf8(path));
  if (!info.exists()) {
    if (missing)
      *missing = true;
    return kXmlFileFailed;
  }
  // TinyXML would happily "open" a folder; only a regular file is a model file.
  if (!info.isFile())
    return kXmlFileFailed;
  if (doc.LoadFile(path) != tinyxml2::XML_SUCCESS)
    return kXmlFileFailed;
  return kXmlOk;
}

int CXmlDocumentFile::Save(const char* path, const XMLDocument& doc)
{
  if (IsNoPath(path))
    return kXmlNoPath;
  XMLPrinter printer;
  doc.Print(&printer);
  QSaveFile file(QString::fromUtf8(path));
  if (!file.open(QIODevice::WriteOnly))
    return kXmlFileFailed;
  // The length passed on leaves out the terminating zero, which would otherwise end up as a stray
  // byte in the file.
  const qint64 size = printer.CStrSize() - 1;  // the printer counts its terminator
  if (file.write(printer.CStr(), size) != size) {
    // After a short write the temporary file is discarded and the old file at path stays as it
    // was.
    file.cancelWriting();
    return kXmlFileFailed;
  }
  return file.commit() ? kXmlOk : kXmlFileFailed;
}

void CXmlDocumentFile::AppendDeclaration(XMLDocument& doc)
{
  doc.InsertEndChild(doc.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
}

int64_t CXmlDocumentFile::ParseDecimal(const char* text)
{
  while (std::isspace(static_cast<unsigned char>(*text)))
    ++text;
  bool negative = false;
  if (*text == '+' || *text == '-')
    negative = *text++ == '-';
  // Unsigned arithmetic wraps by definition, where signed overflow would be undefined.
  uint64_t magnitude = 0;
  while (*text >= '0' && *text <= '9')
    magnitude = magnitude * 10u + static_cast<uint64_t>(*text++ - '0');
  // For "-12" the magnitude 12 becomes 2^64 - 12, which the cast below turns into -12.
  if (negative)
    magnitude = 0u - magnitude;
  return static_cast<int64_t>(magnitude);
}

bool CXmlDocumentFile::ReadText(const XMLElement* element, const char* name, char* field, size_t size)
{
  const char* text = element->Attribute(name);
  if (!text)
    return false;
  CopyText(field, size, text);
  return true;
}

void CXmlDocumentFile::CopyText(char* field, size_t size, const char* text)
{
  if (!field || size == 0)
    return;
  // The files are UTF-8 and so is the local code page here; the cut keeps
  // whole characters.
  copyLocal8Bit(QString::fromUtf8(text ? text : ""), field, static_cast<int>(size));
}

void CXmlDocumentFile::WriteSigned(XMLElement* element, const char* name, int32_t value)
{
  element->SetAttribute(name, static_cast<int>(value));
}

void CXmlDocumentFile::WriteUnsigned(XMLElement* element, const char* name, uint32_t value)
{
  element->SetAttribute(name, static_cast<unsigned>(value));
}

bool CXmlStoredPath::Store(const char* path)
{
  // The old path goes first, so a refused path cannot leave Save pointing at the earlier file.
  m_path[0] = '\0';
  m_saveAllowed = false;
  if (CXmlDocumentFile::IsNoPath(path))
    return false;
  // Looking one byte past the limit is enough to tell a path that fits from one that does not: 255
  // bytes are kept, while a 300-byte path measures 256 and is refused.
  const size_t length = qstrnlen(path, kMaxBytes + 1);
  if (length > kMaxBytes)
    return false;
  memcpy(m_path, path, length);
  m_path[length] = '\0';
  return true;
}

void CXmlStoredPath::SetLoadResult(int result, bool missing)
{
  // A missing file arrives with kXmlFileFailed yet allows saving, so a first start can create it;
  // kXmlNoRoot from an existing file does not.
  m_saveAllowed = m_path[0] != '\0' && (result == kXmlOk || missing);
}

int CXmlStoredPath::SaveDocument(const XMLDocument& doc) const
{
  if (!m_saveAllowed)
    return kXmlNoPath;
  return CXmlDocumentFile::Save(m_path, doc);
}
