/*
 * Shows a device's channel status record as a read-only table. The constructor names the record
 * type and the buffer for it, and each answer meant for this page empties the table and rebuilds
 * it from that buffer. The static text methods turn the device's keywords into translated cell
 * texts and pass on what they do not know.
 */
#include "DigitalChannelStatusConfig.h"

#include "ChannelTableCells.h"
#include "deviceconfig/framework/RecordBytes.h"
#include "gateway/FixedText.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>

namespace digital_channel_status_config {

// The states a device reports by keyword; each is shown translated.
const char* const kStates[] = {
    QT_TRANSLATE_NOOP("CDigitalChannelStatusConfig", "Offline"),
    QT_TRANSLATE_NOOP("CDigitalChannelStatusConfig", "ExceedMaxLink"),
    QT_TRANSLATE_NOOP("CDigitalChannelStatusConfig", "None"),
    QT_TRANSLATE_NOOP("CDigitalChannelStatusConfig", "NoConfig"),
    QT_TRANSLATE_NOOP("CDigitalChannelStatusConfig", "NoLogin"),
    QT_TRANSLATE_NOOP("CDigitalChannelStatusConfig", "NoConnect"),
    QT_TRANSLATE_NOOP("CDigitalChannelStatusConfig", "Connected"),
    QT_TRANSLATE_NOOP("CDigitalChannelStatusConfig", "UnKnown"),
    QT_TRANSLATE_NOOP("CDigitalChannelStatusConfig", "ForbitLocalIP"),
    QT_TRANSLATE_NOOP("CDigitalChannelStatusConfig", "LoginFailed"),
};
// Starting widths, and for the first column also the least width after each answer.
const int kColumnWidths[] = {100, 150, 150, 150};

}  // namespace digital_channel_status_config

CDigitalChannelStatusConfig::CDigitalChannelStatusConfig(QWidget* parent)
    : CConfigPageBase(parent), m_model(new QStandardItemModel(0, 4, this)), m_table(new QTableView(this))
{
  using namespace digital_channel_status_config;
  setObjectName(QStringLiteral("CDigitalChannelStatusConfig"));
  // onUpdateConfig reads the answer from m_record and not from its data argument, so the buffer
  // must be set up here with the full record size: 32 entries × 214 bytes = 6848.
  setConfigBuffer(CFG_TYPE_DECODER_CHANNEL_STATUS, &m_record, kRecordSize);
  m_model->setHorizontalHeaderLabels({tr("Channel"), tr("Max Resolution"), tr("Current Resolution"),
                                      tr("Connect Status")});
  m_table->setObjectName(QStringLiteral("tableViewDigitalChannelStatus"));
  m_table->setAccessibleName(tr("Channel Status"));
  m_table->setModel(m_model);
  // At least 550 by 350; wider when the recorder's channel names need it.
  m_table->setMinimumSize(550, 350);
  m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // 100 + 3 × 150 = 550, the table's minimum width.
  for (int c = 0; c < 4; ++c)
    m_table->setColumnWidth(c, kColumnWidths[c]);
  m_table->verticalHeader()->hide();
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->horizontalHeader()->setSectionsClickable(false);
  m_table->horizontalHeader()->setSortIndicatorShown(false);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(20, 20, 20, 20);
  grid->addWidget(m_table, 0, 0);
  grid->setRowStretch(1, 1);
}

QString CDigitalChannelStatusConfig::maxResolutionText(const QString& text)
{
  // The whole text has to match here; a text that merely contains 0x0 is shown as it came.
  if (text == QLatin1String("Unknown") || text == QLatin1String("0x0"))
    return tr("UnKnown");
  return text;
}

QString CDigitalChannelStatusConfig::currentResolutionText(const QString& text)
{
  if (text == QLatin1String("Unknown"))
    return tr("UnKnown");
  QString shown = text;
  // Here 0x0 is replaced wherever it occurs, so further text around the resolution is kept. The
  // work is done on a copy because replace changes the string it is called on.
  return shown.replace(QLatin1String("0x0"), tr("UnKnown"));
}

QString CDigitalChannelStatusConfig::stateText(const QString& text)
{
  for (const char* keyword : digital_channel_status_config::kStates) {
    // The match is exact, case included, and the keyword itself is the key of the translation.
    if (text == QLatin1String(keyword))
      return tr(keyword);
  }
  return text;
}

void CDigitalChannelStatusConfig::onUpdateConfig(int type, long device, int channel, char* data)
{
  if (!isOwnAnswer(type, device, channel))
    return;
  // Only rows are removed; the header labels stay in the model.
  m_model->removeRows(0, m_model->rowCount());
  for (int entry = 0; entry < kEntries; ++entry) {
    const char* at = m_record + entry * kEntrySize;
    const QString name = fixedText(at, kNameBytes);
    // The first entry without a name ends the list, so fewer than 32 channels give fewer rows and
    // entries behind a gap are not shown.
    if (name.isEmpty())
      break;
    m_model->appendRow(channel_table_cells::centredRow(
        {name, maxResolutionText(fixedText(at + kMaxResolutionOffset, kTextBytes)),
         currentResolutionText(fixedText(at + kCurrentResolutionOffset, kTextBytes)),
         stateText(fixedText(at + kStateOffset, kTextBytes))}));
  }
  // Fitting alone could make the column narrower than its starting width when the names are short,
  // so the next line sets 100 as the floor.
  m_table->resizeColumnToContents(0);
  m_table->setColumnWidth(0, std::max(m_table->columnWidth(0), digital_channel_status_config::kColumnWidths[0]));
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}
