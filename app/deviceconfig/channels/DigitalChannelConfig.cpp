/*
 * Edits the network sources of a recorder's channels directly in the record buffer that the
 * device's answer fills. showChannel copies one channel into the widgets and remembers in m_shown
 * what they were given; storeChannel compares against that and writes back just the differences.
 * Changing the channel stores the old one before the new one is shown. Table rows list used
 * sources only, so m_rowEntries maps each row to its entry in the record. Adding, editing and
 * deleting sources, and choosing the source of a single link, change the buffer at once, while
 * ticks of the other mode wait for a store.
 */
#include "DigitalChannelConfig.h"

#include "RemoteChannelDlg.h"
#include "ChannelTableCells.h"
#include "deviceconfig/framework/ConfigPageLayout.h"
#include "gateway/FixedText.h"
#include "widgets/FancyMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>

namespace digital_channel_config {

// Indexed by the device type in the record, so the order is fixed and the repeated IPC at 0, 3 and
// 5 must stay.
const char* const kDeviceTypes[] = {
    QT_TRANSLATE_NOOP("CDigitalChannelConfig", "IPC"), QT_TRANSLATE_NOOP("CDigitalChannelConfig", "DVR"),
    QT_TRANSLATE_NOOP("CDigitalChannelConfig", "HVR"), QT_TRANSLATE_NOOP("CDigitalChannelConfig", "IPC"),
    QT_TRANSLATE_NOOP("CDigitalChannelConfig", "NVR"), QT_TRANSLATE_NOOP("CDigitalChannelConfig", "IPC")};
// The index is the time sync mode as stored in the record; 0 also switches syncing off.
const char* const kTimeModes[] = {
    QT_TRANSLATE_NOOP("CDigitalChannelConfig", "AuxOff"), QT_TRANSLATE_NOOP("CDigitalChannelConfig", "UTC Date"),
    QT_TRANSLATE_NOOP("CDigitalChannelConfig", "Local Time"), QT_TRANSLATE_NOOP("CDigitalChannelConfig", "Zone Time")};
const int kColumnWidths[] = {70, 100, 100, 100, 100};
constexpr int kColumns = 5;
constexpr int kSingleLink = 0;

}  // namespace digital_channel_config

CDigitalChannelConfig::CDigitalChannelConfig(QWidget* parent)
    : CConfigPageBase(parent), m_sourceModel(new QStandardItemModel(0, digital_channel_config::kColumns, this))
{
  setObjectName(QStringLiteral("CDigitalChannelConfig"));
  setConfigBuffer(CFG_TYPE_DIGITAL_CHANNEL, &m_record, CDigitalChannelRecord::kSize);
  buildForm();
  // One dialog serves both adding and editing. Answers reach it through this page's own signals,
  // which are passed straight on to its slots.
  m_dialog = new CRemoteChannelDlg(this);
  connect(this, &CDigitalChannelConfig::updateDigRemoteChannelConfig, m_dialog,
          &CRemoteChannelDlg::onUpdateDeviceCofnig);
  connect(this, &CDigitalChannelConfig::updateDigRemoteChannelSearchDevice, m_dialog,
          &CRemoteChannelDlg::onUpdateSearchDevice);
  connect(this, &CDigitalChannelConfig::updateDigitalChannelModifyDeviceIP, m_dialog,
          &CRemoteChannelDlg::onUpdateModifyDeviceIP);
  // Connected after buildForm, so filling the form runs none of these handlers.
  connect(m_table, &QTableView::doubleClicked, this, &CDigitalChannelConfig::onDoubleClickedRow);
  connect(m_table, &QTableView::clicked, this, &CDigitalChannelConfig::onClickedRow);
  connect(m_channelBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &CDigitalChannelConfig::onChangedChannel);
  connect(m_modeBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &CDigitalChannelConfig::onChangedMode);
  connect(m_add, &QToolButton::clicked, this, &CDigitalChannelConfig::onBtnAdd);
  connect(m_delete, &QToolButton::clicked, this, &CDigitalChannelConfig::onBtnDelete);
  connect(m_enable, &QCheckBox::stateChanged, this, &CDigitalChannelConfig::onSetBtnEnable);
  connect(m_tourTime, &QLineEdit::textChanged, this, &CDigitalChannelConfig::onTourTimeChanged);
  connect(m_tourTime, &QLineEdit::editingFinished, this, &CDigitalChannelConfig::onTourTimeEditingFinished);
}

void CDigitalChannelConfig::buildForm()
{
  using namespace digital_channel_config;
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(20, 15, 20, 15);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(10);
  const auto label = [this](const QString& text, const char* name) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  const auto combo = [this](const char* name, const QString& accessible) {
    auto* box = new QComboBox(this);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessible);
    box->setMinimumWidth(120);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
  };
  m_channelBox = combo("comboBoxChannel", tr("Channel"));
  m_enable = new QCheckBox(tr("Enable"), this);
  m_enable->setObjectName(QStringLiteral("checkBoxEnable"));
  m_syncLabel = label(tr("Sync"), "labelSync");
  m_sync = new QCheckBox(this);
  m_sync->setObjectName(QStringLiteral("checkBoxSync"));
  m_sync->setAccessibleName(tr("Sync"));
  m_timeBox = combo("comboBoxTime", tr("Sync"));
  // Filled once here, unlike the channel, mode and decode boxes, which each answer fills again.
  for (const char* mode : kTimeModes)
    m_timeBox->addItem(tr(mode));
  m_timeBox->hide();
  m_modeBox = combo("comboBoxMode", tr("Mode"));
  m_decodeLabel = label(tr("Decode"), "labelDecode");
  m_decodeBox = combo("comboBoxDecode", tr("Decode"));
  m_tourLabel = label(tr("TourTime"), "labelTourTime");
  m_tourTime = new QLineEdit(this);
  m_tourTime->setObjectName(QStringLiteral("lineEditTourTime"));
  m_tourTime->setAccessibleName(tr("TourTime"));
  m_tourTime->setMaximumWidth(80);
  m_secLabel = label(tr("Sec"), "labelSec");

  grid->addWidget(label(tr("Channel"), "labelChannel"), 0, 0);
  grid->addWidget(m_channelBox, 0, 1);
  grid->addWidget(m_enable, 0, 2, 1, 2);
  grid->addWidget(m_syncLabel, 1, 0);
  auto* syncRow = new QHBoxLayout;
  syncRow->addWidget(m_sync);
  syncRow->addWidget(m_timeBox);
  syncRow->addStretch(1);
  grid->addLayout(syncRow, 1, 1);
  grid->addWidget(label(tr("Mode"), "labelMode"), 1, 2);
  grid->addWidget(m_modeBox, 1, 3);
  grid->addWidget(m_decodeLabel, 2, 0);
  grid->addWidget(m_decodeBox, 2, 1);
  grid->addWidget(m_tourLabel, 2, 2);
  auto* tourRow = new QHBoxLayout;
  tourRow->addWidget(m_tourTime);
  tourRow->addWidget(m_secLabel);
  tourRow->addStretch(1);
  grid->addLayout(tourRow, 2, 3);
  grid->addWidget(label(tr("NetConfigList"), "labelNetConfigList"), 3, 0, 1, 4);

  m_sourceModel->setHorizontalHeaderLabels(
      {tr("No."), tr("Config Name"), tr("Device Type"), tr("IP Address"), tr("Remote Channel")});
  m_table = new QTableView(this);
  m_table->setObjectName(QStringLiteral("tableViewNetConfigList"));
  m_table->setAccessibleName(tr("NetConfigList"));
  m_table->setModel(m_sourceModel);
  for (int c = 0; c < kColumns; ++c)
    m_table->setColumnWidth(c, kColumnWidths[c]);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->verticalHeader()->hide();
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->horizontalHeader()->setSortIndicatorShown(true);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->addWidget(m_table, 4, 0, 1, 5);

  m_add = CConfigPageLayout::commonButton(tr("Add"), this);
  m_add->setObjectName(QStringLiteral("toolButtonAdd"));
  m_delete = CConfigPageLayout::commonButton(tr("Delete"), this);
  m_delete->setObjectName(QStringLiteral("toolButtonDelete"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_add);
  buttons->addWidget(m_delete);
  grid->addLayout(buttons, 5, 0, 1, 5);
  grid->setColumnStretch(4, 1);
  grid->setRowStretch(4, 1);
  // Nothing can be edited until an answer has been loaded and its channel is enabled.
  setEditingEnabled(false);
}

// A type outside the table gives an empty cell instead of a read past its end.
QString CDigitalChannelConfig::deviceTypeText(int type)
{
  if (type < 0 || type >= int(std::size(digital_channel_config::kDeviceTypes)))
    return QString();
  return tr(digital_channel_config::kDeviceTypes[type]);
}

// Rows skip unused entries: with entries 0, 2 and 5 in use, row 1 is entry 2. A row out of range
// gives -1, which callers must not use as an index.
int CDigitalChannelConfig::entryOfRow(int row) const
{
  return row >= 0 && row < int(m_rowEntries.size()) ? m_rowEntries[size_t(row)] : -1;
}

// The "All" item carries the channel count as its data, one past the last channel: with 4 channels
// the items hold 0 to 3 and "All" holds 4. An empty box counts as not selected.
bool CDigitalChannelConfig::allSelected() const
{
  const QVariant data = m_channelBox->currentData();
  return data.isValid() && data.toInt() == channelCount();
}

// "All" and an empty box both give channel 0, the one whose values are shown for "All".
int CDigitalChannelConfig::selectedChannel() const
{
  const QVariant data = m_channelBox->currentData();
  if (!data.isValid() || data.toInt() == channelCount())
    return 0;
  return data.toInt();
}

// Text that is no number, or one too large for an int, reads as 0.
int CDigitalChannelConfig::tourTimeValue(const QString& text)
{
  return text.trimmed().toInt();
}

// ---- Load and save -----------------------------------------------------------

void CDigitalChannelConfig::onUpdateConfig(int type, long device, int channel, char* data)
{
  if (!isOwnAnswer(type, device, channel))
    return;
  const CDigitalChannelRecord view = record();
  // Refilling the boxes below fires their change signals. While m_loaded is false the handlers
  // return at once, so no half-filled form is stored into the new record.
  m_loaded = false;
  m_syncLocked = view.syncLocked();
  m_hasTimeSyncMode = view.hasTimeSyncMode();
  m_showTimeModeBox = view.showTimeModeBox();
  qDebug() << "updateSystemConfig";
  m_boundDevice = device;
  m_boundChannel = channel;
  const int count = view.boundedChannelCount();
  m_channelBox->clear();
  // The item's data is the channel's index and its text the number shown: base 16 and index 0 read
  // "17". The sum is made in 64 bits so that a large base cannot overflow.
  for (int i = 0; i < count; ++i)
    m_channelBox->addItem(QString::number(qint64(view.channelBase()) + i + 1), i);
  // With a single channel "All" would mean the same as that channel, so it is left out.
  if (count > 1)
    m_channelBox->addItem(tr("All"), count);
  m_modeBox->clear();
  m_modeBox->addItems({tr("SingleLink"), tr("MulLink")});
  m_decodeBox->clear();
  m_decodeLabel->setVisible(view.hasDecodePolicy());
  m_decodeBox->setVisible(view.hasDecodePolicy());
  if (view.hasDecodePolicy()) {
    m_decodeBox->addItems({tr("RealPriority") + QStringLiteral("1"), tr("RealPriority") + QStringLiteral("2"),
                           tr("Middle")});
    for (int n = 1; n <= 4; ++n)
      m_decodeBox->addItem(tr("FlowPriority") + QStringLiteral("%1").arg(n));
  }
  m_timeBox->setVisible(m_showTimeModeBox);
  m_sync->setVisible(!m_showTimeModeBox);
  m_decodeStoreEnabled = false;
  // Set before showChannel, which does nothing while the page is not loaded.
  m_loaded = true;
  m_currentChannel = 0;
  m_selectedRow = -1;
  // setEditingEnabled leaves this box alone, so it is switched here.
  m_enable->setEnabled(count > 0);
  if (count > 0) {
    showChannel(0);
    resetSingleLink(0);
  } else {
    // A recorder without network channels: nothing to show or edit.
    m_sourceModel->removeRows(0, m_sourceModel->rowCount());
    m_rowEntries.clear();
    setEditingEnabled(false);
  }
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}

// For "All" the widgets are stored into channel 0, whose block is then copied over the others:
// with 4 channels, onto 1, 2 and 3. Otherwise just the chosen channel is stored. The base class
// runs in either case.
void CDigitalChannelConfig::onSaveConfig()
{
  if (canSave() && m_loaded && channelCount() > 0) {
    if (allSelected()) {
      storeChannel(0);
      CDigitalChannelRecord view = record();
      for (int ch = 1; ch < channelCount(); ++ch)
        view.copyChannelBlock(0, ch);
    } else {
      storeChannel(selectedChannel());
    }
  }
  CConfigPageBase::onSaveConfig();
}

// ---- Showing and storing a channel -------------------------------------------

void CDigitalChannelConfig::showChannel(int channel)
{
  if (channel < 0 || !m_loaded || channel >= channelCount())
    return;
  const CDigitalChannelRecord view = record();
  m_timeModeLocked = false;
  if (!allSelected()) {
    // Blocked so that moving the box does not start onChangedChannel again. The index fits because
    // item i stands for channel i.
    const QSignalBlocker block(m_channelBox);
    m_channelBox->setCurrentIndex(channel);
  }
  {
    // Blocked because onSetBtnEnable is called further down, when the lock is known.
    const QSignalBlocker block(m_enable);
    m_enable->setChecked(view.channelEnabled(channel));
  }
  m_sync->setChecked(view.timeSync(channel));
  // Where the record has a sync mode, it overrides the plain flag: any mode above 0 counts as on.
  if (m_hasTimeSyncMode)
    m_sync->setChecked(view.timeSyncMode(channel) > 0);
  // The rows are rebuilt below for the new channel: the mode's own handler
  // would store the old rows first.
  m_shownMode = view.connectionMode(channel);
  {
    const QSignalBlocker block(m_modeBox);
    // A stored mode other than 0 or 1 shows as an empty box. storeChannel skips index -1, so that
    // value stays in the record.
    m_modeBox->setCurrentIndex(m_shownMode == 0 || m_shownMode == 1 ? m_shownMode : -1);
  }
  fillSourceRows(channel);
  m_timeBox->setEnabled(true);
  m_sync->setVisible(!m_showTimeModeBox);
  const bool mulLink = m_shownMode != digital_channel_config::kSingleLink;
  setTourWidgetsVisible(mulLink);
  if (mulLink) {
    const QSignalBlocker block(m_tourTime);
    m_tourTime->setText(QString::number(view.tourTime(channel)));
  }
  if (checkRowsByMode(channel, mulLink ? 1 : 0))
    applyZoneTimeLock();
  m_decodeStoreEnabled = true;
  // Picks the first policy whose value is not below the channel's: with values 10, 20 and 30, a
  // stored 15 selects the second. m_shown keeps this index, so the 15 is not turned into 20 unless
  // the user picks another policy.
  const quint32 decodeValue = view.channelDecodeValue(channel);
  for (int j = 0; j < CDigitalChannelRecord::kDecodePolicies && j < m_decodeBox->count(); ++j) {
    if (decodeValue <= view.decodePolicyValue(j)) {
      m_decodeBox->setCurrentIndex(j);
      break;
    }
  }
  onSetBtnEnable(m_enable->checkState());
  // A locked channel shows the Zone Time it is held to, not its stored mode.
  if (m_hasTimeSyncMode && !m_timeModeLocked) {
    const int mode = view.timeSyncMode(channel);
    m_timeBox->setCurrentIndex(mode >= 0 && mode < m_timeBox->count() ? mode : -1);
  }
  // The baseline for storeChannel. A Zone Time shown just because of the lock is part of it, so
  // the lock alone does not overwrite the stored mode.
  m_shown = {m_enable->isChecked(), m_sync->isChecked(), m_modeBox->currentIndex(), m_decodeBox->currentIndex(),
             m_timeBox->currentIndex(), m_tourTime->text()};
}

// Rebuilds the rows and m_rowEntries together so that they stay in step. All rows come out
// unticked; callers tick them afterwards. Removing rows, unlike clearing the model, keeps the
// headers.
void CDigitalChannelConfig::fillSourceRows(int channel)
{
  const CDigitalChannelRecord view = record();
  m_sourceModel->removeRows(0, m_sourceModel->rowCount());
  m_rowEntries.clear();
  for (int entry = 0; entry < CDigitalChannelRecord::kMaxSources; ++entry) {
    if (!view.sourceUsed(channel, entry))
      continue;
    m_rowEntries.push_back(entry);
    setRowCells(int(m_rowEntries.size()) - 1, entry, view.source(channel, entry));
  }
  // Names longer than their column's share show whole.
  m_table->resizeColumnToContents(1);
  m_table->setColumnWidth(1, std::max(m_table->columnWidth(1), digital_channel_config::kColumnWidths[1]));
}

// The first column shows the entry's number, not the row's, so gaps between used entries are
// visible: entry 2 reads "3" even in row 1. Existing cells are replaced, which also drops the
// row's tick.
void CDigitalChannelConfig::setRowCells(int row, int entry, const DigitalSource& source)
{
  const QString cells[] = {QString::number(entry + 1), source.configName, deviceTypeText(source.deviceType),
                           source.address, QString::number(qint64(source.remoteChannel) + 1)};
  for (int c = 0; c < digital_channel_config::kColumns; ++c) {
    QStandardItem* item = channel_table_cells::centredCell(cells[c]);
    if (c == 0) {
      item->setCheckable(true);
      item->setCheckState(Qt::Unchecked);
    }
    m_sourceModel->setItem(row, c, item);
  }
}

// Rebuilds the table after a source was added or deleted; removedEntry is -1 if none was deleted.
// The ticks are read before fillSourceRows, while m_rowEntries still describes the old rows.
// Entries behind a deleted one move down: with 0, 2 and 5 in use and 2 deleted, the tick of 5 is
// kept under 4. A newly added source finds no tick and starts unticked.
void CDigitalChannelConfig::refillRows(int channel, int removedEntry)
{
  // Touring ticks not stored yet stay with their sources; a single link is
  // what the record holds.
  std::map<int, bool> ticks;
  for (int row = 0; row < m_sourceModel->rowCount(); ++row) {
    int entry = entryOfRow(row);
    if (entry == removedEntry)
      continue;
    if (removedEntry >= 0 && entry > removedEntry)
      --entry;
    ticks[entry] = m_sourceModel->item(row, 0)->checkState() != Qt::Unchecked;
  }
  fillSourceRows(channel);
  if (m_shownMode == digital_channel_config::kSingleLink) {
    checkRowsByMode(channel, digital_channel_config::kSingleLink);
  } else {
    for (int row = 0; row < m_sourceModel->rowCount(); ++row) {
      const auto tick = ticks.find(entryOfRow(row));
      const bool checked = tick != ticks.end() && tick->second;
      m_sourceModel->item(row, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
  }
  // Needs the new m_rowEntries, so it comes after the refill.
  resetSingleLink(channel);
}

// Ticks the rows from the record: with several links, each source that is enabled; with a single
// link, just the current source. Returns whether a ticked source is of the type that holds the
// channel to Zone Time; applying the lock is left to the caller.
bool CDigitalChannelConfig::checkRowsByMode(int channel, int mode)
{
  const CDigitalChannelRecord view = record();
  bool locks = false;
  for (int row = 0; row < m_sourceModel->rowCount(); ++row) {
    const int entry = entryOfRow(row);
    const bool checked = mode != digital_channel_config::kSingleLink ? view.sourceEnabled(channel, entry)
                                                                       : view.currentSourceEntry(channel) == entry;
    m_sourceModel->item(row, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    if (checked && view.source(channel, entry).deviceType == kLockingDeviceType)
      locks = true;
  }
  return locks;
}

// m_timeModeLocked outlasts the disabled box: without it, onSetBtnEnable would enable the box
// again.
void CDigitalChannelConfig::applyZoneTimeLock()
{
  m_timeBox->setEnabled(false);
  m_sync->setVisible(!m_showTimeModeBox);
  m_timeBox->setCurrentIndex(kZoneTime);
  m_timeModeLocked = true;
}

// Remembers which row is ticked for a single link, so that onClickedRow can tell a changed tick
// from a plain click. It is indexed by row, not entry, and must be renewed whenever the rows
// change. Places beyond the last row become false.
void CDigitalChannelConfig::resetSingleLink(int channel)
{
  if (!CDigitalChannelRecord::isChannel(channel))
    return;
  const int inUse = record().currentSourceEntry(channel);
  for (int row = 0; row < CDigitalChannelRecord::kMaxSources; ++row)
    m_singleLinkChecked[channel][row] = row < int(m_rowEntries.size()) && m_rowEntries[size_t(row)] == inUse;
}

// Writes the widgets into the given channel, and the rows through storeSourceRows, which goes by
// m_currentChannel. Both must name the same channel, so m_currentChannel may move on only after
// this call.
void CDigitalChannelConfig::storeChannel(int channel)
{
  if (channel >= channelCount() || channel < 0)
    return;
  CDigitalChannelRecord view = record();
  // A field is written only when its widget shows something else than it
  // was given, so that what no widget can show goes back as it came.
  if (m_enable->isChecked() != m_shown.enable)
    view.setChannelEnabled(channel, m_enable->isChecked());
  if (m_hasTimeSyncMode) {
    const int timeMode = m_timeBox->currentIndex();
    if (timeMode != m_shown.timeMode && timeMode >= 0) {
      // The flag follows the mode: 2 stores sync on with mode 2, and 0 stores sync off with mode
      // 0.
      view.setTimeSync(channel, timeMode > 0);
      view.setTimeSyncMode(channel, timeMode);
    }
  } else if (m_sync->isChecked() != m_shown.sync) {
    view.setTimeSync(channel, m_sync->isChecked());
  }
  if (m_modeBox->currentIndex() != m_shown.mode && m_modeBox->currentIndex() >= 0)
    view.setConnectionMode(channel, m_modeBox->currentIndex());
  const int decode = m_decodeBox->currentIndex();
  // Only a policy the user has changed is written, and only once showChannel has set the box.
  if (m_decodeStoreEnabled && decode >= 0 && decode != m_shown.decode)
    view.setChannelDecodeValue(channel, view.decodePolicyValue(decode));
  storeSourceRows(m_shownMode);
  // The stored state becomes the new baseline, so a second store without edits writes none of
  // these fields again.
  m_shown = {m_enable->isChecked(), m_sync->isChecked(), m_modeBox->currentIndex(), decode,
             m_timeBox->currentIndex(), m_tourTime->text()};
}

// Stores ticks and tour time of the rows shown. The mode is passed in because onChangedMode calls
// this for the mode being left, when the box already shows the new one.
void CDigitalChannelConfig::storeSourceRows(int mode)
{
  const int channel = m_currentChannel >= channelCount() ? 0 : m_currentChannel;
  if (!CDigitalChannelRecord::isChannel(channel))
    return;
  CDigitalChannelRecord view = record();
  const bool tourEdited = m_tourTime->text() != m_shown.tourTime;
  // Checked here as well, since a store can come before the field reports that editing has
  // finished.
  if (tourEdited && tourTimeValue(m_tourTime->text()) < kMinTourTime)
    m_tourTime->setText(QString::number(kMinTourTime));
  // The source of a single link was already written by onClickedRow.
  if (mode == digital_channel_config::kSingleLink)
    return;
  for (int row = 0; row < m_sourceModel->rowCount(); ++row) {
    const int entry = entryOfRow(row);
    const bool checked = m_sourceModel->item(row, 0)->checkState() != Qt::Unchecked;
    if (checked != view.sourceEnabled(channel, entry))
      view.setSourceEnabled(channel, entry, checked);
  }
  if (tourEdited && m_sourceModel->rowCount() > 0)
    view.setTourTime(channel, tourTimeValue(m_tourTime->text()));
}

// ---- Slots -------------------------------------------------------------------

void CDigitalChannelConfig::onChangedChannel(int index)
{
  if (!m_loaded || index < 0 || channelCount() == 0)
    return;
  const int count = channelCount();
  const int chosen = m_channelBox->itemData(index).toInt();
  if (chosen == count) {
    // "All" shows channel 0; what the channel shown before holds is kept.
    storeChannel(m_currentChannel);
    m_currentChannel = 0;
    // The box still says "All" at this point, so showChannel leaves it there instead of moving it
    // to channel 0.
    showChannel(0);
    resetSingleLink(0);
    return;
  }
  if (m_currentChannel != count)
    storeChannel(m_currentChannel);
  showChannel(chosen);
  m_currentChannel = chosen;
  resetSingleLink(chosen);
}

// Swaps the rows' ticks between the two modes. The new mode itself goes into the record only with
// storeChannel.
void CDigitalChannelConfig::onChangedMode(int mode)
{
  if (!m_loaded || channelCount() == 0)
    return;
  const bool mulLink = mode != digital_channel_config::kSingleLink;
  setTourWidgetsVisible(mulLink);
  const int channel = selectedChannel();
  if (m_modeBox->currentIndex() != m_shownMode) {
    // The old mode's ticks are saved first, as checkRowsByMode replaces them with what the record
    // holds for the new mode.
    storeSourceRows(m_shownMode);
    m_shownMode = m_modeBox->currentIndex();
  }
  const bool locks = checkRowsByMode(channel, mulLink ? 1 : 0);
  if (locks) {
    m_timeBox->setEnabled(false);
    // Unlike in showChannel, m_shown is not renewed here, so a move to Zone Time counts as an edit
    // and is stored with the channel.
    m_timeBox->setCurrentIndex(kZoneTime);
    m_timeModeLocked = true;
  } else {
    m_timeBox->setEnabled(m_enable->isChecked());
    m_timeModeLocked = false;
  }
  if (mulLink) {
    m_tourTime->setText(QString::number(record().tourTime(channel)));
    // The text came from the record, so it becomes the baseline and does not count as an edit.
    m_shown.tourTime = m_tourTime->text();
  } else {
    resetSingleLink(channel);
  }
}

// Remembers the row for onBtnDelete. With several links that is all; with a single link it also
// keeps at most one tick and writes the choice at once.
void CDigitalChannelConfig::onClickedRow(const QModelIndex& index)
{
  if (!index.isValid())
    return;
  m_selectedRow = index.row();
  if (m_modeBox->currentIndex() > 0 || !m_loaded)
    return;
  const int channel = selectedChannel();
  if (!CDigitalChannelRecord::isChannel(channel))
    return;
  CDigitalChannelRecord view = record();
  for (int row = 0; row < m_sourceModel->rowCount() && row < CDigitalChannelRecord::kMaxSources; ++row) {
    const bool checked = m_sourceModel->item(row, 0)->checkState() != Qt::Unchecked;
    // A click beside the check box changes no tick, so no row differs and the record is left
    // alone.
    if (checked == m_singleLinkChecked[channel][row])
      continue;
    for (int other = 0; other < m_sourceModel->rowCount() && other < CDigitalChannelRecord::kMaxSources; ++other) {
      const bool keep = checked && other == m_selectedRow;
      m_singleLinkChecked[channel][other] = keep;
      if (other != m_selectedRow)
        m_sourceModel->item(other, 0)->setCheckState(Qt::Unchecked);
    }
    // Sources are stored counting from 1, with 0 for none. With entries 0, 2 and 5 in the rows,
    // ticking row 1 unticks the others and stores 3; unticking it again stores 0.
    view.setCurrentSource(channel, checked ? entryOfRow(m_selectedRow) + 1 : 0);
    return;
  }
}

// Puts a new source into the first free entry of the record. A cancelled dialog or an answer
// without an address changes nothing.
void CDigitalChannelConfig::onBtnAdd()
{
  if (!m_loaded || channelCount() == 0)
    return;
  const int channel = selectedChannel();
  CDigitalChannelRecord view = record();
  // Taken before the dialog opens, so a full table is reported without asking for any input.
  const int entry = view.firstFreeSource(channel);
  if (entry < 0) {
    FancyMessageBox::showMessage(tr("The source table is full!"));
    return;
  }
  const int row = m_sourceModel->rowCount();
  m_dialog->prepare(nullptr, row, m_boundDevice, channel);
  if (m_dialog->exec() != QDialog::Accepted)
    return;
  char added[CDigitalChannelRecord::kSourceSize];
  m_dialog->takeEntry(added);
  // The dialog runs its own event loop, so the page's state is tested again before the record is
  // written.
  if (!m_loaded || fixedText(added + CDigitalChannelRecord::kAddressOffset, CDigitalChannelRecord::kAddressBytes)
                       .isEmpty())
    return;
  std::memcpy(m_record + CDigitalChannelRecord::sourceOffset(channel, entry), added, sizeof added);
  // The free entry may lie between used ones: the rows follow the entries.
  refillRows(channel, -1);
}

// Edits a source in place: the dialog starts from the entry's bytes in the record, and its answer
// goes back to the same entry, so the other rows stay as they are.
void CDigitalChannelConfig::onDoubleClickedRow(const QModelIndex& index)
{
  if (!index.isValid() || !m_loaded)
    return;
  const int row = index.row();
  const int channel = selectedChannel();
  const int entry = entryOfRow(row);
  if (entry < 0 || !CDigitalChannelRecord::isChannel(channel))
    return;
  m_dialog->prepare(m_record + CDigitalChannelRecord::sourceOffset(channel, entry), row, m_boundDevice, channel);
  if (m_dialog->exec() != QDialog::Accepted)
    return;
  char edited[CDigitalChannelRecord::kSourceSize];
  m_dialog->takeEntry(edited);
  if (!m_loaded || fixedText(edited + CDigitalChannelRecord::kAddressOffset, CDigitalChannelRecord::kAddressBytes)
                       .isEmpty())
    return;
  std::memcpy(m_record + CDigitalChannelRecord::sourceOffset(channel, entry), edited, sizeof edited);
  setRowCells(row, entry, record().source(channel, entry));
  // setRowCells left the row unticked. The remembered tick is cleared with it, or the next click
  // would take the difference for a change by the user.
  if (row < CDigitalChannelRecord::kMaxSources)
    m_singleLinkChecked[channel][row] = false;
}

void CDigitalChannelConfig::onBtnDelete()
{
  const int rows = m_sourceModel->rowCount();
  if (m_selectedRow < 0 || m_selectedRow >= rows || !m_loaded)
    return;
  const int channel = selectedChannel();
  CDigitalChannelRecord view = record();
  // Looked up before the removal, while m_rowEntries still matches the rows.
  const int removed = entryOfRow(m_selectedRow);
  view.removeSource(channel, removed);
  // A second press does nothing until another row has been clicked.
  m_selectedRow = -1;
  refillRows(channel, removed);
}

// Enabling opens all the widgets first and then closes those under a lock again; the other way
// round, the locks would be lost.
void CDigitalChannelConfig::onSetBtnEnable(int state)
{
  const bool on = state != 0 && m_loaded && channelCount() > 0;
  setEditingEnabled(on);
  if (on) {
    m_timeBox->setEnabled(!m_timeModeLocked);
    if (m_syncLocked)
      m_sync->setEnabled(false);
  }
}

// The enable box is not in the list, so a disabled channel can be enabled again.
void CDigitalChannelConfig::setEditingEnabled(bool enabled)
{
  for (QWidget* widget : {static_cast<QWidget*>(m_timeBox), static_cast<QWidget*>(m_sync),
                          static_cast<QWidget*>(m_decodeBox), static_cast<QWidget*>(m_modeBox),
                          static_cast<QWidget*>(m_table), static_cast<QWidget*>(m_add),
                          static_cast<QWidget*>(m_delete), static_cast<QWidget*>(m_tourTime)})
    widget->setEnabled(enabled);
}

void CDigitalChannelConfig::setTourWidgetsVisible(bool visible)
{
  m_tourLabel->setVisible(visible);
  m_tourTime->setVisible(visible);
  m_secLabel->setVisible(visible);
}

// Only the upper bound is held while typing, since a half-typed number may well be below the
// minimum. Setting the text calls this slot again, which ends there because the value is then no
// longer above the maximum.
void CDigitalChannelConfig::onTourTimeChanged(const QString& text)
{
  if (tourTimeValue(text) > kMaxTourTime)
    m_tourTime->setText(QString::number(kMaxTourTime));
}

// Both bounds apply once the field is left or confirmed; empty text reads as 0 and is judged by
// that value.
void CDigitalChannelConfig::onTourTimeEditingFinished()
{
  const int value = tourTimeValue(m_tourTime->text());
  if (value > kMaxTourTime)
    m_tourTime->setText(QString::number(kMaxTourTime));
  else if (value < kMinTourTime)
    m_tourTime->setText(QString::number(kMinTourTime));
}
