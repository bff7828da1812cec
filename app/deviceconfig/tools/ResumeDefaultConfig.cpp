/*
 * Lets the operator tick groups of settings and turns the ticks into one byte per group on a save.
 * A load shows or hides three of the boxes by the device's bytes and clears every tick, so no
 * choice carries over. Ticks run both ways: a click on "All Default" sets the ten items, and a
 * state change of an item decides that box anew. The item table, the enum and the slot list share
 * one order, which also gives each item its record byte.
 */
#include "ResumeDefaultConfig.h"

#include "deviceconfig/framework/RecordBytes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace resume_default {

// Bytes the device fills: it offers the group of that box.
constexpr int kOffersCommon = 0;
// These offsets do not follow the item order: byte 1 speaks for item 9, whose own choice is byte
// 12.
constexpr int kOffersCameraPara = 1;
constexpr int kOffersEncode = 2;

// Row and column say where a box stands, while the position in the table says which byte it
// writes. Entry 3, "Network Service", stands at row 4, column 1 and writes byte 3 + 3 = 6.
struct SItem {
  const char* name;
  const char* text;
  int row;
  int column;
};

// By record byte from 3 on; the grid puts them two a row under "All Default".
const SItem kItems[CResumeDefaultConfig::kItemCount] = {
    {"checkBoxGeneralConfig", QT_TRANSLATE_NOOP("CResumeDefaultConfig", "General Config"), 2, 0},
    {"checkBoxEncodeConfig", QT_TRANSLATE_NOOP("CResumeDefaultConfig", "Encode Config"), 2, 1},
    {"checkBoxRecordConfig", QT_TRANSLATE_NOOP("CResumeDefaultConfig", "Record Config"), 3, 0},
    {"checkBoxNetService", QT_TRANSLATE_NOOP("CResumeDefaultConfig", "Network Service"), 4, 1},
    {"checkBoxNetCommonConfig", QT_TRANSLATE_NOOP("CResumeDefaultConfig", "Network Config"), 4, 0},
    {"checkBoxAlarmConfig", QT_TRANSLATE_NOOP("CResumeDefaultConfig", "Alarm Config"), 3, 1},
    {"checkBoxCommConfig", QT_TRANSLATE_NOOP("CResumeDefaultConfig", "Common Config"), 6, 0},
    {"checkBoxUserManager", QT_TRANSLATE_NOOP("CResumeDefaultConfig", "User Manager"), 5, 1},
    {"checkBoxDisplayConfig", QT_TRANSLATE_NOOP("CResumeDefaultConfig", "Display Config"), 5, 0},
    {"checkBoxCameraPara", QT_TRANSLATE_NOOP("CResumeDefaultConfig", "Camera Parameter"), 6, 1},
};

}  // namespace resume_default

CResumeDefaultConfig::CResumeDefaultConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CResumeDefaultConfig"));
  setConfigBuffer(CFG_TYPE_RESUME_DEFAULT, kRecordSize);
  buildForm();
  describeRecord();
  // Listens to clicked, not stateChanged: followItem sets this box by code, and with stateChanged
  // that would untick all the other items as soon as one was cleared.
  connect(m_allDefault, &QCheckBox::clicked, this, &CResumeDefaultConfig::onStateChangedAllDefault);
  // Entry n must be the slot of item n, or a box would report its change under another item's
  // name. These boxes use stateChanged so that ticks set by code count as well.
  const std::array<void (CResumeDefaultConfig::*)(int), kItemCount> itemSlots = {
      &CResumeDefaultConfig::onStateChangedGeneralConfig,  &CResumeDefaultConfig::onStateChangedEncodeConfig,
      &CResumeDefaultConfig::onStateChangedRecordConfig,   &CResumeDefaultConfig::onStateChangedNetService,
      &CResumeDefaultConfig::onStateChangedNetCommonConfig, &CResumeDefaultConfig::onStateChangedAlarmConfig,
      &CResumeDefaultConfig::onStateChangedCommConfig,     &CResumeDefaultConfig::onStateChangedUserManager,
      &CResumeDefaultConfig::onStateChangedDisplayConfig,  &CResumeDefaultConfig::onStateChangedCameraPara,
  };
  for (int item = 0; item < kItemCount; ++item)
    connect(m_items[size_t(item)], &QCheckBox::stateChanged, this, itemSlots[size_t(item)]);
}

void CResumeDefaultConfig::buildForm()
{
  using namespace resume_default;
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 30, 40, 20);
  grid->setHorizontalSpacing(60);
  grid->setVerticalSpacing(18);
  auto* prompt = new QLabel(tr("Please select the items you want to restore default!"), this);
  prompt->setObjectName(QStringLiteral("labelPrompt"));
  grid->addWidget(prompt, 0, 0, 1, 3);
  m_allDefault = new QCheckBox(tr("All Default"), this);
  m_allDefault->setObjectName(QStringLiteral("checkBoxAllDefault"));
  grid->addWidget(m_allDefault, 1, 0);
  for (int item = 0; item < kItemCount; ++item) {
    const SItem& made = kItems[item];
    auto* box = new QCheckBox(tr(made.text), this);
    box->setObjectName(QLatin1String(made.name));
    grid->addWidget(box, made.row, made.column);
    // Stored by table position, so that m_items can be indexed with EItem.
    m_items[size_t(item)] = box;
  }
  // Tab order in reading order: row by row, left to right.
  QWidget* previous = m_allDefault;
  // The table is in byte order, so each grid cell is searched for its item: Record is followed by
  // Alarm (items 2 and 5), then NetCommon and NetService (4 and 3). An item placed outside rows 2
  // to 6 or columns 0 and 1 would be left out of the chain.
  for (int row = 2; row <= 6; ++row) {
    for (int column = 0; column < 2; ++column) {
      for (int item = 0; item < kItemCount; ++item) {
        if (kItems[item].row == row && kItems[item].column == column) {
          setTabOrder(previous, m_items[size_t(item)]);
          previous = m_items[size_t(item)];
        }
      }
    }
  }
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(7, 1);
}

void CResumeDefaultConfig::describeRecord()
{
  // No rows: bytes 0 to 2 are only read, and 3 to 12 are always the boxes'.
  form().afterLoad([this](CRecordBytes& record) {
    showOfferedGroups(record);
    onStateChangedAllDefault(false);
    // Clearing items that are already clear emits nothing, so followItem cannot be relied on to
    // reset this box.
    m_allDefault->setChecked(false);
  });
  form().afterSave([this](CRecordBytes& record) { saveChoice(record); });
}

// A hidden box still counts as one of the ten. With Encode hidden, ticking the other nine by hand
// leaves "All Default" clear.
void CResumeDefaultConfig::showOfferedGroups(const CRecordBytes& record)
{
  using namespace resume_default;
  m_items[Encode]->setVisible(record.byte(kOffersEncode) != 0);
  m_items[CameraPara]->setVisible(record.byte(kOffersCameraPara) != 0);
  m_items[Common]->setVisible(record.byte(kOffersCommon) != 0);
}

void CResumeDefaultConfig::saveChoice(CRecordBytes& record) const
{
  // Hidden boxes as well: "All Default" ticks them too.
  for (int item = 0; item < kItemCount; ++item)
    record.setByte(kFirstChoice + item, m_items[size_t(item)]->isChecked() ? 1 : 0);
}

void CResumeDefaultConfig::onStateChangedAllDefault(bool checked)
{
  // Each box that changes calls followItem at once. While ticking, the earlier ones still find a
  // clear box and return; the last finds all ten ticked and sets "All Default", which the click
  // had already ticked.
  for (QCheckBox* box : m_items)
    box->setChecked(checked);
}

void CResumeDefaultConfig::followItem(EItem item, int state)
{
  // Setting the box by code runs no click: the items keep their ticks.
  if (state != Qt::Checked) {
    m_allDefault->setChecked(false);
    return;
  }
  // The changed item is skipped because its state is already known to be ticked; one clear box
  // among the other nine is enough to leave "All Default" as it is.
  for (int other = 0; other < kItemCount; ++other) {
    if (other != item && !m_items[size_t(other)]->isChecked())
      return;
  }
  m_allDefault->setChecked(true);
}

// The ten slots from here on differ only in the item they name, which must agree with their place
// in the constructor's list.
void CResumeDefaultConfig::onStateChangedGeneralConfig(int state)
{
  followItem(General, state);
}

void CResumeDefaultConfig::onStateChangedEncodeConfig(int state)
{
  followItem(Encode, state);
}

void CResumeDefaultConfig::onStateChangedRecordConfig(int state)
{
  followItem(Record, state);
}

void CResumeDefaultConfig::onStateChangedNetService(int state)
{
  followItem(NetService, state);
}

void CResumeDefaultConfig::onStateChangedNetCommonConfig(int state)
{
  followItem(NetCommon, state);
}

void CResumeDefaultConfig::onStateChangedAlarmConfig(int state)
{
  followItem(Alarm, state);
}

// Item 6, so its choice goes into byte 9; whether its box is shown depends on byte 0.
void CResumeDefaultConfig::onStateChangedCommConfig(int state)
{
  followItem(Common, state);
}

void CResumeDefaultConfig::onStateChangedUserManager(int state)
{
  followItem(UserManager, state);
}

void CResumeDefaultConfig::onStateChangedDisplayConfig(int state)
{
  followItem(Display, state);
}

// The last item: 3 + 9 = 12 is the final byte of the 13-byte record.
void CResumeDefaultConfig::onStateChangedCameraPara(int state)
{
  followItem(CameraPara, state);
}
