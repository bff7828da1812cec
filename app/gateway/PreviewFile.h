// preview.xml, the monitor pages and their previews kept from one run to the
// next. The file is outside input: reading gives only pages and previews whose
// numbers are in range, and a file above 1 MiB is not read.
#pragma once

#include "PreviewEntry.h"
#include "XmlFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One monitor page of the file, with the previews of its windows.
struct PreviewPage {
  int pageNo = 0;                // monitor page index 0..3 (function id pageNo + 2)
  int wndCount = 0;              // the page's number of video cells, 1..64
  QList<PreviewEntry> entries;   // its previews in file order
};

// What a preview file holds, checked.
struct PreviewLayout {
  QList<PreviewPage> pages;  // in file order
};

class CPreviewFile {
public:
  static constexpr int kPageCount = 4;         // monitor pages 0..3
  static constexpr int kWindowsPerPage = 64;   // play windows of one page
  static constexpr qint64 kMaxFileBytes = 1024 * 1024;

  // The file's path in a user's GUI folder.
  static QString path(const QString& userFolder);

  // The checked content of the document text; what is out of range is left out.
  static PreviewLayout parse(const QByteArray& xml);
  // Reads the file at filePath into layout (left empty unless XmlFileOk).
  static XmlFileResult read(const QString& filePath, PreviewLayout& layout);

  // The document for the pages marked open (index order), each with the
  // previews whose window lies on it (list order); Record and Audio are 0.
  static QByteArray print(const bool pageOpen[kPageCount], const int wndCount[kPageCount],
                          const QList<PreviewEntry>& previews);
  // Writes that document to filePath, replacing the file.
  static XmlFileResult write(const QString& filePath, const bool pageOpen[kPageCount],
                             const int wndCount[kPageCount], const QList<PreviewEntry>& previews);
};
