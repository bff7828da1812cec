// The store of the logged-in operator's TV-wall schemes, DecoderXml.xml in
// the user's folder: it reads the file into memory, hands the schemes to the
// page and its wall, which change them in place, and writes the whole file
// back when asked. The file is outside input: a file it cannot read whole
// (too large, not XML, a required value missing, a scheme without a name) is
// kept as DecoderXml.xml.bak before the first write replaces it.
#pragma once

#include "PreProgram.h"

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <map>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}

class CXmlDecoderPreProgramManager {
public:
  // Result codes of loadFile, saveFile and parse.
  enum Result {
    Ok = 0,
    NoPath = -101,              // no path given, or none known yet
    FileError = -102,           // cannot be opened, read or parsed; cannot be written
    NoRoot = -201,              // no top-level "PPRPROGRAM"
    MissingNumber = -401,       // a required numeric attribute is missing
    MissingIdentity = -402      // a required name or devID is missing
  };
  // A larger file is not read (and is kept as the backup).
  static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

  using SchemeMap = std::map<qint32, PreProgram*>;

  CXmlDecoderPreProgramManager() = default;
  CXmlDecoderPreProgramManager(const CXmlDecoderPreProgramManager&) = delete;
  CXmlDecoderPreProgramManager& operator=(const CXmlDecoderPreProgramManager&) = delete;
  virtual ~CXmlDecoderPreProgramManager();

  // Empties the store, remembers the path and reads the file. A null path is
  // NoPath and changes nothing; the path stays set however loading ends.
  int loadFile(const QString& path);
  // Writes every scheme to the remembered path, replacing the file at once.
  int saveFile();
  // The file's path and its backup's.
  QString path() const { return m_path; }
  QString backupPath() const { return m_path + QStringLiteral(".bak"); }

  // A new empty scheme under the name, made unique with "%1 %2"; not saved.
  PreProgram* addPreProgram(const QString& name);
  // Deletes the scheme and saves; false (and nothing saved) without it.
  bool removePreProgram(qint32 id);
  bool hasName(const QString& name);
  // Deletes every scheme; the next id stays.
  void clear();

  const SchemeMap& preProgramMap() const { return m_preProgramMap; }
  qint32 nextId() const { return m_nextId; }

  // The two halves of loadFile and saveFile.
  int parse(const tinyxml2::XMLDocument& doc);
  int build(tinyxml2::XMLDocument& doc) const;
  // The document of the store as text, and the store read from text (the
  // fuzz target's way in): parse's result, or FileError for bytes that are
  // no XML.
  QByteArray print() const;
  int parseText(const QByteArray& text);

  // The result of the last write, including the one removePreProgram makes.
  int lastSaveResult() const { return m_lastSaveResult; }
  // True once after the write that kept the unreadable file as the backup.
  bool takeBackupMade();

private:
  int readSchemes(const tinyxml2::XMLElement* root);
  void insertScheme(PreProgram* scheme);
  void raiseNextIdAboveSchemes();
  qint32 freeId() const;
  bool keepBackup();

  QMutex m_mutex;                 // the map, in hasName, addPreProgram and removePreProgram
  QString m_path;                 // set by loadFile
  SchemeMap m_preProgramMap;      // owned schemes by id, ascending
  qint32 m_nextId = 1;            // the id of the next new scheme (the file's GLOBAL index)
  bool m_skippedScheme = false;   // the last parse left out a scheme without a name
  bool m_backupPending = false;   // the file on disk could not be read whole
  bool m_backupMade = false;      // the last write kept it first
  int m_lastSaveResult = Ok;
};
