/*
 * Edits the main and extra stream settings of one channel inside a record of fixed layout. An
 * accepted answer fills the widgets from the record and then sets m_loaded, without which the
 * change handlers write nothing. Changes of resolution, quality, frame rate and control go into
 * the record at once and send a query, whose answer refills a bit-rate list; the remaining widgets
 * are read on save. A resolution change also sets m_recompute, so that a later bit-rate answer
 * runs the capacity fit, which can shorten the extra stream's lists and select its values again.
 */
#include "EncodeMediaConfig.h"

#include "EncodeResolutions.h"
#include "deviceconfig/framework/BoundDevice.h"
#include "widgets/FancyMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>

#include <algorithm>
#include <cstring>

namespace encode_media_config {

using L = CEncodeRecordLayout;

constexpr int kCameraDeviceType = 2;
constexpr int kWidgetWidth = 160;
constexpr int kLabelWidth = 140;
// The interval list starts at this value, so position 0 means 2 and position 10 means 12. Load and
// save convert by subtracting and adding it.
constexpr int kLowestInterval = 2;
constexpr int kHighestInterval = 12;
constexpr int kMostFps = CExtraStreamFit::kMostFps;
// Must match the order in which fillFixedLists adds the two control modes.
constexpr int kCbrPosition = 0;

// Indexed by the compression code from the record, so the order must not change.
const char* const kCompressionNames[L::kCompressionCodes] = {
    QT_TRANSLATE_NOOP("CEncodeMediaConfig", "DIVX MPEG4"), QT_TRANSLATE_NOOP("CEncodeMediaConfig", "MS MPEG4"),
    QT_TRANSLATE_NOOP("CEncodeMediaConfig", "MPEG2"),      QT_TRANSLATE_NOOP("CEncodeMediaConfig", "MPEG1"),
    QT_TRANSLATE_NOOP("CEncodeMediaConfig", "H.263"),      QT_TRANSLATE_NOOP("CEncodeMediaConfig", "MJPG"),
    QT_TRANSLATE_NOOP("CEncodeMediaConfig", "FCC MPEG4"),  QT_TRANSLATE_NOOP("CEncodeMediaConfig", "H.264"),
    QT_TRANSLATE_NOOP("CEncodeMediaConfig", "H.265")};
// The record stores the position plus one: "Worst" is 1 and "Best" is 6.
const char* const kQualityNames[] = {
    QT_TRANSLATE_NOOP("CEncodeMediaConfig", "Worst"), QT_TRANSLATE_NOOP("CEncodeMediaConfig", "Worse"),
    QT_TRANSLATE_NOOP("CEncodeMediaConfig", "General"), QT_TRANSLATE_NOOP("CEncodeMediaConfig", "Good"),
    QT_TRANSLATE_NOOP("CEncodeMediaConfig", "Better"), QT_TRANSLATE_NOOP("CEncodeMediaConfig", "Best")};

struct SProfile {
  const char* name;
  int value;  // the item data of the fixed list
};
// The order carries meaning twice: the position is what gets saved, and bit n of the ability mask
// stands for entry n.
const SProfile kProfiles[] = {{QT_TRANSLATE_NOOP("CEncodeMediaConfig", "baseline"), 51},
                              {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "main profile"), 41},
                              {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "high profile"), 40}};
// The highest mask with only the three bits that have an entry in kProfiles; a greater value shows
// no profile list.
constexpr int kProfileBits = 7;

}  // namespace encode_media_config

CEncodeMediaConfig::CEncodeMediaConfig(QWidget* parent)
    : CConfigPageBase(parent),
      m_blockCopy(size_t(CEncodeRecordLayout::kChannelBlockSize), '\0'),
      m_fit(CExtraStreamFit::withPageTables())
{
  setObjectName(QStringLiteral("CEncodeMediaConfig"));
  setWindowTitle(QStringLiteral("CEncodeMediaConfig"));
  setConfigBuffer(CFG_TYPE_ENCODE, &m_record, kRecordSize);
  // The widgets must exist before the lists are filled and the signals connected. Connecting last
  // also keeps the filling from running the change slots.
  buildForm();
  fillFixedLists();
  connectSlots();
}

// ---- Form -------------------------------------------------------------------

void CEncodeMediaConfig::buildForm()
{
  m_grid = new QGridLayout(this);
  auto* mainHeading = new QLabel(tr("Main Stream"), this);
  mainHeading->setObjectName(QStringLiteral("label"));
  auto* extraHeading = new QLabel(tr("Extra Stream"), this);
  extraHeading->setObjectName(QStringLiteral("label_16"));
  for (QLabel* heading : {mainHeading, extraHeading})
    heading->setAlignment(Qt::AlignCenter);
  m_grid->addWidget(mainHeading, 0, 1);
  m_grid->addWidget(extraHeading, 0, 2);

  buildStream(m_main, "Main");
  buildStream(m_extra, "Extra");
  m_profile = new QComboBox(this);
  m_profile->setObjectName(QStringLiteral("comboBoxStaticEncodeMain"));
  m_profile->setFixedWidth(encode_media_config::kWidgetWidth);

  struct SRow {
    const char* name;
    QString text;
    QWidget* main;
    QWidget* extra;
  };
  // Puts both boxes into one grid cell. Adding them to the layout makes the new widget their
  // parent, so they move and hide with it.
  auto checkPair = [this](QCheckBox* video, QCheckBox* audio) {
    auto* pair = new QWidget(this);
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(video);
    row->addWidget(audio);
    row->addStretch();
    return pair;
  };
  const SRow rows[] = {
      {"label_2", tr("Compression"), m_main.compression, m_extra.compression},
      {"label_3", tr("Resolution"), m_main.resolution, m_extra.resolution},
      {"label_8", tr("Quality"), m_main.quality, m_extra.quality},
      {"label_4", tr("FPS"), m_main.fps, m_extra.fps},
      {"label_5", tr("Stream Control"), m_main.control, m_extra.control},
      {"label_6", tr("BitRate(Kb/s)"), m_main.bitRate, m_extra.bitRate},
      {"label_7", tr("I Frame Interval"), m_main.iFrameInterval, m_extra.iFrameInterval},
      {"label_9", tr("Video/Audio"), checkPair(m_main.video, m_main.audio), checkPair(m_extra.video, m_extra.audio)},
      {"labelStaticEncode", tr("Static Encode Config"), m_profile, nullptr},
  };
  int line = 1;
  for (const SRow& row : rows) {
    auto* label = new QLabel(row.text, this);
    label->setObjectName(QLatin1String(row.name));
    label->setMinimumWidth(encode_media_config::kLabelWidth);
    m_grid->addWidget(label, line, 0);
    m_grid->addWidget(row.main, line, 1);
    if (row.extra)
      m_grid->addWidget(row.extra, line, 2);
    // The label is kept so that it can be shown and hidden together with its box.
    if (row.main == m_profile)
      m_profileLabel = label;
    ++line;
  }
  m_grid->setColumnStretch(3, 1);
  // After the nine rows line is 10, the first free row, which takes up the spare height.
  m_grid->setRowStretch(line, 1);
  m_main.video->setChecked(true);
  // The operator cannot switch main video off. A load still sets the box from the record, so a
  // save gives back the stored state.
  m_main.video->setEnabled(false);
  m_profileLabel->hide();
  m_profile->hide();
}

// Gives both streams the same set of widgets, so that later code can handle either through
// SStream. The suffix keeps object names apart, as in comboBoxFPSMain and comboBoxFPSExtra.
void CEncodeMediaConfig::buildStream(SStream& s, const char* suffix)
{
  auto combo = [this, suffix](const char* row) {
    auto* box = new QComboBox(this);
    box->setObjectName(QStringLiteral("comboBox%1%2").arg(QLatin1String(row), QLatin1String(suffix)));
    box->setFixedWidth(encode_media_config::kWidgetWidth);
    return box;
  };
  auto check = [this, suffix](const char* row) {
    auto* box = new QCheckBox(this);
    box->setObjectName(QStringLiteral("checkBox%1%2").arg(QLatin1String(row), QLatin1String(suffix)));
    return box;
  };
  s.compression = combo("Compression");
  s.resolution = combo("Resolution");
  s.quality = combo("Quality");
  s.fps = combo("FPS");
  s.control = combo("StreamCtrl");
  s.bitRate = combo("BitRate");
  s.iFrameInterval = combo("IFrameInter");
  s.video = check("Video");
  s.audio = check("Audio");
}

void CEncodeMediaConfig::fillFixedLists()
{
  using namespace encode_media_config;
  for (SStream* s : {&m_main, &m_extra}) {
    for (const char* name : kQualityNames)
      s->quality->addItem(tr(name));
    s->control->addItem(tr("CBR"));
    s->control->addItem(tr("VBR"));
    for (int interval = kLowestInterval; interval <= kHighestInterval; ++interval)
      s->iFrameInterval->addItem(QString::number(interval));
  }
}

void CEncodeMediaConfig::connectSlots()
{
  using Self = CEncodeMediaConfig;
  // This signal also fires when code changes the selection, so loads and the fit reach these slots
  // too; mayChange filters them by m_loaded. Compression and interval have no slot here, as
  // saveStream reads them from their boxes.
  const auto changed = &QComboBox::currentIndexChanged;
  connect(m_main.resolution, changed, this, &Self::onChangeCurrentIndexResolutionMain);
  connect(m_main.quality, changed, this, &Self::onChangeCurrentIndexQualityMain);
  connect(m_main.fps, changed, this, &Self::onChangeCurrentIndexFPSMain);
  connect(m_main.control, changed, this, &Self::onChangeCurrentIndexStreamCtrlMain);
  connect(m_extra.resolution, changed, this, &Self::onChangeCurrentIndexResolutionExtra);
  connect(m_extra.quality, changed, this, &Self::onChangeCurrentIndexQualityExtra);
  connect(m_extra.fps, changed, this, &Self::onChangeCurrentIndexFPSExtra);
  connect(m_extra.control, changed, this, &Self::onChangeCurrentIndexStreamCtrlExtra);
  connect(m_extra.video, &QCheckBox::stateChanged, this, &Self::onExtraVideoCheckStateChanged);
  // Only the operator's own pick of a bit rate or profile is saved; what a
  // load shows of them goes back as it came.
  connect(m_main.bitRate, &QComboBox::activated, this, [this] { m_main.ratePicked = true; });
  connect(m_extra.bitRate, &QComboBox::activated, this, [this] { m_extra.ratePicked = true; });
  connect(m_profile, &QComboBox::activated, this, [this] { m_profilePicked = true; });
}

void CEncodeMediaConfig::showEvent(QShowEvent* event)
{
  // Spontaneous shows come from the window system, for instance when a minimised window is
  // restored, and must not drop the loaded state.
  if (!event->spontaneous()) {
    // The core writes the record anew: no change and no fit until it has.
    m_loaded = false;
    m_recompute = false;
  }
  CConfigPageBase::showEvent(event);
}

// ---- Load -------------------------------------------------------------------

int CEncodeMediaConfig::recordChannel()
{
  // A camera addressed without a channel uses the first channel block. Otherwise only 0 to
  // kChannels - 1 are valid, and -1 tells the caller that the record has no block for this
  // channel.
  if (g_configChannel == -1 && g_configDeviceType == encode_media_config::kCameraDeviceType)
    return 0;
  return g_configChannel >= 0 && g_configChannel < CEncodeRecordLayout::kChannels ? g_configChannel : -1;
}

// Returns true if the channel was refused. Saving then stays off until a later answer with a valid
// channel turns it on again.
bool CEncodeMediaConfig::refuseChannel(int channel)
{
  if (channel >= 0)
    return false;
  m_loaded = false;
  setSaves(false);
  FancyMessageBox::showMessage(tr("This channel has no encoding settings"));
  return true;
}

void CEncodeMediaConfig::onUpdateConfig(int type, long device, int channel, char* data)
{
  if (!isOwnAnswer(type, device, channel))
    return;
  qDebug() << "Update Encode Media Config";
  m_profileLabel->hide();
  m_profile->hide();
  // Filling the boxes emits their change signals. With m_loaded off, these neither write
  // half-loaded values into the record nor send queries.
  m_loaded = false;
  m_recompute = false;
  const int recordChannel = CEncodeMediaConfig::recordChannel();
  if (!refuseChannel(recordChannel)) {
    setSaves(true);
    m_channel = recordChannel;
    // Keeps the channel's settings as they arrived; changeFps hands them out as the state before
    // the operator's changes.
    const QByteArray block = record().bytes(CEncodeRecordLayout::channelBlock(m_channel), int(m_blockCopy.size()));
    std::memcpy(m_blockCopy.data(), block.constData(), m_blockCopy.size());
    // A fit over an extra stream without video hid its widgets, the video
    // box among them; each load gives the operator the whole form again.
    showExtraWidgets(true);
    for (int s : {CEncodeRecordLayout::kMainStream, CEncodeRecordLayout::kExtraStream})
      loadStream(s);
    loadProfile();
    m_profilePicked = false;
    m_loaded = true;
  }
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}

// Fills one stream's widgets from its block, except the bit-rate list, which is filled only by the
// rate answers. Positions that do not exist leave a box blank, and saveStream then skips it.
void CEncodeMediaConfig::loadStream(int which)
{
  using L = CEncodeRecordLayout;
  SStream& s = stream(which);
  const CRecordBytes bytes = record();
  const int block = streamBlock(which);
  loadCompressions(which);
  loadResolutions(which);
  // Stored quality counts from 1 and the list from 0, so 6 selects position 5, "Best".
  s.quality->setCurrentIndex(bytes.int32(block + L::kQuality) - 1);
  loadFps(which, which == L::kMainStream ? L::kMainFpsLimit : L::kExtraFpsLimit);
  const int control = bytes.int32(block + L::kControl);
  s.control->setCurrentIndex(control);
  // Called directly because the control box's slot does nothing during a load. It takes the
  // position the box really has, so an unknown stored mode counts as not CBR.
  applyControl(which, s.control->currentIndex());
  s.iFrameInterval->setCurrentIndex(bytes.int32(block + L::kIFrameInterval) - encode_media_config::kLowestInterval);
  // The extra video box may run its slot before the audio box is loaded.
  s.video->setChecked(bytes.byte(block + L::kVideo) != 0);
  s.audio->setChecked(bytes.byte(block + L::kAudio) != 0);
  // Until the operator picks a rate or an answer marks it as refilled, a save leaves the stored
  // rate alone.
  s.ratePicked = false;
  s.rateRefilled = false;
}

// The list holds only offered codes, so a position is not a code. If only 7 and 8 are offered,
// H.264 is at position 0 and carries 7 as its item data.
void CEncodeMediaConfig::loadCompressions(int which)
{
  using L = CEncodeRecordLayout;
  QComboBox* box = stream(which).compression;
  box->clear();
  const CRecordBytes bytes = record();
  for (int code : L::offeredCodes(bytes, L::compressionTable(which), L::kCompressionCodes))
    box->addItem(tr(encode_media_config::kCompressionNames[code]), code);
  // A stored code the device does not offer shows blank and goes back as it was.
  const quint32 stored = bytes.uint32(streamBlock(which) + L::kCompression);
  box->setCurrentIndex(box->findData(stored));
}

// The items carry no code; changeResolution finds it by position in the same table, so list and
// table must keep the same order.
void CEncodeMediaConfig::loadResolutions(int which)
{
  using L = CEncodeRecordLayout;
  QComboBox* box = stream(which).resolution;
  box->clear();
  const CRecordBytes bytes = record();
  const QVector<int> codes = L::offeredCodes(bytes, L::resolutionTable(which), L::kResolutionCodes);
  for (int code : codes)
    box->addItem(CEncodeResolutions::translatedName(code));
  const int position = int(codes.indexOf(bytes.int32(streamBlock(which) + L::kResolution)));
  // If the stored code is not offered, the box stays on its first entry, which Qt selects when an
  // empty list gets an item. The record keeps its code until the operator changes the resolution.
  if (position >= 0)
    box->setCurrentIndex(position);
}

// Position is frame rate minus one. With a limit of 25 and a stored 30, the list runs from 1 to 25
// and position 24 is selected, while the record still holds 30. A limit of 0 or less leaves the
// list empty.
void CEncodeMediaConfig::loadFps(int which, int limitOffset)
{
  QComboBox* box = stream(which).fps;
  box->clear();
  const int highest = std::clamp(record().int32(limitOffset), 0, encode_media_config::kMostFps);
  for (int fps = 1; fps <= highest; ++fps)
    box->addItem(QString::number(fps));
  const int stored = record().int32(streamBlock(which) + CEncodeRecordLayout::kFps);
  box->setCurrentIndex(std::min(stored, highest) - 1);
}

// Offers profiles in one of two ways. A nonzero mode byte gives the whole fixed list and selects
// by the channel's own entry, which counts from 1. Otherwise the ability mask picks the entries,
// and the selection comes from one position shared by all channels.
void CEncodeMediaConfig::loadProfile()
{
  using namespace encode_media_config;
  using L = CEncodeRecordLayout;
  const CRecordBytes bytes = record();
  m_profile->clear();
  m_profileShown = false;
  if (bytes.byte(L::kProfileMode) != 0) {
    for (const SProfile& profile : kProfiles)
      m_profile->addItem(tr(profile.name), profile.value);
    m_profile->setCurrentIndex(bytes.int32(L::kProfiles + L::kProfileEntrySize * m_channel) - 1);
  } else {
    const qint32 ability = bytes.int32(L::kProfileAbility);
    if (ability > 0 && ability <= kProfileBits) {
      // An ability of 5 has bits 0 and 2 set, which lists the baseline and high profiles.
      for (int bit = 0; bit < 3; ++bit) {
        if (ability >> bit & 1)
          m_profile->addItem(tr(kProfiles[bit].name));
      }
      m_profile->setCurrentIndex(m_profile->count() == 1 ? 0 : bytes.int32(L::kProfilePosition));
    }
  }
  // Kept as a separate flag because a widget's isVisible() is also false while its parent is
  // hidden.
  m_profileShown = m_profile->count() > 0;
  m_profileLabel->setVisible(m_profileShown);
  m_profile->setVisible(m_profileShown);
}

// Leaves exactly one of the two boxes usable: the bit rate under CBR, the quality otherwise.
void CEncodeMediaConfig::applyControl(int which, int position)
{
  SStream& s = stream(which);
  const bool cbr = position == encode_media_config::kCbrPosition;
  s.bitRate->setEnabled(cbr);
  s.quality->setEnabled(!cbr);
}

// ---- Save -------------------------------------------------------------------

void CEncodeMediaConfig::onSaveConfig()
{
  // The record is the page's to write only while it holds this pair's load.
  if (canSave() && m_loaded) {
    for (int s : {CEncodeRecordLayout::kMainStream, CEncodeRecordLayout::kExtraStream})
      saveStream(s);
    saveProfile();
    // The saved settings become the new state that later frame-rate changes are compared with.
    const QByteArray block = record().bytes(CEncodeRecordLayout::channelBlock(m_channel), int(m_blockCopy.size()));
    std::memcpy(m_blockCopy.data(), block.constData(), m_blockCopy.size());
  }
  CConfigPageBase::onSaveConfig();
}

// Compares truth values rather than bytes: a stored 2 counts as on and stays 2 while the box is
// ticked.
void CEncodeMediaConfig::setFlag(CRecordBytes& bytes, int offset, bool on)
{
  // A flag that already says the same keeps its byte.
  if ((bytes.byte(offset) != 0) != on)
    bytes.setByte(offset, on ? 1 : 0);
}

// Resolution, quality and frame rate are absent because their change handlers have already written
// them. A box without a selection is skipped, so the stored value survives.
void CEncodeMediaConfig::saveStream(int which)
{
  using L = CEncodeRecordLayout;
  const SStream& s = stream(which);
  CRecordBytes bytes = record();
  const int block = streamBlock(which);
  if (s.control->currentIndex() >= 0)
    bytes.setInt32(block + L::kControl, s.control->currentIndex());
  // A rate that only onUpdateQualifiedRate displayed may differ from the stored one and is
  // therefore not written.
  if ((s.ratePicked || s.rateRefilled) && s.bitRate->currentIndex() >= 0)
    bytes.setInt32(block + L::kBitRate, s.bitRate->currentText().toInt());
  if (s.iFrameInterval->currentIndex() >= 0)
    bytes.setInt32(block + L::kIFrameInterval, s.iFrameInterval->currentIndex() + encode_media_config::kLowestInterval);
  setFlag(bytes, block + L::kVideo, s.video->isChecked());
  setFlag(bytes, block + L::kAudio, s.audio->isChecked());
  if (s.compression->currentIndex() >= 0)
    bytes.setUInt32(block + L::kCompression, s.compression->currentData().toUInt());
}

// Writes only a profile the operator picked from a visible list. The entry's first number is the
// position plus one, which matches how loadProfile reads it.
void CEncodeMediaConfig::saveProfile()
{
  using L = CEncodeRecordLayout;
  if (!m_profileShown || !m_profilePicked || m_profile->currentIndex() < 0)
    return;
  CRecordBytes bytes = record();
  const int entry = L::kProfiles + L::kProfileEntrySize * m_channel;
  bytes.setInt32(entry, m_profile->currentIndex() + 1);
  bytes.setInt32(entry + 4, m_profile->currentData().toInt());
  bytes.setInt32(L::kProfilePosition, m_profile->currentIndex());
}

// ---- Changes ----------------------------------------------------------------

bool CEncodeMediaConfig::mayChange(int index)
{
  // Clearing a list reports index -1, and filling during a load reports real ones; neither is an
  // operator's change.
  if (index < 0 || !m_loaded)
    return false;
  // Zeroed before each query so that a reselection mark from an earlier one is not sent again.
  m_query.fill(0);
  return true;
}

// The receiver gets the record itself, so callers must write the new value before they ask.
void CEncodeMediaConfig::askRates(int which)
{
  emit getCodeStearmValue(m_record, m_channel, which, m_query.data());
}

void CEncodeMediaConfig::changeResolution(int which, int index)
{
  using L = CEncodeRecordLayout;
  if (!mayChange(index))
    return;
  // The flag stays down during askRates and is raised only afterwards. An answer that arrives
  // inside the emit thus fills the list without starting a fit; a later one starts it.
  m_recompute = false;
  CRecordBytes bytes = record();
  // Turns the position among offered codes back into a code: with 3 and 6 offered, position 1
  // gives 6. A negative result ends the change before anything is written.
  const int code = L::codeAt(bytes, L::resolutionTable(which), L::kResolutionCodes, index);
  if (code < 0)
    return;
  bytes.setInt32(streamBlock(which) + L::kResolution, code);
  // The mark must follow mayChange, which has just cleared the array. Dropping m_reselecting here
  // limits it to this one query.
  if (which == L::kExtraStream && m_reselecting) {
    m_query[kReselectionMark] = 1;
    m_reselecting = false;
  }
  askRates(which);
  m_recompute = true;
}

void CEncodeMediaConfig::changeQuality(int which, int index)
{
  if (!mayChange(index))
    return;
  record().setInt32(streamBlock(which) + CEncodeRecordLayout::kQuality, index + 1);
  askRates(which);
}

// Sends the record with the new rate along with the stream's part of m_blockCopy. That copy is
// renewed only by load and save, so several changes in a row are all compared with the same
// earlier state.
void CEncodeMediaConfig::changeFps(int which, int index)
{
  using L = CEncodeRecordLayout;
  if (!mayChange(index))
    return;
  record().setInt32(streamBlock(which) + L::kFps, index + 1);
  // The library compares with the stream's settings before the change.
  char* before = m_blockCopy.data() + (which == L::kMainStream ? 0 : L::kStreamBlockSize);
  emit getCodeStreamValueByFrameChanged(m_record, m_channel, before, which, m_query.data());
}

void CEncodeMediaConfig::changeControl(int which, int index)
{
  if (!mayChange(index))
    return;
  // The boxes are switched before the query, so the form already fits the new mode when an answer
  // comes.
  applyControl(which, index);
  record().setInt32(streamBlock(which) + CEncodeRecordLayout::kControl, index);
  askRates(which);
}

// A compression change sends no query; saveStream reads the box.
void CEncodeMediaConfig::onChangeCurrentIndexCompressionMain(int) {}

void CEncodeMediaConfig::onChangeCurrentIndexResolutionMain(int index)
{
  changeResolution(CEncodeRecordLayout::kMainStream, index);
}

void CEncodeMediaConfig::onChangeCurrentIndexQualityMain(int index)
{
  changeQuality(CEncodeRecordLayout::kMainStream, index);
}

void CEncodeMediaConfig::onChangeCurrentIndexFPSMain(int index)
{
  changeFps(CEncodeRecordLayout::kMainStream, index);
}

void CEncodeMediaConfig::onChangeCurrentIndexStreamCtrlMain(int index)
{
  changeControl(CEncodeRecordLayout::kMainStream, index);
}

void CEncodeMediaConfig::onChangeCurrentIndexResolutionExtra(int index)
{
  changeResolution(CEncodeRecordLayout::kExtraStream, index);
}

void CEncodeMediaConfig::onChangeCurrentIndexQualityExtra(int index)
{
  changeQuality(CEncodeRecordLayout::kExtraStream, index);
}

void CEncodeMediaConfig::onChangeCurrentIndexFPSExtra(int index)
{
  changeFps(CEncodeRecordLayout::kExtraStream, index);
}

void CEncodeMediaConfig::onChangeCurrentIndexStreamCtrlExtra(int index)
{
  changeControl(CEncodeRecordLayout::kExtraStream, index);
}

// Ties extra audio to extra video. With audio ticked, switching video off remembers the tick and
// clears the box; switching video on again restores it. It does not look at m_loaded, so it also
// runs during a load.
void CEncodeMediaConfig::onExtraVideoCheckStateChanged(int state)
{
  if (state == Qt::Checked) {
    m_extra.audio->setCheckState(m_extraAudio);
  } else {
    m_extraAudio = m_extra.audio->checkState();
    m_extra.audio->setChecked(false);
  }
  m_extra.audio->setEnabled(state == Qt::Checked);
}

// ---- Bit-rate answers -------------------------------------------------------

void CEncodeMediaConfig::fillRates(int which, const char* table, qint32 reference)
{
  QComboBox* box = stream(which).bitRate;
  box->clear();
  if (!table)
    return;
  int current = -1;
  for (int k = 0; k < kMostRates; ++k) {
    qint32 rate = 0;
    // Copied bytewise because a char pointer need not be aligned for a 32-bit number.
    std::memcpy(&rate, table + 4 * k, sizeof rate);
    if (rate <= 0)
      break;
    box->addItem(QString::number(rate));
    if (current < 0 && rate >= reference)
      current = k;
  }
  // No rate reaches the reference: the highest one offered.
  box->setCurrentIndex(current >= 0 ? current : box->count() - 1);
}

// Selects by the rate stored in the record and does not set rateRefilled, so this display alone
// never changes what a save writes. Any stream number other than the main one counts as the extra
// stream.
void CEncodeMediaConfig::onUpdateQualifiedRate(int which, char* table)
{
  using L = CEncodeRecordLayout;
  const int s = which == L::kMainStream ? L::kMainStream : L::kExtraStream;
  fillRates(s, table, record().int32(streamBlock(s) + L::kBitRate));
}

void CEncodeMediaConfig::onUpdateEncodeBitRateValue(int which, char* table, int value)
{
  using L = CEncodeRecordLayout;
  const int s = which == L::kMainStream ? L::kMainStream : L::kExtraStream;
  fillRates(s, table, value);
  // The rate selected for this answer is meant to be saved, even if the operator does not touch
  // the box.
  stream(s).rateRefilled = true;
  if (m_recompute && m_loaded) {
    runFit();
    // Cleared after the fit, not before: reselecting the resolution inside runFit sets the flag
    // again, and the next answer would otherwise start another fit.
    m_recompute = false;
  }
}

// ---- Extra-stream capacity fit ------------------------------------------------

void CEncodeMediaConfig::showExtraWidgets(bool shown)
{
  // The extra compression box is not in this list and stays visible.
  for (QWidget* widget : std::initializer_list<QWidget*>{m_extra.resolution, m_extra.quality, m_extra.fps,
                                                         m_extra.control, m_extra.bitRate, m_extra.iFrameInterval,
                                                         m_extra.video, m_extra.audio})
    widget->setVisible(shown);
}

// Applies the fit's result in two phases: first it rebuilds the extra stream's lists with the
// change handlers off, then it selects the fitted values with them on, so that the queries go out.
// Without cuts, only a lowered resolution and the widgets' visibility are applied.
void CEncodeMediaConfig::runFit()
{
  using L = CEncodeRecordLayout;
  CRecordBytes bytes = record();
  const CExtraStreamFit::SResult fit = m_fit.fit(bytes, m_channel);
  const int extra = streamBlock(L::kExtraStream);
  if (fit.lowerResolution >= 0)
    bytes.setInt32(extra + L::kResolution, fit.lowerResolution);
  showExtraWidgets(fit.extraVideo);
  if (!fit.cuts)
    return;
  const CExtraStreamFit::SFormat& settings = fit.settings;

  // Keeps clearing and refilling the lists from writing to the record or sending queries.
  m_loaded = false;
  m_extra.resolution->clear();
  for (int code : fit.codes)
    m_extra.resolution->addItem(CEncodeResolutions::translatedName(code));
  // changeResolution looks codes up in this table, so it must offer the same codes as the
  // shortened box before anything is selected.
  for (int code = 0; code < L::kResolutionCodes; ++code)
    bytes.setInt32(L::kExtraResolutions + 4 * code, fit.offered[size_t(code)]);
  if (m_extra.fps->count() != fit.fps) {
    m_extra.fps->clear();
    for (int fps = 1; fps <= fit.fps; ++fps)
      m_extra.fps->addItem(QString::number(fps));
  }
  // Adding items has already selected the first one. Without this reset, choosing position 0 below
  // would be no change, and its query would not be sent.
  m_extra.resolution->setCurrentIndex(-1);
  m_loaded = true;

  // Selecting the values again sends the usual queries; the resolution's
  // tells the library that the fit chose it.
  const int position = int(fit.codes.indexOf(settings.resolution));
  if (position >= 0) {
    m_reselecting = true;
    m_extra.resolution->setCurrentIndex(position);
    // changeResolution normally clears the mark itself; this covers the case where it returned
    // early or was not called.
    m_reselecting = false;
    bytes.setInt32(extra + L::kResolution, settings.resolution);
  } else {
    m_extra.resolution->setCurrentIndex(0);
  }
  // Keeps the fitted rate if it is below the new limit and uses the limit otherwise: with a limit
  // of 20, 15 stays 15 and 25 becomes 20.
  if (settings.fps < fit.fps) {
    m_extra.fps->setCurrentIndex(settings.fps - 1);
    bytes.setInt32(extra + L::kFps, settings.fps);
  } else if (fit.fps > 0) {
    m_extra.fps->setCurrentIndex(fit.fps - 1);
    bytes.setInt32(extra + L::kFps, fit.fps);
  }
  // The record is written first because selecting the position may send a query that carries it.
  // If the box already shows the value, no signal fires, yet the record is still right.
  bytes.setInt32(extra + L::kControl, settings.control);
  m_extra.control->setCurrentIndex(settings.control);
  bytes.setInt32(extra + L::kQuality, settings.quality);
  m_extra.quality->setCurrentIndex(settings.quality - 1);
  // The interval box has no change slot, so this step sends no query.
  bytes.setInt32(extra + L::kIFrameInterval, settings.iFrameInterval);
  m_extra.iFrameInterval->setCurrentIndex(settings.iFrameInterval - encode_media_config::kLowestInterval);
}
