// One table per kind of row: the bytes a load finds, what the widget then
// shows, and after an edit exactly which bytes a save changes; without the
// edit the saved record is the loaded one, byte for byte.
#include "RecordFormTestSupport.h"
#include "deviceconfig/framework/RecordForm.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimeEdit>

#include <functional>

namespace {

using Scene = CFormScene;

// saved is laid over the loaded record at kFieldAt, and bytes it does not cover are expected to
// stay. The hour and minute case gives 8 bytes, so the four that follow must survive the save.
struct KindCase {
  const char* name;
  std::function<void(Scene&)> build;  // the widget and its row, at kFieldAt
  QByteArray loaded;                  // the field's bytes as the load finds them
  QString shown;                      // what the widget then shows
  std::function<void(Scene&)> edit;   // what the operator does
  QByteArray saved;                   // the field's bytes after the edit's save
};

// The number rows differ in what they can parse: 3000000000 is above 2147483647, so the signed row
// saves 0 where the unsigned one stores it, and an emptied number edit saves 0 as well. A combo
// box writes its index plus the bias (0 + 5 = 5), the item's data or the item's text, depending on
// the row. A text is padded with zeros to its width, so door also clears the eight characters left
// of camera-north, while SAMSUNGE fills its 8 bytes and leaves no room for a closing zero.
QList<KindCase> kindCases()
{
  // The encoding cases differ in the bytes they expect for the same letter: c3 a9 from the local
  // code page, which holds where that is UTF-8, and e9 from Latin-1.
  return {
      {"int32 in a line edit, signed",
       [](Scene& s) { s.form.int32(kFieldAt, s.make<QLineEdit>()); }, le32(-480), "-480",
       [](Scene& s) { typeInto(s.widget, "1234"); }, le32(1234)},
      {"int32 in a line edit: a text beyond 32 signed bits saves 0",
       [](Scene& s) { s.form.int32(kFieldAt, s.make<QLineEdit>()); }, le32(7), "7",
       [](Scene& s) { typeInto(s.widget, "3000000000"); }, le32(0)},
      {"uint32 in a line edit parses unsigned",
       [](Scene& s) { s.form.uint32(kFieldAt, s.make<QLineEdit>()); }, le32(0xFFFFFFFF), "4294967295",
       [](Scene& s) { typeInto(s.widget, "3000000000"); }, le32(3000000000LL)},
      {"uint32 in a line edit: an empty text saves 0",
       [](Scene& s) { s.form.uint32(kFieldAt, s.make<QLineEdit>()).range(0, 65535); }, le32(554), "554",
       [](Scene& s) { typeInto(s.widget, ""); }, le32(0)},
      {"int16 in a spin box",
       [](Scene& s) { s.form.int16(kFieldAt, s.spin(-100, 100)); }, le16(-2), "-2",
       [](Scene& s) { s.shown<QSpinBox>()->setValue(77); }, le16(77)},
      {"byte in a spin box",
       [](Scene& s) { s.form.byte(kFieldAt, s.spin(0, 255)); }, QByteArray(1, char(200)), "200",
       [](Scene& s) { s.shown<QSpinBox>()->setValue(7); }, QByteArray(1, 7)},
      {"flag byte: checking it writes 1",
       [](Scene& s) { s.form.flag(kFieldAt, s.make<QCheckBox>()); }, QByteArray(1, 0), "unchecked",
       [](Scene& s) { s.shown<QCheckBox>()->click(); }, QByteArray(1, 1)},
      {"flag byte: unchecking a 2 writes 0",
       [](Scene& s) { s.form.flag(kFieldAt, s.make<QCheckBox>()); }, QByteArray(1, 2), "checked",
       [](Scene& s) { s.shown<QCheckBox>()->click(); }, QByteArray(1, 0)},
      {"flag in an int32",
       [](Scene& s) { s.form.int32(kFieldAt, s.make<QCheckBox>()); }, le32(0), "unchecked",
       [](Scene& s) { s.shown<QCheckBox>()->click(); }, le32(1)},
      {"combo by index with a bias",
       [](Scene& s) { s.form.int32(kFieldAt, s.combo({"5", "6", "7", "8"})).bias(5); }, le32(7), "2:7",
       [](Scene& s) { s.shown<QComboBox>()->setCurrentIndex(0); }, le32(5)},
      {"combo by item data",
       [](Scene& s) { s.form.int32(kFieldAt, s.combo({"W", "Z", "E"}, {-1200, 0, 800})).byData(); }, le32(800), "2:E",
       [](Scene& s) { s.shown<QComboBox>()->setCurrentIndex(0); }, le32(-1200)},
      {"combo by item text: a baud rate",
       [](Scene& s) { s.form.int32(kFieldAt, s.combo({"2400", "9600", "115200"})).byText(); }, le32(9600), "1:9600",
       [](Scene& s) { s.shown<QComboBox>()->setCurrentIndex(2); }, le32(115200)},
      {"combo by item text: a protocol name filling its field",
       [](Scene& s) { s.form.text(kFieldAt, 8, s.combo({"PELCOD", "PELCOP", "SAMSUNGE"})).filling(); },
       field("PELCOP", 8), "1:PELCOP",
       [](Scene& s) { s.shown<QComboBox>()->setCurrentIndex(2); }, QByteArray("SAMSUNGE")},
      {"choice of radio buttons by their ids",
       [](Scene& s) {
         auto* group = new QButtonGroup(&s.page);
         const char* names[] = {"Close", "Manual", "Auto"};
         // The ids are given explicitly because they are the stored values; Qt would otherwise
         // hand out negative ids of its own.
         for (int id = 0; id < 3; ++id)
           group->addButton(new QRadioButton(names[id], &s.page), id);
         s.form.choice(kFieldAt, group);
         // Button 2 is the one the loaded 2 must check. The edit then clicks button 1 through the
         // group, which unchecks this one.
         s.widget = group->button(2);
       },
       le32(2), "checked",
       [](Scene& s) { qobject_cast<QRadioButton*>(s.widget)->group()->button(1)->click(); }, le32(1)},
      {"slider",
       [](Scene& s) { s.form.int32(kFieldAt, s.make<QSlider>()).range(10, 50); }, le32(30), "30",
       [](Scene& s) { s.shown<QSlider>()->setValue(45); }, le32(45)},
      {"text: a shorter text leaves no trace of the longer one",
       [](Scene& s) { s.form.text(kFieldAt, 16, s.make<QLineEdit>()); }, field("camera-north", 16), "camera-north",
       [](Scene& s) { typeInto(s.widget, "door"); }, field("door", 16)},
      {"text read as Latin-1, written in the local 8-bit code page",
       [](Scene& s) { s.form.text(kFieldAt, 8, s.make<QLineEdit>()).readLatin1(); }, field("p\xe4ss", 8),
       QString::fromUtf8("p\xc3\xa4ss"), [](Scene& s) { typeInto(s.widget, QString::fromUtf8("\xc3\xa9")); },
       field("\xc3\xa9", 8)},
      {"text read and written as Latin-1",
       [](Scene& s) { s.form.text(kFieldAt, 8, s.make<QLineEdit>()).latin1(); }, field("abc", 8), "abc",
       [](Scene& s) { typeInto(s.widget, QString::fromUtf8("\xc3\xa9t\xc3\xa9")); }, field("\xe9t\xe9", 8)},
      {"IPv4 with the records' byte order",
       [](Scene& s) { s.form.ipv4(kFieldAt, s.make<QLineEdit>()); }, QByteArray::fromHex("c0a80001"), "192.168.0.1",
       [](Scene& s) { typeInto(s.widget, "10.0.0.7"); }, QByteArray::fromHex("0a000007")},
      {"date triple",
       [](Scene& s) { s.form.date(kFieldAt, s.make<QDateEdit>()); }, le32(2024) + le32(2) + le32(29), "2024-02-29",
       [](Scene& s) { s.shown<QDateEdit>()->setDate(QDate(2023, 12, 31)); }, le32(2023) + le32(12) + le32(31)},
      {"time triple",
       [](Scene& s) { s.form.time(kFieldAt, s.make<QTimeEdit>()); }, le32(23) + le32(59) + le32(58), "23:59:58",
       [](Scene& s) { s.shown<QTimeEdit>()->setTime(QTime(1, 2, 3)); }, le32(1) + le32(2) + le32(3)},
      {"time of hour and minute: the seconds after them stay",
       [](Scene& s) { s.form.time(kFieldAt, s.make<QTimeEdit>()).hourMinute(); }, le32(7) + le32(30), "07:30:00",
       [](Scene& s) { s.shown<QTimeEdit>()->setTime(QTime(8, 15, 44)); }, le32(8) + le32(15)},
      {"converted: zone minutes shown by their code",
       [](Scene& s) {
         // 210 minutes west is 3 h 30 min, so the code is -330 and item 0 is shown. Choosing
         // +05:30 goes the other way: 530 is 5 * 60 + 30 = 330 minutes east, stored as -330.
         s.form.int32(kFieldAt, s.combo({"-03:30", "+05:30", "+08:00"}, {-330, 530, 800}))
             .byData()
             .convert(zoneCode, zoneMinutes);
       },
       le32(210), "0:-03:30", [](Scene& s) { s.shown<QComboBox>()->setCurrentIndex(1); }, le32(-330)},
      {"converted: slow shutter as value / 2",
       [](Scene& s) {
         // 4 / 2 selects index 2, and choosing index 3 stores 3 * 2 = 6.
         s.form.int32(kFieldAt, s.combo({"None", "Low", "Middle", "Strong"}))
             .convert([](const QVariant& v) { return v.toInt() / 2; },
                      [](const QVariant& i) { return i.toInt() * 2; });
       },
       le32(4), "2:Middle", [](Scene& s) { s.shown<QComboBox>()->setCurrentIndex(3); }, le32(6)},
      {"bit mask: bits without an item keep what was loaded",
       [](Scene& s) {
         // Four items stand for bits 0 to 3. The loaded 0x80000005 checks items 0 and 2; checking
         // item 1 adds 2 and gives 0x80000007, with bit 31 carried over from the load. No widget
         // is made, so nothing is compared with shown.
         s.addChannels(4);
         s.form.bitMask(kFieldAt, 4, &s.items);
       },
       le32(0x80000005), "",
       [](Scene& s) { s.items.item(1)->setCheckState(Qt::Checked); }, le32(0x80000007)},
      {"bit mask in a combo box's items, as bools of the user role",
       [](Scene& s) {
         QComboBox* box = s.combo({"Channel1", "Channel2", "Channel3"});
         // The bits live in the items' user role, not in the selection, so the box goes on showing
         // its first item. 0xF2 sets bit 1 alone among the three items.
         s.form.bitMask(kFieldAt, 1, box->model(), Qt::UserRole);
       },
       QByteArray(1, char(0xF2)), "0:Channel1",
       [](Scene& s) {
         // Clearing bit 1 and setting bit 2 turns 0xF2 into 0xF4; the five high bits have no item
         // and stay.
         s.shown<QComboBox>()->setItemData(1, false, Qt::UserRole);
         s.shown<QComboBox>()->setItemData(2, true, Qt::UserRole);
       },
       QByteArray(1, char(0xF4))},
      {"raw block edited in a dialog",
       [](Scene& s) { s.row = &s.form.raw(kFieldAt, 6); }, QByteArray("period"), "",
       [](Scene& s) { s.row->setRawBytes("PERIOD"); }, QByteArray("PERIOD")},
      {"device-named list with a name table, selected by data",
       [](Scene& s) {
         QComboBox* box = s.make<QComboBox>();
         // Klingon is stored second but is not in the table, so it gets no item and French moves
         // up to index 1. Selecting by data keeps the stored 7 independent of such gaps.
         s.form.names(box, 20, 4, 24, 8).table({{"English", "English", 0}, {"French", "French", 7}});
         s.form.int32(kFieldAt, box).byData();
         // Written while the scene is built, so that the list is already in the record when the
         // test takes its snapshot.
         s.record.put(20, le32(3) + field("English", 8) + field("Klingon", 8) + field("French", 8));
       },
       le32(7), "1:French", [](Scene& s) { s.shown<QComboBox>()->setCurrentIndex(0); }, le32(0)},
      {"device-named list without a table, selected by position",
       [](Scene& s) {
         QComboBox* box = s.make<QComboBox>();
         // Without a table the items have no codes, and shownAs supplies the visible text from the
         // stored bytes: NTSC reads TV-NTSC.
         s.form.names(box, 20, 3, 24, 8).shownAs([](const QByteArray& n) { return QString::fromLatin1("TV-" + n); });
         // With neither byData() nor byText() the stored number is the item's position, so 1 means
         // the second name.
         s.form.int32(kFieldAt, box);
         s.record.put(20, le32(2) + field("PAL", 8) + field("NTSC", 8));
       },
       le32(1), "1:TV-NTSC", [](Scene& s) { s.shown<QComboBox>()->setCurrentIndex(0); }, le32(0)},
  };
}

}  // namespace

// One load is followed by two saves. The first, without an edit, must leave the record alone; the
// second must store the edit although no load came in between, so a save may not lose what the
// form knows of the loaded bytes.
TEST(CRecordFormKinds, LoadShowsTheFieldAndSaveWritesExactlyTheEditedBytes)
{
  for (const KindCase& c : kindCases()) {
    SCOPED_TRACE(c.name);
    CFormScene scene;
    c.build(scene);
    // Comes after build, and the snapshot after both, so that the snapshot holds the name list as
    // well as the field.
    scene.record.put(kFieldAt, c.loaded);
    const QByteArray loaded = scene.record.bytes();

    scene.form.load();
    // The raw block and the bit mask over a plain model have no widget; for them the saved bytes
    // alone are checked.
    if (scene.widget) {
      EXPECT_EQ(shownBy(scene.widget), c.shown);
    }
    EXPECT_TRUE(scene.form.fits());
    // Filling the widgets during the load changes their values too, and that must not pass for an
    // edit.
    EXPECT_FALSE(scene.form.isChanged());

    ASSERT_TRUE(scene.form.save());
    EXPECT_EQ(differences(loaded, scene.record.bytes()), "") << "an unedited save changed the record";

    c.edit(scene);
    EXPECT_TRUE(scene.form.isChanged());
    ASSERT_TRUE(scene.form.save());
    // Built from the whole loaded record, so a stray write anywhere fails the case just as a wrong
    // value in the field does.
    const QByteArray expected = patched(loaded, kFieldAt, c.saved);
    EXPECT_EQ(differences(expected, scene.record.bytes()), "");
  }
}

// The number of items is the smallest of the stored count, maxCount and the whole slots the record
// has room for. A count of 5 with a maximum of 2 lists two names; a count of a million in a record
// of 33 bytes lists three, as 4 + 3 * 8 = 28 and the last 5 bytes hold no full slot.
TEST(CRecordFormKinds, NameListsAreReadOnlyAndClampedToTheirSlots)
{
  struct Case {
    const char* name;
    int count;
    int maxCount;
    int recordSize;
    QStringList items;
  };
  // Slots of 8 bytes from 4; five names stored.
  const Case cases[] = {
      {"count as stored", 3, 8, 64, {"n0", "n1", "n2"}},
      {"count clamped to the most the record may list", 5, 2, 64, {"n0", "n1"}},
      {"negative count lists nothing", -4, 8, 64, {}},
      {"count beyond the record lists the slots it holds", 1000000, 1000000, 4 + 8 * 3 + 5, {"n0", "n1", "n2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget page;
    QComboBox box(&page);
    // The load has to clear this item, which shows best with the negative count, where the box
    // must end up empty.
    box.addItem("left from before");
    CTestRecord record(c.recordSize);
    QByteArray names = le32(c.count);
    // names starts with the four count bytes, so its size is also the offset of the next slot. The
    // loop stops at five names or at the last slot that fits, which keeps put() inside the short
    // record.
    for (int i = 0; names.size() + 8 <= c.recordSize && i < 5; ++i)
      names += field("n" + QByteArray::number(i), 8);
    record.put(0, names);
    const QByteArray loaded = record.bytes();
    // Declared after the record and the box, so it is destroyed before them.
    CRecordForm form;
    form.setRecord(record.data(), record.size());
    form.names(&box, 0, c.maxCount, 4, 8);
    form.load();
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
      items.append(box.itemText(i));
    EXPECT_EQ(items, c.items);
    // Moving the selection must not make the names row write anything. For the empty box this sets
    // -1, which is no selection.
    box.setCurrentIndex(box.count() - 1);
    ASSERT_TRUE(form.save());
    EXPECT_EQ(differences(loaded, record.bytes()), "");
  }
}
