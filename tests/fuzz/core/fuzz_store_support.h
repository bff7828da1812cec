// What the store fuzz targets share: a private program folder for the run
// (AMBREL_HOME), the user's folder in it where the core keeps its model files,
// the input written there as the file a model loads, and the checks that a
// model written back reads in again to the same file.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include "store/XmlDocumentFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz_store {

// In memory when the machine has such a folder: every save of a model syncs
// its file, which on a disk would set the pace of the whole run.
inline QString scratchParent()
{
  const QString memory = QStringLiteral("/dev/shm");
  return QFileInfo(memory).isDir() && QFileInfo(memory).isWritable() ? memory : QDir::tempPath();
}

// The program folder exists for the whole run and is removed at its end.
inline const QString& programFolder()
{
  static QTemporaryDir folder(scratchParent() + QStringLiteral("/ambrel-fuzz-XXXXXX"));
  static const QString path = [] {
    if (!folder.isValid())
      abort();
    qputenv("AMBREL_HOME", folder.path().toUtf8());
    if (!QDir().mkpath(folder.path() + QStringLiteral("/data/users/admin")))
      abort();
    return folder.path();
  }();
  return path;
}

// The user's base folder, where alarmlink.xml and the backup files live.
inline QString userFolder()
{
  return programFolder() + QStringLiteral("/data/users/admin");
}

// Writes the input as the named file of the user's folder; its UTF-8 path.
inline QByteArray writeInput(const char* name, const uint8_t* data, size_t size)
{
  const QString path = userFolder() + QLatin1Char('/') + QLatin1String(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    abort();
  if (file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
    abort();
  return path.toUtf8();
}

inline QByteArray readBack(const QByteArray& path)
{
  QFile file(QString::fromUtf8(path));
  if (!file.open(QIODevice::ReadOnly))
    abort();
  return file.readAll();
}

// A text as TinyXML-2 reads it back: a carriage return and line feed, a line
// feed and carriage return, or either alone, becomes one line feed.
inline QByteArray settledLineEnds(const QByteArray& text)
{
  QByteArray settled;
  settled.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char c = text.at(i);
    if (c != '\r' && c != '\n') {
      settled.append(c);
      continue;
    }
    const char pair = c == '\r' ? '\n' : '\r';
    if (i + 1 < text.size() && text.at(i + 1) == pair)
      ++i;
    settled.append('\n');
  }
  return settled;
}

// Fails the run with both texts when a file written back differs. TinyXML-2
// writes a carriage return inside an attribute as it is, and reads it back
// as a line feed, so a text holding one settles after the first save;
// nothing else may change.
inline void expectSame(const QByteArray& first, const QByteArray& second, const char* what)
{
  if (settledLineEnds(first) == second)
    return;
  fprintf(stderr, "%s: written again it differs\n--- first\n%s\n--- second\n%s\n", what, first.constData(),
          second.constData());
  abort();
}

// A model that saves back to the path of its last load (the backup files,
// the monitor scheme): a file it could not take in stays as it was, and one
// it took in, once written, reads in again and is written the same.
template <typename Model>
void checkSavedInPlace(const QByteArray& path, const QByteArray& input, const char* what)
{
  Model model;
  if (model.Load(path.constData()) != kXmlOk) {
    if (model.Save() != kXmlNoPath || readBack(path) != input)
      abort();
    return;
  }
  if (model.Save() != kXmlOk)
    abort();
  const QByteArray first = readBack(path);
  Model again;
  if (again.Load(path.constData()) != kXmlOk || again.Save() != kXmlOk)
    abort();
  expectSame(first, readBack(path), what);
}

// A model saved to a path its caller gives (the alarm links, the user files,
// the drives list): whatever a load left in it, even after a failure part
// way, is written as a file that reads in again and is written the same.
template <typename Model>
void checkSavedByCaller(const QByteArray& path, const char* what)
{
  Model model;
  model.Load(path.constData());
  if (model.Save(path.constData()) != kXmlOk)
    abort();
  const QByteArray first = readBack(path);
  Model again;
  if (again.Load(path.constData()) != kXmlOk || again.Save(path.constData()) != kXmlOk)
    abort();
  expectSame(first, readBack(path), what);
}

}  // namespace fuzz_store
