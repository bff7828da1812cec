/*
 * Exercises the shared layer that the XML stores read and write through: turning attributes into
 * numbers and texts, loading with a result code, and replacing a file on save. The functions are
 * static and work on a tinyxml2 document owned by the caller, so each test builds its own. Results
 * are compared by code, and load adds a flag that tells an absent file from one that cannot be
 * read.
 */
#include "StoreTestSupport.h"

#include "store/XmlDocumentFile.h"

#include <QDir>

#include <gtest/gtest.h>

#include <string>

using tinyxml2::XMLDocument;

TEST(XmlDocumentFile, ReadsDecimalsAsAtoiDoes)
{
  struct Case {
    const char* text;
    // Leading spaces and one sign are accepted, then digits up to the first other character:
    // "12abc" gives 12, and "--3" gives 0 as no digit follows the first sign. The value has 64
    // bits so that 4294967295 survives.
    int64_t value;
  } cases[] = {
      {"42", 42},         {"-7", -7},        {"+9", 9},          {"  12", 12},
      {"12abc", 12},      {"abc", 0},        {"", 0},            {"-", 0},
      {"4294967295", 4294967295LL},          {"1.5", 1},         {"--3", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CXmlDocumentFile::ParseDecimal(c.text), c.value) << c.text;
}

TEST(XmlDocumentFile, NumbersAreCutToTheFieldWidth)
{
  XMLDocument doc;
  doc.Parse("<e wide=\"70000\" unsigned=\"4000000000\" negative=\"-1\"/>");
  const auto* e = doc.FirstChildElement("e");
  int16_t narrow = 0;
  uint32_t wide = 0, fromNegative = 0;
  ASSERT_TRUE(CXmlDocumentFile::ReadNumber(e, "wide", narrow));
  ASSERT_TRUE(CXmlDocumentFile::ReadNumber(e, "unsigned", wide));
  ASSERT_TRUE(CXmlDocumentFile::ReadNumber(e, "negative", fromNegative));
  // The cut keeps the low bits: 70000 - 65536 = 4464 in 16 bits, and -1 becomes the largest
  // unsigned 32-bit value.
  EXPECT_EQ(narrow, static_cast<int16_t>(70000));
  EXPECT_EQ(wide, 4000000000u);
  EXPECT_EQ(fromNegative, 0xFFFFFFFFu);
  // A missing attribute must leave the target alone, so a caller's default stays in place.
  int32_t untouched = 5;
  EXPECT_FALSE(CXmlDocumentFile::ReadNumber(e, "absent", untouched));
  EXPECT_EQ(untouched, 5);
}

TEST(XmlDocumentFile, TextsAreCutAtACharacterBoundary)
{
  XMLDocument doc;
  doc.Parse("<e t=\"ab\xC3\xA9\"/>");  // "abé": 4 bytes
  // Room for three bytes and the terminator. Cutting after three would keep the first half of the
  // two-byte letter, so both of its bytes are dropped.
  char field[4];
  ASSERT_TRUE(CXmlDocumentFile::ReadText(doc.FirstChildElement("e"), "t", field));
  EXPECT_STREQ(field, "ab");
}

TEST(XmlDocumentFile, LoadResults)
{
  StoreScratch scratch;
  const std::string folder = scratch.Folder("folder.xml");
  const std::string broken = scratch.CopyFixture("not_well_formed.xml");
  const std::string missingPath = scratch.Path("missing.xml");
  const std::string good = fixturePath("user_ids.xml");
  struct Case {
    const char* name;
    // Points into the strings declared above, which have to outlive the table.
    const char* path;
    int result;
    bool missing;
  } cases[] = {
      {"null path", nullptr, kXmlNoPath, false},
      {"empty path", "", kXmlNoPath, false},
      {"missing file", missingPath.c_str(), kXmlFileFailed, true},
      {"folder in the file's place", folder.c_str(), kXmlFileFailed, false},
      {"not well-formed", broken.c_str(), kXmlFileFailed, false},
      {"well-formed", good.c_str(), kXmlOk, false},
  };
  for (const Case& c : cases) {
    XMLDocument doc;
    // Starts as the opposite of the expected value, so a Load that never sets the flag fails every
    // case.
    bool missing = !c.missing;
    EXPECT_EQ(CXmlDocumentFile::Load(c.path, doc, &missing), c.result) << c.name;
    EXPECT_EQ(missing, c.missing) << c.name;
  }
}

TEST(XmlDocumentFile, SaveReplacesTheFileWholeAndLeavesNoTemporaryFile)
{
  StoreScratch scratch;
  const std::string path = scratch.Path("model.xml");
  // These 50 bytes are longer than the 47 of the new document, so overwriting without truncating
  // would leave a tail that the comparison catches.
  writeBytes(path, "old contents that are longer than the new document");
  XMLDocument doc;
  CXmlDocumentFile::AppendDeclaration(doc);
  doc.InsertEndChild(doc.NewElement("Root"));
  ASSERT_EQ(CXmlDocumentFile::Save(path.c_str(), doc), kXmlOk);
  EXPECT_EQ(readBytes(path), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root/>\n"));
  const QStringList left = QDir(QString::fromStdString(scratch.Path(""))).entryList(QDir::Files);
  EXPECT_EQ(left, QStringList{"model.xml"});
}

TEST(XmlDocumentFile, SaveResults)
{
  StoreScratch scratch;
  const std::string folder = scratch.Folder("taken.xml");
  // Save does not create missing parent folders; it reports a file failure instead.
  const std::string noFolder = scratch.Path("no/such/folder/model.xml");
  XMLDocument doc;
  doc.InsertEndChild(doc.NewElement("Root"));
  EXPECT_EQ(CXmlDocumentFile::Save(nullptr, doc), kXmlNoPath);
  EXPECT_EQ(CXmlDocumentFile::Save("", doc), kXmlNoPath);
  EXPECT_EQ(CXmlDocumentFile::Save(noFolder.c_str(), doc), kXmlFileFailed);
  EXPECT_EQ(CXmlDocumentFile::Save(folder.c_str(), doc), kXmlFileFailed);
}

TEST(XmlStoredPath, RefusesPathsThatWouldHaveToBeCut)
{
  CXmlStoredPath stored;
  // A path of exactly kMaxBytes still fits; one byte more is refused whole, since a shortened path
  // would name another file.
  const std::string longest(CXmlStoredPath::kMaxBytes, 'a');
  EXPECT_TRUE(stored.Store(longest.c_str()));
  EXPECT_EQ(stored.Path(), longest);
  EXPECT_FALSE(stored.Store((longest + "b").c_str()));
  EXPECT_STREQ(stored.Path(), "");
  EXPECT_FALSE(stored.Store(nullptr));
}
