/*
 * Moves XML between disk files and tinyxml2 documents and turns each failure into a result code.
 * Loading checks the size, reads the bytes and hands them to parse; saving prints to memory first
 * and then replaces the target. No state is kept between calls.
 */
#include "XmlFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <tinyxml2.h>

XmlFileResult CXmlFile::load(const QString& path, tinyxml2::XMLDocument& doc, qint64 maxBytes)
{
  const QFileInfo info(path);
  if (!info.exists())
    return XmlFileMissing;
  if (info.size() > maxBytes)
    return XmlFileTooLarge;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return XmlFileUnreadable;
  // The size may change between the look and the read: read one byte past
  // the limit to tell.
  const QByteArray bytes = file.read(maxBytes + 1);
  // With a limit of 1048576, a file that grew after the size check yields 1048577 bytes here and
  // is refused.
  if (bytes.size() > maxBytes)
    return XmlFileTooLarge;
  if (file.error() != QFileDevice::NoError)
    return XmlFileUnreadable;
  return parse(bytes, doc);
}

XmlFileResult CXmlFile::parse(const QByteArray& bytes, tinyxml2::XMLDocument& doc)
{
  // A failed parse therefore still discards the old content, while load's earlier returns leave
  // doc untouched.
  doc.Clear();
  if (doc.Parse(bytes.constData(), static_cast<size_t>(bytes.size())) != tinyxml2::XML_SUCCESS)
    return XmlFileMalformed;
  return XmlFileOk;
}

QByteArray CXmlFile::print(const tinyxml2::XMLDocument& doc)
{
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  // CStrSize counts the terminating zero.
  return QByteArray(printer.CStr(), printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0);
}

XmlFileResult CXmlFile::save(const QString& path, const tinyxml2::XMLDocument& doc)
{
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return XmlFileWriteFailed;
  const QByteArray bytes = print(doc);
  if (file.write(bytes) != bytes.size())
    return XmlFileWriteFailed;
  // Only commit puts the new file in place; the early returns above leave the old one as it was.
  return file.commit() ? XmlFileOk : XmlFileWriteFailed;
}

void CXmlFile::addDeclaration(tinyxml2::XMLDocument& doc)
{
  doc.InsertFirstChild(doc.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
}
