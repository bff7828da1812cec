/*
 * Runs the page with two tables, the devices a LAN search found and the devices already added, and
 * adds, renames, edits and removes devices through the gateway. Both models come from
 * CModelManager, and the page follows the added model's signals to give new rows their buttons and
 * to fit the columns. The item in column 0 carries a row's device data under the ItemRole roles,
 * and the slots read it there. Over each table lies a second view of the same model that shows
 * only the check column, so that it stays in place when the table scrolls sideways. Signals are
 * connected last, once tables, delegates and stored settings are in place.
 */
#include "DeviceManagerWidget.h"

#include "TarskClient.h"
#include "gateway/AppSettings.h"
#include "gateway/FixedText.h"
#include "gateway/GlobalLogic.h"
#include "gateway/UserRights.h"
#include "management/AddGroupDlg.h"
#include "management/DeviceEditDlg.h"
#include "management/ItemCBGroupDelegate.h"
#include "management/ItemDeviceNameDelegate.h"
#include "management/ItemModifyIPDelegate.h"
#include "management/SearchDeviceThread.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/ItemOperationWidget.h"
#include "widgets/LoadingTableView.h"
#include "widgets/ModelManager.h"
#include "widgets/ModelRoles.h"
#include "widgets/Skin.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStyle>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <iterator>

namespace {

constexpr int kPageCheckColumnWidth = 23;
// The tables and their overlays share this height; otherwise the frozen check boxes would drift
// away from their rows.
constexpr int kPageRowHeight = 22;
// The column numbers describe the added table. The found table shares the name and address
// columns, but its group column moves and has to be asked from groupColumn().
constexpr int kPageNameColumn = 1;
constexpr int kPageAddressColumn = 3;
constexpr int kPageGroupColumn = 4;
constexpr int kPageStatusColumn = 5;
constexpr int kPageOperationColumn = 6;
// Passed as the login type of a device added from the search. The edit dialog leaves a stored -1
// as it is, so the device keeps this login after an edit.
constexpr int kAddFromSearchLoginFlag = -1;

// Looks texts up in the context "DeviceManagerWidget", apart from the tr() calls of the class. A
// text moved between the two needs its translation in the other context.
QString pageText(const char* text)
{
  return QCoreApplication::translate("DeviceManagerWidget", text);
}

QPushButton* pageButton(QWidget* parent, const char* objectName, const char* text)
{
  auto* button = new QPushButton(pageText(text), parent);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setToolTip(QString());
  return button;
}

// The mask is above 1 as soon as a vendor bit other than 0x01 is set: 0x01 alone hides the column,
// 0x05 shows it.
bool searchVendorColumnShown()
{
  return Tarsk_Client_GetVendorCap() > 1;
}

QString pageUser()
{
  return CUserRights::loggedInUserName();
}

}  // namespace

CDeviceManagerWidget::CDeviceManagerWidget(QWidget* parent)
    : CDropWidget(parent), m_gateway(CGlobalLogic::instance())
{
  setAcceptDrops(true);
  m_searchedModel = CModelManager::instance()->getModel(LanSearchModel);
  m_addedModel = CModelManager::instance()->getModel(AddedDeviceModel);
  buildForm();

  m_editButtons = new QButtonGroup(this);
  m_editDialog = new CDeviceEditDlg(this);
  m_searchThread = new CSearchDeviceThread(this);
  m_refreshButton->hide();
  connect(m_gateway, &CGlobalLogic::searchDeviceEnded, this,
          &CDeviceManagerWidget::onSearchDeviceEnded);

  // Has to be known before the rows get their widgets, because addOperationWidget adds the cloud
  // mark only for such an account.
  m_cloudAccount = CUserRights::loggedInAccountKind() == 1;
  setUpTables();
  if (m_cloudAccount)
    m_groupButton->hide();
  // Rows that were in the model before this page existed send it no rowsInserted, so they get
  // their buttons here. Later rows come through onDeviceRowAdded, which is connected only
  // afterwards.
  for (int row = 0; row < m_addedModel->rowCount(); ++row)
    addOperationWidget(row);
  m_showAdded->hide();
  rebuildOverlay(m_searchedTable, m_searchedOverlay);
  rebuildOverlay(m_addedTable, m_addedOverlay);

  // One name delegate per table: a view warns about every editor of a shared
  // delegate that belongs to the other view.
  m_nameDelegate = new CItemDeviceNameDelegate(this);
  m_searchedNameDelegate = new CItemDeviceNameDelegate(this);
  m_groupDelegate = new CItemCBGroupDelegate(this);
  m_ipDelegate = new CItemModifyIPDelegate(this);
  // A view does not take ownership of its delegates; they live as long as the page, which is their
  // parent. The column comes from groupColumn(), so that the group editor does not land on the
  // vendor column.
  m_searchedTable->setItemDelegateForColumn(groupColumn(), m_groupDelegate);
  m_searchedTable->setItemDelegateForColumn(kPageAddressColumn, m_ipDelegate);
  m_searchedTable->setItemDelegateForColumn(kPageNameColumn, m_searchedNameDelegate);
  m_addedTable->setItemDelegateForColumn(kPageNameColumn, m_nameDelegate);

  // Read before the box is connected: showing the stored state calls nothing.
  m_autoModifyIp->setChecked(userAutoModifyIp(pageUser()));
  connectSignals();
  // Hidden only until the next rebuildOverlay, which shows the overlay again, at the latest when
  // the page is shown.
  m_searchedOverlay->hide();
}

CDeviceManagerWidget::~CDeviceManagerWidget()
{
  // An editor still open closes while the base class tears the page down; its
  // closing must not reach a page that is no longer whole.
  m_nameDelegate->disconnect(this);
  // The shared model may change while the base class takes the page's
  // children down (or be gone already, in a program that ends); the tables'
  // headers report sections laid out again while the base class hides them.
  for (const QMetaObject::Connection& connection : m_fitOnModelChanges)
    disconnect(connection);
  // The cast gives both entries one type, which the braced list needs.
  for (QTableView* table : {static_cast<QTableView*>(m_searchedTable), m_addedTable}) {
    table->horizontalHeader()->disconnect(this);
    table->verticalHeader()->disconnect(this);
  }
  // The thread's destructor waits for its search to return: one cut off inside
  // the core would keep the core's locks and hang the shutdown.
  m_searchThread->wait();
}

void CDeviceManagerWidget::buildForm()
{
  setObjectName(QStringLiteral("DeviceManagerWidget"));
  resize(1115, 578);
  setWindowTitle(pageText("Device Manage"));
  // The light header keeps dark text, whatever text colour the skin gives
  // headers elsewhere, so that it stays readable on the dark skin too.
  setStyleSheet(QStringLiteral("QGroupBox{border:none;}"
                               "QHeaderView::section{background-color:rgb(240,240,240);padding-left:4px;"
                               "padding-top:4px;padding-bottom:4px;border:1px solid gray;border-left:none;"
                               "border-top:none;color:rgb(40,40,40);}"));
  auto* grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout_3"));

  auto* found = new QGroupBox(pageText("The following devices have been found:"), this);
  found->setObjectName(QStringLiteral("groupBox"));
  auto* foundGrid = new QGridLayout(found);
  foundGrid->setObjectName(QStringLiteral("gridLayout"));
  const QMargins defaults = foundGrid->contentsMargins();
  // The top margin leaves room for the group box's title; the bottom one keeps the style's
  // default.
  foundGrid->setContentsMargins(0, 20, 0, defaults.bottom());
  m_searchedTable = new CLoadingTableView(found);
  m_searchedTable->setObjectName(QStringLiteral("searchedDevices"));
  m_showAdded = new QCheckBox(pageText("Show the devices had been added"), found);
  m_showAdded->setObjectName(QStringLiteral("checkBoxShowAddedDevices"));
  m_searchButton = pageButton(found, "ReSearchBtn", "Search Again");
  m_searchButton->setMinimumSize(80, 30);
  m_refreshButton = pageButton(found, "RefreshBtn", "Refresh Signal");
  m_refreshButton->setMinimumSize(80, 30);
  foundGrid->addWidget(m_searchedTable, 1, 0, 1, 4);
  foundGrid->addWidget(m_showAdded, 2, 0, 1, 4);
  foundGrid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 0);
  foundGrid->addWidget(m_searchButton, 3, 1);
  foundGrid->addWidget(m_refreshButton, 3, 2);

  auto* added = new QGroupBox(pageText("The following devices have been added:"), this);
  added->setObjectName(QStringLiteral("groupBox_2"));
  auto* addedGrid = new QGridLayout(added);
  addedGrid->setObjectName(QStringLiteral("gridLayout_2"));
  addedGrid->setContentsMargins(0, 20, 0, defaults.bottom());
  m_addedTable = new QTableView(added);
  m_addedTable->setObjectName(QStringLiteral("ExistingDevices"));
  m_autoModifyIp = new QCheckBox(pageText("In order to login device,modify ip automatically"), added);
  m_autoModifyIp->setObjectName(QStringLiteral("checkBoxAutoModIP"));
  m_manualButton = pageButton(added, "AddManualBtn", "Manual Add");
  m_manualButton->setMinimumSize(80, 30);
  m_groupButton = pageButton(added, "AddGroupBtn", "Add Group");
  m_groupButton->setMinimumSize(80, 30);
  addedGrid->addWidget(m_addedTable, 1, 1, 1, 7);
  addedGrid->addWidget(m_autoModifyIp, 2, 1, 1, 7);
  addedGrid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 2);
  addedGrid->addWidget(m_manualButton, 3, 3);
  addedGrid->addWidget(m_groupButton, 3, 4);
  addedGrid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 5);

  m_addButton = pageButton(this, "AddBtn", "Add");
  m_addButton->setMinimumSize(70, 50);
  m_addButton->setMaximumSize(100, 40);
  m_removeButton = pageButton(this, "RemoveBtn", "Remove");
  m_removeButton->setMinimumSize(70, 50);
  m_removeButton->setMaximumWidth(100);
  // Wider than 100 where the language's word needs it ("Hinzufügen").
  for (QPushButton* button : {m_addButton, m_removeButton}) {
    // The style sheet has to be applied before the size hint is read, or the width would be
    // measured with another font and padding.
    button->ensurePolished();
    button->setMaximumWidth(std::max(button->maximumWidth(), button->sizeHint().width()));
  }

  grid->addWidget(found, 0, 0, 6, 1);
  grid->addItem(new QSpacerItem(20, 131, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1, 2, 1);
  grid->addWidget(m_addButton, 2, 1);
  grid->addItem(new QSpacerItem(20, 132, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 1);
  grid->addWidget(m_removeButton, 4, 1);
  grid->addItem(new QSpacerItem(20, 131, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 1);
  grid->addWidget(added, 0, 2, 6, 1);
  // The added list, the one the operator works in, has more columns that
  // must stay readable; the found list scrolls sideways where it needs to.
  grid->setColumnStretch(0, 4);
  grid->setColumnStretch(2, 5);
}

// Gives both tables their common behaviour. setUpTables later replaces the edit triggers, so the
// tables do open editors on a double-click.
void CDeviceManagerWidget::applyTableSettings(QTableView* table)
{
  table->setContextMenuPolicy(Qt::NoContextMenu);
  // Tab leaves the table instead of walking its cells.
  table->setTabKeyNavigation(false);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->horizontalHeader()->setDefaultSectionSize(10);
  // The style's smallest section is wider than the check box column, and a
  // section never gets narrower than that smallest one.
  table->horizontalHeader()->setMinimumSectionSize(kPageCheckColumnWidth);
  table->horizontalHeader()->setHighlightSections(false);
  table->horizontalHeader()->setStretchLastSection(true);
  table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  table->verticalHeader()->hide();
  table->verticalHeader()->setDefaultSectionSize(kPageRowHeight);
  // Turning sorting off also hides the header's indicator, so the indicator is switched on after
  // it. The sorting itself is done by the sectionClicked connection in connectSignals, which needs
  // clickable sections and reads its order from the indicator.
  table->setSortingEnabled(false);
  table->horizontalHeader()->setSortIndicatorShown(true);
  table->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
  table->horizontalHeader()->setSectionsClickable(true);
}

// The vendor column, when shown, takes place 4 and pushes the group to 5. Width, delegate and the
// group read in onAddSearchedDevice all depend on this one answer.
int CDeviceManagerWidget::groupColumn() const
{
  return searchVendorColumnShown() ? 5 : 4;
}

// Takes the wider of the default group's name and the header's own hint. The padding stands for
// the cell's margins on both sides: with a style margin of 3 it is 2 * (3 + 4) = 14 pixels.
int CDeviceManagerWidget::searchedGroupColumnFloor() const
{
  const int padding = 2 * (m_searchedTable->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 4);
  const int name = m_searchedTable->fontMetrics().horizontalAdvance(CModelManager::tr("Default Group")) + padding;
  return std::max(name, m_searchedTable->horizontalHeader()->sectionSizeHint(groupColumn()));
}

// The holder is a plain child of the table, in no layout, so it stays at the given position over
// the header of the check column. The box is handed out through the last parameter for
// connectSignals to connect.
QWidget* CDeviceManagerWidget::makeSelectAllBox(QTableView* table, QPoint position, int leftMargin, QCheckBox** box)
{
  auto* holder = new CItemOperationWidget(table);
  holder->setFixedSize(23, 30);
  holder->setContentsMargins(leftMargin, 5, 5, 5);
  auto* check = new QCheckBox(holder);
  check->setFixedSize(20, 20);
  check->setToolTip(tr("Select All"));
  check->setAccessibleName(tr("Select All"));
  holder->addWidget(check);
  holder->move(position);
  *box = check;
  return holder;
}

void CDeviceManagerWidget::setUpTables()
{
  applyTableSettings(m_searchedTable);
  m_searchedTable->setModel(m_searchedModel);
  // Widths of the first four columns, which are the same with and without a vendor column. What
  // follows them depends on searchVendorColumnShown().
  const int searchedWidths[] = {kPageCheckColumnWidth, 95, 124, 124};
  for (int column = 0; column < 4; ++column)
    m_searchedTable->setColumnWidth(column, searchedWidths[column]);
  if (searchVendorColumnShown())
    m_searchedTable->setColumnWidth(4, 80);
  // The group column takes the room the others leave, but never less than
  // its caption and the default group's name need: the other columns fill
  // most of the half page, so without this floor the names were cut, and
  // with it the table scrolls sideways instead.
  m_searchedTable->setColumnWidth(groupColumn(), searchedGroupColumnFloor());
  m_searchedTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
  m_searchedTable->setObjectName(QStringLiteral("SearchedDeviceTable"));
  m_searchedTable->setAccessibleName(tr("Found devices"));
  m_searchedOverlay = new QTableView(m_searchedTable);
  // Made after the overlay on purpose: a later child lies on top, and the overlay's own header
  // would otherwise cover the box.
  makeSelectAllBox(m_searchedTable, QPoint(2, 2), 3, &m_selectAllSearched);

  applyTableSettings(m_addedTable);
  m_addedTable->setModel(m_addedModel);
  m_addedTable->setMouseTracking(true);
  m_addedTable->setAccessibleName(tr("Added devices"));
  m_addedOverlay = new QTableView(m_addedTable);
  for (QTableView* overlay : {m_searchedOverlay, m_addedOverlay}) {
    QTableView* table = qobject_cast<QTableView*>(overlay->parentWidget());
    // The two scroll bars drive each other, so table and overlay stay on the same row whichever
    // one moves. It does not loop, because a scroll bar set to the value it already has sends no
    // signal.
    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, overlay->verticalScrollBar(), &QScrollBar::setValue);
    connect(overlay->verticalScrollBar(), &QScrollBar::valueChanged, table->verticalScrollBar(), &QScrollBar::setValue);
    overlay->horizontalHeader()->setFixedHeight(table->horizontalHeader()->height());
    overlay->setObjectName(QStringLiteral("TableFrozen"));
    // The frozen check column repeats the table's own: the keyboard and
    // screen readers use the table.
    overlay->setFocusPolicy(Qt::NoFocus);
    overlay->setAccessibleName(table->accessibleName() + QStringLiteral(" (") + tr("Select") + QLatin1Char(')'));
    overlay->verticalHeader()->setDefaultSectionSize(kPageRowHeight);
  }
  // Passes a new width of the check column on to the overlay, which has no other way to learn of
  // it.
  connect(m_addedTable->horizontalHeader(), &QHeaderView::sectionResized, this,
          &CDeviceManagerWidget::updateSectionWidth);
  // A status that arrives may be longer than the ones shown so far.
  m_fitOnModelChanges = {
      connect(m_addedModel, &QAbstractItemModel::dataChanged, this, &CDeviceManagerWidget::fitAddedColumns),
      connect(m_addedModel, &QAbstractItemModel::rowsInserted, this, &CDeviceManagerWidget::fitAddedColumns)};
  connect(m_addedTable->verticalHeader(), &QHeaderView::sectionResized, this,
          &CDeviceManagerWidget::updateSectionHeight);
  makeSelectAllBox(m_addedTable, QPoint(0, 0), 4, &m_selectAllAdded);

  m_addedTable->setEditTriggers(QAbstractItemView::DoubleClicked);
  // The found devices open their editors on a double-click too: the name, the
  // group and, for the maker's devices, the IP change.
  m_searchedTable->setEditTriggers(QAbstractItemView::DoubleClicked);
  fitAddedColumns();
  // Fixed stops the operator from dragging the column; setColumnWidth in fitAddedColumns still
  // works on it.
  m_addedTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
  m_addedTable->setObjectName(QStringLiteral("AddedDeviceTable"));
}

void CDeviceManagerWidget::connectSignals()
{
  // The names given in pageButton are replaced here by the one name all these buttons share.
  for (QPushButton* button :
       {m_searchButton, m_refreshButton, m_addButton, m_removeButton, m_manualButton, m_groupButton})
    button->setObjectName(QStringLiteral("CommonToolButton"));
  connect(m_searchButton, &QPushButton::clicked, this, &CDeviceManagerWidget::onSearchDevice);
  connect(m_addButton, &QPushButton::clicked, this, &CDeviceManagerWidget::onAddSearchedDevice);
  connect(m_removeButton, &QPushButton::clicked, this, &CDeviceManagerWidget::onRemoveDevice);
  connect(m_manualButton, &QPushButton::clicked, this, &CDeviceManagerWidget::onAddManual);
  connect(m_groupButton, &QPushButton::clicked, this, &CDeviceManagerWidget::onAddGroup);
  connect(m_addedModel, &QStandardItemModel::rowsInserted, this, &CDeviceManagerWidget::onDeviceRowAdded);
  // The group reports the button's id, which addOperationWidget sets to the device id, so
  // onDeviceInfo gets a device and not a row.
  connect(m_editButtons, &QButtonGroup::idClicked, this, &CDeviceManagerWidget::onDeviceInfo);
  connect(m_selectAllSearched, &QCheckBox::stateChanged, this, &CDeviceManagerWidget::onSelectAllSearchDevices);
  connect(m_selectAllAdded, &QCheckBox::stateChanged, this, &CDeviceManagerWidget::onSelectAllExistDevices);

  // Only the added table's delegate is connected, since its names belong to stored devices. A name
  // edited in the found table stays in the model until onAddSearchedDevice reads it.
  connect(m_nameDelegate, &QAbstractItemDelegate::closeEditor, this, &CDeviceManagerWidget::onCloseEditDeviceName);
  connect(m_ipDelegate, &CItemModifyIPDelegate::ipSaved, this, &CDeviceManagerWidget::onIPSaved);
  connect(m_autoModifyIp, &QCheckBox::stateChanged, this, &CDeviceManagerWidget::onEnableAutoModDeviceIP);
  connect(m_showAdded, &QCheckBox::stateChanged, this, &CDeviceManagerWidget::onEnableSearchShowAddedDevices);
  // The signal's value goes straight to setDisabled: the button and the found table are locked
  // while it reports true and freed when it reports false.
  connect(m_searchThread, &CSearchDeviceThread::searchStateChanged, m_searchButton, &QWidget::setDisabled);
  connect(m_searchThread, &CSearchDeviceThread::searchStateChanged, m_searchedTable, &QWidget::setDisabled);
  connect(m_addedTable, &QTableView::clicked, this, &CDeviceManagerWidget::onClickedExistingDevicesTable);
  connect(m_searchedTable, &QTableView::clicked, this, &CDeviceManagerWidget::onClickedsearchedDevicesTable);
  connect(m_searchedTable->horizontalHeader(), &QHeaderView::sectionResized, this,
          &CDeviceManagerWidget::updateSearchDevSectionWidth);
  connect(m_searchedTable->verticalHeader(), &QHeaderView::sectionResized, this,
          &CDeviceManagerWidget::updateSearchDevSectionHeight);
  // The table is also the context of the connection, so the connection ends with the table whose
  // pointer the lambda holds.
  for (QTableView* table : {static_cast<QTableView*>(m_searchedTable), m_addedTable})
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, table,
            [table](int column) { table->sortByColumn(column, table->horizontalHeader()->sortIndicatorOrder()); });
}

// Puts the Edit button, and for a cloud account the cloud mark, into the row's last column. A row
// without an item in column 0 has no device id and gets nothing.
void CDeviceManagerWidget::addOperationWidget(int row)
{
  QStandardItem* item = m_addedModel->item(row, 0);
  if (!item)
    return;
  const int device = item->data(ItemRole::Id).toInt();
  // Created without a parent; setIndexWidget below hands it to the table, which then owns it.
  auto* operations = new CItemOperationWidget;
  auto* edit = new QToolButton;
  edit->setObjectName(QStringLiteral("EditDeviceButton"));
  edit->setFixedSize(22, 22);
  edit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  edit->setIcon(QIcon(skinPath() + QStringLiteral("/icons/edit.png")));
  edit->setIconSize(QSize(22, 22));
  edit->setToolTip(tr("Edit"));
  edit->setAccessibleName(tr("Edit"));
  operations->addWidget(edit);
  // A button of a removed device may still be in the group under the same id.
  if (QAbstractButton* old = m_editButtons->button(device))
    m_editButtons->removeButton(old);
  // The device id serves as the button's id because row numbers change when devices are removed or
  // the table is sorted.
  m_editButtons->addButton(edit, device);
  if (m_cloudAccount) {
    auto* cloud = new QToolButton;
    cloud->setObjectName(QStringLiteral("CloudButton"));
    cloud->setFixedSize(22, 22);
    cloud->setCheckable(true);
    cloud->setChecked(true);
    cloud->setToolTip(tr("Device Has been Added to My Cloud"));
    cloud->setAccessibleName(tr("Device Has been Added to My Cloud"));
    QIcon icon;
    const QString path = skinPath() + QStringLiteral("/icons/cloud.png");
    // Both states use the same picture, so a click, which toggles the checkable button, does not
    // change its look.
    icon.addFile(path, QSize(22, 22), QIcon::Normal, QIcon::On);
    icon.addFile(path, QSize(22, 22), QIcon::Normal, QIcon::Off);
    cloud->setIcon(icon);
    cloud->setIconSize(QSize(22, 22));
    operations->addWidget(cloud);
  }
  // The view ties the widget to a persistent index, so it moves along with its row when the table
  // is sorted.
  m_addedTable->setIndexWidget(m_addedModel->index(row, kPageOperationColumn), operations);
}

// Both ends of the reported range are included: 3 to 5 means three new rows.
void CDeviceManagerWidget::onDeviceRowAdded(const QModelIndex&, int first, int last)
{
  for (int row = first; row <= last; ++row)
    addOperationWidget(row);
}

// Returns without waiting for the result. The timeout is set before the start so that the new run
// finds it, and onSearchDeviceEnded refreshes the overlay once the gateway reports the end.
void CDeviceManagerWidget::onSearchDevice()
{
  m_searchThread->exit(0);
  m_searchThread->setTimeout(kSearchTimeoutMs);
  // Starting a running thread does nothing: no second search overlaps.
  m_searchThread->start(QThread::InheritPriority);
}

void CDeviceManagerWidget::onAddSearchedDevice()
{
  bool anyChecked = false;
  const int group = groupColumn();
  // The loop header has no step, because the row advances only where the row stays. If rows 0 and
  // 1 are checked and row 0 is added, the old row 1 becomes row 0 and is looked at next.
  for (int row = 0; row < m_searchedModel->rowCount();) {
    QStandardItem* item = m_searchedModel->item(row, 0);
    if (!item || item->checkState() != Qt::Checked) {
      ++row;
      continue;
    }
    anyChecked = true;
    const QStandardItem* groupItem = m_searchedModel->item(row, group);
    // The device's data comes from column 0, the group from its own cell and the name from the
    // shown text, so whatever the operator edited in the table goes to the core.
    const int result = m_gateway->addDevice(
        groupItem ? groupItem->data(ItemRole::GroupId).toInt() : 0, kAddFromSearchLoginFlag,
        item->data(ItemRole::Address).toString(), item->data(ItemRole::Port).toInt(),
        item->data(ItemRole::Identity).toString(), item->data(ItemRole::UserName).toString(),
        item->data(ItemRole::Password).toString(), m_searchedModel->index(row, kPageNameColumn).data().toString(),
        item->data(ItemRole::Vendor).toInt());
    if (result > 0) {
      // The next row moves up into this one.
      m_searchedModel->removeRow(row);
      continue;
    }
    // A refused device is reported on its own, stays in the list with its check mark, and does not
    // stop the ones after it.
    FancyMessageBox::showMessage(CGlobalLogic::errorString(result));
    ++row;
  }
  if (!anyChecked)
    FancyMessageBox::showMessage(tr("Please select one item in the left!"));
  // Once, after the loop, the overlay takes over the row heights of the devices added above.
  rebuildOverlay(m_addedTable, m_addedOverlay);
}

void CDeviceManagerWidget::onAddManual()
{
  // The dialog is reused and may still hold the id of the last edited device; -1 puts it back into
  // adding.
  m_editDialog->setDeviceId(-1);
  m_editDialog->exec();
  rebuildOverlay(m_addedTable, m_addedOverlay);
}

void CDeviceManagerWidget::onRemoveDevice()
{
  bool anyChecked = false;
  // As in onAddSearchedDevice, the row advances only past rows that stay. Here the page does not
  // take the row out itself.
  for (int row = 0; row < m_addedModel->rowCount();) {
    QStandardItem* item = m_addedModel->item(row, 0);
    if (!item || item->checkState() != Qt::Checked) {
      ++row;
      continue;
    }
    anyChecked = true;
    const int device = item->data(ItemRole::Id).toInt();
    // Only a negative result is a failure here, whereas adding and editing count 0 as one too.
    if (m_gateway->removeDevice(device) < 0) {
      FancyMessageBox::showMessage(tr("remove device failed, please try again"));
      ++row;
      continue;
    }
    // Takes the button out of the group so that the id no longer leads to a removed device.
    if (QAbstractButton* edit = m_editButtons->button(device))
      m_editButtons->removeButton(edit);
    // The GUI core has taken the row out; should it still be there, going on
    // keeps the walk from asking for the same device for ever.
    QStandardItem* now = m_addedModel->item(row, 0);
    if (now && now->data(ItemRole::Id).toInt() == device)
      ++row;
  }
  if (!anyChecked)
    FancyMessageBox::showMessage(tr("Please select one item in the right!"));
}

// Reached with the device id from the button group. The dialog opens whether or not the device is
// still listed; it reads the record itself and shows a message when that fails.
void CDeviceManagerWidget::onDeviceInfo(int device)
{
  for (int row = 0; row < m_addedModel->rowCount(); ++row) {
    const QStandardItem* item = m_addedModel->item(row, 0);
    if (item && item->data(ItemRole::Id).toInt() == device) {
      m_addedTable->clearFocus();
      break;
    }
  }
  m_editDialog->setDeviceId(device);
  m_editDialog->exec();
}

// The state of the header's box is the number of a Qt::CheckState, so it can be cast and copied to
// each row. On the added model each changed item also triggers fitAddedColumns through
// dataChanged.
void CDeviceManagerWidget::setAllChecked(QStandardItemModel* model, int state)
{
  for (int row = 0; row < model->rowCount(); ++row)
    if (QStandardItem* item = model->item(row, 0))
      item->setCheckState(static_cast<Qt::CheckState>(state));
}

void CDeviceManagerWidget::onSelectAllSearchDevices(int state)
{
  setAllChecked(m_searchedModel, state);
}

void CDeviceManagerWidget::onSelectAllExistDevices(int state)
{
  setAllChecked(m_addedModel, state);
}

// Writes the new address to two places: the address cell, which the operator sees, and column 0,
// from which onAddSearchedDevice takes what it sends to the core. Updating only one would add the
// device under an address other than the one shown.
void CDeviceManagerWidget::onIPSaved(int row, const QString& address, int port, const QString& mask,
                                     const QString& gateway)
{
  QStandardItem* item = row >= 0 ? m_searchedModel->item(row, 0) : nullptr;
  if (!item)
    return;
  // Has to be read before column 0 is overwritten below, as the test of the name compares against
  // it. A name equal to the old address changes with it; a name such as "Gate" stays.
  const QString oldAddress = item->data(ItemRole::Address).toString();
  QStandardItem* name = m_searchedModel->item(row, kPageNameColumn);
  // A name the operator did not give follows the address.
  if (name && address != oldAddress && name->text() == oldAddress)
    name->setText(address);
  if (QStandardItem* cell = m_searchedModel->item(row, kPageAddressColumn)) {
    cell->setData(address, ItemRole::Address);
    cell->setData(port, ItemRole::Port);
    cell->setData(mask, ItemRole::SubnetMask);
    cell->setData(gateway, ItemRole::Gateway);
    cell->setText(QStringLiteral("%1:%2").arg(address).arg(port));
  }
  item->setData(address, ItemRole::Address);
  item->setData(port, ItemRole::Port);
}

void CDeviceManagerWidget::onCloseEditDeviceName(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
  auto* line = qobject_cast<QLineEdit*>(editor);
  // Only the added table's names are devices of the list; Escape keeps the
  // stored name.
  if (!line || line->parentWidget() != m_addedTable->viewport() || hint == QAbstractItemDelegate::RevertModelCache)
    return;
  bool number = false;
  // The editor's placeholder text carries the row number. A text that is not a number, or a row
  // that no longer exists, ends the rename without touching the core.
  const int row = line->placeholderText().toInt(&number);
  QStandardItem* item = number ? m_addedModel->item(row, 0) : nullptr;
  if (!item)
    return;
  const int device = item->data(ItemRole::Id).toInt();
  // editDevice takes a whole record, so the stored one is read first and only its name is
  // replaced.
  Tarsk_DeviceInfo record;
  initDeviceInfo(&record);
  if (m_gateway->getDeviceInfo(device, &record) <= 0)
    return;
  const QString name = line->text();
  const QString stored = fixedText(record.Name, sizeof record.Name);
  // An editor closed without a change costs no call to the core.
  if (name == stored)
    return;
  setFixedText(record.Name, sizeof record.Name, name);
  const int result = m_gateway->editDevice(device, record);
  if (result <= 0) {
    FancyMessageBox::showMessage(CGlobalLogic::errorString(result));
    // The core kept its old name, so the cell gets that name back instead of showing one that was
    // not stored.
    if (QStandardItem* nameItem = m_addedModel->item(row, kPageNameColumn))
      nameItem->setText(stored);
  }
}

void CDeviceManagerWidget::onEnableAutoModDeviceIP(int state)
{
  // Applies the choice to the running core and stores it for the logged-in user, whose setting the
  // constructor reads to set the box.
  const bool on = state != Qt::Unchecked;
  Tarsk_Client_EnableAutoModDeviceIP(on ? 1 : 0);
  setUserSettingValue(pageUser(), QStringLiteral("System/automodifyip"), on);
}

// Only hands the choice to the search thread; it does not start a search.
void CDeviceManagerWidget::onEnableSearchShowAddedDevices(int state)
{
  m_searchThread->setIncludeAdded(state != 0);
}

void CDeviceManagerWidget::onAddGroup()
{
  CAddGroupDlg dialog;
  dialog.exec();
}

void CDeviceManagerWidget::onClickedExistingDevicesTable(const QModelIndex& index)
{
  if (index.isValid() && index.row() >= 0 && index.column() >= 0 && index.model())
    m_addedTable->setCurrentIndex(index);
}

void CDeviceManagerWidget::onClickedsearchedDevicesTable(const QModelIndex& index)
{
  if (index.isValid() && index.row() >= 0 && index.column() >= 0 && index.model())
    m_searchedTable->setCurrentIndex(index);
}

void CDeviceManagerWidget::updateSectionWidth(int logicalIndex, int, int newSize)
{
  // The overlay shows nothing but column 0, so other widths do not concern it. Its geometry
  // depends on that width too, hence the new placement.
  if (logicalIndex != 0)
    return;
  m_addedOverlay->setColumnWidth(0, newSize);
  placeOverlay(m_addedTable, m_addedOverlay);
}

void CDeviceManagerWidget::updateSectionHeight(int logicalIndex, int, int newSize)
{
  // Keeps each frozen check box level with its row when a row's height changes.
  m_addedOverlay->setRowHeight(logicalIndex, newSize);
}

void CDeviceManagerWidget::updateSearchDevSectionWidth(int logicalIndex, int, int newSize)
{
  if (logicalIndex != 0)
    return;
  m_searchedOverlay->setColumnWidth(0, newSize);
  placeOverlay(m_searchedTable, m_searchedOverlay);
}

void CDeviceManagerWidget::updateSearchDevSectionHeight(int logicalIndex, int, int newSize)
{
  m_searchedOverlay->setRowHeight(logicalIndex, newSize);
}

void CDeviceManagerWidget::onSearchDeviceEnded()
{
  // The search may have changed the rows, and the overlay needs their heights again.
  rebuildOverlay(m_searchedTable, m_searchedOverlay);
}

// Brings the overlay in line with its table and shows it. It can be called repeatedly; the slots
// do so after adding and after a search, and showEvent does on each show.
void CDeviceManagerWidget::rebuildOverlay(QTableView* table, QTableView* overlay)
{
  // Comes first, because the calls on section 0 and on the rows below need a model that provides
  // them.
  overlay->setModel(table->model());
  overlay->verticalHeader()->hide();
  // The table's viewport is a sibling of the overlay and has to lie beneath it, or it would hide
  // the frozen column.
  table->viewport()->stackUnder(overlay);
  overlay->setStyleSheet(QStringLiteral("QTableView { border: none;}"));
  overlay->horizontalHeader()->setMinimumSectionSize(kPageCheckColumnWidth);
  overlay->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
  // Without a model the counts are 0 and both loops are skipped.
  const int columns = table->model() ? table->model()->columnCount() : 0;
  for (int column = 1; column < columns; ++column)
    overlay->setColumnHidden(column, true);
  const int rows = table->model() ? table->model()->rowCount() : 0;
  // sectionResized passes on later changes only, so the present heights are copied row by row.
  for (int row = 0; row < rows; ++row)
    overlay->setRowHeight(row, table->rowHeight(row));
  overlay->setColumnWidth(0, table->columnWidth(0));
  // The overlay shows no scroll bars of its own; its hidden vertical one still follows the table's
  // through the connections made in setUpTables.
  overlay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  overlay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  overlay->show();
  overlay->setColumnWidth(0, kPageCheckColumnWidth);
  placeOverlay(table, overlay);
  placeOverlay(table, overlay);
}

void CDeviceManagerWidget::placeOverlay(QTableView* table, QTableView* overlay)
{
  // Covers the check column from the header down to the end of the viewport and leaves a
  // horizontal scroll bar below it free. With a viewport of 400 and a header of 28 pixels the
  // overlay is 428 high and as wide as column 0.
  overlay->setGeometry(table->verticalHeader()->width() + table->frameWidth(), table->frameWidth(),
                       table->columnWidth(0), table->viewport()->height() + table->horizontalHeader()->height());
}

void CDeviceManagerWidget::showEvent(QShowEvent* event)
{
  // Rows may have come or gone while the page was hidden, so both overlays are rebuilt before it
  // appears.
  rebuildOverlay(m_addedTable, m_addedOverlay);
  rebuildOverlay(m_searchedTable, m_searchedOverlay);
  CDropWidget::showEvent(event);
  fitAddedColumns();
}

void CDeviceManagerWidget::resizeEvent(QResizeEvent* event)
{
  // The overlays move only when rebuilt or when column 0 changes.
  CDropWidget::resizeEvent(event);
  fitAddedColumns();
}

// The added list keeps its Status and its Operation column (the Edit
// buttons) in view: where the half page is narrower than the columns' widths,
// name, address and cloud id give up room, each down to a floor that still
// shows a typical value in part; room comes back to them in that order, the
// name, which the operator reads first, before the address and the id.
// Group, Status and Operation keep room for their headers, and Status for
// its longest text, in the language shown. The last column stretches over
// what is left.
void CDeviceManagerWidget::fitAddedColumns()
{
  // Both arrays are indexed by column: the first holds the wanted widths, 574 in all, the second
  // the smallest ones, 438 in all. Status and Operation have the same number in both, so they do
  // not appear in kRoomOrder.
  static constexpr int kWidths[] = {kPageCheckColumnWidth, 95, 122, 124, 65, 100, 45};
  static constexpr int kFloors[] = {kPageCheckColumnWidth, 80, 56, 90, 44, 100, 45};
  static constexpr int kColumns = int(std::size(kWidths));
  static constexpr int kRoomOrder[] = {kPageNameColumn, kPageAddressColumn, 2, kPageGroupColumn};
  int widths[kColumns];
  int least = 0;
  for (int column = 0; column < kColumns; ++column) {
    // The first four columns may cut their texts and use the plain floor. From Group on, a long
    // translated header or status raises the floor.
    const int readable = column >= kPageGroupColumn ? readableWidth(column) : 0;
    widths[column] = std::max(kFloors[column], readable);
    least += widths[column];
  }
  // In a viewport narrower than the floors there is no room to share; the columns keep their
  // floors and the table scrolls sideways.
  int room = std::max(m_addedTable->viewport()->width() - least, 0);
  for (int column : kRoomOrder) {
    // With a viewport of 500 and plain floors the room is 62: the name takes 15, the address 34,
    // and column 2 the remaining 13 of its 66, leaving the group at its floor. The lower bound of
    // 0 covers a column whose readable width already exceeds the wanted one. As room never drops
    // below 0, the clamp's bounds stay in order.
    const int more = std::clamp(kWidths[column] - widths[column], 0, room);
    widths[column] += more;
    room -= more;
  }
  for (int column = 0; column < kColumns; ++column)
    m_addedTable->setColumnWidth(column, widths[column]);
}

// The width the column's header text takes, and for Status also its cells'
// texts, with the margins the header and the cells draw around them.
int CDeviceManagerWidget::readableWidth(int column) const
{
  static constexpr int kHeaderMargins = 16;
  static constexpr int kCellMargins = 12;
  const QHeaderView* header = m_addedTable->horizontalHeader();
  int width = header->fontMetrics().horizontalAdvance(m_addedModel->headerData(column, Qt::Horizontal).toString()) +
              kHeaderMargins;
  // Walks every row, and runs on each change of the added model, so its cost grows with the list.
  // If the header takes 70 + 16 and the longest status 90 + 12, the result is 102, just above the
  // floor of 100.
  if (column == kPageStatusColumn) {
    const QFontMetrics cells = m_addedTable->fontMetrics();
    for (int row = 0; row < m_addedModel->rowCount(); ++row)
      width = std::max(width, cells.horizontalAdvance(m_addedModel->index(row, column).data().toString()) + kCellMargins);
  }
  return width;
}
