// The keep rule: a widget that still shows what it showed after the load
// writes the loaded bytes back, also where it could not show them, and over
// any record an unedited save returns the record byte for byte.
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
#include <random>

namespace {

using Scene = CFormScene;

// The two loads matter as much as the two values. A widget that cannot show the second value could
// still stand on the selection the first one gave it, and a save would then write a value of the
// earlier record.
struct KeepCase {
  const char* name;
  std::function<void(Scene&)> build;
  QByteArray showable;  // a value the widget shows, loaded first
  QByteArray loaded;    // then a value it cannot show as stored
  QString shown;        // what the widget shows after the second load
  QByteArray names = {};  // a name list at 20, in both records
};

// What the widget shows for a value it cannot take depends on its kind. A combo box or button
// group ends with nothing selected, a date or time edit stays where it was, and a slider or spin
// box goes to the nearer end of its range, so 99 on a slider of 10 to 50 reads 50. The line edits
// and the check box do show something for it: 61, all eight letters, and checked for a 2.
QList<KeepCase> keepCases()
{
  // The list's count is at 20 and its 8-byte slots start at 24, clear of the field at 12 to 15.
  // The table gives French the data 7, so a stored 7 selects it, while a stored 3 matches no item.
  const auto languages = [](Scene& s) {
    QComboBox* box = s.make<QComboBox>();
    s.form.names(box, 20, 4, 24, 8).table({{"English", "English", 0}, {"French", "French", 7}});
    s.form.int32(kFieldAt, box).byData();
  };
  return {
      {"combo index beyond the items",
       [](Scene& s) { s.form.int32(kFieldAt, s.combo({"YYMMDD", "MMDDYY", "DDMMYY"})); }, le32(1), le32(5), "-1:"},
      {"combo index below the bias",
       [](Scene& s) { s.form.int32(kFieldAt, s.combo({"5", "6", "7", "8"})).bias(5); }, le32(8), le32(4), "-1:"},
      {"zone not in the list (UTC-03:00), not the previous device's zone",
       [](Scene& s) {
         // The items carry hour codes, the record holds minutes west of UTC: -480 becomes 800 and
         // finds +08:00, while 180 becomes -300 and finds neither item.
         s.form.int32(kFieldAt, s.combo({"-03:30", "+08:00"}, {-330, 800})).byData().convert(zoneCode, zoneMinutes);
       },
       le32(-480), le32(180), "-1:"},
      {"baud rate not in the list",
       [](Scene& s) { s.form.int32(kFieldAt, s.combo({"9600", "19200"})).byText(); }, le32(9600), le32(14400),
       "-1:"},
      {"protocol name not listed: the name goes back, not zeros",
       [](Scene& s) { s.form.text(kFieldAt, 8, s.combo({"PELCOD", "PELCOP"})).filling(); }, field("PELCOD", 8),
       QByteArray("VENDORX1"), "-1:"},
      {"language code not listed", languages, le32(7), le32(3), "-1:",
       le32(2) + field("English", 8) + field("French", 8)},
      {"no language names at all", languages, le32(0), le32(0), "-1:", le32(0)},
      {"date that is no date: the edit keeps what it showed",
       [](Scene& s) { s.form.date(kFieldAt, s.make<QDateEdit>()); }, le32(2024) + le32(2) + le32(29),
       le32(2023) + le32(2) + le32(30), "2024-02-29"},
      {"time that is no time",
       [](Scene& s) { s.form.time(kFieldAt, s.make<QTimeEdit>()); }, le32(8) + le32(0) + le32(0),
       le32(25) + le32(0) + le32(0), "08:00:00"},
      {"slider value beyond its range is shown at the end",
       [](Scene& s) { s.form.int32(kFieldAt, s.make<QSlider>()).range(10, 50); }, le32(20), le32(99), "50"},
      {"spin box value beyond its range",
       [](Scene& s) { s.form.int16(kFieldAt, s.spin(0, 10)); }, le16(3), le16(-7), "0"},
      {"line edit value beyond its range is shown as stored",
       [](Scene& s) { s.form.int32(kFieldAt, s.make<QLineEdit>()).range(0, 60); }, le32(5), le32(61), "61"},
      {"choice no button stands for",
       [](Scene& s) {
         auto* group = new QButtonGroup(&s.page);
         for (int id = 0; id < 3; ++id)
           group->addButton(new QRadioButton(&s.page), id);
         s.form.choice(kFieldAt, group);
         // make() is not used here, so the widget to read is set by hand. The first load checks
         // button 0; reading it as unchecked after the second shows that the old choice was
         // cleared.
         s.widget = group->button(0);
       },
       le32(0), le32(5), "unchecked"},
      {"flag of 2 stays 2",
       [](Scene& s) { s.form.flag(kFieldAt, s.make<QCheckBox>()); }, QByteArray(1, 1), QByteArray(1, 2), "checked"},
      {"text longer than the bytes a save may write",
       [](Scene& s) { s.form.text(kFieldAt, 4, s.make<QLineEdit>()).filling().readWidth(8); }, field("ab", 8),
       QByteArray("abcdefgh"), "abcdefgh"},
  };
}

}  // namespace

TEST(CRecordFormKeep, ValuesAWidgetCannotShowGoBackAsLoaded)
{
  for (const KeepCase& c : keepCases()) {
    SCOPED_TRACE(c.name);
    CFormScene scene;
    c.build(scene);
    scene.record.put(kFieldAt, c.showable);
    // Empty for the cases without a name list, and then nothing is copied.
    scene.record.put(20, c.names);
    scene.form.load();
    // The second record, as from another device: nothing of the first may
    // reach it.
    scene.record.fill(99);
    // fill() has overwritten the whole record, so the field and the name list both go in again
    // before the snapshot is taken.
    scene.record.put(kFieldAt, c.loaded);
    scene.record.put(20, c.names);
    const QByteArray loaded = scene.record.bytes();
    scene.form.load();
    EXPECT_EQ(shownBy(scene.widget), c.shown);
    // The widget may now stand for another value than the record holds, such as 50 for 99, but
    // that alone must not count as an edit.
    EXPECT_FALSE(scene.form.isChanged());
    ASSERT_TRUE(scene.form.save());
    EXPECT_EQ(differences(loaded, scene.record.bytes()), "");
  }
}

// The row goes from 1 to 2 and back before the save. The form has to judge by what the widget
// shows at the save, not by whether it moved in between; otherwise row 1 would be converted to 2
// and the stored 3 lost.
TEST(CRecordFormKeep, AWidgetTurnedBackToWhatItShowedWritesTheLoadedBytes)
{
  CFormScene scene;
  QComboBox* shutter = scene.combo({"None", "Low", "Middle", "Strong"});
  // Integer division loses a bit: 2 and 3 both show as index 1, and index 1 converts back to 2.
  scene.form.int32(kFieldAt, shutter)
      .convert([](const QVariant& v) { return v.toInt() / 2; }, [](const QVariant& i) { return i.toInt() * 2; });
  scene.record.put(kFieldAt, le32(3));  // odd: shown as Low, which would save 2
  const QByteArray loaded = scene.record.bytes();
  scene.form.load();
  EXPECT_EQ(shownBy(shutter), "1:Low");
  shutter->setCurrentIndex(2);
  shutter->setCurrentIndex(1);
  ASSERT_TRUE(scene.form.save());
  EXPECT_EQ(differences(loaded, scene.record.bytes()), "");
  // A second save after a real change converts the row, and only it.
  shutter->setCurrentIndex(2);
  ASSERT_TRUE(scene.form.save());
  // Index 2 converts to 4. The expected record is still built from the first snapshot, since
  // neither save may have touched another byte.
  EXPECT_EQ(differences(patched(loaded, kFieldAt, le32(4)), scene.record.bytes()), "");
}

TEST(CRecordFormKeep, AnOperatorsChoiceIsWrittenOverAnUnshowableValue)
{
  CFormScene scene;
  QComboBox* baud = scene.combo({"9600", "19200"});
  scene.form.int32(kFieldAt, baud).byText();
  scene.record.put(kFieldAt, le32(14400));
  const QByteArray loaded = scene.record.bytes();
  scene.form.load();
  // The unlisted 14400 left the box at -1, so picking a listed rate is a change from what was
  // shown, and its text is stored as the number 19200.
  baud->setCurrentIndex(1);
  ASSERT_TRUE(scene.form.save());
  EXPECT_EQ(differences(patched(loaded, kFieldAt, le32(19200)), scene.record.bytes()), "");
}

// The save reports success although the edit has no stored form: the row keeps its loaded bytes
// instead of failing the save or writing zeros. A true result is therefore no sign that an edit
// reached the record.
TEST(CRecordFormKeep, AnEditedValueThatCannotBeStoredKeepsTheLoadedBytes)
{
  struct Case {
    const char* name;
    QString typed;
  };
  const Case cases[] = {{"half an address", "192.168"}, {"an octet above 255", "10.0.0.256"}, {"no address", "x"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFormScene scene;
    scene.form.ipv4(kFieldAt, scene.make<QLineEdit>());
    scene.record.put(kFieldAt, QByteArray::fromHex("0a000001"));
    const QByteArray loaded = scene.record.bytes();
    scene.form.load();
    typeInto(scene.widget, c.typed);
    ASSERT_TRUE(scene.form.save());
    EXPECT_EQ(differences(loaded, scene.record.bytes()), "");
  }
  // A converter that finds no value to store keeps the bytes too.
  CFormScene scene;
  // The first function passes the stored number on to the edit; the second, used for the save,
  // returns an invalid QVariant whatever was typed.
  scene.form.int32(kFieldAt, scene.make<QLineEdit>()).convert([](const QVariant& v) { return v; }, [](const QVariant&) {
    return QVariant();
  });
  const QByteArray loaded = scene.record.bytes();
  scene.form.load();
  typeInto(scene.widget, "12");
  ASSERT_TRUE(scene.form.save());
  EXPECT_EQ(differences(loaded, scene.record.bytes()), "");
}

namespace {

// The rows end at 168 (136 plus 4 slots of 8), so the bytes from there to the end belong to no row
// and must come through a save unchanged.
constexpr int kSinkSize = 256;

// A form with a row of every kind over one record; edit(i) changes the
// widget of row i as an operator could, region(i) says the bytes row i may write.
class CKitchenSink {
public:
  // A call of add() also notes the widget's byte region in m_edits, and the two rows without a
  // widget add theirs by hand. rows(), region() and edit() share that index, so a new row needs an
  // entry too, with a region that overlaps no other. The names row has none, because an operator
  // does not edit it.
  CKitchenSink()
  {
    m_form.setRecord(m_record.data(), m_record.size());
    // The range holds the -500 to 499 that edit() sets, while a random 16-bit value can lie far
    // outside it.
    auto* spin = add<QSpinBox>(0, 4);
    spin->setRange(-1000, 1000);
    m_form.int16(0, spin);
    m_form.int32(4, add<QLineEdit>(4, 4)).range(0, 65535);
    m_form.uint32(8, add<QLineEdit>(8, 4));
    m_form.byte(12, add<QSlider>(12, 1)).range(0, 100);
    m_form.flag(13, add<QCheckBox>(13, 1));
    // With a bias of 2 the items a, b and c stand for the stored values 2, 3 and 4.
    m_form.int32(16, combo({"a", "b", "c"}, {}, 16, 4)).bias(2);
    m_form.int32(20, combo({"W", "Z", "E"}, {-1200, 0, 800}, 20, 4)).byData().convert(zoneCode, zoneMinutes);
    m_form.int32(24, combo({"2400", "9600"}, {}, 24, 4)).byText();
    m_form.text(28, 16, add<QLineEdit>(28, 16));
    m_form.text(44, 16, add<QLineEdit>(44, 16)).filling().readLatin1();
    m_form.text(60, 8, combo({"PELCOD", "PELCOP"}, {}, 60, 8)).filling();
    m_form.ipv4(68, add<QLineEdit>(68, 4));
    m_form.date(72, add<QDateEdit>(72, 12));
    m_form.time(84, add<QTimeEdit>(84, 12));
    m_form.time(96, add<QTimeEdit>(96, 8)).hourMinute();
    // This block has no widget and is changed through its row, so the row's address is kept;
    // edit() recognises the entry by its offset, 104.
    m_raw = &m_form.raw(104, 16);
    m_edits.append({nullptr, 104, 16});
    // Eight items for a mask of 32 bits: bits 8 to 31 have no item to show them.
    for (int i = 0; i < 8; ++i) {
      auto* item = new QStandardItem(QStringLiteral("Channel%1").arg(i + 1));
      item->setCheckable(true);
      m_items.appendRow(item);
    }
    m_form.bitMask(120, 4, &m_items);
    m_edits.append({nullptr, 120, 4});
    // Starts empty: its items come from the names row at load, and the int32 row selects among
    // them by data.
    QComboBox* languages = combo({}, {}, 128, 4);
    m_form.names(languages, 132, 4, 136, 8).table({{"English", "English", 0}, {"French", "French", 7}});
    m_form.int32(128, languages).byData();
  }

  int rows() const { return int(m_edits.size()); }
  CTestRecord& record() { return m_record; }
  CRecordForm& form() { return m_form; }
  QPair<int, int> region(int row) const { return {m_edits[row].offset, m_edits[row].width}; }

  // Loads a record of pseudo-random bytes, every second one with values
  // in the combo-box fields that they can show, as a device mostly sends;
  // returns the record as loaded.
  QByteArray loadRecord(unsigned seed, std::mt19937& random)
  {
    // The record is refilled in place, because the form was given its address in the constructor.
    m_record.fill(seed);
    if (seed % 2)
      makeShowable(random);
    const QByteArray loaded = m_record.bytes();
    m_form.load();
    return loaded;
  }

  void makeShowable(std::mt19937& random)
  {
    m_record.put(16, le32(2 + int(random() % 3)));
    const int zones[] = {1200, 0, -480};
    m_record.put(20, le32(zones[random() % 3]));
    m_record.put(24, le32(random() % 2 ? 2400 : 9600));
    m_record.put(60, field(random() % 2 ? "PELCOD" : "PELCOP", 8));
    // Days stop at 28, so that whichever month is drawn the date exists.
    m_record.put(72, le32(2000 + int(random() % 30)) + le32(1 + int(random() % 12)) + le32(1 + int(random() % 28)));
    m_record.put(84, le32(random() % 24) + le32(random() % 60) + le32(random() % 60));
    // French comes first here but second in the table, so code 7 sits at index 0 and code 0 at
    // index 1. Selecting by position instead of by data would go wrong.
    m_record.put(132, le32(2) + field("French", 8) + field("English", 8));
    m_record.put(128, le32(random() % 2 ? 0 : 7));
  }

  // One draw from 0 to 999 feeds whichever edit the widget's type selects. The result may by
  // chance equal what is shown already; the test allows for that, as it looks at the bytes outside
  // the row.
  void edit(int row, std::mt19937& random)
  {
    const Edit& e = m_edits[row];
    const int pick = int(random() % 1000);
    if (auto* box = qobject_cast<QComboBox*>(e.widget)) {
      // The language box can be without items, as after a negative count, and the remainder by
      // zero must not be taken.
      if (box->count() > 0)
        box->setCurrentIndex(pick % box->count());
    } else if (auto* spin = qobject_cast<QSpinBox*>(e.widget)) {
      spin->setValue(pick - 500);
    } else if (auto* slider = qobject_cast<QSlider*>(e.widget)) {
      slider->setValue(pick % 101);
    } else if (auto* check = qobject_cast<QCheckBox*>(e.widget)) {
      check->click();
    } else if (auto* date = qobject_cast<QDateEdit*>(e.widget)) {
      date->setDate(QDate(2001, 1, 1).addDays(pick));
    } else if (auto* time = qobject_cast<QTimeEdit*>(e.widget)) {
      // At most 999 * 77 = 76923 seconds, or 21:22:03, so the time does not pass midnight.
      time->setTime(QTime(0, 0).addSecs(pick * 77));
    } else if (auto* edit = qobject_cast<QLineEdit*>(e.widget)) {
      // The text is picked without regard to the row's kind, so a number field can get an address
      // and an address field a bare number or nothing.
      const QString texts[] = {QString::number(pick), QString::fromUtf8("\xc3\xa9t\xc3\xa9-%1").arg(pick),
                               QStringLiteral("10.1.%1.2").arg(pick % 256), QString()};
      edit->setText(texts[pick % 4]);
    } else if (e.offset == 104) {
      m_raw->setRawBytes(QByteArray(16, char(pick)));
    } else {
      m_items.item(pick % 8)->setCheckState(m_items.item(pick % 8)->checkState() == Qt::Checked ? Qt::Unchecked
                                                                                                   : Qt::Checked);
    }
  }

private:
  struct Edit {
    QWidget* widget;
    int offset;
    int width;
  };

  template <typename Widget>
  Widget* add(int offset, int width)
  {
    auto* widget = new Widget(&m_page);
    m_edits.append({widget, offset, width});
    return widget;
  }
  QComboBox* combo(const QStringList& texts, const QVariantList& data, int offset, int width)
  {
    auto* box = add<QComboBox>(offset, width);
    for (int i = 0; i < texts.size(); ++i)
      box->addItem(texts[i], i < data.size() ? data[i] : QVariant());
    return box;
  }

  // Members are destroyed in reverse order, so the form goes before the record it was bound to and
  // before the page that owns the widgets.
  QWidget m_page;
  CTestRecord m_record{kSinkSize};
  CRecordForm m_form;
  QStandardItemModel m_items;
  CRecordRow* m_raw = nullptr;
  QList<Edit> m_edits;
};

}  // namespace

TEST(CRecordFormKeep, AnUneditedSaveReturnsAnyRecordByteForByte)
{
  CKitchenSink sink;
  // The engine runs on from one pass to the next, so the seed in the trace does not by itself give
  // back the values makeShowable() drew; repeat the loop from its start.
  std::mt19937 random(20240531);
  // One sink serves all passes, so anything the form or a widget keeps from an earlier record can
  // show up as a difference in a later one.
  for (unsigned seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE(seed);
    const QByteArray loaded = sink.loadRecord(seed, random);
    ASSERT_TRUE(sink.form().save());
    ASSERT_EQ(differences(loaded, sink.record().bytes()), "");
  }
}

TEST(CRecordFormKeep, AnEditWritesNoByteOutsideItsRow)
{
  CKitchenSink sink;
  std::mt19937 random(7);
  for (unsigned seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    const QByteArray loaded = sink.loadRecord(seed, random);
    const int row = int(random() % unsigned(sink.rows()));
    sink.edit(row, random);
    ASSERT_TRUE(sink.form().save());
    const QByteArray saved = sink.record().bytes();
    const QPair<int, int> region = sink.region(row);
    ASSERT_EQ(differences(loaded.left(region.first), saved.left(region.first)), "") << "row " << row;
    // The offsets reported here count from the end of the row: for the row at 28 of width 16, a 0
    // means byte 44.
    ASSERT_EQ(differences(loaded.mid(region.first + region.second), saved.mid(region.first + region.second)), "")
        << "row " << row;
  }
}
