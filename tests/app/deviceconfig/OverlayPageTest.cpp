// The overlay page over the real core and the device emulator: where its
// items stand for the record's positions and what a save makes of them,
// which bytes an edit of one channel changes, the region masks, the time
// text, the title's bitmap and checks, the still picture of the bound
// channel and the channel-name dialog.
#include "DeviceConfigTestSupport.h"

#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "deviceconfig/framework/ConfigMessages.h"
#include "deviceconfig/general/ChannelNameSet.h"
#include "deviceconfig/general/OutputModeConfig.h"
#include "deviceconfig/general/OverlayTimeText.h"
#include "deviceconfig/general/OverplayOSDWidget.h"
#include "deviceconfig/general/RegionalCoverageWidget.h"
#include "PictureMarker.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QtEndian>

#include <functional>

namespace overlay_page_test {

constexpr int kDisplayBlock = 0x200A;
constexpr int kRecordSize = COutputModeConfig::kRecordSize;
// The copy of the general record starts where the display part ends, so its offset is also the
// display part's size. The clock test reads behind this point; served() cuts here.
constexpr int kDisplaySize = COutputModeConfig::kGeneralCopy;

// Each channel has 360 bytes behind a 16-byte head: channel 0 starts at 16, channel 2 at 736. As
// the tests use a block, the four region masks lie at 0, 28, 56 and 84, the title's entry at 224,
// the time's at 252 and the 80-byte overlay text at 280. In an entry the four edges start at 8,
// and a mask's shown flag is byte 25.
int blockOf(int channel)
{
  return 16 + 360 * channel;
}

qint32 int32At(const QByteArray& record, int offset)
{
  // No bounds check: the four bytes from the offset on must lie inside the record.
  return qFromLittleEndian<qint32>(record.constData() + offset);
}

QByteArray withBytes(QByteArray record, int offset, const QByteArray& bytes)
{
  // As many bytes go out as come in, so the record keeps its length and every later offset still
  // holds, provided the patch ends inside the record. The record is taken by value, which leaves
  // the caller's own as it was.
  record.replace(offset, bytes.size(), bytes);
  return record;
}

// An entry's left, top, right and bottom edges.
QByteArray edges(qint32 left, qint32 top, qint32 right = 0, qint32 bottom = 0)
{
  return le32(left) + le32(top) + le32(right) + le32(bottom);
}

// A drag of the label by `by` through its own mouse handling.
void dragLabel(QWidget* label, Qt::MouseButton button, const QPoint& by)
{
  const QPoint from(4, 4);
  // Taken once, before the label moves. The later events add the travel to this fixed point;
  // mapping again after the move would count the label's own shift too.
  const QPoint global = label->mapToGlobal(from);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), QPointF(global), button, button, Qt::NoModifier);
  QApplication::sendEvent(label, &press);
  // A move is caused by no button, so the held one is given only in the set of pressed buttons.
  // sendEvent delivers at once, so the label has handled the whole drag when this helper returns.
  QMouseEvent move(QEvent::MouseMove, QPointF(from + by), QPointF(global + by), Qt::NoButton, button, Qt::NoModifier);
  QApplication::sendEvent(label, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(from + by), QPointF(global + by), button, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(label, &release);
}

// The offsets at which the records differ that lie outside every range [first, end).
QString differencesOutside(const QByteArray& before, const QByteArray& after, const QList<QPair<int, int>>& ranges)
{
  // An empty result means that nothing changed outside the ranges. It does not say that anything
  // changed inside them, so callers check that separately.
  QStringList outside;
  for (const QString& offset : differences(before, after).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const int at = offset.toInt();
    bool inside = false;
    for (const auto& [first, end] : ranges)
      inside = inside || (at >= first && at < end);
    if (!inside)
      outside << offset;
  }
  return outside.join(QLatin1Char(' '));
}

// The label's pixels as the device shall draw them, by the rule the device
// reads them with: twice as wide, a bit a pixel, set for opaque black.
QByteArray referenceBits(const QString& title, QSize* size)
{
  // A child, as on the page: a window would grow to its text's width.
  QWidget page;
  COverplayOSDWidget label(&page, COverplayOSDWidget::TitleKind);
  // Eight pixels for each byte of the title in the local encoding, not for each character.
  label.resize(8 * int(title.toLocal8Bit().size()), 24);
  label.setOsdText(QRect(0, 0, 500, 350), title);
  // The label is never shown, so its layout has to be run by hand before it is rendered.
  label.layout()->activate();
  QImage shown(label.size(), QImage::Format_ARGB32);
  shown.fill(Qt::white);
  label.render(&shown);
  // The fast transformation repeats pixels without blending, so doubling the width brings in no
  // shades that the label did not draw.
  const QImage dots = shown.scaled(2 * label.width(), label.height(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                          .convertToFormat(QImage::Format_ARGB32);
  *size = dots.size();
  // The width is 16 dots for each byte of title, so rows end on whole bytes and need no padding:
  // 42 bytes give 672 x 24 dots, which is 2016 bytes.
  QByteArray bits(dots.width() * dots.height() / 8, '\0');
  int bit = 0;
  for (int y = 0; y < dots.height(); ++y) {
    for (int x = 0; x < dots.width(); ++x, ++bit) {
      // Only exact opaque black sets a bit; a grey edge pixel would count as background. The first
      // dot of a byte is its highest bit: dot 0 sets 0x80, dot 7 sets 0x01.
      if (dots.pixel(x, y) == 0xFF000000u)
        bits[bit / 8] = char(bits[bit / 8] | (1 << (7 - bit % 8)));
    }
  }
  return bits;
}

int setBits(const QByteArray& bytes)
{
  int count = 0;
  // Without the cast a negative char would be widened with its sign, and 0xFF would count as 32
  // bits instead of 8.
  for (char byte : bytes)
    count += __builtin_popcount(static_cast<unsigned char>(byte));
  return count;
}

}  // namespace overlay_page_test

class COverlayPageTest : public CDeviceConfigTest {
protected:
  // Call this before the other helpers: holdDisplay() works on the device set here, and apply()
  // waits for writes on the emulated one. It also binds the hub to the channel, counted from 0.
  void useDevice(int emulated, int channel)
  {
    m_emulated = emulated;
    m_device = device(emulated);
    bind(m_device, channel);
  }

  // The display record the device holds now, with the patch.
  void holdDisplay(const std::function<QByteArray(const QByteArray&)>& patch)
  {
    // The whole record is read, patched and written back, so bytes the patch leaves alone keep the
    // device's values. The patch must return a record of the full size. A failing assertion ends
    // only this helper, not the test that called it.
    const QByteArray record = patch(readRecord(m_device, 0, CFG_TYPE_OUTPUT_MODE, overlay_page_test::kRecordSize));
    ASSERT_EQ(writeRecord(m_device, 0, CFG_TYPE_OUTPUT_MODE, record), 1);
  }

  // Shows the page again, so that it loads what the device holds.
  COutputModeConfig* reload()
  {
    // Leaving for the main panel first makes the opening a fresh one. Tests go on using child
    // widgets they found before a reload, so they count on the hub giving back the same page
    // object.
    hub()->onReturnMainPanel();
    EXPECT_TRUE(open(ConfigFuncOverlay));
    auto* page = qobject_cast<COutputModeConfig*>(hub()->currentPage());
    EXPECT_NE(page, nullptr);
    return page;
  }

  // Apply, and the display record the device was sent.
  QByteArray apply(COutputModeConfig* page)
  {
    // The mark is taken before the save, so an earlier write cannot be mistaken for this one.
    const size_t mark = writeMark();
    page->onApply();
    SDevEmuConfigWrite write;
    EXPECT_TRUE(waitWrite(m_emulated, overlay_page_test::kDisplayBlock, mark, &write));
    return write.data;
  }

  static QByteArray served(const COutputModeConfig* page)
  {
    // A deep copy, so it keeps the loaded bytes for comparison even after a save has changed the
    // page's buffer.
    return QByteArray(page->buffer(), overlay_page_test::kDisplaySize);
  }

  template <typename Widget>
  static Widget* child(QWidget* page, const char* name)
  {
    // Searches by object name and type together; a name on a widget of another type is not found
    // and gives null with a failure noted.
    auto* widget = page->findChild<Widget*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  // The same device seen from two sides: the emulator's number, by which its writes are watched,
  // and the handle that the client uses to bind, read and write.
  int m_emulated = 0;
  long m_device = 0;
};

TEST_F(COverlayPageTest, TheFormBeforeItsFirstFill)
{
  // Fetched without opening it, so the values below come from the form and not from a device. The
  // title label and the masks do not exist until a fill.
  auto* page = qobject_cast<COutputModeConfig*>(hub()->functionPage(ConfigFuncOverlay));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(child<QLabel>(page, "label_5")->text(), QStringLiteral("175"));
  EXPECT_EQ(child<QLabel>(page, "Video")->size(), QSize(500, 350));
  EXPECT_EQ(child<QLabel>(page, "Video")->text(), QStringLiteral("Video"));
  EXPECT_EQ(child<QLineEdit>(page, "lineEditChannelName")->maxLength(), 42);
  EXPECT_EQ(child<QSlider>(page, "horizontalSliderTransparency")->minimum(), 128);
  EXPECT_EQ(child<QSlider>(page, "horizontalSliderTransparency")->maximum(), 255);
  int buttons = 0;
  // The three buttons share one object name, so they are collected as a list and counted;
  // otherwise a missing one would go unnoticed.
  for (auto* button : page->findChildren<QToolButton*>(QStringLiteral("CommonToolButton"))) {
    EXPECT_EQ(button->size(), QSize(80, 35)) << button->text().toStdString();
    ++buttons;
  }
  EXPECT_EQ(buttons, 3);
  EXPECT_EQ(page->titleLabel(), nullptr);
  EXPECT_EQ(page->regionMask(0), nullptr);
}

TEST_F(COverlayPageTest, ItemsStandWhereTheRecordsUnitsSayAndUnmovedOnesKeepThem)
{
  using namespace overlay_page_test;
  useDevice(kEmuRecorder, 0);
  const int block = blockOf(0);
  struct Row {
    const char* name;
    QByteArray titleEdges;
    QPoint titleAt;  // from the preview's corner
  };
  // Positions are stored in 8192 units over each side of the 500 x 350 preview: 4096 gives 4096 *
  // 500 / 8192 = 250 across and 4096 * 350 / 8192 = 175 down. The label is kept inside, so 8192
  // does not give x = 500 but 500 - 80 = 420, and a negative top gives 0.
  const Row rows[] = {
      {"the middle", edges(4096, 4096), {250, 175}},
      {"past the right", edges(8192, 0), {420, 0}},
      {"above the top", edges(0, -100), {0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    holdDisplay([&](const QByteArray& r) {
      QByteArray changed = withBytes(r, block + 280, text("ABCDEFGHIJ", 80));  // 10 bytes: 80 x 24
      // Only left and top are patched; the title entry's right and bottom keep what the device
      // had.
      changed = withBytes(changed, block + 224 + 8, row.titleEdges.left(8));
      changed = withBytes(changed, block + 0 + 8, edges(0, 0, 8192, 8192));
      // Left 1000 is pixel 61 and right 2000 is pixel 122, fractions dropped. The expected
      // rectangle is built from two inclusive corners, so its right edge is written as 121 and its
      // bottom as 349.
      changed = withBytes(changed, block + 28 + 8, edges(1000, 0, 2000, 8192));
      return withBytes(changed, block + 28 + 25, QByteArray(1, '\1'));  // mask 1 shown
    });
    COutputModeConfig* page = reload();
    ASSERT_NE(page, nullptr);
    const QRect preview = page->previewRect();
    ASSERT_EQ(preview.size(), QSize(500, 350));
    ASSERT_NE(page->titleLabel(), nullptr);
    // Placed for the 80 x 24 of the overlay text; the channel's title, when
    // it differs from the last accepted one (the first fill), then takes the
    // label, else the overlay text stays.
    EXPECT_EQ(page->titleLabel()->pos(), preview.topLeft() + row.titleAt);
    // Only the first pass finds a channel title that differs from the last accepted one. "CAM 1"
    // has five bytes and so is 40 wide.
    const bool first = &row == &rows[0];
    EXPECT_EQ(page->titleLabel()->osdText(), first ? QStringLiteral("CAM 1") : QStringLiteral("ABCDEFGHIJ"));
    EXPECT_EQ(page->titleLabel()->size(), QSize(first ? 40 : 80, 24));
    EXPECT_EQ(page->regionMask(0)->geometry(), QRect(preview.topLeft(), QSize(500, 350)));
    EXPECT_EQ(page->regionMask(1)->geometry(),
              QRect(preview.topLeft() + QPoint(61, 0), preview.topLeft() + QPoint(121, 349)));

    // Nothing moved: every position goes back as stored, though the pixels
    // would round 1000 and 2000 to 999 and 1998.
    const QByteArray before = served(page);
    EXPECT_EQ(differences(before, apply(page)), QString());

    // Moved: stored by the formula from the new pixels.
    page->regionMask(1)->move(page->regionMask(1)->pos() + QPoint(1, 0));
    dragLabel(page->titleLabel(), Qt::LeftButton, QPoint(-10, 10));
    const QByteArray moved = apply(page);
    EXPECT_EQ(int32At(moved, block + 28 + 8), 62 * 8192 / 500);
    EXPECT_EQ(int32At(moved, block + 28 + 16), 123 * 8192 / 500);
    EXPECT_EQ(int32At(moved, block + 28 + 20), 8192);
    EXPECT_EQ(moved.mid(block + 8, 16), edges(0, 0, 8192, 8192)) << "the unmoved mask";
    // In the first row 250 - 10 = 240 pixels are stored as 3932. In the last row the label already
    // stands at the left edge, so a drag of -10 leaves it at 0.
    EXPECT_EQ(int32At(moved, block + 224 + 8), qMax(0, row.titleAt.x() - 10) * 8192 / 500);
    EXPECT_EQ(int32At(moved, block + 224 + 12), (row.titleAt.y() + 10) * 8192 / 350);
  }
}

TEST_F(COverlayPageTest, EditingChannelTwoChangesOnlyItsBlockTitleAndBitmap)
{
  using namespace overlay_page_test;
  useDevice(kEmuRecorder, 2);
  COutputModeConfig* page = reload();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->channelIndex(), 2);
  auto* title = child<QLineEdit>(page, "lineEditChannelName");
  EXPECT_EQ(title->text(), QStringLiteral("CAM 3"));
  const QByteArray before = served(page);
  dragLabel(page->titleLabel(), Qt::LeftButton, QPoint(30, -40));
  // The title was dragged with the left button and the time with the right one: both must move a
  // label.
  dragLabel(page->timeLabel(), Qt::RightButton, QPoint(-50, 20));
  page->regionMask(0)->move(page->regionMask(0)->pos() + QPoint(40, 30));
  title->setText(QStringLiteral("Gate 3"));
  const QByteArray after = apply(page);
  // Eight bytes of width and height, then 48 for each of the six characters of "Gate 3": 16 dots
  // by 24 rows, eight dots to the byte.
  const int bitmapEnd = COutputModeConfig::kBitmap + 8 + 6 * 48;
  // Channel 2's block runs from 16 + 360 * 2 = 736 to 1096. Its title is at 11536 + 64 * 2 = 11664
  // and takes 64 bytes.
  EXPECT_EQ(differencesOutside(before, after, {{736, 1096}, {11664, 11728}, {COutputModeConfig::kBitmap, bitmapEnd}}),
            QString());
  EXPECT_EQ(after.mid(11664, 64), text("Gate 3", 64));
  // The check above would also pass if the save had changed nothing, so the title, time and mask
  // positions are each shown to differ.
  EXPECT_NE(after.mid(736 + 224 + 8, 8), before.mid(736 + 224 + 8, 8));
  EXPECT_NE(after.mid(736 + 252 + 8, 8), before.mid(736 + 252 + 8, 8));
  EXPECT_NE(after.mid(736 + 8, 16), before.mid(736 + 8, 16));
  EXPECT_EQ(int32At(after, COutputModeConfig::kBitmap), 96);
  EXPECT_EQ(int32At(after, COutputModeConfig::kBitmap + 4), 24);
}

TEST_F(COverlayPageTest, AChannelBeyondTheRecordsBlocksCannotBeConfiguredOrSaved)
{
  using namespace overlay_page_test;
  // The blocks serve channels 0 to 31. A block for channel 32 would start at 16 + 360 * 32 =
  // 11536, which is where the channel titles begin, so saving it would overwrite them.
  useDevice(kEmuRecorder, 32);
  COutputModeConfig* page = reload();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->channelIndex(), 32);
  EXPECT_FALSE(page->canSave());
  // Asks whether the label would show if the page did, so the answer does not depend on the page
  // being on screen.
  EXPECT_TRUE(child<QLabel>(page, "labelNotConfigurable")->isVisibleTo(page));
  const size_t mark = writeMark();
  // Called directly, because apply() would wait for a write that must not come.
  page->onApply();
  EXPECT_FALSE(page->saveSent());
  // A read posted after the save would arrive after anything the save wrote.
  readRecord(m_device, 0, CFG_TYPE_OUTPUT_MODE, kRecordSize);
  EXPECT_TRUE(noWriteSince(mark));
}

TEST_F(COverlayPageTest, RegionMasksHideShowOneByOneAndCloseKeepingTheirEdges)
{
  using namespace overlay_page_test;
  useDevice(kEmuRecorder, 0);
  COutputModeConfig* page = reload();
  ASSERT_NE(page, nullptr);
  auto* overlay = child<QCheckBox>(page, "checkBoxReginMaskOverLay");
  auto* add = child<QToolButton>(page, "toolButtonAddReginMask");
  EXPECT_TRUE(overlay->isVisibleTo(page)) << "a recorder with analog channels offers masks";
  EXPECT_TRUE(overlay->isChecked());
  EXPECT_TRUE(add->isEnabled());
  const auto visible = [page] {
    QList<bool> shown;
    for (int k = 0; k < 4; ++k)
      shown << !page->regionMask(k)->isHidden();
    return shown;
  };
  EXPECT_EQ(visible(), QList<bool>({true, false, false, false}));
  const QByteArray before = served(page);
  const int block = blockOf(0);

  // Unticking hides every mask and saves their shown flags as 0, while the edges in the record
  // stay, so a mask brought back later can stand where it was.
  overlay->setChecked(false);
  EXPECT_EQ(visible(), QList<bool>({false, false, false, false}));
  EXPECT_FALSE(add->isEnabled());
  QByteArray saved = apply(page);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(saved[block + 28 * k + 25], '\0') << k;
    EXPECT_EQ(saved.mid(block + 28 * k + 8, 16), before.mid(block + 28 * k + 8, 16)) << k;
  }

  // Ticking the box again shows no mask by itself; it only allows the button to add them.
  overlay->setChecked(true);
  EXPECT_EQ(visible(), QList<bool>({false, false, false, false}));
  // Each press shows the next hidden mask in order. The fifth finds all four shown and changes
  // nothing.
  const QList<QList<bool>> presses = {{true, false, false, false},
                                      {true, true, false, false},
                                      {true, true, true, false},
                                      {true, true, true, true},
                                      {true, true, true, true}};
  for (const QList<bool>& expected : presses) {
    add->click();
    EXPECT_EQ(visible(), expected);
  }
  page->regionMask(1)->closeButton()->click();
  EXPECT_EQ(visible(), QList<bool>({true, false, true, true}));
  saved = apply(page);
  // Mask 0 was hidden, saved as hidden and added again, yet its whole entry equals the loaded one,
  // flag included. Closing mask 1 clears its flag and leaves its edges.
  EXPECT_EQ(differences(saved.mid(block, 28), before.mid(block, 28)), QString()) << "mask 0 as loaded";
  EXPECT_EQ(saved[block + 28 + 25], '\0');
  EXPECT_EQ(saved.mid(block + 28 + 8, 16), before.mid(block + 28 + 8, 16));
  const QRect preview = page->previewRect();
  for (int k : {2, 3}) {
    EXPECT_EQ(saved[block + 28 * k + 25], '\1') << k;
    EXPECT_EQ(page->regionMask(k)->geometry(), QRect(preview.topLeft(), QSize(100, 100)));
    // The two masks appear as 100 x 100 pixels in the preview's corner, stored as 100 * 8192 / 500
    // = 1638 and 100 * 8192 / 350 = 2340.
    EXPECT_EQ(saved.mid(block + 28 * k + 8, 16), edges(0, 0, 100 * 8192 / 500, 100 * 8192 / 350)) << k;
  }

  // A network recorder without analog channels offers no masks.
  useDevice(kEmuNetworkRecorder, 0);
  EXPECT_FALSE(overlay->isVisibleTo(page));
  EXPECT_FALSE(add->isVisibleTo(page));
}

TEST_F(COverlayPageTest, TheTimeLabelShowsTheDevicesClockInItsFormats)
{
  using namespace overlay_page_test;
  useDevice(kEmuRecorder, 0);
  QByteArray general = readRecord(m_device, -1, CFG_TYPE_GENERAL, 8812);
  // Three neighbouring numbers from 8744 on: the date format 2, then separator and time format,
  // both 1.
  general = withBytes(general, 8744, le32(2) + le32(1) + le32(1));
  ASSERT_EQ(writeRecord(m_device, -1, CFG_TYPE_GENERAL, general), 1);
  COutputModeConfig* page = reload();
  ASSERT_NE(page, nullptr);
  // The full record and not served(), as the clock lies in the general copy behind the display
  // part. Reading the page's own buffer gives the time that came with its load; asking the device
  // again could give a later second.
  const QByteArray record(page->buffer(), kRecordSize);
  const int clock = COutputModeConfig::kGeneralCopy;
  COverlayTimeText::SClock expected;
  expected.year = int32At(record, clock + 8620);
  expected.month = int32At(record, clock + 8624);
  expected.day = int32At(record, clock + 8628);
  // The hour does not follow the day directly: the four bytes at 8632 lie between them and are
  // skipped.
  expected.hour = int32At(record, clock + 8636);
  expected.minute = int32At(record, clock + 8640);
  expected.second = int32At(record, clock + 8644);
  expected.dateFormat = 2;
  expected.separator = 1;
  expected.timeFormat = 1;
  EXPECT_EQ(int32At(record, clock + 8744), 2);
  const QString shown = page->timeLabel()->osdText();
  EXPECT_EQ(shown, COverlayTimeText::text(expected));
  // The comparison above trusts the formatter's own output, so the order is spelled out here as
  // well: day, month, year, joined by hyphens and without leading zeros, as in "5-3-2024 ".
  EXPECT_TRUE(shown.startsWith(QStringLiteral("%1-%2-%3 ").arg(expected.day).arg(expected.month).arg(expected.year)))
      << shown.toStdString();
  EXPECT_EQ(page->timeLabel()->size(), QSize(8 * int(shown.toLocal8Bit().size()), 24));
}

TEST_F(COverlayPageTest, AnEditedTitleIsSentAsTheLabelsDotsAndAnUneditedOneLeavesTheDevicesBitmap)
{
  using namespace overlay_page_test;
  useDevice(kEmuRecorder, 1);
  const int bitmap = COutputModeConfig::kBitmap;
  // The device's own bitmap, which an unedited save must leave.
  holdDisplay([bitmap](const QByteArray& r) { return withBytes(r, bitmap, le32(16) + le32(24) + QByteArray(48, 'D')); });
  COutputModeConfig* page = reload();
  ASSERT_NE(page, nullptr);
  const QByteArray before = served(page);
  // Compares the header and the room for the longest title, 42 * 48 = 2016 bytes, so a bitmap
  // redrawn without an edit would show.
  EXPECT_EQ(apply(page).mid(bitmap, 8 + 2016), before.mid(bitmap, 8 + 2016));

  const QString title = QStringLiteral("Warehouse gate north entrance, camera 1 A");  // 41 bytes
  auto* edit = child<QLineEdit>(page, "lineEditChannelName");
  // The added letter brings the title to 42 bytes, the longest allowed, and so the bitmap to its
  // largest size: a label 336 wide, doubled to 672 dots.
  edit->setText(title + QLatin1Char('B'));
  ASSERT_EQ(edit->text().toLocal8Bit().size(), 42);
  EXPECT_EQ(page->titleLabel()->size(), QSize(336, 24));
  const QByteArray saved = apply(page);
  EXPECT_EQ(int32At(saved, bitmap), 672);
  EXPECT_EQ(int32At(saved, bitmap + 4), 24);
  QSize size;
  const QByteArray reference = referenceBits(title + QLatin1Char('B'), &size);
  ASSERT_EQ(size, QSize(672, 24));
  ASSERT_EQ(reference.size(), 2016);
  EXPECT_EQ(saved.mid(bitmap + 8, 2016), reference);
  // Guards the comparison above, which two blank bitmaps would pass as well.
  EXPECT_GT(setBits(reference), 300) << "the text is drawn in solid black, without antialiasing";
  EXPECT_EQ(saved.mid(bitmap + 8 + 2016, 64), before.mid(bitmap + 8 + 2016, 64)) << "nothing behind the bits";
}

TEST_F(COverlayPageTest, TitleEditsAreCheckedAndTheDevicesTitlesShownAsTheyCame)
{
  using namespace overlay_page_test;
  useDevice(kEmuRecorder, 1);
  // Channel 1's title holds a character an edit may not type.
  holdDisplay([](const QByteArray& r) { return withBytes(r, 11536 + 64, text("Door \"A\"", 64)); });
  COutputModeConfig* page = reload();
  ASSERT_NE(page, nullptr);
  auto* edit = child<QLineEdit>(page, "lineEditChannelName");
  EXPECT_EQ(edit->text(), QStringLiteral("Door \"A\""));
  // Channel 0's title, then channel 1's again: the box shows channel 1's own.
  bind(m_device, 0);
  page = reload();
  EXPECT_EQ(edit->text(), QStringLiteral("CAM 1"));
  bind(m_device, 1);
  page = reload();
  EXPECT_EQ(edit->text(), QStringLiteral("Door \"A\""));
  // A title that an edit would refuse must still pass through a save unchanged when nobody touched
  // it.
  const QByteArray before = served(page);
  EXPECT_EQ(apply(page).mid(11536 + 64, 64), before.mid(11536 + 64, 64));

  // An accepted text comes first, since a refused edit puts back the last accepted one. The toast
  // is cleared afterwards, so that the message seen next belongs to the refused edit.
  edit->setText(QStringLiteral("Hall"));
  clearToast();
  edit->setText(QStringLiteral("Hall\\"));
  EXPECT_EQ(toast(), QStringLiteral("Unsupport character"));
  EXPECT_EQ(edit->text(), QStringLiteral("Hall"));
  clearToast();
  edit->setText(QStringLiteral("Hall \"B\""));
  EXPECT_EQ(toast(), QStringLiteral("Unsupport character"));
  EXPECT_EQ(edit->text(), QStringLiteral("Hall"));
  const QString fortyOne(41, QLatin1Char('a'));
  edit->setText(fortyOne);
  clearToast();
  // This is 42 characters, which the box's own length limit lets through; only the count in bytes
  // refuses it.
  edit->setText(fortyOne + QChar(0x00E9));  // two bytes: 43 in all
  EXPECT_EQ(edit->text(), fortyOne);
  EXPECT_EQ(toast(), QString()) << "too long is put back silently";
  EXPECT_EQ(page->titleLabel()->osdText(), fortyOne);

  // The device refuses the save with -40: the hub's own message, nothing else.
  SDevEmuFaults refusing;
  refusing.configSaveResult = EDevEmuError::SaveFailed;
  // The fault is set on the emulator and not on the page, so it would go on refusing saves until
  // it is put back at the end of the test.
  ASSERT_TRUE(CDevEmuWorld::Instance().SetFaults(kEmuRecorder, refusing));
  clearToast();
  page->onApply();
  EXPECT_TRUE(waitFor([] { return !toast().isEmpty(); }, kTransferWaitMs));
  // Anything else the save caused would be queued behind the answer.
  readRecord(m_device, 0, CFG_TYPE_OUTPUT_MODE, kRecordSize);
  EXPECT_EQ(toast(), CConfigMessages::channelNameTooLong());
  // The literal pins the wording, which the comparison with the application's own message cannot
  // do.
  EXPECT_EQ(toast(), QStringLiteral("channel name is too long"));
  ASSERT_TRUE(CDevEmuWorld::Instance().SetFaults(kEmuRecorder, SDevEmuFaults()));
}

TEST_F(COverlayPageTest, ThePreviewShowsAPictureOfTheBoundChannelOnly)
{
  using namespace overlay_page_test;
  useDevice(kEmuRecorder, 2);
  COutputModeConfig* page = reload();
  ASSERT_NE(page, nullptr);
  auto* video = child<QLabel>(page, "Video");
  // False while the label has no picture or none with a readable marker, so it can be polled until
  // the picture arrives. The conversion gives the marker's reader the pixel layout it expects.
  const auto marker = [video](SPictureMarker* read) {
    const QImage shown = video->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    return !shown.isNull() && CPictureMarker::ReadRgb32(shown.constBits(), int(shown.bytesPerLine()), shown.width(),
                                                        shown.height(), *read);
  };
  SPictureMarker read;
  ASSERT_TRUE(waitFor([&] { return marker(&read); }, kTransferWaitMs));
  EXPECT_EQ(video->pixmap().size(), QSize(500, 350));
  EXPECT_EQ(read.device, uint32_t(kEmuRecorder));
  EXPECT_EQ(read.channel, 2u);

  // A snapshot of another channel of the device reaches the hub but not the preview.
  bool arrived = false;
  // The flag is a local taken by reference, so the connection is cut before the test ends. Being
  // queued, the slot runs from the event loop and not in the middle of the signal.
  const QMetaObject::Connection connection =
      QObject::connect(gateway(), &CGlobalLogic::capturePictureByDeviceConfig, gateway(),
                       [&arrived](long, int channel, int, QString) { arrived = arrived || channel == 1; },
                       Qt::QueuedConnection);
  ASSERT_EQ(gateway()->captureByChannel(int(m_device), 1, 0), 1);
  EXPECT_TRUE(waitFor([&arrived] { return arrived; }, kTransferWaitMs));
  QObject::disconnect(connection);
  // Lets events that are still waiting take effect before the preview is read again; otherwise a
  // late change to it could be missed.
  QCoreApplication::processEvents();
  ASSERT_TRUE(marker(&read));
  EXPECT_EQ(read.channel, 2u);
}

TEST_F(COverlayPageTest, TheChannelNameDialogListsTheRecordsCountsAndChangesNothing)
{
  using namespace overlay_page_test;
  useDevice(kEmuRecorder, 0);
  // The two counts at offset 8 are added up: 3 and 1 make the four names expected in the dialog.
  holdDisplay([](const QByteArray& r) { return withBytes(r, 8, le32(3) + le32(1)); });
  COutputModeConfig* page = reload();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(child<QToolButton>(page, "toolButtonChannelNameSetting")->isHidden()) << "hidden at every fill";
  EXPECT_TRUE(child<QLabel>(page, "label_2")->isHidden());
  const QByteArray before(page->buffer(), kRecordSize);
  QSize size;
  QStringList names;
  // Set up before the dialog opens, because the call that opens it returns only when it is closed;
  // the timer fires inside the dialog's own event loop. If no dialog is found the names stay empty
  // and the checks below fail.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<CChannelNameSet*>(QApplication::activeModalWidget());
    if (!dialog)
      return;
    size = dialog->size();
    for (QLineEdit* edit : dialog->lineEdits())
      names << edit->text();
    // A name is edited and confirmed with OK on purpose: the page's buffer must be the same
    // afterwards even so.
    dialog->lineEdits().at(0)->setText(QStringLiteral("Edited"));
    dialog->onBtnOk();
  });
  page->onChannelNameSetting();
  EXPECT_EQ(COutputModeConfig::channelNameDialogSize(4), QSize(550, 170));
  // Two pairs a row need more than that: the layout keeps every row whole.
  EXPECT_GE(size.width(), 550);
  EXPECT_GE(size.height(), 170);
  // The expected heights fit 100 + 35 * (count / 2) in whole numbers: 0 gives 100, 3 gives 135 and
  // 4 gives 170.
  EXPECT_EQ(COutputModeConfig::channelNameDialogSize(3), QSize(550, 135));
  EXPECT_EQ(COutputModeConfig::channelNameDialogSize(0), QSize(550, 100));
  EXPECT_EQ(names, QStringList({"CAM 1", "CAM 2", "CAM 3", "CAM 4"}));
  EXPECT_EQ(differences(before, QByteArray(page->buffer(), kRecordSize)), QString());
}

TEST_F(COverlayPageTest, ATransparencyTheSliderCannotShowStaysUntilTheSliderMoves)
{
  using namespace overlay_page_test;
  useDevice(kEmuCamera, 0);
  // 100 lies below the slider's minimum of 128. The slider then stands at 128 while the text shows
  // the real value, and a save must send 100 and not the slider's position.
  holdDisplay([](const QByteArray& r) { return withBytes(r, 13584, le32(100)); });
  COutputModeConfig* page = reload();
  ASSERT_NE(page, nullptr);
  auto* slider = child<QSlider>(page, "horizontalSliderTransparency");
  auto* value = child<QLabel>(page, "label_5");
  EXPECT_EQ(slider->value(), 128);
  EXPECT_EQ(value->text(), QStringLiteral("100"));
  EXPECT_EQ(int32At(apply(page), 13584), 100);
  // Once the slider is moved its value counts: the text follows it and the next save sends 200.
  slider->setValue(200);
  EXPECT_EQ(value->text(), QStringLiteral("200"));
  child<QCheckBox>(page, "checkBoxAntiShake")->setChecked(true);
  const QByteArray saved = apply(page);
  EXPECT_EQ(int32At(saved, 13584), 200);
  EXPECT_EQ(saved[13598], '\1');
}
