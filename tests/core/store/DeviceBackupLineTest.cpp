// Reading a devices.backup line: exactly the statements the export writes,
// nothing else.
#include "store/DeviceBackupLine.h"
#include "store/DeviceBackupReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Feeds literal lines to the line parser and small files to the file reader, and checks both what
// they accept and how they report a refusal. Parser() builds a new parser for the table Devices
// with four known columns, so no line meets state left by an earlier one. The case tables run in
// loops whose expectations print the case name and carry on, so one failing case does not hide the
// others.
CDeviceBackupLine Parser()
{
  return CDeviceBackupLine(QStringLiteral("Devices"),
                           {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Port"), QStringLiteral("MAC")});
}

TEST(DeviceBackupLineTest, ReadsEveryValueForm)
{
  CDeviceBackupLine line = Parser();
  // One value of each form: a negative number, a text whose doubled quote reads as one and whose
  // comma, parentheses and semicolon do not end it, null, and bytes as hex digits after E.
  ASSERT_TRUE(line.Parse(QStringLiteral("insert into Devices(ID,Name,Port,MAC) values(-3,'O''Brien, (x);',null,E'00ff1a');")))
      << qPrintable(line.Error());
  EXPECT_EQ(line.Columns(), QStringList({"ID", "Name", "Port", "MAC"}));
  ASSERT_EQ(line.Values().size(), 4);
  EXPECT_EQ(line.Values().at(0).toLongLong(), -3);
  EXPECT_EQ(line.Values().at(1).toString(), QStringLiteral("O'Brien, (x);"));
  EXPECT_TRUE(line.Values().at(2).isNull());
  // The length must be given: the bytes begin with a zero, at which a QByteArray made from the
  // pointer alone would end, leaving it empty.
  EXPECT_EQ(line.Values().at(3).toByteArray(), QByteArray("\x00\xff\x1a", 3));
}

TEST(DeviceBackupLineTest, ASingleColumnLineIsRead)
{
  CDeviceBackupLine line = Parser();
  // A line may name fewer columns than the parser knows, and an empty text still counts as a
  // value.
  EXPECT_TRUE(line.Parse(QStringLiteral("insert into Devices(Name) values('');")));
}

struct RefusedCase {
  const char* name;
  const char* line;
};

TEST(DeviceBackupLineTest, RefusesEverythingElse)
{
  // Most of these differ from a valid line in one point. The number too large has 20 digits, while
  // the largest signed 64-bit number has 19.
  const RefusedCase cases[] = {
      {"a second statement after a valid one", "insert into Devices(ID) values(1); DROP TABLE Devices;"},
      {"a second insert", "insert into Devices(ID) values(1);insert into Devices(ID) values(2);"},
      {"a drop", "DROP TABLE Devices;"},
      {"another table", "insert into Groups(ID) values(1);"},
      {"an unknown column", "insert into Devices(ID,Evil) values(1,2);"},
      {"a column twice", "insert into Devices(ID,ID) values(1,2);"},
      {"an open text", "insert into Devices(Name) values('abc);"},
      {"text closed early", "insert into Devices(Name) values('a'b');"},
      {"an expression", "insert into Devices(ID) values(1+1);"},
      {"a sub-select", "insert into Devices(ID) values((select 1));"},
      {"a function", "insert into Devices(Name) values(char(65));"},
      {"upper-case hex", "insert into Devices(MAC) values(E'AB');"},
      {"an odd hex digit count", "insert into Devices(MAC) values(E'abc');"},
      {"fewer values than columns", "insert into Devices(ID,Name) values(1);"},
      {"more values than columns", "insert into Devices(ID) values(1,2);"},
      {"no semicolon", "insert into Devices(ID) values(1)"},
      {"a comment after it", "insert into Devices(ID) values(1);--"},
      {"other spacing", "insert into Devices (ID) values(1);"},
      {"upper-case keywords", "INSERT INTO Devices(ID) VALUES(1);"},
      {"a number too large", "insert into Devices(ID) values(99999999999999999999);"},
      {"a bare minus", "insert into Devices(ID) values(-);"},
  };
  for (const RefusedCase& c : cases) {
    CDeviceBackupLine line = Parser();
    EXPECT_FALSE(line.Parse(QString::fromUtf8(c.line))) << c.name;
    EXPECT_FALSE(line.Error().isEmpty()) << c.name;
  }
}

// The whole file: line ends of either kind and empty lines are taken, and a
// refusal names the line as an editor counts it and keeps no row.
struct FileCase {
  const char* name;
  const char* text;
  int refusedLine;  // 0: taken
  int rows;
};

TEST(DeviceBackupReaderTest, TakesTheWholeFileOrNamesTheLineItRefuses)
{
  const FileCase cases[] = {
      {"empty", "", 0, 0},
      {"line feeds and CR LF with empty lines",
       "insert into Devices(ID,Name) values(1,'a');\r\n\ninsert into Devices(ID,Name) values(2,'b');\n", 0, 2},
      {"a drop after empty lines", "\n\ninsert into Devices(ID) values(1);\r\nDROP TABLE Devices;\n", 4, 0},
      {"other columns than the first line's",
       "insert into Devices(ID,Name) values(1,'a');\ninsert into Devices(Name,ID) values('b',2);", 2, 0},
  };
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("devices.backup"));
  for (const FileCase& c : cases) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.text);
    // Closing writes out the buffered text before the reader opens the same path.
    file.close();
    CDeviceBackupReader reader(QStringLiteral("Devices"), {QStringLiteral("ID"), QStringLiteral("Name")});
    EXPECT_EQ(reader.Read(path), c.refusedLine ? -1 : 0) << c.name;
    EXPECT_EQ(reader.RefusedLine(), c.refusedLine) << c.name;
    EXPECT_EQ(reader.Error().isEmpty(), c.refusedLine == 0) << c.name;
    EXPECT_EQ(reader.Rows().size(), c.rows) << c.name;
  }
  CDeviceBackupReader reader(QStringLiteral("Devices"), {QStringLiteral("ID")});
  EXPECT_EQ(reader.Read(folder.filePath(QStringLiteral("missing.backup"))), -1);
  EXPECT_EQ(reader.RefusedLine(), 0);
}

}  // namespace
