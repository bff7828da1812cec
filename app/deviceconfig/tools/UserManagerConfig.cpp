/*
 * Shows the device's accounts in a table and starts the operations that change them. A loaded
 * record sits in m_record, from which the table is filled and the dialogs are set up. Each change
 * is sent on its own, its result comes back through onUpdateUserManagerResult, and a success
 * triggers a fresh read into a separate buffer. That answer is copied over m_record and the table
 * is rebuilt. Device and channel are remembered from the last accepted load, so the operations act
 * on the device that the table shows.
 */
#include "UserManagerConfig.h"

#include "TarskClient.h"
#include "UserManageRecord.h"
#include "UserManagerAddGroup.h"
#include "UserManagerAddUser.h"
#include "UserManagerDeleteGroup.h"
#include "UserManagerModifyPassword.h"
#include "UserManagerModifyUser.h"
#include "UserResultTexts.h"
#include "deviceconfig/framework/BoundDevice.h"
#include "deviceconfig/framework/ConfigBufferKeeper.h"
#include "gateway/GlobalLogic.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/MessageBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <cstring>
#include <string.h>

namespace user_manager_config {

constexpr int kTableWidth = 450;
constexpr int kTableHeight = 460;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 30;
// Widths of number, name and group. They sum to 440 of the table's 450 pixels, and the last column
// stretches over what is left.
constexpr int kColumnWidths[] = {40, 200, 200};
constexpr const char* kHiddenUser = "default";

// One row of the button column: the accessible name, the untranslated text and the slot that a
// click runs.
struct SButton {
  const char* name;
  const char* text;
  void (CUserManagerConfig::*slot)();
};

// The order here is the order on screen, top to bottom. The macro only marks the texts for
// translation in this class's context; buildForm translates them with tr(), so the context has to
// match the class name.
const SButton kButtons[] = {
    {"toolButtonModUser", QT_TRANSLATE_NOOP("CUserManagerConfig", "ModUser"), &CUserManagerConfig::onModifyUser},
    {"toolButtonModGroup", QT_TRANSLATE_NOOP("CUserManagerConfig", "ModGroup"), &CUserManagerConfig::onModifyGroup},
    {"toolButtonModPassword", QT_TRANSLATE_NOOP("CUserManagerConfig", "ModPassword"),
     &CUserManagerConfig::onModifyPassword},
    {"toolButtonAddUser", QT_TRANSLATE_NOOP("CUserManagerConfig", "AddUser"), &CUserManagerConfig::onAddUser},
    {"toolButtonAddGroup", QT_TRANSLATE_NOOP("CUserManagerConfig", "AddGroup"), &CUserManagerConfig::onAddGroup},
    {"toolButtonDeleteUser", QT_TRANSLATE_NOOP("CUserManagerConfig", "DeleteUser"), &CUserManagerConfig::onDeleteUser},
    {"toolButtonDeleteGroup", QT_TRANSLATE_NOOP("CUserManagerConfig", "DeleteGroup"),
     &CUserManagerConfig::onDeleteGroup},
    {"toolButtonRefrush", QT_TRANSLATE_NOOP("CUserManagerConfig", "Refresh"), &CUserManagerConfig::onRefrush},
};

}  // namespace user_manager_config

CUserManagerConfig::CUserManagerConfig(QWidget* parent)
    : CConfigPageBase(parent),
      m_addGroup(new CUserManagerAddGroup(this)),
      m_addUser(new CUserManagerAddUser(this)),
      m_deleteGroup(new CUserManagerDeleteGroup(this)),
      m_modifyPassword(new CUserManagerModifyPassword(this)),
      m_modifyUser(new CUserManagerModifyUser(this)),
      m_authorityNames(AuthorityNameLists::translated()),
      m_deleteRecord(sizeof(_USER_INFO)),
      m_refreshBuffer(static_cast<char*>(std::calloc(kRecordSize, 1)))
{
  setObjectName(QStringLiteral("CUserManagerConfig"));
  // The user record is only read: users and groups change one by one.
  setSaves(false);
  // setConfigBuffer hands the buffer back through this pointer, and m_record is a typed view of
  // those same bytes, not a second copy.
  char* record = nullptr;
  setConfigBuffer(CFG_TYPE_USER_MANAGE, &record, kRecordSize);
  m_record = reinterpret_cast<_USER_MANAGE_INFO*>(record);
  buildForm();
  connect(this, &CUserManagerConfig::updateDeleteGroupResult, m_deleteGroup,
          &CUserManagerDeleteGroup::onUpdateDeleteGroupResult);
  connect(this, &CUserManagerConfig::updateAddUserResult, m_addUser, &CUserManagerAddUser::onUpdateAddUserResult);
  connect(this, &CUserManagerConfig::updateAddGroupResult, m_addGroup,
          &CUserManagerAddGroup::onUpdateAddGroupResult);
  connect(this, &CUserManagerConfig::updateModifyGroupResult, m_addGroup,
          &CUserManagerAddGroup::onUpdateModifyGroupResult);
  connect(this, &CUserManagerConfig::updateModifyUserResult, m_modifyUser,
          &CUserManagerModifyUser::onUpdateModifyUserResult);
  connect(this, &CUserManagerConfig::updateModifyPasswordResult, m_modifyPassword,
          &CUserManagerModifyPassword::onUpdateModifyPasswordResult);
  // Every answer into the refresh buffer, delivered or failed, ends a read.
  connect(CGlobalLogic::instance(), &CGlobalLogic::deviceConfigUpdated, this,
          [this](long, int, int, const char* answered, int, int) {
            // The signal reports answers for other requests too, so the buffer's address tells
            // which are this page's. The test for more than 0 keeps the count from going negative.
            if (answered == m_refreshBuffer && m_refreshesOut > 0)
              --m_refreshesOut;
          });
}

CUserManagerConfig::~CUserManagerConfig()
{
  // A read still out writes its answer into this buffer on the core's
  // thread; the keeper frees it then.
  if (m_refreshesOut > 0) {
    CConfigBufferKeeper::keep(m_refreshBuffer);
  } else {
    // A plain memset right before free may be dropped by the compiler as having no effect;
    // explicit_bzero is not.
    explicit_bzero(m_refreshBuffer, kRecordSize);
    std::free(m_refreshBuffer);
  }
  // The record holds every account's password in clear; unless the core may
  // still be writing it, it goes blank with the page.
  if (!isLoadPending())
    explicit_bzero(m_record, kRecordSize);
}

// The table stands on the left, and the buttons from kButtons in a column beside it. The empty
// third grid column takes the spare width, so both stay at the left edge.
void CUserManagerConfig::buildForm()
{
  using namespace user_manager_config;
  resize(786, 609);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 40, 40, 40);
  m_table = new QTableView(this);
  m_table->setObjectName(QStringLiteral("tableViewUser"));
  m_table->setFixedSize(kTableWidth, kTableHeight);
  m_userModel = new QStandardItemModel(0, 3, this);
  m_userModel->setHorizontalHeaderLabels({tr("No."), tr("User Name"), tr("Group")});
  m_table->setModel(m_userModel);
  for (int column = 0; column < 3; ++column)
    m_table->setColumnWidth(column, kColumnWidths[column]);
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->verticalHeader()->hide();
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // With one row at most selected, onDeleteUser can take the first selected row as the whole
  // choice.
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->addWidget(m_table, 0, 0, Qt::AlignLeft | Qt::AlignTop);
  auto* column = new QVBoxLayout;
  for (const SButton& made : kButtons) {
    auto* button = new QToolButton(this);
    // The skin styles it by this name; the form's name is its accessible one.
    button->setObjectName(QStringLiteral("CommonToolButton"));
    button->setAccessibleName(QLatin1String(made.name));
    button->setText(tr(made.text));
    // 90 pixels wide at least; wider where a translation needs it, the whole
    // column alike.
    button->setMinimumWidth(kButtonWidth);
    button->setFixedHeight(kButtonHeight);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(button, &QToolButton::clicked, this, made.slot);
    column->addWidget(button);
    // Kept for button(), which searches this list.
    m_buttons << button;
  }
  // The tab's Cancel is the container's; the form's own stays hidden.
  auto* cancel = new QToolButton(this);
  cancel->setAccessibleName(QStringLiteral("toolButtonCancel"));
  cancel->setText(tr("Cancel"));
  cancel->hide();
  column->addWidget(cancel);
  column->addStretch(1);
  grid->addLayout(column, 0, 1, Qt::AlignTop);
  grid->setColumnStretch(2, 1);
}

// Searches by accessible name because all the buttons share one object name. An unknown name gives
// nullptr, and so does the hidden Cancel, which is not in the list.
QToolButton* CUserManagerConfig::button(const QString& name) const
{
  for (QToolButton* button : m_buttons) {
    if (button->accessibleName() == name)
      return button;
  }
  return nullptr;
}

void CUserManagerConfig::onUpdateConfig(int type, long device, int channel, char* data)
{
  // The table changes only for an answer that is this page's own and belongs to the device and
  // channel now being configured, so a late answer for a device left behind does not replace what
  // is shown. The base class gets every answer regardless.
  if (type == CFG_TYPE_USER_MANAGE && isOwnAnswer(type, device, channel) && device == g_configDeviceId &&
      channel == g_configChannel) {
    m_deviceId = device;
    m_channel = channel;
    // The account named by kHiddenUser is left out of the table for any channel but -1.
    m_hideDefaultUser = channel != -1;
    fillUserTable();
  }
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}

// Nothing is written here; the dialogs and onDeleteUser send their changes themselves.
void CUserManagerConfig::onSaveConfig() {}

// A table row is not an index into the record once an account is hidden. With the users default,
// anna and ben, and hiding on, rows 0 and 1 show users 1 and 2, numbered "1" and "2".
void CUserManagerConfig::fillUserTable()
{
  // Removing the rows keeps the column headers, which clear() on the model would drop as well.
  m_userModel->removeRows(0, m_userModel->rowCount());
  const CUserManageRecord record(m_record);
  for (int u = 0; u < record.userCount(); ++u) {
    const QString name = CUserManageRecord::text(record.user(u).userName);
    if (m_hideDefaultUser && name == QLatin1String(user_manager_config::kHiddenUser))
      continue;
    appendUserRow(u);
  }
}

void CUserManagerConfig::appendUserRow(int u)
{
  const _USER_INFO& user = m_record->users[u];
  const QString name = CUserManageRecord::text(user.userName);
  const QString group = CUserManageRecord::text(user.groupName);
  // Numbered by the rows already present, not by u, so a hidden account leaves no gap.
  auto* number = new QStandardItem(QStringLiteral("%1").arg(m_userModel->rowCount() + 1));
  // More than a hint: onDeleteUser reads the account's name back from this tool tip.
  number->setToolTip(name);
  number->setStatusTip(group);
  QList<QStandardItem*> row{number, new QStandardItem(name), new QStandardItem(group)};
  for (QStandardItem* item : row)
    item->setTextAlignment(Qt::AlignCenter);
  m_userModel->appendRow(row);
}

void CUserManagerConfig::onAddUser()
{
  // The record has room for 60 accounts: with 59 another can be added, with 60 the message appears
  // and no dialog opens.
  if (CUserManageRecord(m_record).userCount() >= kMostUsers) {
    FancyMessageBox::showMessage(tr("The number of users isn't more than 60 !"));
    return;
  }
  if (!isVisible())
    return;
  m_addUser->setWindowTitle(tr("Add User Dlg"));
  m_addUser->initDialog(m_deviceId, m_channel, CFG_TYPE_USER_ADD, m_record, m_authorityNames);
  m_addUser->exec();
}

// The dialog is shared with onModifyGroup, so title and type are set anew before each run. The
// limit applies to adding alone, as modifying does not raise the number of groups.
void CUserManagerConfig::onAddGroup()
{
  if (CUserManageRecord(m_record).groupCount() >= kMostGroups) {
    FancyMessageBox::showMessage(tr("The number of groups isn't more than 50 !"));
    return;
  }
  if (!isVisible())
    return;
  m_addGroup->setWindowTitle(tr("Add Group Dlg"));
  if (m_addGroup->initDialog(m_deviceId, m_channel, CFG_TYPE_GROUP_ADD, m_record, m_authorityNames) > 0)
    m_addGroup->exec();
}

void CUserManagerConfig::onModifyUser()
{
  if (!isVisible())
    return;
  m_modifyUser->setWindowTitle(tr("Modify User Dlg"));
  if (m_modifyUser->initDialog(m_deviceId, m_channel, CFG_TYPE_USER_MODIFY, m_record, m_authorityNames) > 0)
    m_modifyUser->exec();
}

void CUserManagerConfig::onModifyGroup()
{
  if (!isVisible())
    return;
  m_addGroup->setWindowTitle(tr("Modify Group Dlg"));
  // The type passed here is what switches the shared dialog to modify mode. If no dialog could be
  // set up, none is shown.
  if (m_addGroup->initDialog(m_deviceId, m_channel, CFG_TYPE_GROUP_MODIFY, m_record, m_authorityNames) > 0)
    m_addGroup->exec();
}

void CUserManagerConfig::onModifyPassword()
{
  if (!isVisible())
    return;
  m_modifyPassword->setWindowTitle(tr("Modify Password Dlg"));
  if (m_modifyPassword->initDialog(m_deviceId, m_channel, CFG_TYPE_PASSWORD_MODIFY, m_record) > 0)
    m_modifyPassword->exec();
}

void CUserManagerConfig::onDeleteGroup()
{
  if (!isVisible())
    return;
  m_deleteGroup->setWindowTitle(tr("Delete Group Dlg"));
  if (m_deleteGroup->initDialog(m_deviceId, m_channel, CFG_TYPE_GROUP_DELETE, m_record) > 0)
    m_deleteGroup->exec();
}

// Deleting has no dialog of its own: the account comes from the selected row, and the result is
// shown by onUpdateUserManagerResult.
void CUserManagerConfig::onDeleteUser()
{
  const QModelIndexList rows = m_table->selectionModel()->selectedRows();
  const int row = rows.isEmpty() ? -1 : rows.first().row();
  if (row < 0 || row >= m_userModel->rowCount()) {
    FancyMessageBox::showMessage(tr("Please Select One User!"));
    return;
  }
  const QString name = m_userModel->item(row, 0)->toolTip();
  // The selection is turned into a record index by name, since hidden accounts shift the rows
  // against the record.
  const int user = CUserManageRecord(m_record).findUser(name);
  // The row no longer names a user of the record: deleting the one at its
  // position would delete another account.
  if (user < 0) {
    FancyMessageBox::showMessage(tr("Please Select One User!"));
    // Reads the list again, so the table can catch up with the device.
    onRefrush();
    return;
  }
  const int answer = CMessageBox::question(QApplication::activeWindow(), tr("Prompt"),
                                           tr("Are you sure to delete this User?"), tr("Yes"), tr("No"),
                                           QString(), 0, -1, 0);
  if (answer != 0)
    return;
  // The account is sent from a buffer of its own, because m_record is overwritten whenever a
  // refresh arrives.
  std::memcpy(m_deleteRecord.data(), &m_record->users[user], sizeof(_USER_INFO));
  Tarsk_Client_SetDeviceConfig(int32_t(m_deviceId), m_channel, CFG_TYPE_USER_DELETE, m_deleteRecord.data(),
                               int(sizeof(_USER_INFO)));
}

// Passes a result to the dialog whose operation it answers, chosen by type. The dialog hears of it
// before the refresh is requested. An unknown type ends here and causes no refresh.
void CUserManagerConfig::onUpdateUserManagerResult(long, int, int type, int result)
{
  switch (type) {
  case CFG_TYPE_USER_ADD: emit updateAddUserResult(result); break;
  case CFG_TYPE_GROUP_ADD: emit updateAddGroupResult(result); break;
  case CFG_TYPE_USER_MODIFY: emit updateModifyUserResult(result); break;
  case CFG_TYPE_GROUP_MODIFY: emit updateModifyGroupResult(result); break;
  case CFG_TYPE_PASSWORD_MODIFY: emit updateModifyPasswordResult(result); break;
  case CFG_TYPE_GROUP_DELETE: emit updateDeleteGroupResult(result); break;
  case CFG_TYPE_USER_DELETE:
    // With no dialog to report the deletion, the page shows success or failure itself.
    FancyMessageBox::showMessage(CUserResultTexts::text(EUserOperation::DeleteUser, result));
    break;
  default: return;
  }
  // Only a result above 0 can have changed the device's list; after a failure the table still
  // holds.
  if (result > 0)
    onRefrush();
}

void CUserManagerConfig::onRefrush()
{
  // Without a device id there is nothing to ask.
  if (m_deviceId <= 0)
    return;
  // Raised before the request, so that an answer arriving at once is already counted; otherwise it
  // would be ignored and the count would stay at 1. It is a count and not a flag because reads can
  // overlap: after two requests, one answer leaves 1, and the destructor still knows that the
  // buffer is in use.
  ++m_refreshesOut;
  Tarsk_Client_GetDeviceConfig(int32_t(m_deviceId), m_channel, CFG_TYPE_USER_MANAGE_REFRESH, m_refreshBuffer,
                               kRecordSize, -1);
}

// Takes over a refreshed record. Without data the old record and table stay as they are.
void CUserManagerConfig::onUpdateUserManagerInfo(long, int, int, char* data, int)
{
  if (!data)
    return;
  // Copies a full kRecordSize bytes, so data must point to a whole record. The copy comes before
  // the refill because fillUserTable reads m_record, and the hiding rule of the last load still
  // applies.
  std::memcpy(m_record, data, kRecordSize);
  fillUserTable();
}
