// The e-map's file on real files in a program directory of the test's own:
// the first use, map ids, picture copies and their names, positions,
// non-ASCII names, and hand-edited or hostile files.
#include "AppTestSupport.h"
#include "EMapTestSupport.h"
#include "emap/MapDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <tinyxml2.h>

#include <sys/stat.h>

#include <functional>

namespace MapDocumentTestFile {

using tinyxml2::XMLElement;

// Maps inside maps, each with a camera, depth levels deep.
QByteArray nestedMaps(int depth)
{
  // For depth 2 this gives map 1 with camera 1_0 and map 2, and map 2 with camera 2_0. All opening
  // tags come before the first closing one, so each map lies inside the one before.
  QByteArray xml = "<MapInfo><Maps>";
  for (int i = 1; i <= depth; ++i)
    xml += "<Map id=\"" + QByteArray::number(i) + "\"><Camera id=\"" + QByteArray::number(i) + "_0\"/>";
  for (int i = 0; i < depth; ++i)
    xml += "</Map>";
  return xml + "</Maps></MapInfo>";
}

class CMapDocumentTest : public CAppTest {
protected:
  void SetUp() override
  {
    CAppTest::SetUp();
    m_folder = homePath(QStringLiteral("data/users/admin"));
    // The upper-case suffix is on purpose: copies must keep it as it is written, as in A.PNG.
    m_plan = homePath(QStringLiteral("plans/f1.PNG"));
    ASSERT_TRUE(EMapTest::writePicture(m_plan, QSize(40, 30)));
  }

  QString mapsFile(const QString& name) const { return m_folder + QStringLiteral("/maps/") + name; }
  QString mapXml() const { return m_folder + QStringLiteral("/map.xml"); }
  bool writeMapXml(const QByteArray& text) const { return EMapTest::writeFile(mapXml(), text); }
  QStringList pictures() const
  {
    // QDir::System lists pipes and broken links too, which QDir::Files alone would leave out. A
    // missing folder gives an empty list.
    QStringList names = QDir(m_folder + QStringLiteral("/maps")).entryList(QDir::Files | QDir::System);
    // Sorted by character code, upper case before lower: "Floor 1.PNG" comes before "Floor
    // 1.jpeg".
    names.sort();
    return names;
  }

  // Gives the names in the order they are written in the file, so that a test can hold that order
  // fixed.
  static QStringList attributeNames(const XMLElement* element)
  {
    QStringList names;
    for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a; a = a->Next())
      names << QString::fromUtf8(a->Name());
    return names;
  }
  // The ids in document order, maps and cameras mixed as they stand under their parent.
  static QStringList ids(const QList<XMLElement*>& elements)
  {
    QStringList out;
    for (const XMLElement* e : elements)
      out << CMapDocument::idOf(e);
    return out;
  }

  QString m_folder;
  QString m_plan;
};

TEST_F(CMapDocumentTest, TheFirstUseWritesAnEmptyFileWhoseCounterStartsAtOneAndMakesThePictureFolder)
{
  CMapDocument document(m_folder);
  EXPECT_EQ(document.load(), CMapDocument::CreatedFile);
  EXPECT_TRUE(QFileInfo(m_folder + QStringLiteral("/maps")).isDir());
  const QByteArray text = EMapTest::readFile(mapXml());
  EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << text.constData();
  // The file is read with the XML library itself, so the check does not lean on the class under
  // test.
  tinyxml2::XMLDocument written;
  ASSERT_EQ(written.Parse(text.constData(), size_t(text.size())), tinyxml2::XML_SUCCESS);
  const XMLElement* root = written.RootElement();
  ASSERT_STREQ(root->Name(), "MapInfo");
  ASSERT_TRUE(root->FirstChildElement("Maps"));
  EXPECT_FALSE(root->FirstChildElement("Maps")->FirstChildElement());
  // Maps comes first and NextMap right after it, with no element between them.
  EXPECT_EQ(root->FirstChildElement()->NextSiblingElement(), root->FirstChildElement("NextMap"));
  EXPECT_STREQ(root->FirstChildElement("NextMap")->Attribute("id"), "1");

  // A second load finds the file the first one wrote, and tells so by another result than at its
  // creation.
  CMapDocument again(m_folder);
  EXPECT_EQ(again.load(), CMapDocument::LoadedFile);
  EXPECT_EQ(again.nextMapId(), 1);
}

TEST_F(CMapDocumentTest, MapIdsComeFromTheCounterAndAreNeverGivenTwice)
{
  CMapDocument document(m_folder);
  document.load();
  XMLElement* a = nullptr;
  XMLElement* b = nullptr;
  // The position 9:9 is given on purpose: a map without a parent has nothing to lie on, so it is
  // stored as 0:0.
  ASSERT_EQ(document.addMap(QString(), m_plan, QStringLiteral("A"), QPoint(9, 9), &a), CMapDocument::MapAdded);
  ASSERT_EQ(document.addMap(QStringLiteral("1"), m_plan, QStringLiteral("B"), QPoint(30, -40), &b),
            CMapDocument::MapAdded);
  EXPECT_EQ(CMapDocument::idOf(a), "1");
  EXPECT_EQ(CMapDocument::idOf(b), "2");
  EXPECT_EQ(attributeNames(a), QStringList({"id", "pos", "name", "image"}));
  EXPECT_STREQ(a->Attribute("pos"), "0:0") << "a top-level map lies at 0:0";
  EXPECT_STREQ(b->Attribute("pos"), "30:-40");
  // The image attribute holds the full path of the copy, made of the map's name and the source's
  // suffix, and not the path of the picture it came from.
  EXPECT_EQ(CMapDocument::attribute(a, "image"), mapsFile(QStringLiteral("A.PNG")));
  EXPECT_EQ(pictures(), QStringList({"A.PNG", "B.PNG"}));
  EXPECT_EQ(ids(document.children(a)), QStringList({"2"}));
  ASSERT_TRUE(document.save());

  // Map 2 lies inside map 1, so removing map 1 takes both and deletes both copies.
  document.remove(document.findMap(QStringLiteral("1")));
  EXPECT_TRUE(pictures().isEmpty()) << "the map's picture and its sub-map's went with it";
  EXPECT_FALSE(document.holds(QStringLiteral("2")));
  ASSERT_TRUE(document.save());
  CMapDocument reread(m_folder);
  ASSERT_EQ(reread.load(), CMapDocument::LoadedFile);
  XMLElement* c = nullptr;
  // No map is left in the file, yet the saved counter stands at 3. An id taken from the highest
  // map present would be 1 again.
  ASSERT_EQ(reread.addMap(QString(), m_plan, QStringLiteral("C"), QPoint(), &c), CMapDocument::MapAdded);
  EXPECT_EQ(CMapDocument::idOf(c), "3");
}

TEST_F(CMapDocumentTest, ASecondMapOfTheSameNameAndSuffixIsRefusedAndTheCounterStays)
{
  CMapDocument document(m_folder);
  document.load();
  ASSERT_EQ(document.addMap(QString(), m_plan, QStringLiteral("Floor 1"), QPoint()), CMapDocument::MapAdded);
  // This picture has another name and colour. Only the map's name and the suffix make the copy's
  // name, so it would still land on "Floor 1.PNG"; the colour would show if the first copy had
  // been overwritten.
  const QString other = homePath(QStringLiteral("plans/other.PNG"));
  ASSERT_TRUE(EMapTest::writePicture(other, QSize(10, 10), Qt::red));
  EXPECT_EQ(document.addMap(QString(), other, QStringLiteral("Floor 1"), QPoint()), CMapDocument::MapRefused);
  // One map was added, which moved the counter from 1 to 2; the refused one must not use up an id.
  EXPECT_EQ(document.nextMapId(), 2);
  EXPECT_EQ(document.topMaps().size(), 1);
  EXPECT_EQ(QImage(mapsFile(QStringLiteral("Floor 1.PNG"))).pixelColor(0, 0), QColor(0xE0, 0xE0, 0xD0))
      << "the first copy stays as it was";
  const QString jpeg = homePath(QStringLiteral("plans/f1.jpeg"));
  ASSERT_TRUE(EMapTest::writePicture(jpeg, QSize(10, 10)));
  EXPECT_EQ(document.addMap(QString(), jpeg, QStringLiteral("Floor 1"), QPoint()), CMapDocument::MapAdded)
      << "another suffix makes another file";
  EXPECT_EQ(pictures(), QStringList({"Floor 1.PNG", "Floor 1.jpeg"}));
}

TEST_F(CMapDocumentTest, NamesThatCannotBeFileNamesAndFilesThatAreNoPicturesOfAKnownKindMakeNoMap)
{
  // Only the folder has a dot here. Searching the whole path for the last dot would take "v2/plan"
  // for a suffix.
  ASSERT_TRUE(EMapTest::writePicture(homePath(QStringLiteral("plans.v2/plan")), QSize(10, 10)));
  // The file holds PNG data, so it is the suffix that gets it refused; text.png is the reverse, a
  // known suffix without a picture behind it.
  ASSERT_TRUE(EMapTest::writePicture(homePath(QStringLiteral("plans/plan.gif")), QSize(10, 10)));
  ASSERT_TRUE(EMapTest::writeFile(homePath(QStringLiteral("plans/text.png")), "no picture"));
  // A folder with a picture's name exists as a path but is no file to copy.
  ASSERT_TRUE(QDir().mkpath(homePath(QStringLiteral("plans/folder.png"))));
  const struct {
    const char* why;
    QString picture;
    QString name;
  } refused[] = {
      {"an empty name", m_plan, QString()},
      {"a slash", m_plan, QStringLiteral("a/b")},
      {"a backslash", m_plan, QStringLiteral("a\\b")},
      {"a parent folder", m_plan, QStringLiteral("..")},
      {"a control character", m_plan, QStringLiteral("tab\there")},
      {"seventeen characters", m_plan, QStringLiteral("seventeen chars!!")},
      {"a folder's dot and no suffix of the file's own", homePath(QStringLiteral("plans.v2/plan")), QStringLiteral("P")},
      {"a suffix of another kind", homePath(QStringLiteral("plans/plan.gif")), QStringLiteral("P")},
      {"a file that is no picture", homePath(QStringLiteral("plans/text.png")), QStringLiteral("P")},
      {"a folder", homePath(QStringLiteral("plans/folder.png")), QStringLiteral("P")},
      {"no file", homePath(QStringLiteral("plans/missing.png")), QStringLiteral("P")},
  };
  CMapDocument document(m_folder);
  document.load();
  // A refusal must leave no trace: no copy in maps/ and no id used, so one document can serve all
  // the cases in turn.
  for (const auto& c : refused) {
    EXPECT_EQ(document.addMap(QString(), c.picture, c.name, QPoint()), CMapDocument::MapRefused) << c.why;
    EXPECT_TRUE(pictures().isEmpty()) << c.why;
    EXPECT_EQ(document.nextMapId(), 1) << c.why;
  }
  // Sixteen characters are the longest name taken; the table above has one of seventeen that is
  // refused.
  EXPECT_EQ(document.addMap(QString(), m_plan, QStringLiteral("sixteen chars!!!"), QPoint()), CMapDocument::MapAdded);
  // A parent id that is not in the document has a result of its own, apart from a refused name or
  // picture.
  EXPECT_EQ(document.addMap(QStringLiteral("7"), m_plan, QStringLiteral("Sub"), QPoint()), CMapDocument::NoSuchParent);
}

TEST_F(CMapDocumentTest, TheCounterIsNeverBelowAMapOfTheFileAndMissingPartsAreMade)
{
  // The next id is the larger of the stored counter and the highest map id plus one. A counter of
  // 1 with maps up to 5 gives 6, and a counter of 9 with map 3 stays 9. A counter that is missing
  // or no number leaves the maps to decide. Maps too deep to be shown are counted as well, so 8 on
  // the third level gives 9.
  const struct {
    const char* why;
    QByteArray xml;
    qint64 next;
  } files[] = {
      {"NextMap 1 with maps 1 to 5",
       "<MapInfo><Maps><Map id=\"1\"/><Map id=\"2\"><Map id=\"3\"/></Map><Map id=\"4\"/><Map id=\"5\"/></Maps>"
       "<NextMap id=\"1\"/></MapInfo>",
       6},
      {"a counter that is no number", "<MapInfo><Maps><Map id=\"3\"/></Maps><NextMap id=\"abc\"/></MapInfo>", 4},
      {"a counter ahead of the maps", "<MapInfo><Maps><Map id=\"3\"/></Maps><NextMap id=\"9\"/></MapInfo>", 9},
      {"no NextMap", "<MapInfo><Maps><Map id=\"2\"/></Maps></MapInfo>", 3},
      {"no Maps", "<MapInfo><NextMap id=\"4\"/></MapInfo>", 4},
      {"a map too deep to show still holds its id",
       "<MapInfo><Maps><Map id=\"1\"><Map id=\"2\"><Map id=\"8\"/></Map></Map></Maps><NextMap id=\"1\"/></MapInfo>", 9},
  };
  for (const auto& f : files) {
    ASSERT_TRUE(writeMapXml(f.xml));
    CMapDocument document(m_folder);
    ASSERT_EQ(document.load(), CMapDocument::LoadedFile) << f.why;
    EXPECT_EQ(document.nextMapId(), f.next) << f.why;
    XMLElement* added = nullptr;
    ASSERT_EQ(document.addMap(QString(), m_plan, QStringLiteral("New"), QPoint(), &added), CMapDocument::MapAdded)
        << f.why;
    // The corrected counter must also be the id given out, and not only the one reported.
    EXPECT_EQ(CMapDocument::idOf(added), QString::number(f.next)) << f.why;
    ASSERT_TRUE(document.save()) << f.why;
    CMapDocument reread(m_folder);
    ASSERT_EQ(reread.load(), CMapDocument::LoadedFile) << f.why;
    // After the save the file holds the counter one further, so the correction lasts beyond this
    // document.
    EXPECT_EQ(reread.nextMapId(), f.next + 1) << f.why;
    EXPECT_TRUE(reread.findMap(QString::number(f.next))) << f.why;
    // The cases share one folder and each adds a map called New, so a copy left behind would have
    // the next one refused.
    QFile::remove(mapsFile(QStringLiteral("New.PNG")));
  }
}

TEST_F(CMapDocumentTest, ACameraInTheMarginLeftOfThePictureComesBackWhereItWas)
{
  CMapDocument document(m_folder);
  document.load();
  XMLElement* map = nullptr;
  ASSERT_EQ(document.addMap(QString(), m_plan, QStringLiteral("A"), QPoint(), &map), CMapDocument::MapAdded);
  // A new camera belongs to no map until place() puts it under one and gives it its position.
  XMLElement* camera = document.newCamera(QStringLiteral("3_1"));
  ASSERT_TRUE(document.place(map, camera, QPoint(-120, -40)));
  EXPECT_EQ(attributeNames(camera), QStringList({"id", "type", "direction", "pos"}));
  EXPECT_STREQ(camera->Attribute("type"), "1");
  EXPECT_STREQ(camera->Attribute("direction"), "0");
  XMLElement* again = document.newCamera(QStringLiteral("3_1"));
  EXPECT_FALSE(document.place(map, again, QPoint(1, 1))) << "one channel is on one map only";
  // The refused element hangs under no map, so it is given up here before the document is saved.
  document.discard(again);
  ASSERT_TRUE(document.save());
  // Both signs must survive in the text; the reread below then checks that they are parsed back as
  // well.
  EXPECT_TRUE(EMapTest::readFile(mapXml()).contains("pos=\"-120:-40\""));

  CMapDocument reread(m_folder);
  ASSERT_EQ(reread.load(), CMapDocument::LoadedFile);
  const QList<XMLElement*> shown = reread.children(reread.findMap(QStringLiteral("1")));
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(CMapDocument::position(shown.first()), QPoint(-120, -40));
}

TEST_F(CMapDocumentTest, ANonAsciiNameIsTheSameTextInTheFileNameTheAttributesAndTheDeletion)
{
  // The name has characters of two and three bytes in UTF-8, so a step that took the bytes for
  // another encoding would change the text or miss the file.
  const QString name = QStringLiteral("Büro Süd 東");
  CMapDocument document(m_folder);
  document.load();
  ASSERT_EQ(document.addMap(QString(), m_plan, name, QPoint()), CMapDocument::MapAdded);
  ASSERT_TRUE(document.save());
  EXPECT_TRUE(QFileInfo::exists(mapsFile(name + QStringLiteral(".PNG"))));
  const QByteArray text = EMapTest::readFile(mapXml());
  EXPECT_TRUE(text.contains("name=\"" + name.toUtf8() + "\"")) << text.constData();
  // The image path holds the name too, so both attributes must be written in UTF-8.
  EXPECT_TRUE(text.contains((mapsFile(name) + QStringLiteral(".PNG")).toUtf8()));

  CMapDocument reread(m_folder);
  ASSERT_EQ(reread.load(), CMapDocument::LoadedFile);
  XMLElement* map = reread.findMap(QStringLiteral("1"));
  EXPECT_EQ(CMapDocument::attribute(map, "name"), name);
  EXPECT_EQ(reread.picturePath(map), mapsFile(name + QStringLiteral(".PNG")));
  // The deletion starts from the path read back out of the file; the copy only goes if that still
  // names the same file.
  reread.remove(map);
  EXPECT_TRUE(pictures().isEmpty());
}

// What a file edited by hand or by someone else holds, and how the
// document takes it: nothing outside maps/ is read or deleted, nothing that
// is no file is opened, each id counts once, maps nest two levels at most,
// and an unreadable file is kept and never written over.
TEST_F(CMapDocumentTest, HostileFilesAreReadWithoutHarm)
{
  // One file lies at the top of the home. The other lies where "../../victim" leads from
  // data/users/admin/maps, which is data/users/victim.
  const QString victim = homePath(QStringLiteral("victim.png"));
  const QString nearVictim = homePath(QStringLiteral("data/users/victim"));
  const QString link = mapsFile(QStringLiteral("link.png"));
  const QString fifo = mapsFile(QStringLiteral("fifo.png"));
  // For each case prepare sets up the files around map.xml before the load, and check looks at the
  // loaded document.
  struct Case {
    const char* why;
    QByteArray xml;
    std::function<void()> prepare;
    std::function<void(CMapDocument&)> check;
  };
  // Removing a map deletes its picture, so this shows whether a path from the file can reach
  // anything outside maps/.
  const auto removeEveryMap = [](CMapDocument& d) {
    for (XMLElement* map : d.topMaps())
      d.remove(map);
  };
  const Case cases[] = {
      {"an image outside the program's folders",
       "<MapInfo><Maps><Map id=\"1\" pos=\"0:0\" name=\"a\" image=\"/etc/passwd\"/>"
       "<Map id=\"2\" pos=\"0:0\" name=\"b\" image=\"" + victim.toUtf8() + "\"/></Maps><NextMap id=\"3\"/></MapInfo>",
       [&] { ASSERT_TRUE(EMapTest::writePicture(victim, QSize(4, 4))); },
       [&](CMapDocument& d) {
         // An empty path means that the map has no picture to show; the map itself stays in the
         // document and can be removed.
         EXPECT_TRUE(d.picturePath(d.findMap(QStringLiteral("1"))).isEmpty());
         EXPECT_TRUE(d.picturePath(d.findMap(QStringLiteral("2"))).isEmpty());
         removeEveryMap(d);
         EXPECT_TRUE(QFileInfo::exists(victim));
         EXPECT_TRUE(QFileInfo::exists(QStringLiteral("/etc/passwd")));
       }},
      {"an image that climbs out of the folder",
       "<MapInfo><Maps><Map id=\"1\" image=\"../../victim\"/><Map id=\"2\" image=\"..\"/></Maps></MapInfo>",
       [&] { ASSERT_TRUE(EMapTest::writeFile(nearVictim, "x")); },
       [&](CMapDocument& d) {
         EXPECT_TRUE(d.picturePath(d.findMap(QStringLiteral("1"))).isEmpty());
         EXPECT_TRUE(d.picturePath(d.findMap(QStringLiteral("2"))).isEmpty());
         removeEveryMap(d);
         EXPECT_TRUE(QFileInfo::exists(nearVictim));
       }},
      {"a pipe and a link out of the folder where pictures are",
       "<MapInfo><Maps><Map id=\"1\" image=\"" + fifo.toUtf8() + "\"/><Map id=\"2\" image=\"" + link.toUtf8() +
           "\"/></Maps></MapInfo>",
       [&] {
         // The folder is made here because mkfifo() makes no parent folders, and the document has
         // not been loaded yet.
         ASSERT_TRUE(QDir().mkpath(m_folder + QStringLiteral("/maps")));
         ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
         ASSERT_TRUE(EMapTest::writePicture(victim, QSize(4, 4)));
         // The link lies inside maps/ but points at the picture outside, so a check of the path's
         // text alone would let it through.
         ASSERT_TRUE(QFile::link(victim, link));
       },
       [&](CMapDocument& d) {
         EXPECT_TRUE(d.picturePath(d.findMap(QStringLiteral("1"))).isEmpty());
         EXPECT_TRUE(d.picturePath(d.findMap(QStringLiteral("2"))).isEmpty());
         removeEveryMap(d);
         // Neither the pipe nor the link is deleted with its map, nor is the picture behind the
         // link.
         EXPECT_TRUE(QFileInfo(fifo).exists() || QFileInfo(fifo).isSymLink());
         EXPECT_TRUE(QFileInfo(link).isSymLink());
         EXPECT_TRUE(QFileInfo::exists(victim));
       }},
      {"a picture in the folder under an old program directory's path",
       "<MapInfo><Maps><Map id=\"1\" image=\"C:\\old\\data\\users\\admin\\maps\\Shop.png\"/></Maps></MapInfo>",
       [&] { ASSERT_TRUE(EMapTest::writePicture(mapsFile(QStringLiteral("Shop.png")), QSize(4, 4))); },
       [&](CMapDocument& d) {
         XMLElement* map = d.findMap(QStringLiteral("1"));
         // Only the last part of the foreign path is used, and it is found because maps/ holds a
         // file of that name. The attribute keeps its old text, as loading rewrites nothing.
         EXPECT_EQ(d.picturePath(map), mapsFile(QStringLiteral("Shop.png")));
         EXPECT_EQ(CMapDocument::attribute(map, "image"), "C:\\old\\data\\users\\admin\\maps\\Shop.png");
       }},
      {"maps nested 40 deep", nestedMaps(40),
       [] {},
       [&](CMapDocument& d) {
         // Of the 40 levels two can be reached: map 1 with its camera and map 2, and map 2 with
         // its camera alone. Map 3 cannot even be found by its id, but the counter still goes past
         // the deepest one, to 41.
         EXPECT_EQ(ids(d.topMaps()), QStringList({"1"}));
         EXPECT_EQ(ids(d.children(d.findMap(QStringLiteral("1")))), QStringList({"1_0", "2"}));
         EXPECT_EQ(ids(d.children(d.findMap(QStringLiteral("2")))), QStringList({"2_0"})) << "no third level";
         EXPECT_FALSE(d.findMap(QStringLiteral("3")));
         EXPECT_EQ(d.nextMapId(), 41);
         removeEveryMap(d);
       }},
      {"ids given twice",
       "<MapInfo><Maps><Map id=\"1\"><Camera id=\"5_0\" pos=\"1:1\"/><Map id=\"1\"/><Camera id=\"5_0\" pos=\"2:2\"/>"
       "</Map><Map id=\"1\"><Camera id=\"6_0\"/></Map><Map id=\"2\"><Camera id=\"5_0\"/></Map></Maps></MapInfo>",
       [] {},
       [&](CMapDocument& d) {
         // The first use of an id counts, in document order. The second top-level map 1 is dropped
         // with its camera 6_0, and so are the map 1 nested in the first and the later cameras
         // 5_0, which leaves map 2 empty.
         EXPECT_EQ(ids(d.topMaps()), QStringList({"1", "2"}));
         EXPECT_EQ(ids(d.children(d.findMap(QStringLiteral("1")))), QStringList({"5_0"}));
         EXPECT_TRUE(d.children(d.findMap(QStringLiteral("2"))).isEmpty());
         EXPECT_FALSE(d.holds(QStringLiteral("6_0")));
       }},
      {"positions that are no 32-bit numbers",
       "<MapInfo><Maps><Map id=\"1\"><Camera id=\"1_0\" pos=\"99999999999:x\"/><Camera id=\"2_0\" pos=\"-7\"/>"
       "<Camera id=\"3_0\" pos=\"4:5:6\"/><Camera id=\"4_0\"/></Map></Maps></MapInfo>",
       [] {},
       [&](CMapDocument& d) {
         QList<QPoint> at;
         for (const XMLElement* camera : d.children(d.findMap(QStringLiteral("1"))))
           at << CMapDocument::position(camera);
         // Each half is read by itself and counts as 0 when it is missing or no 32-bit number.
         // "99999999999:x" fails in both halves, "-7" has no y, and in "4:5:6" the y would be
         // "5:6", so only the 4 remains.
         EXPECT_EQ(at, QList<QPoint>({QPoint(0, 0), QPoint(-7, 0), QPoint(4, 0), QPoint(0, 0)}));
       }},
      {"no Maps and no NextMap", "<MapInfo/>", [] {},
       [&](CMapDocument& d) {
         // A root without children loads as a document without maps, and the first map added still
         // finds a place and gets id 1.
         EXPECT_TRUE(d.topMaps().isEmpty());
         EXPECT_EQ(d.addMap(QString(), m_plan, QStringLiteral("A"), QPoint()), CMapDocument::MapAdded);
         EXPECT_EQ(ids(d.topMaps()), QStringList({"1"}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Removes what the case before left in maps/, such as its pipe, link or pictures, so that no
    // case sees another's files.
    QDir(m_folder).removeRecursively();
    c.prepare();
    ASSERT_TRUE(writeMapXml(c.xml));
    CMapDocument document(m_folder);
    ASSERT_EQ(document.load(), CMapDocument::LoadedFile);
    c.check(document);
  }
}

TEST_F(CMapDocumentTest, AnUnreadableFileIsKeptAsACopyAndNotWrittenOver)
{
  // The first two hold no usable document. The last two are well formed, so only their size or
  // depth can make the load give up.
  const struct {
    const char* why;
    QByteArray bytes;
  } files[] = {
      {"broken XML", "<MapInfo><Maps><Map id=\"1\"></Maps>"},
      {"no element at all", "<?xml version=\"1.0\"?><!-- nothing -->"},
      {"more than 4 MiB", "<MapInfo><Maps/>" + QByteArray(5 * 1024 * 1024, ' ') + "</MapInfo>"},
      {"maps nested 150 deep, past what the parser takes", nestedMaps(150)},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.why);
    QDir(m_folder).removeRecursively();
    ASSERT_TRUE(writeMapXml(f.bytes));
    CMapDocument document(m_folder);
    ASSERT_EQ(document.load(), CMapDocument::RecoveredFile);
    // The first copy takes the file's own name with .bak added, and it must match the original
    // byte for byte.
    EXPECT_EQ(document.backupPath(), mapXml() + QStringLiteral(".bak"));
    EXPECT_EQ(EMapTest::readFile(document.backupPath()), f.bytes);
    EXPECT_EQ(EMapTest::readFile(mapXml()), f.bytes) << "nothing written at the load";
    EXPECT_TRUE(document.topMaps().isEmpty());
    // The original was left in place, so a second start meets the same unreadable file. It finds
    // an equal copy and makes no further one.
    CMapDocument again(m_folder);
    ASSERT_EQ(again.load(), CMapDocument::RecoveredFile);
    EXPECT_EQ(again.backupPath(), document.backupPath()) << "the same bytes are kept once";
    // The added text keeps the file unreadable but makes its bytes differ from the copy, so the
    // next load needs a second name.
    ASSERT_TRUE(writeMapXml(f.bytes + "changed"));
    CMapDocument third(m_folder);
    ASSERT_EQ(third.load(), CMapDocument::RecoveredFile);
    EXPECT_EQ(third.backupPath(), mapXml() + QStringLiteral(".bak.1")) << "an earlier copy is never written over";
    EXPECT_EQ(EMapTest::readFile(mapXml() + QStringLiteral(".bak")), f.bytes);
    // Saving replaces the unreadable file with the empty document begun at the load; the fourth
    // load then reads it as an ordinary file.
    ASSERT_TRUE(third.save()) << "a change writes the new document";
    CMapDocument fourth(m_folder);
    EXPECT_EQ(fourth.load(), CMapDocument::LoadedFile);
  }

  // Where the file is no file at all, it is neither read nor replaced.
  QDir(m_folder).removeRecursively();
  // Makes a folder called map.xml, a path that exists but cannot be read as a file.
  ASSERT_TRUE(QDir().mkpath(mapXml()));
  CMapDocument folder(m_folder);
  EXPECT_EQ(folder.load(), CMapDocument::UnsavedFile);
  // After such a load save() must fail as well, or it would put a file in place of what is there.
  EXPECT_FALSE(folder.save());
  EXPECT_TRUE(QFileInfo(mapXml()).isDir());
  QDir(m_folder).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(m_folder));
  // Opening a pipe that nobody writes to would block, so a load that tried it would hang the test
  // instead of failing it.
  ASSERT_EQ(mkfifo(QFile::encodeName(mapXml()).constData(), 0600), 0);
  CMapDocument pipe(m_folder);
  EXPECT_EQ(pipe.load(), CMapDocument::UnsavedFile) << "a pipe is never opened";
  EXPECT_FALSE(pipe.save());
}

}  // namespace MapDocumentTestFile
