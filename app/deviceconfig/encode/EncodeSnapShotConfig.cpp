/*
 * Shows three settings of the encoding record as drop-down lists and writes the chosen values
 * back. An answer for this page refills the lists from m_record; a save puts the selections into
 * the same buffer before the base class carries on. Every list item carries the record's own value
 * as its data, so loading is a search for the stored value and saving a read of the selected item.
 * A list without a selection leaves its field untouched.
 */
#include "EncodeSnapShotConfig.h"

#include "deviceconfig/framework/BoundDevice.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>

namespace encode_snapshot_config {

using L = CEncodeRecordLayout;

// The pixel count serves only to compare a size with the stored one; the text shown comes from
// name.
struct SSnapSize {
  const char* name;
  quint32 pixels;
};
// Codes 0 to 4 by the video standard; from 5 on both standards alike.
const SSnapSize kPalSizes[5] = {{QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "D1(704x576)"), 405504},
                                {QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "HD1(704x288)"), 202752},
                                {QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "BCIF(352x576)"), 202752},
                                {QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "CIF(352x288)"), 101376},
                                {QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "QCIF(176x144)"), 25344}};
const SSnapSize kNtscSizes[5] = {{QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "D1(704x480)"), 337920},
                                 {QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "HD1(704x240)"), 168960},
                                 {QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "BCIF(352x480)"), 168960},
                                 {QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "CIF(352x240)"), 84480},
                                 {QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "QCIF(176x120)"), 21120}};
// Entry 0 is code 5, so code 7 is entry 2, SVCD. The array length follows kSnapCodes; raising that
// without adding rows would leave entries with a null name.
const SSnapSize kCommonSizes[CEncodeSnapShotConfig::kSnapCodes - 5] = {
    {QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "VGA(640x480)"), 307200},
    {QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "QVGA(320x240)"), 76800},
    {QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "SVCD(480x480)"), 230400},
    {QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "QQVGA(160x128)"), 20480},
    {QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "ND1(240*192)"), 46080},
    {QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "960H(928*576)"), 533376},
    {QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "720P(1280*720)"), 921600},
    {QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "1.3M(1280*960)"), 1228800},
    {QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "UXGA(1600*1200)"), 1920000},
    {QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "1080P(1920*1080)"), 2073600},
    {QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "WUXGA(1920*1200)"), 2304000},
    {QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "2.5M(1872*1408)"), 2635776},
    {QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "3M(2048*1536)"), 3145728},
    {QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "5M(2592*1944)"), 5271552}};

// Does not check the code: callers must stay within 0 to kSnapCodes - 1, as loadResolutions does
// by testing the stored code first.
const SSnapSize& sizeOf(int code, bool ntsc)
{
  if (code < 5)
    return ntsc ? kNtscSizes[code] : kPalSizes[code];
  return kCommonSizes[code - 5];
}

// Indexed by the stored quality less one: 1 is "Worst" and 6 is "Best".
const char* const kQualityNames[] = {
    QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "Worst"), QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "Worse"),
    QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "General"), QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "Good"),
    QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "Better"), QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "Best")};

constexpr int kCameraDeviceType = 2;
constexpr int kWidgetWidth = 160;

}  // namespace encode_snapshot_config

CEncodeSnapShotConfig::CEncodeSnapShotConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CEncodeSnapShotConfig"));
  setWindowTitle(QStringLiteral("CEncodeSnapShotConfig"));
  // The base class gets the address of the pointer, since m_record is still null at this point.
  setConfigBuffer(CFG_TYPE_ENCODE_SNAPSHOT, &m_record, kRecordSize);
  buildForm();
}

// Creates the lists empty; they get their items on each load. The widgets are children of the
// page, so Qt deletes them with it.
void CEncodeSnapShotConfig::buildForm()
{
  auto* grid = new QGridLayout(this);
  auto label = [this](const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  auto combo = [this](const char* name) {
    auto* box = new QComboBox(this);
    box->setObjectName(QLatin1String(name));
    box->setFixedWidth(encode_snapshot_config::kWidgetWidth);
    return box;
  };
  m_resolution = combo("comboBoxResolution");
  m_quality = combo("comboBoxQuality");
  m_interval = combo("comboBoxInterval");
  grid->addWidget(label("label", tr("Resolution")), 0, 0);
  grid->addWidget(m_resolution, 0, 1);
  grid->addWidget(label("label_2", tr("Quality")), 1, 0);
  grid->addWidget(m_quality, 1, 1);
  grid->addWidget(label("label_3", tr("Snap Interval")), 2, 0);
  grid->addWidget(m_interval, 2, 1);
  grid->addWidget(label("label_4", tr("S")), 2, 2);
  // The widgets take columns and rows 0 to 2; the empty column and row 3 absorb the spare space
  // and keep the form at the top left.
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(3, 1);
}

void CEncodeSnapShotConfig::showEvent(QShowEvent* event)
{
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored, and do not count as the page being shown. The flag is set before the base class
  // handles the event, so it already holds during that call.
  if (!event->spontaneous())
    m_reachesHub = true;
  CConfigPageBase::showEvent(event);
}

// Fills the lists from m_record, not from data, which is only passed on to the base class. Answers
// that are not for this page leave the lists as they are.
void CEncodeSnapShotConfig::onUpdateConfig(int type, long device, int channel, char* data)
{
  if (!isOwnAnswer(type, device, channel))
    return;
  const CRecordBytes bytes(m_record, kRecordSize);
  loadResolutions(bytes);
  m_quality->clear();
  for (int quality = 1; quality <= 6; ++quality)
    m_quality->addItem(tr(encode_snapshot_config::kQualityNames[quality - 1]), quality);
  // An empty combo box selects the first item added to it, so the selection must be set
  // explicitly. findData gives -1 for a value outside 1 to 6, which blanks the list.
  m_quality->setCurrentIndex(m_quality->findData(bytes.int32(kQuality)));
  loadIntervals(bytes.int32(kInterval));
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}

// Offers a size when the device's mask has its bit and it is no larger than the stored size. With
// D1 stored under PAL the limit is 405504 pixels: VGA (307200) may appear although its code is
// higher, 720P (921600) may not.
void CEncodeSnapShotConfig::loadResolutions(const CRecordBytes& bytes)
{
  using namespace encode_snapshot_config;
  const bool ntsc = bytes.int32(L::kVideoStandard) != 0;
  const quint32 first = bytes.uint32(L::kSnapMask);
  // The second mask is a fallback for a first one of 0; the two are never combined.
  const quint32 mask = first != 0 ? first : bytes.uint32(L::kSnapMaskSecond);
  const qint32 stored = bytes.int32(kResolution);
  // A stored code without a size of its own sets no upper limit.
  const bool limited = stored >= 0 && stored < kSnapCodes;
  const quint32 limit = limited ? sizeOf(stored, ntsc).pixels : 0;
  m_resolution->clear();
  for (int code = 0; code < kSnapCodes; ++code) {
    const SSnapSize& size = sizeOf(code, ntsc);
    if ((!limited || size.pixels <= limit) && (mask >> code & 1u))
      m_resolution->addItem(tr(size.name), code);
  }
  m_resolution->setCurrentIndex(m_resolution->findData(stored));
}

// A negative value is the number of seconds between snapshots, a positive one the number of
// snapshots a second: -5 is shown as 5 and 2 as 0.5. A stored -10 is found in the camera list but
// not in the other, where the selection stays blank.
void CEncodeSnapShotConfig::loadIntervals(qint32 stored)
{
  m_interval->clear();
  if (g_configDeviceType == encode_snapshot_config::kCameraDeviceType) {
    // Single seconds up to 120, then steps of 300, so a stored -200 matches no item.
    for (int seconds = 5; seconds <= 120; ++seconds)
      m_interval->addItem(QString::number(seconds), -seconds);
    for (int seconds = 300; seconds <= 3600; seconds += 300)
      m_interval->addItem(QString::number(seconds), -seconds);
  } else {
    m_interval->addItem(tr("0.5"), 2);
    m_interval->addItem(tr("1"), 1);
    for (int seconds = 2; seconds <= 5; ++seconds)
      m_interval->addItem(QString::number(seconds), -seconds);
  }
  m_interval->setCurrentIndex(m_interval->findData(stored));
}

void CEncodeSnapShotConfig::saveData(CRecordBytes& bytes, int offset, const QComboBox* box)
{
  // Without this test a blank list would write 0, the result of toInt on missing data, over a
  // stored value the page merely could not show.
  if (box->currentIndex() >= 0)
    bytes.setInt32(offset, box->currentData().toInt());
}

void CEncodeSnapShotConfig::onSaveConfig()
{
  // Only the writing of the fields depends on canSave; the base class is called either way, and
  // after the fields are in the buffer.
  if (canSave()) {
    CRecordBytes bytes(m_record, kRecordSize);
    saveData(bytes, kResolution, m_resolution);
    saveData(bytes, kQuality, m_quality);
    saveData(bytes, kInterval, m_interval);
  }
  CConfigPageBase::onSaveConfig();
}
