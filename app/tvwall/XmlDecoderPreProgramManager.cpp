#include "XmlDecoderPreProgramManager.h"

#include "gateway/XmlFile.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <tinyxml2.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

const char kRoot[] = "PPRPROGRAM";
const char kProgram[] = "PROGRAM";
const char kWindow[] = "WND";
const char kGlobal[] = "GLOBAL";

const char* skipSpace(const char* text)
{
  while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
    ++text;
  return text;
}

// As the C library's "%u" reads it: white space, a sign, decimal digits;
// the value is kept modulo 2^32, so that every negative number the store
// writes comes back. Text without digits reads 0.
quint32 unsignedValue(const char* text)
{
  text = skipSpace(text);
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+')
    ++text;
  quint32 value = 0;
  for (; *text >= '0' && *text <= '9'; ++text)
    value = value * 10u + static_cast<quint32>(*text - '0');
  return negative ? 0u - value : value;
}

// A signed decimal number, held within 32 bits; text without digits reads 0.
qint32 signedValue(const char* text)
{
  text = skipSpace(text);
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+')
    ++text;
  qint64 value = 0;
  for (; *text >= '0' && *text <= '9'; ++text)
    value = std::min<qint64>(value * 10 + (*text - '0'), qint64(INT_MAX) + 1);
  value = negative ? -value : value;
  return static_cast<qint32>(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

bool readNumber(const tinyxml2::XMLElement* element, const char* name, qint32& value)
{
  const char* text = element->Attribute(name);
  if (!text)
    return false;
  value = static_cast<qint32>(unsignedValue(text));
  return true;
}

// Names are in the local 8-bit code page. A carriage return comes back from
// the file as a line feed (XML's line ends), so it is read as one at once
// and a name reads the same after every save.
QString nameFromFile(const char* text)
{
  QString name = QString::fromLocal8Bit(text);
  name.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  name.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return name;
}

int readWindow(const tinyxml2::XMLElement* element, PreProgramWnd& wnd)
{
  const char* devID = element->Attribute("devID");
  if (!devID)
    return CXmlDecoderPreProgramManager::MissingIdentity;
  wnd.devID = signedValue(devID);
  const char* name = element->Attribute("name");
  if (!name)
    return CXmlDecoderPreProgramManager::MissingIdentity;
  wnd.name = nameFromFile(name);
  if (!readNumber(element, "left", wnd.left) || !readNumber(element, "top", wnd.top) ||
      !readNumber(element, "right", wnd.right) || !readNumber(element, "bottom", wnd.bottom))
    return CXmlDecoderPreProgramManager::MissingNumber;
  return CXmlDecoderPreProgramManager::Ok;
}

}  // namespace

CXmlDecoderPreProgramManager::~CXmlDecoderPreProgramManager()
{
  clear();
}

int CXmlDecoderPreProgramManager::loadFile(const QString& path)
{
  if (path.isNull())
    return NoPath;
  clear();
  m_path = path;
  m_backupPending = false;
  tinyxml2::XMLDocument doc;
  const XmlFileResult read = CXmlFile::load(path, doc, kMaxFileBytes);
  const int result = read == XmlFileOk ? parse(doc) : FileError;
  // A file that is there but not read whole is kept before it is replaced.
  m_backupPending = read != XmlFileMissing && (result != Ok || m_skippedScheme) && QFileInfo::exists(path);
  return result;
}

int CXmlDecoderPreProgramManager::saveFile()
{
  if (m_path.isEmpty())
    return m_lastSaveResult = NoPath;
  if (m_backupPending && !keepBackup())
    return m_lastSaveResult = FileError;
  tinyxml2::XMLDocument doc;
  build(doc);
  return m_lastSaveResult = CXmlFile::save(m_path, doc) == XmlFileOk ? Ok : FileError;
}

bool CXmlDecoderPreProgramManager::keepBackup()
{
  if (QFileInfo::exists(m_path)) {
    QFile::remove(backupPath());
    if (!QFile::copy(m_path, backupPath()))
      return false;
    m_backupMade = true;
  }
  m_backupPending = false;
  return true;
}

bool CXmlDecoderPreProgramManager::takeBackupMade()
{
  const bool made = m_backupMade;
  m_backupMade = false;
  return made;
}

PreProgram* CXmlDecoderPreProgramManager::addPreProgram(const QString& name)
{
  QString unique = name;
  for (int counter = 1; hasName(unique); ++counter)
    unique = QStringLiteral("%1 %2").arg(name, QString::number(counter));
  auto* scheme = new PreProgram;
  scheme->name = unique;
  QMutexLocker lock(&m_mutex);
  if (m_preProgramMap.count(m_nextId) == 0) {
    scheme->id = m_nextId;
    if (m_nextId < INT_MAX)
      ++m_nextId;
  } else {
    // Only a file that used the last id gets here: no id above is left.
    scheme->id = freeId();
  }
  m_preProgramMap[scheme->id] = scheme;
  return scheme;
}

qint32 CXmlDecoderPreProgramManager::freeId() const
{
  qint32 id = 1;
  while (m_preProgramMap.count(id) != 0 && id < INT_MAX)
    ++id;
  return id;
}

bool CXmlDecoderPreProgramManager::removePreProgram(qint32 id)
{
  QMutexLocker lock(&m_mutex);
  const auto found = m_preProgramMap.find(id);
  if (found == m_preProgramMap.end())
    return false;
  delete found->second;
  m_preProgramMap.erase(found);
  saveFile();
  return true;
}

bool CXmlDecoderPreProgramManager::hasName(const QString& name)
{
  QMutexLocker lock(&m_mutex);
  return std::any_of(m_preProgramMap.begin(), m_preProgramMap.end(),
                     [&name](const auto& entry) { return entry.second->name == name; });
}

void CXmlDecoderPreProgramManager::clear()
{
  for (auto& entry : m_preProgramMap)
    delete entry.second;
  m_preProgramMap.clear();
}

void CXmlDecoderPreProgramManager::insertScheme(PreProgram* scheme)
{
  // A later scheme of the same id replaces the earlier, which goes.
  PreProgram*& slot = m_preProgramMap[scheme->id];
  delete slot;
  slot = scheme;
}

int CXmlDecoderPreProgramManager::parse(const tinyxml2::XMLDocument& doc)
{
  m_skippedScheme = false;
  const tinyxml2::XMLElement* root = doc.FirstChildElement(kRoot);
  if (!root)
    return NoRoot;
  const int result = readSchemes(root);
  raiseNextIdAboveSchemes();
  return result;
}

int CXmlDecoderPreProgramManager::readSchemes(const tinyxml2::XMLElement* root)
{
  for (const tinyxml2::XMLElement* program = root->FirstChildElement(kProgram); program;
       program = program->NextSiblingElement(kProgram)) {
    auto scheme = std::make_unique<PreProgram>();
    if (!readNumber(program, "id", scheme->id))
      return MissingNumber;
    const char* name = program->Attribute("name");
    if (!name)
      return MissingIdentity;
    qint32 used = 0;
    if (!readNumber(program, "used", used))
      return MissingNumber;
    scheme->used = used != 0;
    // A scheme without a name cannot be listed: it is left out and the rest
    // is read, so that the next save does not drop every scheme after it.
    if (*name == '\0') {
      m_skippedScheme = true;
      continue;
    }
    scheme->name = nameFromFile(name);
    for (const tinyxml2::XMLElement* element = program->FirstChildElement(kWindow); element;
         element = element->NextSiblingElement(kWindow)) {
      auto wnd = std::make_unique<PreProgramWnd>();
      const int result = readWindow(element, *wnd);
      if (result != Ok)
        return result;
      scheme->windows.append(wnd.release());
    }
    insertScheme(scheme.release());
    const tinyxml2::XMLElement* global = root->FirstChildElement(kGlobal);
    if (!global)
      m_nextId = 1;
    else if (!readNumber(global, "index", m_nextId))
      return MissingNumber;
  }
  return Ok;
}

// The file's GLOBAL index may lie at or below an id it holds (or be missing):
// a new scheme would then take that id and replace the scheme in the map.
void CXmlDecoderPreProgramManager::raiseNextIdAboveSchemes()
{
  if (m_preProgramMap.empty())
    return;
  const qint64 above = qint64(m_preProgramMap.rbegin()->first) + 1;
  m_nextId = static_cast<qint32>(std::max<qint64>(m_nextId, std::min<qint64>(above, INT_MAX)));
}

int CXmlDecoderPreProgramManager::build(tinyxml2::XMLDocument& doc) const
{
  doc.Clear();
  CXmlFile::addDeclaration(doc);
  tinyxml2::XMLElement* root = doc.NewElement(kRoot);
  doc.InsertEndChild(root);
  for (const auto& [id, scheme] : m_preProgramMap) {
    tinyxml2::XMLElement* program = doc.NewElement(kProgram);
    program->SetAttribute("id", id);
    program->SetAttribute("name", scheme->name.toLocal8Bit().constData());
    program->SetAttribute("used", scheme->used ? 1 : 0);
    root->InsertEndChild(program);
    for (const PreProgramWnd* wnd : scheme->windows) {
      // Such records stay in memory, but the file does not keep them.
      if (!wnd || wnd->isNull() || wnd->devID < 0)
        continue;
      tinyxml2::XMLElement* element = doc.NewElement(kWindow);
      element->SetAttribute("devID", wnd->devID);
      element->SetAttribute("name", wnd->name.toLocal8Bit().constData());
      element->SetAttribute("left", wnd->left);
      element->SetAttribute("top", wnd->top);
      element->SetAttribute("right", wnd->right);
      element->SetAttribute("bottom", wnd->bottom);
      program->InsertEndChild(element);
    }
  }
  tinyxml2::XMLElement* global = doc.NewElement(kGlobal);
  global->SetAttribute("index", m_nextId);
  root->InsertEndChild(global);
  return Ok;
}

QByteArray CXmlDecoderPreProgramManager::print() const
{
  tinyxml2::XMLDocument doc;
  build(doc);
  return CXmlFile::print(doc);
}

int CXmlDecoderPreProgramManager::parseText(const QByteArray& text)
{
  clear();
  tinyxml2::XMLDocument doc;
  if (CXmlFile::parse(text, doc) != XmlFileOk)
    return FileError;
  return parse(doc);
}
