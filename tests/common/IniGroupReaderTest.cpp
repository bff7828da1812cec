// The INI group reader against real files written as a person might edit
// them: group and key names in any case, the canonical spelling first.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/IniGroupReader.h"

namespace {

// One file content and one lookup in it; group and key are the canonical names asked for, whatever
// the file spells.
struct ReadCase {
  const char* name;
  const char* content;
  const char* group;
  const char* key;
  const char* expected;  // null: no value
};

// In the two canonical rows the other spelling stands first in the file, so a reader that took the
// first match would return /lower or /upper and fail. In KeyOfAnotherGroup the asked group exists
// but is empty, so the key must not be found in its neighbour.
const ReadCase kIniGroupCases[] = {
  {"ExactNames", "[Path]\nRecordPath=/a\n", "Path", "RecordPath", "/a"},
  {"GroupInAnotherCase", "[path]\nRecordPath=/a\n", "Path", "RecordPath", "/a"},
  {"KeyInAnotherCase", "[Path]\nrecordpath=/a\n", "Path", "RecordPath", "/a"},
  {"CanonicalGroupWins", "[path]\nRecordPath=/lower\n[Path]\nRecordPath=/canonical\n", "Path", "RecordPath",
   "/canonical"},
  {"CanonicalKeyWins", "[Path]\nRECORDPATH=/upper\nRecordPath=/canonical\n", "Path", "RecordPath", "/canonical"},
  {"MissingGroup", "[Record]\nRecordPath=/a\n", "Path", "RecordPath", nullptr},
  {"MissingKey", "[Path]\nCapturePath=/a\n", "Path", "RecordPath", nullptr},
  {"KeyOfAnotherGroup", "[Record]\nRecordPath=/a\n[Path]\n", "Path", "RecordPath", nullptr},
  {"EmptyFile", "", "Path", "RecordPath", nullptr},
};

TEST(IniGroupReader, ReadsNamesWithoutRegardToCase)
{
  for (const ReadCase& c : kIniGroupCases) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("config.ini"));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << c.name;
    file.write(c.content);
    // Closing writes the buffered text to disk; the reader opens the file by its path and could
    // otherwise find it empty.
    file.close();
    const QVariant value = CIniGroupReader(ini, c.group).Value(c.key);
    // A missing value is told by an invalid QVariant, because toString() gives an empty string for
    // that as well as for an empty entry.
    if (c.expected)
      EXPECT_EQ(value.toString(), QString::fromLatin1(c.expected)) << c.name;
    else
      EXPECT_FALSE(value.isValid()) << c.name;
  }
}

TEST(IniGroupReader, AMissingFileHasNoValues)
{
  QTemporaryDir dir;
  EXPECT_FALSE(CIniGroupReader(dir.filePath(QStringLiteral("none.ini")), "Path").Value("RecordPath").isValid());
}

}  // namespace
