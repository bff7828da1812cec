/*
 * Builds a read-only grid of captions and values and refills it whenever the device answers with
 * its version record. The constructor sets the record's type and size and then lays out the
 * labels, which show placeholders until data arrives. An answer enters through onUpdateConfig,
 * which hands a bounded view of the page's buffer to showRecord. That method writes the plain
 * numbers itself and takes the composed texts from three static helpers, which need nothing but
 * the record.
 */
#include "SystemVersion.h"

#include "deviceconfig/framework/BoundDevice.h"
#include "deviceconfig/framework/ConfigPageLayout.h"
#include "deviceconfig/framework/RecordBytes.h"
#include "widgets/Skin.h"

#include <QDate>
#include <QHBoxLayout>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QTime>
#include <QToolButton>

#include <iterator>

namespace system_version {

// Fields of the version record.
constexpr int kVersion = 0;
// Width in bytes of the version and NAT texts. The version text runs from 0 to 63, so the first
// channel count follows it directly at 64.
constexpr int kShortText = 64;
constexpr int kChannels = 64;          // and a second count at 68
constexpr int kExtraChannels = 68;
constexpr int kAlarmInputs = 72;
constexpr int kAlarmOutputs = 76;
constexpr int kRunTime = 80;
// Eight 32-bit integers take 32 bytes, from 84 up to 116, where the NAT status begins.
constexpr int kBuildTime = 84;         // year, month, day, -, hour, minute, second, -
constexpr int kNatStatus = 116;
constexpr int kNatText = 120;
// Two texts of 128 bytes end the record: 184 + 128 = 312 and 312 + 128 = 440, which is
// kRecordSize.
constexpr int kCloudId = 184;
constexpr int kSecondCloudId = 312;
constexpr int kLongText = 128;
constexpr int kUpdateIcon = 25;

// The position in this table is the status number in the record, so the order must not change. The
// macro only marks the words for translation; natStatusText translates them when it shows them.
const char* const kNatStates[] = {QT_TRANSLATE_NOOP("CSystemVersion", "Disabled"),
                                  QT_TRANSLATE_NOOP("CSystemVersion", "Detecting DNS"),
                                  QT_TRANSLATE_NOOP("CSystemVersion", "Connecting"),
                                  QT_TRANSLATE_NOOP("CSystemVersion", "Connected")};

}  // namespace system_version

CSystemVersion::CSystemVersion(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CSystemVersion"));
  // The record is the device's report: nothing on the page edits it.
  setSaves(false);
  setConfigBuffer(CFG_TYPE_SYSTEM_VERSION, kRecordSize);
  buildForm();
  // This has to follow buildForm, which creates m_ok.
  connect(m_ok, &QToolButton::clicked, this, &CSystemVersion::returnToMainPanel);
}

void CSystemVersion::buildForm()
{
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 40, 40, 40);
  grid->setHorizontalSpacing(20);
  grid->setVerticalSpacing(25);
  // Each label is a child of the page, which deletes it. Value labels pass an object name, while
  // captions leave it out.
  const auto label = [this](const QString& text, const char* name = nullptr) {
    auto* made = new QLabel(text, this);
    if (name)
      made->setObjectName(QLatin1String(name));
    return made;
  };
  // Value labels carry a placeholder until the first load.
  m_version = label(QStringLiteral("V0.0.0"), "labelVersionInfo");
  m_cloudId = label(QStringLiteral("-"), "labelCloudID");
  m_buildTime = label(QStringLiteral("0000-00-00 00:00:00"), "labelBuilTimeInfo");
  m_runStatus = label(QStringLiteral("0"), "labelRunStatusInfo");
  m_recordChannels = label(QStringLiteral("0"), "labelRecordChansInfo");
  m_expansionChannels = label(QStringLiteral("0"), "labelExChansInfo");
  m_alarmIn = label(QStringLiteral("0"), "labelAlarmInChannels");
  m_alarmOut = label(QStringLiteral("0"), "labelAlarmOutChannels");
  m_natStatus = label(QStringLiteral("-"), "labelNatStatus");

  // Firmware updates are not offered here: the button and its progress stay hidden.
  m_update = new QToolButton(this);
  m_update->setObjectName(QStringLiteral("BtnUpdate"));
  m_update->setFixedSize(system_version::kUpdateIcon, system_version::kUpdateIcon);
  m_update->setIcon(skinIcon(QStringLiteral("/buttons/update.png")));
  m_update->setIconSize(QSize(system_version::kUpdateIcon, system_version::kUpdateIcon));
  m_update->hide();
  m_progress = label(QStringLiteral("100%"), "labelMVProgress");
  m_progress->hide();
  auto* versionRow = new QHBoxLayout;
  versionRow->addWidget(m_version);
  versionRow->addWidget(m_update);
  versionRow->addWidget(m_progress);
  versionRow->addStretch(1);

  grid->addWidget(label(tr("Version")), 0, 0);
  grid->addLayout(versionRow, 0, 1);
  // The order here is the order on the page. Row 0 already holds the version, so these eight pairs
  // take rows 1 to 8.
  const QList<QPair<QString, QLabel*>> rows = {
      {tr("Cloud ID"), m_cloudId},           {tr("Build Time"), m_buildTime},
      {tr("Run Status"), m_runStatus},       {tr("Record Channels"), m_recordChannels},
      {tr("Expansion Channels"), m_expansionChannels}, {tr("Alarm In Channels"), m_alarmIn},
      {tr("Alarm Out Channels"), m_alarmOut}, {tr("Nat Status"), m_natStatus}};
  int row = 1;
  for (const auto& [caption, value] : rows) {
    QLabel* captionLabel = label(caption);
    grid->addWidget(captionLabel, row, 0);
    grid->addWidget(value, row++, 1);
    // The captions are created inside this loop, so this one is picked out by its value label. If
    // the pair were taken out of the list, m_expansionCaption would never be set and the hide()
    // below would use an invalid pointer.
    if (value == m_expansionChannels)
      m_expansionCaption = captionLabel;
  }
  // The caption and its value are hidden together, or one half of the row would remain. showRecord
  // adds the second channel count to Record Channels and leaves this value at 0.
  m_expansionCaption->hide();
  m_expansionChannels->hide();

  m_ok = CConfigPageLayout::commonButton(tr("OK"), this);
  m_ok->setObjectName(QStringLiteral("CommonToolButton"));
  // Row 9 is the first one after the eight pairs. It takes the spare height and pushes the buttons
  // in row 10 to the bottom; another pair in the list would need both numbers raised.
  grid->setRowStretch(9, 1);
  grid->setColumnStretch(2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_ok);
  grid->addLayout(buttons, 10, 0, 1, 3);
}

void CSystemVersion::onUpdateConfig(int type, long device, int channel, char* data)
{
  if (isOwnAnswer(type, device, channel)) {
    qDebug() << "Update System Version";
    // From the page's own buffer, bounded by its record: never the hub's copy.
    showRecord(CRecordBytes(buffer(), recordSize()));
  }
  // The base class gets every answer, including those that are not for this page.
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}

void CSystemVersion::showRecord(const CRecordBytes& record)
{
  using namespace system_version;
  m_version->setText(QString::fromLatin1(record.text(kVersion, kShortText)));
  m_buildTime->setText(buildTimeText(record));
  // Integer division drops the remainder: a stored 150 shows as 2, and anything from 0 to 59 shows
  // as 0.
  m_runStatus->setText(QString::number(record.int32(kRunTime) / 60));
  // In 64 bits: two counts near the int32 limits do not overflow.
  m_recordChannels->setText(QString::number(qint64(record.int32(kChannels)) + record.int32(kExtraChannels)));
  m_expansionChannels->setText(QStringLiteral("0"));
  m_alarmIn->setText(QString::number(record.int32(kAlarmInputs)));
  m_alarmOut->setText(QString::number(record.int32(kAlarmOutputs)));
  m_cloudId->setText(cloudIdText(record));
  m_natStatus->setText(natStatusText(record));
}

// Works in two steps: numbers that form a real date and time go through Qt's formatting, and
// others are printed as they are, so that a device with an unset or odd build time still shows
// what it reported.
QString CSystemVersion::buildTimeText(const CRecordBytes& record)
{
  // Each integer is 4 bytes wide, so the hour at index 4 is read from 84 + 16 = 100. Indexes 3 and
  // 7 are skipped.
  const auto at = [&record](int index) { return record.int32(system_version::kBuildTime + 4 * index); };
  const QDate date(at(0), at(1), at(2));
  const QTime time(at(4), at(5), at(6));
  if (date.isValid() && time.isValid())
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + time.toString(QStringLiteral("hh:mm:ss"));
  // A month of 2 with a day of 30 is no valid date and ends up here as "-02-30" after the year. A
  // record of zeros gives the same text as the placeholder. The widths are minimums, so a longer
  // number is not cut.
  return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", at(0), at(1), at(2), at(4), at(5), at(6));
}

QString CSystemVersion::natStatusText(const CRecordBytes& record)
{
  using namespace system_version;
  const qint32 status = record.int32(kNatStatus);
  // The status comes from the device, so it is checked against both ends of the table before it is
  // used as an index. A 3 gives "Connected"; a 4 or -1 gives an empty state, and the text then
  // ends with the slash.
  const QString state = status >= 0 && status < int(std::size(kNatStates)) ? tr(kNatStates[status]) : QString();
  // Both strings go into one arg() call, which replaces the markers in a single pass. With two
  // chained calls, a "%2" inside the device's text would be taken for a marker.
  return QStringLiteral("%1/%2").arg(QString::fromLatin1(record.text(kNatText, kShortText)), state);
}

QString CSystemVersion::cloudIdText(const CRecordBytes& record)
{
  using namespace system_version;
  // The text at 312 only decides which ID is used and is not shown itself. When it is filled, the
  // text at 184 is returned, even if that one is empty.
  if (record.text(kSecondCloudId, kLongText).isEmpty())
    return g_configCloudId;
  return QString::fromLocal8Bit(record.text(kCloudId, kLongText));
}
