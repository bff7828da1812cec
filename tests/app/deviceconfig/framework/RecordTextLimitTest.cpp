// Text rows refuse input beyond their field's bytes, counted in the codec
// the field is written in, and cut a text that got longer some other way at
// a character boundary.
#include "RecordFormTestSupport.h"
#include "deviceconfig/framework/RecordForm.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

namespace {

struct LimitCase {
  const char* name;
  int width;
  bool filling;
  bool latin1;
  QString typed;     // typed key by key into the empty edit
  QString accepted;  // what the edit holds afterwards
  QByteArray saved;  // the field's bytes after a save
};

QString utf8(const char* text)
{
  return QString::fromUtf8(text);
}

}  // namespace

TEST(CRecordTextLimit, TypingStopsAtTheFieldsLastByte)
{
  // é is 2 bytes in UTF-8, € is 3.
  const LimitCase cases[] = {
      {"terminated: 7 of 8 bytes, a 2-byte character would end on the terminator", 8, false, false,
       utf8("abcd\xc3\xa9\xc3\xbcx"), utf8("abcd\xc3\xa9x"), QByteArray("abcd\xc3\xa9x\0", 8)},
      {"filling: all 8 bytes, no terminator", 8, true, false, "abcdefgh!", "abcdefgh", QByteArray("abcdefgh")},
      {"filling: a 2-byte character that would cross the end", 8, true, false, utf8("abcdefg\xc3\xa9"), "abcdefg",
       QByteArray("abcdefg\0", 8)},
      {"a 3-byte character fits exactly", 6, false, false, utf8("ab\xe2\x82\xac"), utf8("ab\xe2\x82\xac"),
       QByteArray("ab\xe2\x82\xac\0", 6)},
      {"a 3-byte character one byte too long", 6, false, false, utf8("abc\xe2\x82\xac"), "abc",
       QByteArray("abc\0\0\0", 6)},
      {"Latin-1: one byte a character, none for what it cannot write", 6, false, true,
       utf8("\xc3\xa9\xe2\x82\xac\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"),
       utf8("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"), QByteArray("\xe9\xe9\xe9\xe9\xe9\0", 6)},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    CFormScene scene;
    auto* edit = scene.make<QLineEdit>();
    CRecordRow& row = scene.form.text(kFieldAt, c.width, edit);
    if (c.filling)
      row.filling();
    if (c.latin1)
      row.latin1();
    scene.record.put(kFieldAt, field("old", c.width));
    const QByteArray loaded = scene.record.bytes();
    scene.form.load();
    typeInto(edit, c.typed);
    EXPECT_EQ(edit->text(), c.accepted);
    ASSERT_TRUE(scene.form.save());
    EXPECT_EQ(differences(patched(loaded, kFieldAt, c.saved), scene.record.bytes()), "");
  }
}

TEST(CRecordTextLimit, APastedTextBeyondTheFieldIsRefusedWhole)
{
  CFormScene scene;
  auto* edit = scene.make<QLineEdit>();
  scene.form.text(kFieldAt, 8, edit);
  scene.form.load();
  edit->clear();
  edit->insert("abc");
  edit->insert("defgh");  // 8 bytes would leave no room for the terminator
  EXPECT_EQ(edit->text(), "abc");
  edit->insert("defg");
  EXPECT_EQ(edit->text(), "abcdefg");
}

TEST(CRecordTextLimit, ATextLongerThanTheWrittenBytesMayBeShortenedAndIsCut)
{
  // A recipient read from 16 bytes of which a save writes the first 8.
  CFormScene scene;
  auto* edit = scene.make<QLineEdit>();
  scene.form.text(kFieldAt, 8, edit).filling().readWidth(16);
  scene.record.put(kFieldAt, QByteArray("0123456789abcdef"));
  const QByteArray loaded = scene.record.bytes();
  scene.form.load();
  EXPECT_EQ(edit->text(), "0123456789abcdef");
  edit->end(false);
  typeKeys(edit, "z");
  EXPECT_EQ(edit->text(), "0123456789abcdef") << "the first key after the load may not make it longer";
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), "0123456789abcde");
  typeKeys(edit, "z");
  EXPECT_EQ(edit->text(), "0123456789abcde") << "a longer text may shrink but not grow";
  ASSERT_TRUE(scene.form.save());
  // The first 8 bytes as the edit has them, the 8 after them as loaded.
  EXPECT_EQ(differences(loaded, scene.record.bytes()), "");
  typeInto(edit, "to");
  ASSERT_TRUE(scene.form.save());
  EXPECT_EQ(differences(patched(loaded, kFieldAt, field("to", 8)), scene.record.bytes()), "");
}

TEST(CRecordTextLimit, ATextSetByThePageIsCutAtACharacterBoundary)
{
  CFormScene scene;
  auto* edit = scene.make<QLineEdit>();
  scene.form.text(kFieldAt, 5, edit).filling();
  const QByteArray loaded = scene.record.bytes();
  scene.form.load();
  edit->setText(utf8("abcd\xc3\xa9"));  // 6 bytes; the é would cross the end
  ASSERT_TRUE(scene.form.save());
  EXPECT_EQ(differences(patched(loaded, kFieldAt, QByteArray("abcd\0", 5)), scene.record.bytes()), "");
}

TEST(CRecordTextLimit, ANumberBeyondItsRangeAsLoadedTakesNoFurtherDigit)
{
  CFormScene scene;
  auto* standby = scene.make<QLineEdit>();
  scene.form.int32(kFieldAt, standby).range(0, 60);
  scene.record.put(kFieldAt, le32(61));
  scene.form.load();
  standby->end(false);
  typeKeys(standby, "0");
  EXPECT_EQ(standby->text(), "61");
  QTest::keyClick(standby, Qt::Key_Backspace);
  typeKeys(standby, "99");
  EXPECT_EQ(standby->text(), "6");
  typeKeys(standby, "0");
  EXPECT_EQ(standby->text(), "60");
}
