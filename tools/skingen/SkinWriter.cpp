/*
 * Builds each text file as a byte array in memory and hands it to writeIfChanged, which compares
 * it with the file on disk and creates missing folders. Callers get only true or false, so any
 * message about a failure is theirs to make.
 */
#include "SkinWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool CSkinWriter::writeIfChanged(const QString& file, const QByteArray& data)
{
  QFile existing(file);
  if (existing.open(QIODevice::ReadOnly) && existing.readAll() == data)
    return true;
  // The read handle has to go before the same path is opened for writing.
  existing.close();
  QDir().mkpath(QFileInfo(file).absolutePath());
  QFile out(file);
  // A short count or -1 from write counts as failure, as does a file that cannot be opened.
  return out.open(QIODevice::WriteOnly) && out.write(data) == data.size();
}

bool CSkinWriter::writeSkinXml(const QString& file, const CSkinPalette& palette)
{
  QByteArray xml("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n");
  xml += "<!-- Colours of the skin \"" + palette.name.toLatin1() + "\". The nineteen names the program paints"
         " with come first; the others are used only by style.ss. -->\n";
  xml += "<Skin name=\"" + palette.name.toLatin1() + "\">\n  <Color>\n";
  for (const auto& entry : palette.entries())
    xml += "    <Item name=\"" + entry.first.toLatin1() + "\" value=\"" + entry.second.toLatin1() + "\"/>\n";
  xml += "  </Color>\n</Skin>\n";
  return writeIfChanged(file, xml);
}

bool CSkinWriter::copyStyleSheet(const QString& from, const QString& to)
{
  QFile in(from);
  if (!in.open(QIODevice::ReadOnly))
    return false;
  return writeIfChanged(to, in.readAll());
}

bool CSkinWriter::writeQrc(const QString& file, const QStringList& files)
{
  QByteArray qrc("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n");
  for (const QString& f : files) {
    // Escaped because an ampersand or angle bracket in a path would otherwise break the XML.
    QString escaped = f.toHtmlEscaped();
    qrc += "  <file alias=\"" + escaped.toUtf8() + "\">" + escaped.toUtf8() + "</file>\n";
  }
  qrc += "</qresource>\n</RCC>\n";
  return writeIfChanged(file, qrc);
}
