/*
 * Shows the shared alarm list in a table, with an untreated/all count on one button and a second
 * button that clears the list. The page changes no row itself: clicks are passed to the model
 * manager, whose count signal brings the new totals back. Each count report is also checked
 * against a limit, which is read from the logged-in user's settings at construction and can be
 * replaced later.
 */
#include "AlarmInfoWidget.h"

#include "gateway/AppSettings.h"
#include "gateway/GlobalLogic.h"
#include "gateway/UserRights.h"
#include "widgets/ModelManager.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include <iterator>

namespace {

constexpr int kProcessColumn = 1;
constexpr int kAlarmColumnWidths[] = {40, 300, 180, 180, 180, 180};

QToolButton* alarmPageButton(const QString& text)
{
  auto* button = new QToolButton;
  button->setObjectName(QStringLiteral("CommonToolButton"));
  button->setText(text);
  return button;
}

}  // namespace

CAlarmInfoWidget::CAlarmInfoWidget(QWidget* parent) : CDropWidget(parent), m_limit(limitFromUserSettings())
{
  CModelManager* models = CModelManager::instance();
  const int rows = models->getModel(AlarmListModel)->rowCount();

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(35, 30, 35, 30);
  grid->addWidget(new QLabel(tr("Untreated") + QLatin1Char('/') + tr("All")), 0, 0);
  // The marker stands twice, so one arg() fills both places: 12 rows already in the list show as
  // 12/12 until the first count report.
  m_countButton = alarmPageButton(QStringLiteral("%1/%1").arg(rows));
  grid->addWidget(m_countButton, 0, 1);
  m_clearButton = alarmPageButton(tr("Clear List"));
  grid->addWidget(m_clearButton, 0, 2);
  auto* filler = new QWidget;
  filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  grid->addWidget(filler, 0, 3);
  buildTable();
  grid->addWidget(m_table, 1, 0, 1, 4);

  connect(models, &CModelManager::updateUnprocessedAlarmNum, this, &CAlarmInfoWidget::onUpdateAlarmNum);
  connect(m_countButton, &QToolButton::clicked, this, &CAlarmInfoWidget::onProcessAllInfo);
  connect(m_table, &QTableView::doubleClicked, this, &CAlarmInfoWidget::onItemDoubleClicked);
  connect(m_clearButton, &QToolButton::clicked, models, &CModelManager::onClearList);
}

void CAlarmInfoWidget::buildTable()
{
  m_table = new QTableView;
  m_table->setAccessibleName(tr("Alarm Info"));
  m_table->setTabKeyNavigation(false);
  // The model has to be set before the widths: without it the header has no sections and
  // setColumnWidth does nothing.
  m_table->setModel(CModelManager::instance()->getModel(AlarmListModel));
  m_table->verticalHeader()->hide();
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionMode(QAbstractItemView::NoSelection);
  for (int column = 0; column < int(std::size(kAlarmColumnWidths)); ++column)
    m_table->setColumnWidth(column, kAlarmColumnWidths[column]);
}

int CAlarmInfoWidget::usableLimit(int limit)
{
  return limit > 0 ? limit : kDefaultMaxAlarmInfoNum;
}

int CAlarmInfoWidget::limitFromUserSettings()
{
  const QVariant stored =
      userSettingValue(CUserRights::loggedInUserName(), QStringLiteral("System/MaxAlarmInfoNum"), 0);
  bool isNumber = false;
  const int limit = stored.toInt(&isNumber);
  // Text that is no number counts as 0, like a missing setting, and so becomes the default limit.
  return usableLimit(isNumber ? limit : 0);
}

void CAlarmInfoWidget::setMaxAlarmInfoNum(int limit)
{
  // The list is not checked here; a lower limit takes effect at the next count report.
  m_limit = usableLimit(limit);
}

void CAlarmInfoWidget::onUpdateAlarmNum(int all, int unprocessed)
{
  m_countButton->setText(QStringLiteral("%1/%2").arg(unprocessed).arg(all));
  // Going over the limit clears the list instead of trimming it: with a limit of 100, a report of
  // 100 changes nothing and 101 clears.
  if (all > m_limit)
    CModelManager::instance()->onClearList();
}

void CAlarmInfoWidget::onProcessAllInfo()
{
  CModelManager::instance()->onProcessSatusChanged(-1, true);
}

void CAlarmInfoWidget::onItemDoubleClicked(const QModelIndex& index)
{
  // Double clicks toggle the processed state, but only in this one column.
  if (!index.isValid() || index.column() != kProcessColumn)
    return;
  const bool processed = index.data(ItemRole::Processed).toBool();
  CModelManager::instance()->onProcessSatusChanged(index.row(), !processed);
}
