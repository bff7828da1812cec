// Gates, hooks, rows at a run-time base and rows that would leave the record.
#include "RecordFormTestSupport.h"
#include "deviceconfig/framework/RecordForm.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <climits>

// The box, the text, the port and the choice lie at 0, 1, 20 and 24. The gate decides both whether
// a widget can be used and whether its row is written.
TEST(CRecordFormGates, AnEnableBoxGatesItsRowsAfterLoadAndOnToggle)
{
  CFormScene scene;
  auto* enable = new QCheckBox(&scene.page);
  auto* address = new QLineEdit(&scene.page);
  auto* port = new QLineEdit(&scene.page);
  auto* portLabel = new QLabel(&scene.page);
  scene.form.flag(0, enable);
  scene.form.text(1, 16, address).enabledBy(enable);
  scene.form.int32(20, port).range(0, 65535).enabledBy(enable).label(portLabel);
  auto* mode = new QButtonGroup(&scene.page);
  mode->addButton(new QRadioButton(&scene.page), 0);
  mode->addButton(new QRadioButton(&scene.page), 1);
  scene.form.choice(24, mode).enabledBy(enable);
  scene.record.put(0, QByteArray(1, 0));
  // The stored choice is 1, so that the later click on button 0 is a real change that a save could
  // write.
  scene.record.put(24, le32(1));
  const QByteArray loaded = scene.record.bytes();

  scene.form.load();
  EXPECT_FALSE(address->isEnabled());
  EXPECT_FALSE(port->isEnabled());
  EXPECT_FALSE(portLabel->isEnabled());
  EXPECT_FALSE(mode->button(0)->isEnabled());
  EXPECT_FALSE(enable->isChecked());

  // Typed while the box was on, then switched off: the text is not written,
  // the box is.
  enable->click();
  EXPECT_TRUE(address->isEnabled());
  EXPECT_TRUE(portLabel->isEnabled());
  typeInto(address, "relay.example");
  typeInto(port, "8000");
  mode->button(0)->click();
  // The second click brings the box back to its loaded state. With the gated rows left out, the
  // save has nothing to change.
  enable->click();
  EXPECT_FALSE(address->isEnabled());
  ASSERT_TRUE(scene.form.save());
  EXPECT_EQ(differences(loaded, scene.record.bytes()), "");

  // Nothing is typed again here. The gated widgets kept their contents while they were off, so
  // switching the box on makes those same values go into the record.
  enable->click();
  ASSERT_TRUE(scene.form.save());
  QByteArray expected = patched(loaded, 0, QByteArray(1, 1));
  expected = patched(expected, 1, field("relay.example", 16));
  expected = patched(expected, 20, le32(8000));
  expected = patched(expected, 24, le32(0));
  EXPECT_EQ(differences(expected, scene.record.bytes()), "");
}

TEST(CRecordFormGates, ARowShownByTheRecordIsHiddenAndUnwrittenWhileItsBitIsClear)
{
  struct Case {
    const char* name;
    char supported;  // byte 2 of the record
    bool shown;
  };
  const Case cases[] = {{"feature absent", 0, false}, {"feature present", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFormScene scene;
    auto* level = new QSpinBox(&scene.page);
    auto* levelLabel = new QLabel(&scene.page);
    level->setRange(0, 100);
    // The condition reads the record and not a widget, so what the device reports in byte 2
    // decides about both the row and its label.
    scene.form.int32(40, level).label(levelLabel).shownIf([](const CRecordBytes& r) { return r.byte(2) != 0; });
    scene.record.put(2, QByteArray(1, c.supported));
    scene.record.put(40, le32(10));
    const QByteArray loaded = scene.record.bytes();
    scene.form.load();
    // isHidden is asked because isVisible is also false for a widget whose page is not on screen.
    EXPECT_EQ(!level->isHidden(), c.shown);
    EXPECT_EQ(!levelLabel->isHidden(), c.shown);
    // The value changes in both cases, also in the hidden box. Only the shown row may carry 55
    // into the record; the hidden one leaves the stored 10.
    level->setValue(55);
    ASSERT_TRUE(scene.form.save());
    EXPECT_EQ(differences(c.shown ? patched(loaded, 40, le32(55)) : loaded, scene.record.bytes()), "");
  }
}

TEST(CRecordFormGates, AGateOnAnotherWidgetFollowsItWhenThePageAsks)
{
  CFormScene scene;
  QComboBox* agc = scene.combo({"OFF", "ON"});
  auto* upper = new QLineEdit(&scene.page);
  scene.form.int32(0, agc);
  scene.form.int32(4, upper).enabledIf([agc](const CRecordBytes&) { return agc->currentIndex() != 0; });
  // The condition is a plain function, so the form cannot tell which widget it reads. This
  // connection has the gates asked again whenever the combo box changes.
  QObject::connect(agc, &QComboBox::currentIndexChanged, &scene.form, &CRecordForm::applyGates);
  scene.record.put(0, le32(0));
  scene.record.put(4, le32(30));
  const QByteArray loaded = scene.record.bytes();
  scene.form.load();
  EXPECT_FALSE(upper->isEnabled());
  agc->setCurrentIndex(1);
  EXPECT_TRUE(upper->isEnabled());
  typeInto(upper, "70");
  ASSERT_TRUE(scene.form.save());
  EXPECT_EQ(differences(patched(patched(loaded, 0, le32(1)), 4, le32(70)), scene.record.bytes()), "");
}

// The record holds a text at 0, a bit mask at 16, the channel count at 20 and at 24 a byte derived
// from the mask.
TEST(CRecordFormHooks, RunInOrderAndTheNoteComesAfterThem)
{
  CFormScene scene;
  QStringList order;
  auto* recipient = new QLineEdit(&scene.page);
  scene.form.text(0, 16, recipient);
  scene.form.bitMask(16, 4, &scene.items);
  scene.form.beforeLoad([&](CRecordBytes& r) {
    order << "beforeLoad";
    // A list as long as the record's own count says.
    scene.items.clear();
    // The list must have its items before the mask row is loaded, or the bits would find no item
    // to check. That is why this is done in beforeLoad.
    scene.addChannels(r.int32(20));
  });
  scene.form.afterLoad([&](CRecordBytes&) {
    order << "afterLoad";
    if (recipient->text() == "none")
      recipient->clear();
  });
  scene.form.beforeSave([&](CRecordBytes&) { order << "beforeSave"; });
  // This hook sees the mask as just written. In beforeSave it would still read the old mask, and
  // byte 24 would lag one save behind.
  scene.form.afterSave([&](CRecordBytes& r) {
    order << "afterSave";
    // A byte that follows from a row, after the row was written.
    r.setByte(24, r.uint32(16) != 0 ? 1 : 0);
  });
  scene.record.put(0, field("none", 16));
  // Mask 5 sets bits 0 and 2, the count is three channels, and the derived byte is already 1, so a
  // save without edits recomputes the same value.
  scene.record.put(16, le32(0x5) + le32(3) + QByteArray(1, 1));
  const QByteArray loaded = scene.record.bytes();

  scene.form.load();
  EXPECT_EQ(scene.items.rowCount(), 3);
  EXPECT_EQ(scene.items.item(2)->checkState(), Qt::Checked);
  EXPECT_EQ(recipient->text(), "");
  ASSERT_TRUE(scene.form.save());
  EXPECT_EQ(order, QStringList({"beforeLoad", "afterLoad", "beforeSave", "afterSave"}));
  // The hook emptied the field after the load: the form noted it empty, so
  // "none" goes back.
  EXPECT_EQ(differences(loaded, scene.record.bytes()), "");

  scene.items.item(0)->setCheckState(Qt::Unchecked);
  scene.items.item(2)->setCheckState(Qt::Unchecked);
  ASSERT_TRUE(scene.form.save());
  // With bits 0 and 2 cleared the mask becomes 0, and the hook then turns byte 24 into 0.
  EXPECT_EQ(differences(patched(patched(loaded, 16, le32(0)), 24, QByteArray(1, 0)), scene.record.bytes()), "");
}

namespace {

// A record of 60-byte channel entries from 1548, 32 of them, and the lists
// after them, as the PTZ record is laid out.
struct PtzScene {
  // The 32 entries end at 1548 + 60 * 32 = 3468, where the count of the name list begins. The
  // names start at 3472, and 260 of them at 32 bytes each end at 11792, inside the record.
  static constexpr int kSize = 11796;
  static constexpr int kFirst = 1548;
  static constexpr int kStride = 60;

  // Members are destroyed in reverse order, so the form goes first, while the record and the page
  // with its widgets still exist.
  QWidget page;
  CTestRecord record{kSize, 3};
  CRecordForm form;
  // The base of the entry rows is worked out from this at run time, through a lambda that captures
  // this object. A test sets it before it loads, and the scene must not be copied or moved.
  int channel = 0;
  QComboBox* protocol = new QComboBox(&page);
  QLineEdit* address = new QLineEdit(&page);
  QComboBox* baud = new QComboBox(&page);
  QComboBox* dataBits = new QComboBox(&page);

  PtzScene()
  {
    baud->addItems({"2400", "9600"});
    dataBits->addItems({"5", "6", "7", "8"});
    form.setRecord(record.data(), record.size());
    form.names(protocol, 3468, 260, 3472, 32);
    CRecordRows entry = form.array(kFirst, kStride, 32, [this] { return channel; });
    entry.text(0, 32, protocol).filling();
    entry.int32(32, address).range(0, 255);
    // The index is the stored number less 5: a stored 8 shows index 3, and index 0 is saved as 5.
    entry.int32(44, dataBits).bias(5);
    // The record holds the number shown, such as 9600, and not the index of the item.
    entry.int32(56, baud).byText();
    record.put(3468,
               le32(3) + field("PELCOD", 32) + field("PELCOP", 32) + field("VENDOR-NAME-OF-32-BYTES-EXACTLY!", 32));
  }
  // For example, the address of channel 3 lies at 1548 + 60 * 3 + 32 = 1760.
  int at(int c, int offset) const { return kFirst + kStride * c + offset; }
};

}  // namespace

TEST(CRecordFormArrays, RowsAtTheBoundChannelsEntryChangeOnlyThatEntry)
{
  PtzScene scene;
  scene.channel = 3;
  scene.record.put(scene.at(3, 0), QByteArray("VENDOR-NAME-OF-32-BYTES-EXACTLY!"));
  scene.record.put(scene.at(3, 32), le32(17));
  scene.record.put(scene.at(3, 44), le32(8));
  scene.record.put(scene.at(3, 56), le32(9600));
  const QByteArray loaded = scene.record.bytes();
  scene.form.load();
  // The entry stores the protocol as a name, and its place in the list is found by comparing
  // names. This one fills all 32 bytes, so the comparison cannot count on a closing zero.
  EXPECT_EQ(shownBy(scene.protocol), "2:VENDOR-NAME-OF-32-BYTES-EXACTLY!");
  EXPECT_EQ(shownBy(scene.address), "17");
  EXPECT_EQ(shownBy(scene.dataBits), "3:8");
  EXPECT_EQ(shownBy(scene.baud), "1:9600");
  ASSERT_TRUE(scene.form.fits());

  scene.protocol->setCurrentIndex(0);
  typeInto(scene.address, "200");
  scene.dataBits->setCurrentIndex(0);
  scene.baud->setCurrentIndex(0);
  ASSERT_TRUE(scene.form.save());
  const QByteArray saved = scene.record.bytes();
  QByteArray expected = patched(loaded, scene.at(3, 0), field("PELCOD", 32));
  expected = patched(expected, scene.at(3, 32), le32(200));
  expected = patched(expected, scene.at(3, 44), le32(5));
  expected = patched(expected, scene.at(3, 56), le32(2400));
  EXPECT_EQ(differences(expected, saved), "");
  // Bytes 36 to 43 of the entry belong to no row.
  EXPECT_EQ(saved.mid(scene.at(3, 36), 8), loaded.mid(scene.at(3, 36), 8));

  // A name of exactly 32 bytes is saved without a terminating zero.
  scene.protocol->setCurrentIndex(2);
  ASSERT_TRUE(scene.form.save());
  EXPECT_EQ(scene.record.bytes().mid(scene.at(3, 0), 32), QByteArray("VENDOR-NAME-OF-32-BYTES-EXACTLY!"));
}

TEST(CRecordFormArrays, AChannelWithoutAnEntryTurnsSavesOff)
{
  // Channel 32 is the first without an entry. Its place would be 3468, still inside the record, so
  // a check against the record's size alone would let the rows overwrite the name list. INT_MAX
  // would overflow when multiplied by the stride.
  for (const int channel : {32, 33, -1, INT_MAX}) {
    SCOPED_TRACE(channel);
    PtzScene scene;
    scene.channel = channel;
    const QByteArray loaded = scene.record.bytes();
    scene.form.load();
    EXPECT_FALSE(scene.form.fits());
    // These edits give the save something to write, so that an unchanged record proves the
    // refusal.
    scene.address->setText("9");
    scene.protocol->setCurrentIndex(1);
    EXPECT_FALSE(scene.form.save());
    EXPECT_EQ(differences(loaded, scene.record.bytes()), "");
  }
  // Back on a channel that has one, the form fits again.
  PtzScene scene;
  scene.channel = 32;
  scene.form.load();
  scene.channel = 31;
  scene.form.load();
  // Whether the form fits is settled anew by each load, so a channel without an entry does not
  // block later ones.
  EXPECT_TRUE(scene.form.fits());
  EXPECT_TRUE(scene.form.save());
}

TEST(CRecordFormArrays, AnEntryPickedByAListIsLoadedAndSavedOnItsOwn)
{
  // Five DDNS-like entries of 24 bytes from 8: enable byte and a host name.
  CFormScene scene;
  int shownEntry = 0;
  auto* enable = new QCheckBox(&scene.page);
  auto* host = new QLineEdit(&scene.page);
  // Each entry takes 10 bytes, one for the box and nine for the name, so entry 1 starts at 18.
  CRecordRows entry = scene.form.array(8, 10, 5, [&shownEntry] { return shownEntry; });
  entry.flag(0, enable);
  entry.text(1, 9, host).enabledBy(enable);
  // The boxes alternate, off for entry 0 and on for entry 1, so that picking the other entry must
  // also switch the gate.
  for (int i = 0; i < 5; ++i)
    scene.record.put(8 + 10 * i, QByteArray(1, char(i % 2)) + field("host" + QByteArray::number(i), 9));
  const QByteArray loaded = scene.record.bytes();
  scene.form.load();
  EXPECT_EQ(host->text(), "host0");
  EXPECT_FALSE(host->isEnabled());

  // Typed on entry 0, then entry 1 picked without a save: the typing is gone.
  host->setText("lost");
  shownEntry = 1;
  // Loading the group reads its rows again at the new base. Without this the typing from entry 0
  // would stay in the field and could be saved into entry 1.
  scene.form.load(entry);
  EXPECT_EQ(host->text(), "host1");
  EXPECT_TRUE(host->isEnabled());
  typeInto(host, "kept");
  ASSERT_TRUE(scene.form.save(entry));
  // The name of entry 1 lies at 8 + 10 + 1 = 19. No other byte may differ, which also shows that
  // "lost" never reached entry 0.
  EXPECT_EQ(differences(patched(loaded, 19, field("kept", 9)), scene.record.bytes()), "");
}

// A single row that does not fit turns off the save of the whole form, including the good row at
// byte 0.
TEST(CRecordFormBounds, RowsOutsideTheRecordAreRefused)
{
  struct Case {
    const char* name;
    std::function<void(CFormScene&)> build;
  };
  const int size = CFormScene::kRecordSize;
  // Some cases stay partly inside the record. The long array row covers bytes 14 to 17, past the
  // end of its entry at 15. The text would be written within bounds, but its read width of 16 goes
  // 8 bytes past the end.
  const Case cases[] = {
      {"int crossing the end", [size](CFormScene& s) { s.form.int32(size - 2, s.make<QLineEdit>()); }},
      {"byte past the end", [size](CFormScene& s) { s.form.byte(size, s.make<QSpinBox>()); }},
      {"negative offset", [](CFormScene& s) { s.form.int32(-4, s.make<QLineEdit>()); }},
      {"offset near the top of int", [](CFormScene& s) { s.form.int32(INT_MAX - 1, s.make<QLineEdit>()); }},
      {"text read beyond the end",
       [size](CFormScene& s) { s.form.text(size - 8, 4, s.make<QLineEdit>()).readWidth(16); }},
      {"bit mask crossing the end", [size](CFormScene& s) { s.form.bitMask(size - 1, 4, &s.items); }},
      {"raw block crossing the end", [size](CFormScene& s) { s.row = &s.form.raw(size - 10, 20); }},
      {"array row longer than its entry",
       [](CFormScene& s) { s.form.array(0, 8, 4, [] { return 1; }).int32(6, s.make<QLineEdit>()); }},
      {"array entry beyond the record",
       [size](CFormScene& s) { s.form.array(size - 8, 8, 4, [] { return 1; }).int32(0, s.make<QLineEdit>()); }},
      {"base at run time beyond the record",
       [size](CFormScene& s) { s.form.at([size] { return size; }).byte(0, s.make<QSpinBox>()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFormScene scene;
    auto* fine = new QSpinBox(&scene.page);
    scene.form.byte(0, fine);
    c.build(scene);
    const QByteArray loaded = scene.record.bytes();
    scene.form.load();
    EXPECT_FALSE(scene.form.fits());
    fine->setValue(fine->value() + 1);
    // Only cases that built a line edit get a text here; the cast gives null for any other kind of
    // widget.
    if (auto* edit = qobject_cast<QLineEdit*>(scene.widget))
      edit->setText("1");
    EXPECT_FALSE(scene.form.save());
    EXPECT_EQ(differences(loaded, scene.record.bytes()), "");
  }
}

// Before a load the widgets hold their own defaults and not the record's values, so a save at that
// point would overwrite the record with them.
TEST(CRecordFormBounds, NothingIsSavedBeforeALoadOrWithoutARecord)
{
  CFormScene scene;
  scene.form.byte(0, scene.spin(0, 255));
  const QByteArray before = scene.record.bytes();
  EXPECT_FALSE(scene.form.fits());
  EXPECT_FALSE(scene.form.save());
  EXPECT_EQ(scene.record.bytes(), before);

  CRecordForm unbound;
  QWidget page;
  unbound.byte(0, new QSpinBox(&page));
  // No record was set, so the load has nothing to read and must leave the form unfit for saving.
  unbound.load();
  EXPECT_FALSE(unbound.fits());
  EXPECT_FALSE(unbound.save());
}
