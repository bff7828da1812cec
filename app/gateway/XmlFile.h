// The GUI's one way to read and write its XML files (TinyXML-2): a size limit
// before anything is parsed, one set of result codes, and saving through
// QSaveFile so that a failed write never leaves half a file behind.
#pragma once

#include <QByteArray>
#include <QString>

namespace tinyxml2 {
class XMLDocument;
}

enum XmlFileResult {
  XmlFileOk = 0,          // loaded or saved
  XmlFileMissing = 1,     // no such file
  XmlFileTooLarge = 2,    // above the caller's size limit; not read
  XmlFileUnreadable = 3,  // the file could not be opened or read
  XmlFileMalformed = 4,   // the bytes are not well-formed XML
  XmlFileWriteFailed = 5  // the file could not be written
};

class CXmlFile {
public:
  // The limit for files the GUI reads unless a caller names another.
  static constexpr qint64 kDefaultMaxBytes = 1024 * 1024;

  // Reads the file into doc when it is no larger than maxBytes.
  static XmlFileResult load(const QString& path, tinyxml2::XMLDocument& doc, qint64 maxBytes = kDefaultMaxBytes);
  // Parses bytes into doc (the fuzz target's entry, and load's second half).
  static XmlFileResult parse(const QByteArray& bytes, tinyxml2::XMLDocument& doc);
  // The document as text, with the declaration it holds.
  static QByteArray print(const tinyxml2::XMLDocument& doc);
  // Replaces the file with the document.
  static XmlFileResult save(const QString& path, const tinyxml2::XMLDocument& doc);
  // Adds the declaration version "1.0", encoding "UTF-8", no standalone.
  static void addDeclaration(tinyxml2::XMLDocument& doc);
};
