/*
 * Shows the client's operation log one page at a time, filtered by time range and kind. A search
 * or page button empties the table and sends the filter to the log manager, which answers through
 * two signals: one delivers a record, which becomes a row, and the other reports the page. The
 * page handler counts the rows present to set the page buttons, so it relies on the table being
 * emptied before each query and on the records arriving before the page report.
 */
#include "LogInfoClient.h"

#include "LogTabParts.h"
#include "gateway/FixedText.h"
#include "gateway/GlobalLogic.h"
#include "gateway/SqlLogManager.h"
#include "gateway/UserRights.h"
#include "widgets/FancyMessageBox.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include <iterator>

namespace client_log {

// The texts of the operation kinds by their stored code; 0 is the filter's "All".
const char* const kOperationKinds[] = {
    QT_TRANSLATE_NOOP("CLogInfoClient", "All"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Login"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Logout"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Start Preview"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Stop Preview"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Start Record"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Stop Record"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Start Playback"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Stop Playback"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Download Record"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Open Sound"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Close Sound"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Start Talk"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Stop Talk"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "PTZ Control"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Change Video Color"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Save View"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Remove View"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Call View"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Save Tour Node"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Remove Tour Node"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Call Tour"),
};
// Taken from the array, so a text added at the end extends the accepted codes by itself. With the
// 22 entries here, the valid codes are 0 to 21; inserting one in the middle would shift the
// meaning of stored codes.
constexpr int kOperationKindCount = static_cast<int>(std::size(kOperationKinds));

}  // namespace client_log

// The controls come first because buildTable sets up the table view that buildControls creates,
// and the connections need the buttons.
CLogInfoClient::CLogInfoClient(QWidget* parent) : QWidget(parent)
{
  buildControls();
  buildTable();

  CSqlLogManager* manager = CSqlLogManager::instance();
  connect(manager, &CSqlLogManager::queryLogInfoResult, this, &CLogInfoClient::onQueryLogInfoResult);
  connect(manager, &CSqlLogManager::getQueryLogInfoNumResult, this, &CLogInfoClient::ongetQueryLogInfoNumResult);
  connect(m_search, &QToolButton::clicked, this, &CLogInfoClient::onSearchLogInfo);
  connect(m_previous, &QToolButton::clicked, this, &CLogInfoClient::onSearchPreviousLogInfo);
  connect(m_next, &QToolButton::clicked, this, &CLogInfoClient::onSearchNextLogInfo);
}

void CLogInfoClient::buildControls()
{
  auto* grid = new QGridLayout(this);
  auto* beginLabel = new QLabel(tr("BeginTime:"), this);
  beginLabel->setFixedWidth(120);
  // The default range runs from the first to the last second of a day, so an unchanged filter
  // covers whole days.
  m_begin = LogTabParts::dayEdit(this, QTime(0, 0, 0), 150);
  m_end = LogTabParts::dayEdit(this, QTime(23, 59, 59), 150);
  m_search = LogTabParts::searchButton(this, tr("Search"));
  auto* spacer = new QWidget(this);
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  grid->addWidget(beginLabel, 0, 0);
  // Spans two columns because the row below puts the type and sub-type boxes there.
  grid->addWidget(m_begin, 0, 1, 1, 2);
  auto* endLabel = new QLabel(tr("EndTime:"), this);
  // The labels name their fields for screen readers.
  beginLabel->setBuddy(m_begin);
  endLabel->setBuddy(m_end);
  grid->addWidget(endLabel, 0, 3);
  grid->addWidget(m_end, 0, 4);
  grid->addWidget(m_search, 0, 5, 2, 1);
  grid->addWidget(spacer, 0, 6, 2, 1);

  m_type = new QComboBox(this);
  m_type->setFixedWidth(130);
  // Must exist before the type box gets its item, since the handler that runs then fills this box.
  m_subType = new QComboBox(this);
  m_subType->setFixedWidth(165);
  // Connected before the item goes in, so that adding it fills the sub-types.
  connect(m_type, &QComboBox::currentIndexChanged, this, &CLogInfoClient::onChangeTypeItem);
  m_type->addItem(tr("Operation Log"));
  auto* typeLabel = new QLabel(tr("Type:"), this);
  typeLabel->setBuddy(m_type);
  // This box has no label of its own to act as a buddy, so it is named directly.
  m_subType->setAccessibleName(tr("Sub type"));
  grid->addWidget(typeLabel, 1, 0);
  grid->addWidget(m_type, 1, 1);
  grid->addWidget(m_subType, 1, 2);
  grid->addLayout(new QHBoxLayout, 2, 0);

  m_table = new QTableView(this);
  m_table->setAccessibleName(tr("Client Log"));
  // Lets Tab move on to the next control instead of stepping through the cells.
  m_table->setTabKeyNavigation(false);
  grid->addWidget(m_table, 3, 0, 1, 7);

  auto* pages = new QHBoxLayout;
  m_previous = LogTabParts::pageButton(this, tr("Previous Page"));
  m_next = LogTabParts::pageButton(this, tr("Next Page"));
  pages->addStretch();
  pages->addWidget(m_previous);
  pages->addWidget(m_next);
  pages->addStretch();
  grid->addLayout(pages, 4, 0, 1, 7);
}

void CLogInfoClient::buildTable()
{
  m_model = new QStandardItemModel(this);
  // Titles and widths pair up by position, and onQueryLogInfoResult builds its cells in the same
  // order; a change to the columns has to touch all three.
  LogTabParts::setUpTable(m_table, m_model,
                          {tr("No."), tr("Time"), tr("User Name"), tr("Type"), tr("Device"), tr("Channel"),
                           tr("Remark")},
                          {40, 150, 100, 150, 150, 150, 100});
  m_table->setSelectionMode(QAbstractItemView::NoSelection);
}

// Returns the translated text of a stored code, or an empty string for a code outside the table,
// so an unknown code in a record leaves its cell blank. The filter box and the rows both take
// their texts from here.
QString CLogInfoClient::operationKindText(int code)
{
  if (code < 0 || code >= client_log::kOperationKindCount)
    return QString();
  return tr(client_log::kOperationKinds[code]);
}

// Refills the sub-types from code 0 upwards without gaps, so an item's index equals its code. The
// query depends on this, as it passes the index and not the item's data.
void CLogInfoClient::onChangeTypeItem(int)
{
  m_subType->clear();
  for (int code = 0; code <= kKindsInFilter; ++code)
    m_subType->addItem(operationKindText(code), code);
}

void CLogInfoClient::onSearchLogInfo()
{
  // Equal times are refused as well, so a range must span some time before a new query starts.
  if (m_begin->dateTime() >= m_end->dateTime()) {
    FancyMessageBox::showMessage(tr("Begin time more than end time"));
    return;
  }
  query(CSqlLogManager::QueryNew);
}

void CLogInfoClient::onSearchPreviousLogInfo()
{
  query(CSqlLogManager::QueryPrevious);
}

void CLogInfoClient::onSearchNextLogInfo()
{
  query(CSqlLogManager::QueryNext);
}

// Shared by the three buttons, which differ only in the direction they pass. The page itself is
// not passed: the manager works out which one is meant from the direction.
void CLogInfoClient::query(int direction)
{
  // Has to come before the query: rows left from the page before would be counted with the new
  // ones, giving wrong row numbers and a wrong state of the Next button. Clearing afterwards could
  // also remove records already delivered.
  onClearLogInfo();
  CSqlLogManager::instance()->queryLogInfo(kPageSize, m_begin->dateTime(), m_end->dateTime(), m_type->currentIndex(),
                                           m_subType->currentIndex(), direction);
}

void CLogInfoClient::onClearLogInfo()
{
  // Only the rows go; the headers and column widths set up in buildTable stay.
  m_model->removeRows(0, m_model->rowCount());
}

// Gives the text of the device cell: blank for an id of 0 or below, the device's name when the
// lookup returns a positive result, and otherwise the error text for that result, so a failed
// lookup shows its reason in the row.
QString CLogInfoClient::deviceText(int device)
{
  if (device <= 0)
    return QString();
  Tarsk_DeviceInfo info{};
  const int result = CGlobalLogic::instance()->getDeviceInfo(device, &info);
  if (result > 0)
    return fixedText(info.Name, sizeof info.Name);
  return CGlobalLogic::errorString(result);
}

// Runs once per record and appends one row. Numbers come from the rows already present, so they
// restart at 1 on each page. Channels are stored from 0 and shown from 1: channel 0 reads "1", and
// a negative channel leaves the cell blank.
void CLogInfoClient::onQueryLogInfoResult(Tarsk_LogInfo record)
{
  const QList<QStandardItem*> row{
      LogTabParts::centredItem(QString::number(m_model->rowCount() + 1)),
      LogTabParts::centredItem(LogTabParts::recordTime(record.Year, record.Month, record.Day, record.Hour,
                                                       record.Minute, record.Second)),
      LogTabParts::centredItem(CUserRights::loggedInUserName()),
      // Code 0 is the filter's "All", never a kind of its own.
      LogTabParts::centredItem(record.SubType > 0 ? operationKindText(record.SubType) : QString()),
      LogTabParts::centredItem(deviceText(record.DeviceId)),
      LogTabParts::centredItem(record.Channel >= 0 ? QString::number(record.Channel + 1) : QString()),
      // A text of 64 bytes fills the field without a terminator.
      LogTabParts::centredItem(fixedText(record.Text, sizeof record.Text)),
  };
  // The model takes ownership of the items, and this append also raises the count that the page
  // handler reads.
  m_model->appendRow(row);
}

// The manager's count and row ids cannot tell an empty page from a full one
// under "All" (the count is the page size, the ids those of the page before),
// so the page state rests on the rows that arrived; and the manager keeps the
// bounds of pages 0..kLastPage only, so no page after that is offered.
void CLogInfoClient::ongetQueryLogInfoNumResult(int page, int, int, int)
{
  // Counts the records delivered since the query cleared the table, so this handler has to run
  // after the last of them.
  const int rows = m_model->rowCount();
  if (rows == 0)
    FancyMessageBox::showMessage(tr("No logs"));
  // A negative page number disables both buttons. Page 0 with a full set of rows offers only Next;
  // page 2 with one row fewer than a full page offers only Previous. When the last records exactly
  // fill a page, Next is still offered and leads to an empty page, which shows the message and
  // disables Next.
  const bool known = page >= 0;
  m_previous->setEnabled(known && page > 0);
  m_next->setEnabled(known && rows == kPageSize && page < kLastPage);
}
