/*
 * Sends one firmware file to the ticked devices and shows how each of them gets on. The device
 * rows live in a model shared through the model manager; the page reads its check marks to build a
 * batch and writes progress and outcome back into the same rows. Starting a batch disables the
 * Upgrade button, and the core's end report enables it again. Reports are delivered through the
 * event loop, so the handlers work on the model and the widgets in the GUI thread.
 */
#include "BatchUpgradeWidget.h"

#include "TarskClient.h"
#include "TarskRecords.h"
#include "gateway/GlobalLogic.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/ItemProcessbarDelegate.h"
#include "widgets/ModelManager.h"

#include <QCheckBox>
#include <QDebug>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kCheckColumn = 0;
constexpr int kProgressColumn = 5;
constexpr int kResultColumn = 6;
// Takes the place of a device id in the report that closes a batch.
constexpr int kBatchEnded = -1;
constexpr int kUpgradeColumnWidths[] = {30, 200, 150, 100, 100, 250, 150};

// Fetched at every use, so the page keeps no pointer to the shared model.
QStandardItemModel* upgradeModel()
{
  return CModelManager::instance()->getModel(UpgradeListModel);
}

// The object name given here is only a first one for both buttons: buildForm replaces it at its
// end with the name the style sheet looks for.
QToolButton* formButton(const char* name, const QString& text)
{
  auto* button = new QToolButton;
  button->setObjectName(QLatin1String(name));
  button->setText(text);
  button->setMinimumSize(100, 30);
  return button;
}

QCheckBox* formCheckBox(const char* name, const QString& text)
{
  auto* box = new QCheckBox(text);
  box->setObjectName(QLatin1String(name));
  return box;
}

}  // namespace

CBatchUpgradeWidget::CBatchUpgradeWidget(QWidget* parent) : CDropWidget(parent)
{
  // buildForm has to come first, because the later steps use the widgets it creates.
  buildForm();
  setUpTable();
  m_selectIpc->hide();
  m_selectDvr->hide();
  m_selectNvr->hide();
  m_defaultNote->hide();
  connectControls();
}

void CBatchUpgradeWidget::buildForm()
{
  resize(893, 577);
  auto* outer = new QGridLayout(this);
  outer->setContentsMargins(30, 30, 30, 30);
  auto* grid = new QGridLayout;
  grid->setContentsMargins(10, 10, 10, 10);
  outer->addLayout(grid, 0, 0);

  auto* note =
      new QLabel(tr("Note:During the upgrade, do not modify the device, remove the device, or restart the device!"));
  note->setObjectName(QStringLiteral("label"));
  note->setMinimumHeight(25);
  auto* fileLabel = new QLabel(tr("Upgrade File"));
  fileLabel->setObjectName(QStringLiteral("labelUpgradeFile"));
  fileLabel->setFixedSize(120, 30);
  m_filePath = new QLineEdit;
  m_filePath->setObjectName(QStringLiteral("lineEditUpgradeFilePath"));
  fileLabel->setBuddy(m_filePath);
  m_filePath->setMinimumSize(400, 30);
  m_filePath->setMaximumHeight(30);
  // Disabled for typing, so a path chosen by the operator goes through acceptFirmwarePath and its
  // length check.
  m_filePath->setEnabled(false);
  m_browse = formButton("toolButtonBroswe", tr("Broswe"));
  m_selectAll = formCheckBox("checkBoxSelectAll", tr("Select All"));
  m_selectIpc = formCheckBox("checkBoxSelectAllIPC", tr("Select All IPC"));
  m_selectDvr = formCheckBox("checkBoxSelectAllDVR", tr("Select All DVR"));
  m_selectNvr = formCheckBox("checkBoxSelectAllNVR", tr("Select All NVR"));
  m_defaultNote = new QLabel(tr("(The default selection, online devices)"));
  m_defaultNote->setObjectName(QStringLiteral("label_2"));
  m_upgrade = formButton("toolButtonUpgrade", tr("Upgrade"));
  m_table = new QTableView;
  m_table->setObjectName(QStringLiteral("tableViewDeviceUpgrade"));
  m_table->setAccessibleName(tr("Devices to upgrade"));
  m_table->setTabKeyNavigation(false);

  grid->addWidget(note, 0, 0, 1, 9);
  grid->addWidget(fileLabel, 1, 0, 1, 2);
  grid->addWidget(m_filePath, 1, 2, 1, 5);
  grid->addWidget(m_browse, 1, 7);
  grid->addWidget(m_selectAll, 2, 0);
  grid->addWidget(m_selectIpc, 2, 1, 1, 2);
  grid->addWidget(m_selectDvr, 2, 3);
  grid->addWidget(m_selectNvr, 2, 4);
  grid->addWidget(m_defaultNote, 2, 5);
  grid->addWidget(m_upgrade, 2, 7);
  grid->addWidget(m_table, 3, 0, 1, 9);

  // The skin's style sheet styles the page's buttons by this name.
  m_browse->setObjectName(QStringLiteral("CommonToolButton"));
  m_upgrade->setObjectName(QStringLiteral("CommonToolButton"));
}

void CBatchUpgradeWidget::setUpTable()
{
  m_table->setModel(upgradeModel());
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setSelectionMode(QAbstractItemView::NoSelection);
  m_table->verticalHeader()->hide();
  // The last column takes the width that is left over, whatever the width table asks for it.
  m_table->horizontalHeader()->setStretchLastSection(true);
  // The view does not take ownership of a delegate; making the table its parent gets it deleted
  // together with the table.
  m_table->setItemDelegateForColumn(kProgressColumn, new CItemProcessbarDelegate(m_table));
  for (int column = 0; column < static_cast<int>(std::size(kUpgradeColumnWidths)); ++column)
    m_table->setColumnWidth(column, kUpgradeColumnWidths[column]);
}

void CBatchUpgradeWidget::connectControls()
{
  connect(m_browse, &QToolButton::clicked, this, &CBatchUpgradeWidget::onBtnUpgradeFileBroswe);
  connect(m_upgrade, &QToolButton::clicked, this, &CBatchUpgradeWidget::onBtnUpgrade);
  connect(m_selectAll, &QCheckBox::stateChanged, this, &CBatchUpgradeWidget::onSelectAllChanged);
  connect(m_selectDvr, &QCheckBox::stateChanged, this, &CBatchUpgradeWidget::onSelectAllDVRChanged);
  connect(m_selectIpc, &QCheckBox::stateChanged, this, &CBatchUpgradeWidget::onSelectAllIPCChanged);
  connect(m_selectNvr, &QCheckBox::stateChanged, this, &CBatchUpgradeWidget::onSelectAllNVRChanged);
  // The core reports from its own threads: queued, so the page works on the GUI thread.
  connect(CGlobalLogic::instance(), &CGlobalLogic::updateDeviceBatchUpgradeProgress, this,
          &CBatchUpgradeWidget::onUpdateDeviceBatchUpgradeProgress, Qt::QueuedConnection);
}

void CBatchUpgradeWidget::onBtnUpgradeFileBroswe()
{
  acceptFirmwarePath(
      QFileDialog::getOpenFileName(this, tr("Upgrade File"), QStringLiteral("/"), QStringLiteral("Bin (*.bin)")));
}

void CBatchUpgradeWidget::acceptFirmwarePath(const QString& path)
{
  // A cancelled file dialog returns an empty path, and the file chosen earlier stays in place.
  if (path.isEmpty())
    return;
  // A path of exactly 256 characters is accepted, one of 257 is refused and the field keeps its
  // old text.
  if (path.size() > kMaxPathCharacters) {
    FancyMessageBox::showMessage(tr("The upgrade file path is too long!"));
    return;
  }
  m_filePath->setText(path);
}

// Copies the state of the box to every row, so unticking it also clears rows that were ticked by
// hand. The state has the values of Qt::CheckState, 0 for unticked and 2 for ticked, which is why
// it can be cast directly.
void CBatchUpgradeWidget::onSelectAllChanged(int state)
{
  if (!m_selectGuard)
    return;
  m_selectGuard = false;
  if (state > 0) {
    m_selectIpc->setChecked(false);
    m_selectDvr->setChecked(false);
    m_selectNvr->setChecked(false);
  }
  QStandardItemModel* model = upgradeModel();
  // item() returns null for a cell that was never filled, so such rows are passed over.
  for (int row = 0; row < model->rowCount(); ++row)
    if (QStandardItem* item = model->item(row, kCheckColumn))
      item->setCheckState(static_cast<Qt::CheckState>(state));
  m_selectGuard = true;
}

// Keeps the four select boxes exclusive: ticking one unticks the other three, while unticking one
// leaves them alone. setChecked runs the other boxes' handlers before it returns, and the guard
// makes them leave at once. Without it, unticking Select All from here would run
// onSelectAllChanged with 0 and clear the check mark of every row.
void CBatchUpgradeWidget::selectOneKind(QCheckBox* chosen, int state)
{
  if (!m_selectGuard)
    return;
  m_selectGuard = false;
  if (state > 0)
    for (QCheckBox* other : {m_selectAll, m_selectIpc, m_selectDvr, m_selectNvr})
      if (other != chosen)
        other->setChecked(false);
  m_selectGuard = true;
}

void CBatchUpgradeWidget::onSelectAllDVRChanged(int state)
{
  selectOneKind(m_selectDvr, state);
}

void CBatchUpgradeWidget::onSelectAllIPCChanged(int state)
{
  selectOneKind(m_selectIpc, state);
}

void CBatchUpgradeWidget::onSelectAllNVRChanged(int state)
{
  selectOneKind(m_selectNvr, state);
}

void CBatchUpgradeWidget::onBtnUpgrade()
{
  const QString path = m_filePath->text();
  if (path.isEmpty()) {
    FancyMessageBox::showMessage(tr("Please select one upgrade file"));
    return;
  }
  QStandardItemModel* model = upgradeModel();
  // Cleared before the rows are read, so when no device is ticked the list is empty and does not
  // show the previous batch.
  m_batchDevices.clear();
  QList<int> rows;
  for (int row = 0; row < model->rowCount(); ++row) {
    const QStandardItem* item = model->item(row, kCheckColumn);
    if (item && item->checkState() == Qt::Checked) {
      // The device id is stored on the item in the check column, so the check mark and the id come
      // from the same cell.
      m_batchDevices.append(item->data(ItemRole::Id).toInt());
      rows.append(row);
    }
  }
  if (m_batchDevices.isEmpty()) {
    FancyMessageBox::showMessage(tr("Please select one device"));
    return;
  }
  // Zeroing removes ids of an earlier, longer batch: after five devices and then two, entries 2 to
  // 4 would otherwise still hold old ids.
  m_deviceIds.fill(0);
  const int count = std::min<int>(m_batchDevices.size(), kMaxDevices);
  std::copy_n(m_batchDevices.cbegin(), count, m_deviceIds.begin());
  const QByteArray localPath = path.toLocal8Bit();
  const int started = Tarsk_Client_StartDeviceBatchUpgrade(localPath.constData(), path.size(), m_deviceIds.data(),
                                                           static_cast<int32_t>(m_batchDevices.size()));
  // Nothing started means no end report will come: the button must stay usable.
  if (started <= 0) {
    FancyMessageBox::showMessage(tr("The upgrade could not be started"));
    return;
  }
  // Old outcomes beside the new batch's reports would mislead.
  for (int row : rows)
    clearResults(row);
  // The end report arrives through a queued connection and is handled once control is back in the
  // event loop. Even a very short batch therefore cannot enable the button before this line
  // disables it.
  m_upgrade->setEnabled(false);
}

// Empties the progress text, the progress number and the result. It runs only after a successful
// start, so a refused batch leaves the earlier outcomes readable.
void CBatchUpgradeWidget::clearResults(int row)
{
  QStandardItemModel* model = upgradeModel();
  const QModelIndex progress = model->index(row, kProgressColumn);
  model->setData(progress, QString(), Qt::DisplayRole);
  model->setData(progress, 0, Qt::UserRole);
  model->setData(model->index(row, kResultColumn), QString(), Qt::DisplayRole);
}

void CBatchUpgradeWidget::onUpdateDeviceBatchUpgradeProgress(long device, long handle, int mode, int progress,
                                                             int state, int error)
{
  // Tested before the row lookup, because this id belongs to no device. This is the one place that
  // enables the button again.
  if (device == kBatchEnded) {
    // The end report carries nothing but the device id.
    qDebug() << "CBatchUpgradeWidget::onUpdateDeviceBatchUpgradeProgress  " << device << handle << mode << progress
             << state << error;
    m_upgrade->setEnabled(true);
    return;
  }
  const QStandardItem* item = CModelManager::instance()->findItem(UpgradeListModel, device);
  // A device that is no longer in the list has no row to update, and its report is dropped.
  if (!item)
    return;
  // The stored progress is ten times the reported one: a report of 45 becomes 450.
  showProgress(item->row(), device, progress * 10, state, error);
  m_table->viewport()->update();
}

// Writes one report into the device's row and shows a message when the device has succeeded or
// failed. With state 3 and a report of 45 the row gets the text "Downloading" and the number 450;
// with state 0 it gets "Upgrade Failed", kFailed in place of the number, and the error text in the
// result column.
void CBatchUpgradeWidget::showProgress(int row, long device, int perMille, int state, int error)
{
  // Starts zeroed, so the address is empty text if the call fills nothing in.
  Tarsk_DeviceInfo record{};
  CGlobalLogic::instance()->getDeviceInfo(static_cast<int>(device), &record);
  // Ends the text inside the array even when the address fills it completely, so the conversion
  // below cannot read past it.
  record.Address[sizeof(record.Address) - 1] = '\0';
  const QString address = QString::fromLocal8Bit(record.Address);

  QString text;
  switch (state) {
  case 0: text = tr("Upgrade Failed"); break;
  case 1: text = tr("Upgrade Success"); break;
  case 2: text = tr("Start Upgrade"); break;
  case 3: text = tr("Downloading"); break;
  case 4: text = tr("SendData"); break;
  case 5: text = tr("Upgrading"); break;
  // An unknown state returns before the model is touched, so the row keeps its last text and
  // number.
  default: return;
  }
  QStandardItemModel* model = upgradeModel();
  const QModelIndex progress = model->index(row, kProgressColumn);
  if (progress.isValid()) {
    model->setData(progress, text, Qt::DisplayRole);
    model->setData(progress, state == 0 ? CItemProcessbarDelegate::kFailed : perMille, Qt::UserRole);
  }
  // States 0 and 1 close one device, not the batch: the Upgrade button stays disabled until the
  // end report.
  if (state == 0) {
    const QModelIndex result = model->index(row, kResultColumn);
    if (result.isValid())
      model->setData(result, CGlobalLogic::upgradeErrorString(error), Qt::DisplayRole);
    FancyMessageBox::showMessage(tr("Device:") + address + QLatin1Char(' ') + tr("Upgrade Failed"));
  } else if (state == 1) {
    FancyMessageBox::showMessage(tr("Device:") + address + QLatin1Char(' ') + tr("Upgrade Success"));
  }
}
