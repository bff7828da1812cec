// The exception handling page over the real core and the device emulator:
// which events the selector offers, which widgets each event shows, which
// bytes an edit of the shown event changes, and that everything the page
// does not edit (hidden boxes, an unoffered record list, other events) goes
// back as the device served it.
#include "AlarmPagesTestSupport.h"
#include "deviceconfig/DeviceConfigTestSupport.h"

#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/alarm/ExceptionHandling.h"
#include "deviceconfig/framework/ConfigFunctionId.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <random>

namespace exception_handling_test {

using namespace alarm_pages_test;

constexpr int kExceptionBlock = 0x200D;
constexpr int kSize = CExceptionHandling::kRecordSize;
// Both offsets count from the start of one event's linkage, not from the start of the record. For
// the low-space event, whose linkage starts at 3148, the buzzer flag is byte 3148 + 1472 = 4620.
constexpr int kScreenTip = 1469;
constexpr int kBuzzer = 1472;
// Header bytes that offer the five events, by event number.
constexpr int kOfferedBy[] = {9, 8, 7, 5, 6};

// Random bytes; the header offers the events given and every widget, the
// record list of Network Abort included.
QByteArray record(std::initializer_list<int> events, unsigned seed = 42)
{
  // A fixed seed gives the same bytes on each run, so a failing offset can be reproduced. Random
  // content also makes a save that touches a byte outside the expected ones show up as a
  // difference.
  std::mt19937 random(seed);
  QByteArray r(kSize, '\0');
  for (char& b : r)
    b = static_cast<char>(random() & 0xFF);
  // Bytes 0 to 3, 10 and 11 become 1 and bytes 4 to 9 become 0, so no event is offered yet. The
  // next loop has to follow this one: event 0 then sets byte 9 and event 4 sets byte 6.
  for (int header = 0; header < 12; ++header)
    r[header] = header < 4 || header == 10 || header == 11 ? 1 : 0;
  for (int event : events)
    r[kOfferedBy[event]] = 1;
  return r;
}

// Gives the byte a toggled check box saves. The random records hold values such as 0x9C, which
// count as ticked, so any nonzero byte turns into 0 and only 0 turns into 1.
QByteArray flipped(const QByteArray& r, int offset)
{
  return patched(r, offset, QByteArray(1, r[offset] != 0 ? '\0' : '\1'));
}


// Each test sends a record to the emulated recorder with show, works on the page's widgets, and
// gets back with apply the bytes the emulator received. The comparison therefore covers loading,
// editing and saving together.
class CExceptionHandlingTest : public CDeviceConfigTest {
protected:
  CExceptionHandling* show(const QByteArray& held)
  {
    // The recorder is bound once per test. Later calls reuse it and only replace the record, then
    // go through the main panel so that the page is opened anew for each record.
    if (!m_device) {
      m_device = device(kEmuRecorder);
      bind(m_device, -1);
    }
    EXPECT_EQ(writeRecord(m_device, -1, CFG_TYPE_ABNORMAL_ALARM, held), 1);
    hub()->onReturnMainPanel();
    EXPECT_TRUE(open(ConfigFuncException));
    // The cast gives null when another page is current, which is why callers assert on the pointer
    // before they use it.
    return qobject_cast<CExceptionHandling*>(hub()->currentPage());
  }

  QByteArray apply(CExceptionHandling* page)
  {
    // The mark has to be taken before onApply. waitWrite looks for a write after the mark, and one
    // that arrived before a later mark would be missed.
    const size_t mark = writeMark();
    page->onApply();
    SDevEmuConfigWrite write;
    EXPECT_TRUE(waitWrite(kEmuRecorder, kExceptionBlock, mark, &write));
    return write.data;
  }

  long m_device = 0;
};

TEST_F(CExceptionHandlingTest, EachEventShowsItsWidgetsAndAnEditChangesOnlyItsBytes)
{
  using E = CExceptionHandling;
  // One scenario: held goes to the device, events is what the selector must list, act edits the
  // page, and expect turns the record as served into the record the save must send.
  struct Row {
    const char* name;
    QByteArray held;
    QStringList events;        // the selector
    std::function<void(CExceptionHandling*)> act;
    std::function<QByteArray(const QByteArray&)> expect;  // the record the save sends
  };
  const auto keep = [](const QByteArray& r) { return r; };
  // Mask 0x80000005 has bits 0, 2 and 31 set. Bits 0 and 2 are channels 1 and 3; bit 31 belongs to
  // none of the four channels listed and must survive the edit, so clearing channel 1 has to leave
  // 0x80000004.
  const QByteArray netAbort = patched(record({E::NetAbort}), E::linkageOffset(E::NetAbort), le32(qint32(0x80000005u)));
  const Row rows[] = {
      {"IP Conflict and Network Abort: the IP conflict's Screen Tip", record({E::IpConflict, E::NetAbort}),
       {"IP Conflict", "Network Abort"},
       [](CExceptionHandling* p) {
         EXPECT_EQ(p->shownEvent(), int(E::IpConflict));
         EXPECT_TRUE(child<QCheckBox>(p, "checkBoxSendEmail")->isHidden());
         EXPECT_TRUE(child<QCheckBox>(p, "checkBoxPMS")->isHidden());
         EXPECT_TRUE(child<QComboBox>(p, "comboBoxRecordChannel")->isHidden());
         EXPECT_TRUE(child<QLineEdit>(p, "lineEditLowerLimit")->isHidden());
         child<QCheckBox>(p, "checkBoxScreenTip")->toggle();
       },
       [](const QByteArray& r) { return flipped(r, E::linkageOffset(E::IpConflict) + kScreenTip); }},
      {"no event: nothing to edit, nothing changes", record({}), {}, [](CExceptionHandling* p) {
         // With no event offered the page shows event -1, yet the save still sends the whole
         // record, which must equal the one served.
         EXPECT_EQ(p->shownEvent(), -1);
       },
       keep},
      {"every event, nothing edited", record({0, 1, 2, 3, 4}, 7),
       {"Storage Device Not Exist", "Storage Space Lack Alarm", "Storage Failure", "IP Conflict", "Network Abort"},
       [](CExceptionHandling* p) {
         EXPECT_TRUE(child<QCheckBox>(p, "checkBoxWriteLog")->isHidden());
         EXPECT_FALSE(child<QCheckBox>(p, "checkBoxSendEmail")->isHidden());
       },
       keep},
      {"the lower limit 20 shows; 7 is stored", patched(record({E::DiskFull}), E::kLowerLimit, le32(20)),
       {"Storage Space Lack Alarm"},
       [](CExceptionHandling* p) {
         QLineEdit* limit = child<QLineEdit>(p, "lineEditLowerLimit");
         EXPECT_FALSE(limit->isHidden());
         EXPECT_FALSE(child<QLabel>(p, "labelPercent")->isHidden());
         EXPECT_EQ(limit->text(), QStringLiteral("20"));
         limit->setFocus();
         limit->selectAll();
         // The selected text is replaced key by key. The field refuses the letter, so "20d" leaves
         // "20".
         QTest::keyClicks(limit, QStringLiteral("20d"));
         EXPECT_EQ(limit->text(), QStringLiteral("20"));
         limit->selectAll();
         QTest::keyClicks(limit, QStringLiteral("7"));
       },
       [](const QByteArray& r) { return patched(r, E::kLowerLimit, le32(7)); }},
      {"the low-space event's flags lie after its lower limit", record({E::DiskFull}), {"Storage Space Lack Alarm"},
       [](CExceptionHandling* p) { child<QCheckBox>(p, "checkBoxBusser")->toggle(); },
       [](const QByteArray& r) { return flipped(r, 3148 + kBuzzer); }},
      {"Network Abort: channels 1 and 3 record; the first cleared", netAbort, {"Network Abort"},
       [](CExceptionHandling* p) {
         QComboBox* list = child<QComboBox>(p, "comboBoxRecordChannel");
         EXPECT_FALSE(list->isHidden());
         EXPECT_EQ(items(list), (QStringList{"Channel1 Enable", "Channel2", "Channel3 Enable", "Channel4"}));
         // The box shows the bit of the channel current in the list, here channel 1. Clearing it
         // must change the mask and also take " Enable" off that list entry.
         EXPECT_TRUE(child<QCheckBox>(p, "checkBoxEnableRecord")->isChecked());
         child<QCheckBox>(p, "checkBoxEnableRecord")->setChecked(false);
         EXPECT_EQ(list->itemText(0), QStringLiteral("Channel1"));
       },
       [](const QByteArray& r) { return patched(r, E::linkageOffset(E::NetAbort), le32(qint32(0x80000004u))); }},
      {"Network Abort without the record list keeps its mask", patched(netAbort, 10, QByteArray(1, '\0')),
       {"Network Abort"},
       [](CExceptionHandling* p) {
         EXPECT_TRUE(child<QComboBox>(p, "comboBoxRecordChannel")->isHidden());
         child<QCheckBox>(p, "checkBoxBusser")->toggle();
       },
       [](const QByteArray& r) { return flipped(r, E::linkageOffset(E::NetAbort) + kBuzzer); }},
      {"switching the event drops the first one's edit", record({E::NoDisk, E::DiskError}),
       {"Storage Device Not Exist", "Storage Failure"},
       [](CExceptionHandling* p) {
         // The toggle stays in the widgets and is not carried into the record when the selector
         // moves on, so the save must equal the served record.
         child<QCheckBox>(p, "checkBoxScreenTip")->toggle();
         child<QComboBox>(p, "comboBoxExceptionHandlingEvent")->setCurrentIndex(1);
         EXPECT_EQ(p->shownEvent(), int(E::DiskError));
       },
       keep},
      {"the event's enable", record({E::DiskError}), {"Storage Failure"},
       [](CExceptionHandling* p) { child<QCheckBox>(p, "checkBoxEnable")->toggle(); },
       [](const QByteArray& r) { return flipped(r, E::eventOffset(E::DiskError)); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CExceptionHandling* page = show(row.held);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(items(child<QComboBox>(page, "comboBoxExceptionHandlingEvent")), row.events);
    // A deep copy, taken before act runs, because the page's own buffer changes with edits and
    // saving. The expectation starts from these served bytes and not from row.held.
    const QByteArray served(page->buffer(), page->recordSize());
    row.act(page);
    // differences lists the offsets that differ, so a failure names the bytes and an empty string
    // means the records are equal.
    EXPECT_EQ(differences(row.expect(served), apply(page)), QString());
  }
}

TEST_F(CExceptionHandlingTest, TheEnableDependencyFollowsEveryShownEvent)
{
  using E = CExceptionHandling;
  QByteArray held = record({E::NoDisk, E::DiskError});
  // The random bytes leave each event's enable undefined, so both are set here: off for the first
  // event shown, on for the second.
  held = patched(held, E::eventOffset(E::NoDisk), QByteArray(1, '\0'));
  held = patched(held, E::eventOffset(E::DiskError), QByteArray(1, '\1'));
  CExceptionHandling* page = show(held);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(child<QCheckBox>(page, "checkBoxScreenTip")->isEnabled());
  EXPECT_TRUE(child<QComboBox>(page, "comboBoxExceptionHandlingEvent")->isEnabled());
  EXPECT_TRUE(child<QCheckBox>(page, "checkBoxEnable")->isEnabled());
  // Switching events must apply the rule again from the new event's enable. The selector and the
  // Enable box stay usable even while an event is off; otherwise neither could be reached to
  // change that.
  child<QComboBox>(page, "comboBoxExceptionHandlingEvent")->setCurrentIndex(1);
  EXPECT_TRUE(child<QCheckBox>(page, "checkBoxScreenTip")->isEnabled());
  EXPECT_TRUE(child<QCheckBox>(page, "checkBoxBusser")->isEnabled());
  child<QCheckBox>(page, "checkBoxEnable")->setChecked(false);
  EXPECT_FALSE(child<QCheckBox>(page, "checkBoxBusser")->isEnabled());
}

}  // namespace exception_handling_test
