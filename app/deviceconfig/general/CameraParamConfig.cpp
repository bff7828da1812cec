/*
 * Shows one camera record as a form of lists, sliders and text fields, and ties the widgets to
 * byte offsets in that record. The constructor creates the widgets first, then fills the lists
 * that do not depend on the device, describes the fields to the form object and connects the
 * signals. When a record loads, one hook rebuilds the shutter and scene lists before the values go
 * in, and another settles the dependent fields afterwards. Between loads, small slots keep value
 * labels, visibility and enabled states in step with the user's choices. Saving is handed to the
 * base page.
 */
#include "CameraParamConfig.h"

#include "deviceconfig/framework/ConfigPageLayout.h"
#include "deviceconfig/framework/RecordBytes.h"

#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace camera_param_config {

// Fields of the camera record; the same for every channel, since the device
// serves one channel's record at a time.
constexpr int kClearFogOffered = 2;
// The two "offered" flags are read as single bytes through offered(), while most of the other
// offsets here are read and written as 32-bit integers, so neighbouring fields lie four bytes
// apart.
constexpr int kFisheyeOffered = 4;
constexpr int kWideDynamicUpper = 8;
constexpr int kWideDynamic = 12;
constexpr int kVideoProfile = 16;
constexpr int kSceneMode = 7304;
constexpr int kDayNightMode = 7308;
constexpr int kAeReference = 7312;
constexpr int kAutoIris = 7316;
constexpr int kBacklight = 7320;
constexpr int kExposureMode = 7324;
constexpr int kTimeLower = 7328;
constexpr int kTimeUpper = 7332;
constexpr int kAgcUpper = 7336;
constexpr int kAgc = 7340;
constexpr int kFlip = 7344;
constexpr int kMirror = 7348;
constexpr int kAntiFlashing = 7352;
constexpr int kSlowShutter = 7356;
constexpr int kIrCut = 7360;
constexpr int kDncThreshold = 7364;
constexpr int kAeSensitivity = 7368;
constexpr int kDayNtLevel = 7372;
constexpr int kNightNtLevel = 7376;
constexpr int kIrSwap = 7380;
constexpr int kShutterCount = 9864;
// The table runs up to the clear-fog byte: (10040 - 9868) / 4 = 172 / 4 = 43 entries, which is
// kMostShutterSpeeds. If either offset moves, that constant has to move with it.
constexpr int kShutterTable = 9868;
// One byte, unlike the level that follows it at 10044, so it must be described with byte() and not
// int32(), which would also cover the three bytes in between.
constexpr int kClearFog = 10040;
constexpr int kClearFogLevel = 10044;
constexpr int kFisheyeMounting = 10424;
constexpr int kFisheyeScene = 10428;

constexpr int kMicrosecondsPerSecond = 1000000;
// A double, so that timeText divides without losing the decimals; the per-second constant above is
// an int because shutterText wants a whole denominator.
constexpr double kMicrosecondsPerMillisecond = 1000.0;
constexpr int kHighestLevel = 100;
constexpr int kFieldWidth = 80;
constexpr int kExposureWidth = 100;
constexpr int kWidestExposure = 150;
constexpr int kWidestSlider = 150;
constexpr int kPageWidth = 890;
constexpr int kPageHeight = 656;

// The display scenes of a ceiling mounting, and of a wall mounting, with
// the codes the record stores.
struct Scene {
  const char* text;
  // Kept as the item's data in the list, since the codes do not follow the row numbers: row 3 of
  // the ceiling scenes has code 10.
  int code;
};
const Scene kCeilingScenes[] = {{"ORIG", 0}, {"R", 1}, {"P360_SEPE", 6}, {"RRRR_R", 10}};
// The same text as the first ceiling scene but another code, 3 instead of 0. A list left over from
// the other mounting would therefore look right and store the wrong scene.
const Scene kWallScenes[] = {{"ORIG", 3}};
// The mounting codes equal the row numbers of the fisheye app list, where row 0 is "Ceil" and row
// 2 is "Wall"; changing the order of that list would break the match.
constexpr int kCeiling = 0;
constexpr int kWall = 2;

bool offered(const CRecordBytes& record, int byte)
{
  return record.byte(byte) != 0;
}

}  // namespace camera_param_config

// buildForm has to run first because the later steps use the widget pointers it sets.
// connectControls comes last, so filling the lists and setting the sliders' first values does not
// yet call this page's slots.
CCameraParamConfig::CCameraParamConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CCameraParamConfig"));
  setConfigBuffer(CFG_TYPE_CAMERA_PARAM, kRecordSize);
  buildForm();
  fillFixedLists();
  describeRecord();
  connectControls();
}

// Gives three decimals, one for each digit of microseconds below a millisecond, so no stored digit
// is lost: 33 becomes "0.033" and 80000 becomes "80.000". The decimal sign is a point whatever the
// system's language, which is what timeMicroseconds expects.
QString CCameraParamConfig::timeText(qint64 microseconds)
{
  return QString::asprintf("%0.3f", double(microseconds) / camera_param_config::kMicrosecondsPerMillisecond);
}

qint64 CCameraParamConfig::timeMicroseconds(const QString& text)
{
  bool ok = false;
  const double milliseconds = text.toDouble(&ok);
  if (!ok || !std::isfinite(milliseconds))
    return 0;
  // The small addend keeps 0.033 from becoming 32.999... and so 32.
  return qint64(std::trunc((milliseconds + 0.0001) * camera_param_config::kMicrosecondsPerMillisecond));
}

// The whole-number division drops the remainder: 40000 microseconds give 25 and the text ends in
// "_1/25", and 33333 give 30. The text is for display only; the mode to store travels as the
// item's data.
QString CCameraParamConfig::shutterText(quint32 microseconds)
{
  // An entry of 0 names no speed the page can divide by.
  const quint32 denominator = microseconds == 0 ? 0 : camera_param_config::kMicrosecondsPerSecond / microseconds;
  return tr("HandOper") + QStringLiteral("_1/") + QString::number(denominator);
}

// The page becomes the parent and so deletes the box. The list starts empty; fillFixedLists or one
// of the two list methods that run before a load puts the items in.
QComboBox* CCameraParamConfig::combo(const char* name)
{
  auto* box = new QComboBox(this);
  box->setObjectName(QLatin1String(name));
  box->setMinimumWidth(camera_param_config::kFieldWidth);
  // Translated items are wider than the English ones.
  box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  return box;
}

// Sets no limits itself. The time fields get a validator in fillFixedLists, and several level
// fields get their range of 0 to 100 in describeRecord.
QLineEdit* CCameraParamConfig::levelField(const char* name)
{
  auto* edit = new QLineEdit(this);
  edit->setObjectName(QLatin1String(name));
  edit->setFixedWidth(camera_param_config::kFieldWidth);
  return edit;
}

// Creates the widgets the other methods rely on and places them in caption and field pairs:
// columns 0 and 1, 2 and 3, and in the last two rows also 4 and 5. It may run only once, since it
// installs the page's layout and overwrites the member pointers.
void CCameraParamConfig::buildForm()
{
  using namespace camera_param_config;
  resize(kPageWidth, kPageHeight);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(20, 20, 20, 20);
  grid->setSpacing(10);
  const auto label = [this](const QString& text, const char* name = nullptr) {
    auto* made = new QLabel(text, this);
    if (name)
      made->setObjectName(QLatin1String(name));
    return made;
  };
  // The caption has to be a QLabel, because its text is taken through an unchecked cast to name
  // the field for screen readers.
  const auto place = [grid](int row, int column, QWidget* caption, QWidget* field) {
    field->setAccessibleName(qobject_cast<QLabel*>(caption)->text());
    grid->addWidget(caption, row, column);
    grid->addWidget(field, row, column + 1, Qt::AlignLeft);
  };

  m_exposureMode = combo("comboBoxExposureMode");
  m_exposureMode->setMinimumWidth(kExposureWidth);
  m_exposureMode->setMaximumWidth(kWidestExposure);
  m_timeLabel = label(tr("Time"));
  m_timeLower = levelField("lineEditExposureModeTimeLower");
  m_timeDash = label(QStringLiteral("--"));
  m_timeUpper = levelField("lineEditExposureModeTimeUpper");
  m_timeUnit = label(tr("ms"));
  m_timeLower->setAccessibleName(tr("Time"));
  m_timeUpper->setAccessibleName(tr("Time"));
  // The two time fields, the dash and the unit share one layout that spans columns 3 to 5, so
  // their widths do not stretch the single grid columns used by the rows below.
  auto* timeRow = new QHBoxLayout;
  timeRow->setSpacing(6);
  timeRow->addWidget(m_timeLower);
  timeRow->addWidget(m_timeDash);
  timeRow->addWidget(m_timeUpper);
  timeRow->addWidget(m_timeUnit);
  timeRow->addStretch(1);
  place(0, 0, label(tr("Exposure Mode")), m_exposureMode);
  grid->addWidget(m_timeLabel, 0, 2);
  grid->addLayout(timeRow, 0, 3, 1, 3);

  m_dayNightMode = combo("comboBoxDayNightMode");
  m_sceneMode = combo("comboBoxSceneMode");
  place(1, 0, label(tr("Day/Night Mode")), m_dayNightMode);
  place(1, 2, label(tr("Scene Mode")), m_sceneMode);
  m_videoProfile = combo("comboBoxVideoProfile");
  m_slowShutter = combo("comboBoxSlowShutter");
  place(2, 0, label(tr("Video Profile")), m_videoProfile);
  place(2, 2, label(tr("Slow shutter")), m_slowShutter);
  m_dayNtLevel = combo("comboBoxDayNTLevel");
  m_nightNtLevel = combo("comboBoxNightNTLevel");
  place(3, 0, label(tr("Day NT Level")), m_dayNtLevel);
  place(3, 2, label(tr("Night NT Level")), m_nightNtLevel);
  m_agc = combo("comboBoxAGC");
  m_agcUpper = levelField("lineEditAGCUpper");
  place(4, 0, label(tr("AGC")), m_agc);
  place(4, 2, label(tr("Upper")), m_agcUpper);
  m_wideDynamic = combo("comboBoxWideDynamic");
  m_wideDynamicUpper = levelField("lineEditWideDynamicUpper");
  place(5, 0, label(tr("Wide Dynamic")), m_wideDynamic);
  place(5, 2, label(tr("Upper")), m_wideDynamicUpper);
  m_aeReference = levelField("lineEditAEReference");
  auto* referenceRow = new QHBoxLayout;
  referenceRow->addWidget(m_aeReference);
  referenceRow->addWidget(label(tr("(Default 50)")));
  referenceRow->addStretch(1);
  m_aeReference->setAccessibleName(tr("AE Reference"));
  grid->addWidget(label(tr("AE Reference")), 6, 0);
  grid->addLayout(referenceRow, 6, 1, 1, 3);

  // Takes the addresses of the member pointers because it creates the slider and its value label
  // itself and hands both back through them. The value label stays empty until fillFixedLists
  // writes the first number.
  const auto sliderRow = [&](int row, const QString& caption, QSlider** slider, const char* name, QLabel** value,
                             const char* valueName) {
    *slider = new QSlider(Qt::Horizontal, this);
    (*slider)->setObjectName(QLatin1String(name));
    (*slider)->setMaximumWidth(kWidestSlider);
    (*slider)->setMinimumWidth(kWidestSlider);
    (*slider)->setAccessibleName(caption);
    *value = label(QString(), valueName);
    auto* line = new QHBoxLayout;
    line->addWidget(*slider);
    line->addWidget(*value);
    line->addStretch(1);
    grid->addWidget(label(caption), row, 0);
    grid->addLayout(line, row, 1, 1, 3);
  };
  sliderRow(7, tr("DNC Threshold"), &m_dncThreshold, "horizontalSliderDNCThreshold", &m_dncValue, "label_13");
  sliderRow(8, tr("AE Sensitivity"), &m_aeSensitivity, "horizontalSliderAESensitivity", &m_aeValue, "label_14");

  m_irCut = combo("comboBoxIRCUT");
  place(9, 0, label(tr("IR_CUT")), m_irCut);
  m_clearFog = combo("comboBoxClearFog");
  m_clearFogLevel = levelField("lineEditClearFogLevel");
  m_clearFogLabel = label(tr("Clear Fog"), "labelClearFog");
  m_clearFogLevelLabel = label(tr("Level"), "labelClearFogLevel");
  place(10, 0, m_clearFogLabel, m_clearFog);
  place(10, 2, m_clearFogLevelLabel, m_clearFogLevel);
  m_fisheyeScene = combo("comboBoxFisheyeSecene");
  m_fisheyeApp = combo("comboBoxFisheyeApp");
  m_fisheyeSceneLabel = label(tr("Fisheye Secene"), "labelFisheyeSecene");
  m_fisheyeAppLabel = label(tr("Fisheye App"), "labelFisheyeApp");
  place(11, 0, m_fisheyeSceneLabel, m_fisheyeScene);
  place(11, 2, m_fisheyeAppLabel, m_fisheyeApp);

  m_backlight = combo("comboBoxBlacklight");
  m_mirror = combo("comboBoxMirror");
  m_antiFlashing = combo("comboBoxAntiFlashing");
  place(12, 0, label(tr("Backlight")), m_backlight);
  place(12, 2, label(tr("Mirror")), m_mirror);
  place(12, 4, label(tr("Anti flashing")), m_antiFlashing);
  m_autoIris = combo("comboBoxAutoIris");
  m_flip = combo("comboBoxFlip");
  m_irSwap = combo("comboBoxIRSwap");
  place(13, 0, label(tr("Auto Iris")), m_autoIris);
  place(13, 2, label(tr("Flip")), m_flip);
  place(13, 4, label(tr("IR Swap")), m_irSwap);

  // Column 6 and row 14 hold no widgets and take up the spare space, which keeps the form at the
  // top left and the button row, spanning all seven columns, at the bottom.
  grid->setColumnStretch(6, 1);
  grid->setRowStretch(14, 1);
  CConfigPageLayout::Buttons buttons;
  grid->addLayout(CConfigPageLayout::saveButtonRow(this, &buttons), 15, 0, 1, 7);
  m_apply = buttons.apply;
  m_ok = buttons.ok;
  m_cancel = buttons.cancel;
}

// Fills the lists that are the same for every device. The lists without item data are described in
// describeRecord without byData, so the order of their items carries meaning and new entries
// cannot simply be sorted in.
void CCameraParamConfig::fillFixedLists()
{
  using namespace camera_param_config;
  const QStringList offOn = {tr("OFF"), tr("ON")};
  m_dayNightMode->addItems({tr("Auto"), tr("Multicolor"), tr("BlackWhite")});
  m_sceneMode->addItems({tr("Auto"), tr("Indoor"), tr("Outdoor")});
  m_videoProfile->addItems({tr("Style1"), tr("Style2"), tr("Style3")});
  m_slowShutter->addItems({tr("None"), tr("Low"), tr("Middle"), tr("Strong")});
  for (int level = 0; level <= 5; ++level) {
    m_dayNtLevel->addItem(QString::number(level));
    m_nightNtLevel->addItem(QString::number(level));
  }
  for (QComboBox* box : {m_agc, m_wideDynamic, m_backlight, m_mirror, m_antiFlashing, m_autoIris, m_flip, m_irSwap})
    box->addItems(offOn);
  m_irCut->addItems({tr("SyncSwitch"), tr("AutoSwitch")});
  m_clearFog->addItems(offOn);
  // Adding items to an empty list selects the first one; this takes the selection back, so that
  // the page does not show clear fog as OFF before a record has been loaded.
  m_clearFog->setCurrentIndex(-1);
  for (const Scene& scene : kCeilingScenes)
    m_fisheyeScene->addItem(QLatin1String(scene.text), scene.code);
  m_fisheyeApp->addItems({tr("Ceil"), tr("Tabl"), tr("Wall")});
  // The mounting is only displayed. The user cannot change it here, and describeRecord marks the
  // same field read-only.
  m_fisheyeApp->setEnabled(false);
  m_fisheyeApp->setCurrentIndex(0);

  m_dncThreshold->setRange(10, 50);
  m_dncThreshold->setValue(20);
  m_aeSensitivity->setRange(1, 10);
  m_aeSensitivity->setValue(5);
  // Written by hand because the sliders' signals are connected later, in connectControls; without
  // these two lines the labels would stay blank until a slider first moved.
  m_dncValue->setText(QString::number(m_dncThreshold->value()));
  m_aeValue->setText(QString::number(m_aeSensitivity->value()));

  // 100, or up to two digits, a point and one to three decimals.
  const QRegularExpression time(QRegularExpression::anchoredPattern(QStringLiteral("100|([0-9]{0,2}[.][0-9]{1,3})")));
  for (QLineEdit* edit : {m_timeLower, m_timeUpper}) {
    // Anchoring makes the whole text match and not just a part of it. "80.0" and ".5" match, while
    // "80" is only the beginning of a match because every number except 100 needs its point. The
    // field owns its validator.
    edit->setValidator(new QRegularExpressionValidator(time, edit));
    edit->setContextMenuPolicy(Qt::NoContextMenu);
  }
}

// Binds each offset to its widget and adds conversions, ranges and conditions. Slow shutter halves
// the stored value: 6 shows row 3, and row 3 becomes 6 again. It halves as unsigned, so a stored
// -1 becomes 2147483647, which matches no row, where signed division would give 0 and show "None".
void CCameraParamConfig::describeRecord()
{
  using namespace camera_param_config;
  CRecordForm& f = form();
  // Both lists depend on the loaded record, so they must be rebuilt before the values go in;
  // otherwise a stored mode or scene would be looked up among the previous record's items.
  f.beforeLoad([this](CRecordBytes& record) {
    listShutterSpeeds(record);
    listFisheyeScenes(record);
  });
  const auto timeToField = [](const QVariant& microseconds) { return QVariant(timeText(microseconds.toLongLong())); };
  const auto fieldToTime = [](const QVariant& text) { return QVariant(timeMicroseconds(text.toString())); };
  // A fixed speed leaves the time window as the device holds it.
  const auto automatic = [this](const CRecordBytes&) { return m_exposureMode->currentIndex() == 0; };
  // Matched by item data, because the list is sorted by time and a row number therefore does not
  // tell the mode.
  f.int32(kExposureMode, m_exposureMode).byData();
  f.int32(kSceneMode, m_sceneMode);
  // The condition asks the list and not the record, so it follows what the user has chosen at the
  // moment it is checked. It relies on "Auto" being row 0, where listShutterSpeeds puts it.
  f.int32(kTimeLower, m_timeLower).convert(timeToField, fieldToTime).shownIf(automatic).label(m_timeLabel);
  f.int32(kTimeUpper, m_timeUpper)
      .convert(timeToField, fieldToTime)
      .shownIf(automatic)
      .label(m_timeDash)
      .label(m_timeUnit);
  f.int32(kBacklight, m_backlight);
  f.int32(kAutoIris, m_autoIris);
  f.int32(kDayNightMode, m_dayNightMode);
  f.int32(kAgc, m_agc);
  f.int32(kAgcUpper, m_agcUpper).range(0, kHighestLevel);
  f.int32(kAeReference, m_aeReference).range(0, kHighestLevel);
  f.int32(kWideDynamic, m_wideDynamic);
  f.int32(kWideDynamicUpper, m_wideDynamicUpper).range(0, kHighestLevel);
  // Slow shutter is stored as 0, 2, 4, 6; an odd value shows the step below.
  f.int32(kSlowShutter, m_slowShutter)
      .convert([](const QVariant& stored) { return QVariant(qlonglong(quint32(stored.toLongLong()) / 2)); },
               [](const QVariant& index) { return QVariant(index.toLongLong() * 2); });
  f.int32(kIrCut, m_irCut);
  f.int32(kDayNtLevel, m_dayNtLevel);
  f.int32(kNightNtLevel, m_nightNtLevel);
  f.int32(kDncThreshold, m_dncThreshold);
  f.int32(kAeSensitivity, m_aeSensitivity);
  f.int32(kAntiFlashing, m_antiFlashing);
  f.int32(kFlip, m_flip);
  f.int32(kMirror, m_mirror);
  f.int32(kIrSwap, m_irSwap);
  f.int32(kVideoProfile, m_videoProfile);
  // Clear fog and the fish-eye scene only where the camera has them: the
  // rows are hidden and never written otherwise.
  const auto clearFog = [](const CRecordBytes& record) { return offered(record, kClearFogOffered); };
  // Reads the flag from the record passed in each time, so the answer can differ from one loaded
  // record to the next.
  const auto fisheye = [](const CRecordBytes& record) { return offered(record, kFisheyeOffered); };
  f.byte(kClearFog, m_clearFog)
      .convert([](const QVariant& stored) { return stored; },
               [](const QVariant& index) { return QVariant(index.toLongLong() != 0 ? 1 : 0); })
      .shownIf(clearFog)
      .label(m_clearFogLabel);
  f.int32(kClearFogLevel, m_clearFogLevel).shownIf(clearFog).label(m_clearFogLevelLabel);
  f.int32(kFisheyeMounting, m_fisheyeApp).readOnly().shownIf(fisheye).label(m_fisheyeAppLabel);
  f.int32(kFisheyeScene, m_fisheyeScene).byData().shownIf(fisheye).label(m_fisheyeSceneLabel);
  // Runs on the widgets once the values are in. The two default times are only set as field text,
  // and the zeros in the record are not touched here; "80.0" converts back to 80000 microseconds.
  f.afterLoad([this](CRecordBytes& record) {
    // Both times 0: the window the device uses by default.
    if (record.int32(kTimeLower) == 0 && record.int32(kTimeUpper) == 0) {
      m_timeLower->setText(QStringLiteral("0"));
      m_timeUpper->setText(QStringLiteral("80.0"));
    }
    // A scene code no item has leaves the first item shown; the code goes back as it came.
    if (m_fisheyeScene->currentIndex() < 0 && m_fisheyeScene->count() > 0)
      m_fisheyeScene->setCurrentIndex(0);
    // The level fields follow their switches also where a load left the index as it was.
    onCurrentIndexAGC(m_agc->currentIndex());
    onCurrentIndexWideDynamic(m_wideDynamic->currentIndex());
    onCurrentIndexClearFogChanged(m_clearFog->currentIndex());
    onCurrentIndexChangedScene(m_exposureMode->currentIndex());
  });
}

// Sorting separates the row from the mode. A table of 10000, 40000, 20000 has modes 1, 2, 3 and is
// listed as Auto, 1/25 (mode 2), 1/50 (mode 3), 1/100 (mode 1).
void CCameraParamConfig::listShutterSpeeds(const CRecordBytes& record)
{
  using namespace camera_param_config;
  // Drops the previous record's speeds, and with them the selection; the stored mode is selected
  // again when the form loads the field.
  m_exposureMode->clear();
  m_exposureMode->addItem(tr("Auto"), 0);
  // At most the slots the table has, whatever the count says.
  const int count = std::clamp(record.int32(kShutterCount), 0, kMostShutterSpeeds);
  // Each time is paired with its mode before sorting, since the position in the table is lost
  // afterwards. Entries with equal times keep the order of the table.
  std::vector<std::pair<quint32, int>> speeds;  // microseconds, exposure mode
  for (int entry = 0; entry < count; ++entry)
    speeds.emplace_back(record.uint32(kShutterTable + 4 * entry), entry + 1);
  // Longest first; the device's table itself stays as it is.
  std::stable_sort(speeds.begin(), speeds.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [microseconds, mode] : speeds)
    m_exposureMode->addItem(shutterText(microseconds), mode);
}

// Leaves the list alone when the camera has no fisheye, as its row is hidden then. A mounting that
// is neither ceiling nor wall leaves the list empty, which is why the hook after loading checks
// the count before it selects row 0.
void CCameraParamConfig::listFisheyeScenes(const CRecordBytes& record)
{
  using namespace camera_param_config;
  if (!offered(record, kFisheyeOffered))
    return;
  m_fisheyeScene->clear();
  const qint32 mounting = record.int32(kFisheyeMounting);
  const auto add = [this](const auto& scenes) {
    for (const Scene& scene : scenes)
      m_fisheyeScene->addItem(QLatin1String(scene.text), scene.code);
  };
  if (mounting == kCeiling)
    add(kCeilingScenes);
  else if (mounting == kWall)
    add(kWallScenes);
}

// Clears whatever already connects OK and Apply to this page before connecting them anew; a
// connection left in place would run its slot in addition. Cancel is not touched here.
void CCameraParamConfig::connectControls()
{
  connect(m_timeLower, &QLineEdit::textChanged, this, &CCameraParamConfig::onLeExposureModeTimeChanged);
  connect(m_timeUpper, &QLineEdit::textChanged, this, &CCameraParamConfig::onLeExposureModeTimeChanged);
  // OK saves and returns; its button is enabled only while a save may go.
  disconnect(m_ok, nullptr, this, nullptr);
  disconnect(m_apply, nullptr, this, nullptr);
  connect(m_ok, &QToolButton::clicked, this, &CCameraParamConfig::onSaveConfig);
  // Slots on one signal run in the order they were connected, so the save starts before the page
  // is left. Swapping these two lines would reverse that.
  connect(m_ok, &QToolButton::clicked, this, &CCameraParamConfig::returnToMainPanel);
  connect(m_apply, &QToolButton::clicked, this, &CCameraParamConfig::onApply);
  connect(m_dncThreshold, &QSlider::valueChanged, this, &CCameraParamConfig::onSliderValueChangedDNCT);
  connect(m_aeSensitivity, &QSlider::valueChanged, this, &CCameraParamConfig::onSliderValueChangedAE);
  connect(m_exposureMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &CCameraParamConfig::onCurrentIndexChangedScene);
  connect(m_agc, qOverload<int>(&QComboBox::currentIndexChanged), this, &CCameraParamConfig::onCurrentIndexAGC);
  connect(m_wideDynamic, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &CCameraParamConfig::onCurrentIndexWideDynamic);
  connect(m_clearFog, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &CCameraParamConfig::onCurrentIndexClearFogChanged);
}

// Only the log line depends on whether the answer belongs to this page; the base page receives
// every answer, whatever its type, device or channel.
void CCameraParamConfig::onUpdateConfig(int type, long device, int channel, char* data)
{
  if (isOwnAnswer(type, device, channel))
    qDebug() << "Update CameraParam Config";
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}

void CCameraParamConfig::onSaveConfig()
{
  CConfigPageBase::onSaveConfig();
}

// Takes the same path as OK's first step but stays on the page.
void CCameraParamConfig::onApply()
{
  onSaveConfig();
}

void CCameraParamConfig::onOK()
{
  CConfigPageBase::onOK();
}

void CCameraParamConfig::onSliderValueChangedDNCT(int value)
{
  m_dncValue->setText(QString::number(value));
}

void CCameraParamConfig::onSliderValueChangedAE(int value)
{
  m_aeValue->setText(QString::number(value));
}

// Driven by the exposure mode list, despite its name, and not by the scene lists. An index of -1,
// as while the list is being rebuilt, hides the row too.
void CCameraParamConfig::onCurrentIndexChangedScene(int index)
{
  for (QWidget* widget : {static_cast<QWidget*>(m_timeLabel), static_cast<QWidget*>(m_timeLower),
                          static_cast<QWidget*>(m_timeDash), static_cast<QWidget*>(m_timeUpper),
                          static_cast<QWidget*>(m_timeUnit)})
    widget->setVisible(index == 0);
}

// Only row 0, "OFF", greys out the limit; its text stays in the field, so switching gain control
// back on shows the old number again.
void CCameraParamConfig::onCurrentIndexAGC(int index)
{
  m_agcUpper->setEnabled(index != 0);
}

void CCameraParamConfig::onCurrentIndexWideDynamic(int index)
{
  m_wideDynamicUpper->setEnabled(index != 0);
}

// Affects only whether the level can be edited. Whether the row is seen at all depends on the
// camera's clear-fog flag, through the conditions in describeRecord.
void CCameraParamConfig::onCurrentIndexClearFogChanged(int index)
{
  m_clearFogLevel->setEnabled(index != 0);
}

void CCameraParamConfig::onLeExposureModeTimeChanged()
{
  const double lower = m_timeLower->text().toDouble();
  const double upper = m_timeUpper->text().toDouble();
  if (lower > upper)
    m_timeUpper->setText(m_timeLower->text());
}
