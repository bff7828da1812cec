/*
 * Turns the device's record into a table of modes, lets one row be ticked and writes that row's
 * index back. An answer goes through onUpdateConfig to fillTable, which sets m_modes, and then to
 * showPlayback, which needs m_modes to judge whether a mode has a row. A click moves just the tick
 * and the playback figures; the record changes in onSaveConfig, right before the base class takes
 * over. Rows are added in mode order, so a row number and a mode index are the same number.
 */
#include "ChannelModeConfig.h"

#include "ChannelTableCells.h"
#include "deviceconfig/framework/BoundDevice.h"
#include "deviceconfig/framework/RecordBytes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <vector>

namespace channel_mode_config {

// Ties a byte of a mode entry to its column heading; fillTable shows the column only if some mode
// has a nonzero count there.
struct SGroupColumn {
  int byte;            // in a mode entry
  const char* header;  // the resolution; not translated
};

// Column orders of the two groups, as the table shows them.
const SGroupColumn kVirtualColumns[] = {{35, "AHDH"}, {44, "AHDNH"}, {34, "AHDM"}, {33, "AHDL"}, {32, "D1"},
                                        {37, "HD1"},  {36, "CIF"},   {45, "4M"},   {46, "720N"}};
// Some headings stand in both groups, such as D1 at byte 32 above and byte 0 here, so a column is
// told apart by its byte, not by its text.
const SGroupColumn kNetworkColumns[] = {{3, "1080P"}, {8, "960P"},  {2, "720P"},  {1, "960H"}, {0, "D1"},
                                        {9, "3M"},    {10, "5M"},   {12, "1080N"}, {13, "4M"}, {14, "720N"}};

// What the table's model holds per column: a lead column, or a count byte.
constexpr int kLeadColumn = -1;

}  // namespace channel_mode_config

CChannelModeConfig::CChannelModeConfig(QWidget* parent) : CConfigPageBase(parent), m_model(new QStandardItemModel(this))
{
  setObjectName(QStringLiteral("CChannelModeConfig"));
  setConfigBuffer(CFG_TYPE_CHANNEL_MODE, &m_record, kRecordSize);
  buildForm();
  connect(m_table, &QTableView::clicked, this, &CChannelModeConfig::onClickedDevicesTable);
}

void CChannelModeConfig::buildForm()
{
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(20, 20, 20, 20);
  auto* groups = new QHBoxLayout;
  m_labelVirtual = new QLabel(tr("VirtualChannel"), this);
  m_labelVirtual->setObjectName(QStringLiteral("labelVirtualChannel"));
  m_space = new QWidget(this);
  m_space->setObjectName(QStringLiteral("widgetSpace"));
  m_space->setFixedWidth(200);
  m_labelNet = new QLabel(tr("NetChannel"), this);
  m_labelNet->setObjectName(QStringLiteral("labelNetChannel"));
  groups->addWidget(m_labelVirtual);
  groups->addWidget(m_space);
  groups->addWidget(m_labelNet);
  groups->addStretch(1);
  grid->addLayout(groups, 0, 0, 1, 4);

  m_table = new QTableView(this);
  m_table->setObjectName(QStringLiteral("tableViewChannelMode"));
  m_table->setAccessibleName(tr("Channel Mode"));
  grid->addWidget(m_table, 1, 0, 1, 4);

  const auto label = [this](const QString& text, const char* name) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  m_labelPlayback = label(tr("PlayBackMaxSupport"), "labelPlayback");
  m_playbackNumber = label(QString(), "labelPlsybackNum");
  m_labelPlaybackDefault = label(tr("PlaybackDefault"), "labelPlaybackDefault");
  m_playbackDefaultNumber = label(QString(), "labelPlaybackDefaultNum");
  grid->addWidget(m_labelPlayback, 2, 0);
  grid->addWidget(m_playbackNumber, 2, 1);
  grid->addWidget(m_labelPlaybackDefault, 3, 0);
  grid->addWidget(m_playbackDefaultNumber, 3, 1);
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(1, 1);
  // With -1 the labels are hidden without a read of the record, which holds no answer yet.
  showPlayback(-1);
}

// Gives 0 for a mode or byte out of range, the same as a stored count of none. Mode 2, byte 35 is
// read at 12 + 2 * 64 + 35 = 175. The 32 entries end at 12 + 32 * 64 = 2060, exactly where the
// current mode is stored.
quint8 CChannelModeConfig::modeByte(int mode, int byte) const
{
  if (mode < 0 || mode >= kMaxModes || byte < 0 || byte >= kModeSize)
    return 0;
  return CRecordBytes(m_record, kRecordSize).byte(kModesOffset + mode * kModeSize + byte);
}

void CChannelModeConfig::onUpdateConfig(int type, long device, int channel, char* data)
{
  if (!isOwnAnswer(type, device, channel))
    return;
  const CRecordBytes record(m_record, kRecordSize);
  // The count comes from the device and is bounded to the entries the record has room for; a
  // negative one gives an empty table. This must run before showPlayback, which checks the mode
  // against the new m_modes.
  fillTable(std::clamp(record.int32(kModeCountOffset), 0, kMaxModes));
  showPlayback(record.int32(kCurrentModeOffset));
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}

// Chooses the columns first, then writes one row per mode. If some mode has AHDH and D1 counts in
// the virtual group and 1080P in the network group, columns becomes {-1, 35, 32, -1, 3}: each
// group starts with a blank lead column, and resolutions no mode uses are left out.
void CChannelModeConfig::fillTable(int modes)
{
  using namespace channel_mode_config;
  m_modes = modes;
  const auto present = [this, modes](int byte) {
    for (int mode = 0; mode < modes; ++mode) {
      if (modeByte(mode, byte) != 0)
        return true;
    }
    return false;
  };
  // Per column of the table: the byte it shows, or kLeadColumn.
  std::vector<int> columns;
  QStringList headers;
  const auto addGroup = [&](const auto& group) {
    std::vector<const SGroupColumn*> shown;
    for (const SGroupColumn& column : group) {
      if (present(column.byte))
        shown.push_back(&column);
    }
    if (shown.empty())
      return false;
    columns.push_back(kLeadColumn);
    headers << QStringLiteral(" ");
    for (const SGroupColumn* column : shown) {
      columns.push_back(column->byte);
      headers << QLatin1String(column->header);
    }
    return true;
  };
  const bool hasVirtual = addGroup(kVirtualColumns);
  const bool hasNetwork = addGroup(kNetworkColumns);

  // The new answer may need other columns, so the old columns and headers go along with the rows.
  m_model->clear();
  m_model->setColumnCount(int(columns.size()));
  m_model->setHorizontalHeaderLabels(headers);
  m_table->setModel(m_model);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  setColumnWidths();
  if (hasVirtual && !hasNetwork) {
    m_space->hide();
    m_labelNet->hide();
  } else if (hasNetwork && !hasVirtual) {
    m_labelVirtual->hide();
    m_space->hide();
  }
  m_table->verticalHeader()->hide();
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->horizontalHeader()->setSectionsClickable(false);
  m_table->horizontalHeader()->setSortIndicatorShown(true);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Without columns there is no cell to hold a tick, so no rows are added; the click handler and
  // checkedMode test the column count for the same reason.
  if (columns.empty())
    return;
  const int current = CRecordBytes(m_record, kRecordSize).int32(kCurrentModeOffset);
  for (int mode = 0; mode < modes; ++mode) {
    QList<QStandardItem*> row;
    for (size_t c = 0; c < columns.size(); ++c) {
      QStandardItem* item = channel_table_cells::centredCell();
      // Only the very first column carries the tick; the lead column of a second group stays
      // blank. A current mode beyond the rows leaves all of them unticked.
      if (c == 0) {
        item->setCheckable(true);
        item->setCheckState(mode == current ? Qt::Checked : Qt::Unchecked);
      } else if (columns[c] != kLeadColumn) {
        const quint8 count = modeByte(mode, columns[c]);
        item->setText(count ? QString::number(count) : QStringLiteral("."));
      }
      row << item;
    }
    m_model->appendRow(row);
  }
}

// Shares the table's width evenly but keeps a minimum: 600 pixels over 5 columns give 120 each,
// while 300 over 10 would give 30 and are raised to 50.
void CChannelModeConfig::setColumnWidths()
{
  const int columns = m_model->columnCount();
  if (columns == 0)
    return;
  const int share = m_table->width() / columns;
  const int width = share > kMinColumnWidth ? share : kMinColumnWidth;
  for (int c = 0; c < columns; ++c)
    m_table->setColumnWidth(c, width);
}

// Shows the playback figures of a mode, or hides them if it has no row, the record's first byte is
// 0 or the maximum is 0. The default appears only where it differs: 16 and 8 show both lines, 16
// and 16 just the maximum.
void CChannelModeConfig::showPlayback(int mode)
{
  const bool inTable = mode >= 0 && mode < m_modes;
  const CRecordBytes record(m_record, kRecordSize);
  const quint8 most = inTable ? modeByte(mode, kPlaybackMaxByte) : 0;
  const bool shown = inTable && record.byte(0) != 0 && most != 0;
  m_labelPlayback->setVisible(shown);
  m_playbackNumber->setVisible(shown);
  const quint8 byDefault = inTable ? modeByte(mode, kPlaybackDefaultByte) : 0;
  const bool defaultShown = shown && byDefault != most;
  m_labelPlaybackDefault->setVisible(defaultShown);
  m_playbackDefaultNumber->setVisible(defaultShown);
  if (shown)
    m_playbackNumber->setText(QString::number(most));
  if (defaultShown)
    m_playbackDefaultNumber->setText(QString::number(byDefault));
}

// Sets every tick anew, so a click on the ticked box itself, which has just toggled it off, still
// ends with that row ticked.
void CChannelModeConfig::onClickedDevicesTable(const QModelIndex& index)
{
  if (!index.isValid() || m_model->columnCount() == 0)
    return;
  for (int row = 0; row < m_model->rowCount(); ++row)
    m_model->item(row, 0)->setCheckState(row == index.row() ? Qt::Checked : Qt::Unchecked);
  m_table->setCurrentIndex(index);
  showPlayback(index.row());
}

int CChannelModeConfig::checkedMode() const
{
  if (m_model->columnCount() == 0)
    return -1;
  for (int row = 0; row < m_model->rowCount(); ++row) {
    if (m_model->item(row, 0)->checkState() == Qt::Checked)
      return row;
  }
  return -1;
}

// With no row ticked, the current mode in the record stays as the device sent it.
void CChannelModeConfig::onSaveConfig()
{
  const int mode = checkedMode();
  if (mode >= 0 && canSave())
    CRecordBytes(m_record, kRecordSize).setInt32(kCurrentModeOffset, mode);
  CConfigPageBase::onSaveConfig();
}
