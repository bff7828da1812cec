// The TV-wall scheme store on real files: what each kind of file reads as,
// the file it writes, the ids it gives, the backup of a file it cannot read
// whole, and files whose values are hostile.
#include "tvwall/XmlDecoderPreProgramManager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <tinyxml2.h>

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using Store = CXmlDecoderPreProgramManager;

// Gives each test its own temporary folder, so no scheme file or backup carries over from one test
// to the next. The static helpers read the store through its public map, so they show what is in
// memory, not what is on disk.
class SchemeStoreTest : public ::testing::Test {
protected:
  QString path() const { return m_dir.filePath(QStringLiteral("DecoderXml.xml")); }
  // Truncates, so a shorter text leaves no tail of the old one. A failed ASSERT only leaves this
  // helper; the calling test goes on.
  void writeFile(const QByteArray& bytes) const
  {
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  // A missing file and an empty one both come back as an empty array. Tests that care about the
  // difference ask QFile::exists().
  QByteArray readFile(const QString& name = QStringLiteral("DecoderXml.xml")) const
  {
    QFile file(m_dir.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Follows the map's order, which is by id and not by place in the file: a file listing 4 and
  // then 2 gives 2, 4.
  static std::vector<qint32> ids(const Store& store)
  {
    std::vector<qint32> all;
    for (const auto& entry : store.preProgramMap())
      all.push_back(entry.first);
    return all;
  }
  static QStringList names(const Store& store)
  {
    QStringList all;
    for (const auto& entry : store.preProgramMap())
      all << entry.second->name;
    return all;
  }
  // Hands out the store's own object, so changes made through the pointer are changes to the
  // stored scheme. An unknown id gives null.
  static PreProgram* scheme(const Store& store, qint32 id)
  {
    const auto found = store.preProgramMap().find(id);
    return found == store.preProgramMap().end() ? nullptr : found->second;
  }

  QTemporaryDir m_dir;
};

// A caller's extra replaces the default used="0" instead of adding to it, so it must bring its own
// used attribute unless that is to be missing. Nothing is escaped: name, extra and windows go into
// the XML as they are.
QByteArray program(int id, const char* name, const char* extra = "used=\"0\"", const char* windows = "")
{
  return "<PROGRAM id=\"" + QByteArray::number(id) + "\" name=\"" + name + "\" " + extra + ">" + windows +
         "</PROGRAM>";
}

// Keeps the children in the order given, which lets a case put GLOBAL before or after the schemes.
QByteArray document(const QByteArray& children)
{
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><PPRPROGRAM>" + children + "</PPRPROGRAM>";
}

// Each row gives a file and the whole expected state after loading it. A missing value ends the
// reading of schemes, but those before it stay: with the second of three broken, only id 1 is
// left. GLOBAL is still taken from behind the broken scheme, as the next id of 4 shows, where id 1
// alone would give 2.
TEST_F(SchemeStoreTest, EachKindOfFileReadsAsItShould)
{
  const QByteArray wnd = "<WND devID=\"5\" name=\"Dec\" left=\"0\" top=\"0\" right=\"99\" bottom=\"79\"/>";
  const struct {
    const char* shows;
    // The loop tests isNull(), not isEmpty(): QByteArray() means no file is written, while
    // QByteArray("", 0) is empty but not null and produces a file of zero bytes.
    QByteArray file;  // empty: no file at all
    int result;
    std::vector<qint32> ids;
    QStringList names;
    // The larger of GLOBAL and the highest id + 1. Ids 1 to 5 with GLOBAL 2 give 6; id 1 with
    // GLOBAL 20 gives 20. When no scheme was read the value is 1, even beside GLOBAL 9.
    qint32 nextId;
  } cases[] = {
      {"no file", QByteArray(), Store::FileError, {}, {}, 1},
      {"an empty file", QByteArray("", 0), Store::FileError, {}, {}, 1},
      {"bytes that are no XML", "PPRPROGRAM <<", Store::FileError, {}, {}, 1},
      {"another top-level element", "<SCHEMES><PROGRAM id=\"1\" name=\"A\" used=\"0\"/></SCHEMES>", Store::NoRoot, {}, {}, 1},
      {"GLOBAL without PROGRAM", document("<GLOBAL index=\"9\"/>"), Store::Ok, {}, {}, 1},
      {"ids 3 and 7 and GLOBAL 8", document(program(3, "A") + program(7, "B") + "<GLOBAL index=\"8\"/>"), Store::Ok,
       {3, 7}, {"A", "B"}, 8},
      {"GLOBAL 2 with ids 1 to 5: the next id lies above them",
       document(program(1, "A") + program(2, "B") + program(3, "C") + program(4, "D") + program(5, "E") +
                "<GLOBAL index=\"2\"/>"),
       Store::Ok, {1, 2, 3, 4, 5}, {"A", "B", "C", "D", "E"}, 6},
      {"no GLOBAL: the next id lies above the schemes", document(program(4, "A") + program(2, "B")), Store::Ok,
       {2, 4}, {"B", "A"}, 5},
      {"GLOBAL before the schemes counts too", document("<GLOBAL index=\"20\"/>" + program(1, "A")), Store::Ok,
       {1}, {"A"}, 20},
      {"the second of three lacks used",
       document(program(1, "A") + "<PROGRAM id=\"2\" name=\"B\"/>" + program(3, "C") + "<GLOBAL index=\"4\"/>"),
       Store::MissingNumber, {1}, {"A"}, 4},
      {"the second of three lacks its id",
       document(program(1, "A") + "<PROGRAM name=\"B\" used=\"1\"/>" + program(3, "C") + "<GLOBAL index=\"4\"/>"),
       Store::MissingNumber, {1}, {"A"}, 4},
      {"the second of three lacks its name",
       document(program(1, "A") + "<PROGRAM id=\"2\" used=\"1\"/>" + program(3, "C") + "<GLOBAL index=\"4\"/>"),
       Store::MissingIdentity, {1}, {"A"}, 4},
      {"the second of three has an empty name: it is left out, the third is read",
       document(program(1, "A") + program(2, "") + program(3, "C") + "<GLOBAL index=\"4\"/>"), Store::Ok, {1, 3},
       {"A", "C"}, 4},
      {"a WND without devID ends reading",
       document(program(1, "A") + program(2, "B", "used=\"0\"", "<WND name=\"x\" left=\"0\" top=\"0\" right=\"1\" bottom=\"1\"/>")),
       Store::MissingIdentity, {1}, {"A"}, 2},
      {"a WND without bottom ends reading",
       document(program(1, "A", "used=\"0\"", "<WND devID=\"1\" name=\"x\" left=\"0\" top=\"0\" right=\"1\"/>")),
       Store::MissingNumber, {}, {}, 1},
      {"two schemes of one id: the later stays",
       document(program(1, "First", "used=\"0\"", wnd) + program(1, "Second") + "<GLOBAL index=\"2\"/>"), Store::Ok,
       {1}, {"Second"}, 2},
      {"numbers that are no numbers read 0", document("<PROGRAM id=\"x1\" name=\"A\" used=\"yes\"/><GLOBAL index=\"\"/>"),
       Store::Ok, {0}, {"A"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    // Clears away the previous case's file, so a case without a file finds none wherever it stands
    // in the table.
    QFile::remove(path());
    if (!c.file.isNull())
      writeFile(c.file);
    Store store;
    EXPECT_EQ(store.loadFile(path()), c.result);
    EXPECT_EQ(ids(store), c.ids);
    EXPECT_EQ(names(store), c.names);
    EXPECT_EQ(store.nextId(), c.nextId);
  }
}

// A null path is refused before the store is touched, unlike a path whose file is missing. As no
// path was ever accepted, saving has no target either.
TEST_F(SchemeStoreTest, ANullPathChangesNothingAndNoPathIsKnownForSaving)
{
  Store store;
  store.addPreProgram(QStringLiteral("Hall"));
  EXPECT_EQ(store.loadFile(QString()), Store::NoPath);
  EXPECT_EQ(store.preProgramMap().size(), 1u) << "nothing is emptied";
  EXPECT_EQ(store.saveFile(), Store::NoPath);
}

TEST_F(SchemeStoreTest, TheFirstSaveWithoutAFileWritesTheSchemesInTheirOrder)
{
  Store store;
  // The load fails, yet the store remembers the path; the save below creates the file there.
  ASSERT_EQ(store.loadFile(path()), Store::FileError);
  PreProgram* hall = store.addPreProgram(QStringLiteral("Hall"));
  // The umlaut checks that names pass through the file as UTF-8.
  PreProgram* gate = store.addPreProgram(QStringLiteral("Gäte"));
  EXPECT_EQ(hall->id, 1);
  EXPECT_EQ(gate->id, 2);
  hall->used = true;
  // The values are device, name, left, top, right and bottom. Right and bottom are inclusive: -20
  // to 79 is 100 wide.
  hall->windows.append(new PreProgramWnd{7, QStringLiteral("Wall A"), -20, 40, 79, 119});
  // With inclusive edges, 0 to -1 is a width of 0, the null rectangle of a window that has no
  // place yet.
  hall->windows.append(new PreProgramWnd{8, QStringLiteral("never placed"), 0, 0, -1, -1});
  hall->windows.append(new PreProgramWnd{-3, QStringLiteral("no device"), 0, 0, 99, 79});
  hall->windows.append(new PreProgramWnd{9, QStringLiteral("Wall B"), 200, 0, 299, 79});
  ASSERT_EQ(store.saveFile(), Store::Ok);

  const QByteArray text = readFile();
  EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << text.constData();
  // The text is parsed again and flattened into one line per element, windows indented under their
  // scheme. The comparison thus fixes the order of elements and attributes but not the white
  // space.
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.Parse(text.constData(), static_cast<size_t>(text.size())), tinyxml2::XML_SUCCESS);
  const tinyxml2::XMLElement* root = doc.FirstChildElement("PPRPROGRAM");
  ASSERT_NE(root, nullptr);
  QStringList seen;
  for (const tinyxml2::XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
    QStringList attributes;
    for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next())
      attributes << QStringLiteral("%1=%2").arg(QString::fromUtf8(a->Name()), QString::fromUtf8(a->Value()));
    seen << QString::fromUtf8(e->Name()) + QLatin1Char(' ') + attributes.join(QLatin1Char(' '));
    for (const tinyxml2::XMLElement* w = e->FirstChildElement(); w; w = w->NextSiblingElement()) {
      QStringList values;
      for (const tinyxml2::XMLAttribute* a = w->FirstAttribute(); a; a = a->Next())
        values << QStringLiteral("%1=%2").arg(QString::fromUtf8(a->Name()), QString::fromUtf8(a->Value()));
      seen << QStringLiteral("  ") + QString::fromUtf8(w->Name()) + QLatin1Char(' ') + values.join(QLatin1Char(' '));
    }
  }
  // The null rectangle and the negative device stay in memory, not in the file.
  EXPECT_EQ(seen, (QStringList{
                      QStringLiteral("PROGRAM id=1 name=Hall used=1"),
                      QStringLiteral("  WND devID=7 name=Wall A left=-20 top=40 right=79 bottom=119"),
                      QStringLiteral("  WND devID=9 name=Wall B left=200 top=0 right=299 bottom=79"),
                      QStringLiteral("PROGRAM id=2 name=Gäte used=0"),
                      QStringLiteral("GLOBAL index=3"),
                  }));
  // Saving filters only what it writes; the two windows left out of the file must still be in the
  // scheme.
  EXPECT_EQ(hall->windows.size(), 4);

  // A second store can know only what the file holds, so scheme 1 comes back with two windows
  // instead of four.
  Store again;
  ASSERT_EQ(again.loadFile(path()), Store::Ok);
  PreProgram* read = scheme(again, 1);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->used);
  ASSERT_EQ(read->windows.size(), 2);
  EXPECT_EQ(read->windows[0]->left, -20) << "negative coordinates come back";
  EXPECT_EQ(read->windows[0]->name, QStringLiteral("Wall A"));
  EXPECT_EQ(names(again), (QStringList{QStringLiteral("Hall"), QStringLiteral("Gäte")}));
  EXPECT_EQ(again.nextId(), 3);
}

// Removing the last scheme saves by itself, so the file is compared without a call to saveFile().
// The next id stays 5 although no scheme is left to derive it from. This is the one test that
// fixes the exact bytes, indentation included.
TEST_F(SchemeStoreTest, AnEmptyStoreWritesOnlyTheNextId)
{
  writeFile(document(program(3, "A") + "<GLOBAL index=\"5\"/>"));
  Store store;
  ASSERT_EQ(store.loadFile(path()), Store::Ok);
  ASSERT_TRUE(store.removePreProgram(3));
  EXPECT_EQ(readFile(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PPRPROGRAM>\n"
                                   "    <GLOBAL index=\"5\"/>\n</PPRPROGRAM>\n"));
}

// Removes the highest id, 7, which is the case where an id computed from the remaining schemes
// would fall back to 4. The new scheme must get 8, and the file then carries 9.
TEST_F(SchemeStoreTest, RemovingSavesAndIdsNeverComeAgain)
{
  writeFile(document(program(3, "A") + program(7, "B") + "<GLOBAL index=\"8\"/>"));
  Store store;
  ASSERT_EQ(store.loadFile(path()), Store::Ok);
  EXPECT_FALSE(store.removePreProgram(5)) << "no such scheme";
  ASSERT_TRUE(store.removePreProgram(7));
  EXPECT_FALSE(readFile().contains("name=\"B\"")) << "the removal saved the file";
  PreProgram* added = store.addPreProgram(QStringLiteral("C"));
  EXPECT_EQ(added->id, 8);
  EXPECT_FALSE(added->used);
  ASSERT_EQ(store.saveFile(), Store::Ok);
  EXPECT_TRUE(readFile().contains("<GLOBAL index=\"9\"/>"));
}

// The counter is tried from 1 upwards: with "Hall" and "Hall 1" taken, the next "Hall" becomes
// "Hall 2". A name that contains %1 must survive as typed, which building the new name by repeated
// QString::arg() calls could break. No file is involved.
TEST_F(SchemeStoreTest, ANameInUseGetsTheFirstFreeCounter)
{
  Store store;
  store.addPreProgram(QStringLiteral("Hall 1"));
  EXPECT_EQ(store.addPreProgram(QStringLiteral("Hall"))->name, QStringLiteral("Hall"));
  EXPECT_EQ(store.addPreProgram(QStringLiteral("Hall"))->name, QStringLiteral("Hall 2"));
  EXPECT_EQ(store.addPreProgram(QStringLiteral("50%1"))->name, QStringLiteral("50%1"));
  EXPECT_EQ(store.addPreProgram(QStringLiteral("50%1"))->name, QStringLiteral("50%1 1")) << "no place marker is filled";
  EXPECT_TRUE(store.hasName(QStringLiteral("Hall 2")));
  EXPECT_FALSE(store.hasName(QStringLiteral("hall"))) << "names are compared exactly";
}

// Saving over a file that was read only in part would lose the rest, so the first write after such
// a load keeps a copy as .bak. The scheme without a name belongs here too: its load returns Ok,
// but the scheme was left out and would vanish with the save.
TEST_F(SchemeStoreTest, AFileItCannotReadWholeIsKeptBeforeTheFirstWrite)
{
  const struct {
    const char* shows;
    QByteArray file;
  } cases[] = {
      {"a required value missing", document(program(1, "A") + "<PROGRAM id=\"2\" name=\"B\"/>" + program(3, "C"))},
      {"a scheme without a name", document(program(1, "A") + program(2, "") + program(3, "C"))},
      {"bytes that are no XML", "<PPRPROGRAM><PROGRAM id=\"1\""},
      {"another top-level element", "<other/>"},
      {"a file over 4 MiB", document(program(1, "A") + QByteArray(4 * 1024 * 1024, ' '))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    // A backup left by the previous case would fail the check that loading alone makes none.
    QFile::remove(path() + QStringLiteral(".bak"));
    writeFile(c.file);
    Store store;
    // The result is not checked, as it differs from case to case; what counts is the backup that
    // follows.
    store.loadFile(path());
    EXPECT_FALSE(QFile::exists(path() + QStringLiteral(".bak"))) << "reading alone keeps nothing";
    store.addPreProgram(QStringLiteral("New"));
    ASSERT_EQ(store.saveFile(), Store::Ok);
    // Reading the flag also resets it, so a caller can tell the user once per backup.
    EXPECT_TRUE(store.takeBackupMade());
    EXPECT_FALSE(store.takeBackupMade()) << "one notice";
    EXPECT_EQ(readFile(QStringLiteral("DecoderXml.xml.bak")), c.file);
    // The next writes replace the file only.
    writeFile("changed meanwhile");
    // The text put there behind the store's back is overwritten without a copy. A second backup
    // here would replace the user's original with it.
    ASSERT_EQ(store.saveFile(), Store::Ok);
    EXPECT_FALSE(store.takeBackupMade());
    EXPECT_EQ(readFile(QStringLiteral("DecoderXml.xml.bak")), c.file);
  }
  // A file read whole is not kept.
  QFile::remove(path() + QStringLiteral(".bak"));
  // The counter-check: a complete file is rewritten with no backup, and the flag stays unset.
  writeFile(document(program(1, "A")));
  Store store;
  ASSERT_EQ(store.loadFile(path()), Store::Ok);
  ASSERT_EQ(store.saveFile(), Store::Ok);
  EXPECT_FALSE(store.takeBackupMade());
  EXPECT_FALSE(QFile::exists(path() + QStringLiteral(".bak")));
}

// The store does not create a missing folder, so both load and save fail, but the scheme stays in
// memory. Once the folder exists, the next save succeeds without loading again. It comes from the
// removal of scheme 1, the first id an empty store gives.
TEST_F(SchemeStoreTest, AFailedWriteSaysSo)
{
  // The user's folder is not there: nothing can be written.
  const QString missing = m_dir.filePath(QStringLiteral("gone/DecoderXml.xml"));
  Store store;
  ASSERT_EQ(store.loadFile(missing), Store::FileError);
  store.addPreProgram(QStringLiteral("B"));
  EXPECT_EQ(store.saveFile(), Store::FileError);
  EXPECT_EQ(store.lastSaveResult(), Store::FileError);
  EXPECT_FALSE(QFile::exists(missing));
  ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("gone")));
  EXPECT_TRUE(store.removePreProgram(1));
  // removePreProgram() returns false for an unknown id, so the outcome of its save is asked for
  // separately.
  EXPECT_EQ(store.lastSaveResult(), Store::Ok) << "the removal's own save";
  EXPECT_TRUE(QFile::exists(missing));
}

// Ids and coordinates are converted differently. A device id beyond 32 bits is held at the limit,
// so 99999999999 becomes INT_MAX, while coordinates wrap modulo 2^32. What comes back unchanged
// after saving are these converted values, not the original text.
TEST_F(SchemeStoreTest, HostileValuesReadAndWriteBackUnchanged)
{
  // Coordinates at both ends of 32 bits, negative ids, a million-byte name.
  const QByteArray longName(1024 * 1024, 'n');
  writeFile(document(
      "<PROGRAM id=\"-7\" name=\"" + longName + "\" used=\"1\">"
      "<WND devID=\"2147483647\" name=\"max\" left=\"-2147483648\" top=\"2147483647\" right=\"2147483647\" bottom=\"-2147483648\"/>"
      "<WND devID=\"99999999999\" name=\"big\" left=\"4294967295\" top=\"-1\" right=\"4294967296\" bottom=\"0x10\"/>"
      "</PROGRAM><GLOBAL index=\"-3\"/>"));
  Store store;
  ASSERT_EQ(store.loadFile(path()), Store::Ok);
  PreProgram* hostile = scheme(store, -7);
  ASSERT_NE(hostile, nullptr);
  EXPECT_EQ(hostile->name.size(), longName.size());
  ASSERT_EQ(hostile->windows.size(), 2);
  const PreProgramWnd& max = *hostile->windows[0];
  EXPECT_EQ(max.devID, INT_MAX);
  EXPECT_EQ(max.left, INT_MIN);
  EXPECT_EQ(max.top, INT_MAX);
  // The width is 2^32, one more than an unsigned 32-bit number can hold. The expected value is
  // widened before the subtraction for the same reason.
  EXPECT_EQ(max.width(), qint64(INT_MAX) - INT_MIN + 1) << "widths in 64 bits";
  const PreProgramWnd& big = *hostile->windows[1];
  EXPECT_EQ(big.devID, INT_MAX) << "a signed id is held within 32 bits";
  EXPECT_EQ(big.left, -1) << "4294967295 is -1 in 32 bits";
  EXPECT_EQ(big.right, 0) << "4294967296 wraps to 0";
  // Reading stops at the x, which leaves the leading 0.
  EXPECT_EQ(big.bottom, 0) << "decimal only";
  EXPECT_EQ(store.nextId(), -3) << "the larger of GLOBAL and the highest id + 1 (-6)";
  ASSERT_EQ(store.saveFile(), Store::Ok);
  Store again;
  ASSERT_EQ(again.loadFile(path()), Store::Ok);
  PreProgram* back = scheme(again, -7);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->name, hostile->name);
  // Both windows were written, although the first has its bottom far above its top. The rectangle
  // dropped in the first-save test was the null one, so an odd rectangle alone does not cost a
  // window its place in the file.
  ASSERT_EQ(back->windows.size(), 2);
  EXPECT_EQ(back->windows[0]->left, INT_MIN);
  EXPECT_EQ(back->windows[0]->bottom, INT_MIN);
  EXPECT_EQ(back->windows[1]->left, -1);
}

// The text comes to about 6.6 million bytes, more than the 4 MiB file that the backup test treats
// as not readable whole. It goes through parseText() and print() in memory, where that size must
// pass.
TEST_F(SchemeStoreTest, AHundredThousandWindowsAreReadAndWritten)
{
  QByteArray windows;
  windows.reserve(100000 * 64);
  // The windows have empty names, which is allowed here; a scheme with an empty name would be left
  // out.
  for (int i = 0; i < 100000; ++i)
    windows += "<WND devID=\"" + QByteArray::number(i) + "\" name=\"\" left=\"0\" top=\"0\" right=\"9\" bottom=\"9\"/>";
  Store store;
  ASSERT_EQ(store.parseText(document(program(1, "Many", "used=\"1\"", windows.constData()))), Store::Ok);
  PreProgram* many = scheme(store, 1);
  ASSERT_NE(many, nullptr);
  EXPECT_EQ(many->windows.size(), 100000);
  Store again;
  ASSERT_EQ(again.parseText(store.print()), Store::Ok);
  ASSERT_NE(scheme(again, 1), nullptr);
  EXPECT_EQ(scheme(again, 1)->windows.size(), 100000);
  // The last window must still be last, which shows that neither the order nor the end of the list
  // was lost.
  EXPECT_EQ(scheme(again, 1)->windows.back()->devID, 99999);
}

// The highest id + 1 would overflow here, so the next id stays at INT_MAX, which is already taken.
// Adding must then find another id; the test leaves open which one. The map is keyed by id, so a
// repeated id would show as a size of 1.
TEST_F(SchemeStoreTest, TheLastIdIsNotGivenTwice)
{
  writeFile(document(program(INT_MAX, "Top")));
  Store store;
  ASSERT_EQ(store.loadFile(path()), Store::Ok);
  EXPECT_EQ(store.nextId(), INT_MAX);
  PreProgram* added = store.addPreProgram(QStringLiteral("Next"));
  EXPECT_NE(added->id, INT_MAX);
  EXPECT_EQ(store.preProgramMap().size(), 2u);
}

}  // namespace
