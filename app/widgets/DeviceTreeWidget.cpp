/*
 * Joins the device tree and the list of saved views in one panel, showing one page at a time and
 * passing most of the tree's signals on unchanged. A check change is the exception: it makes the
 * panel walk the checkable model and emit one signal per checked channel. The saved views keep
 * their own selection in m_viewIndex, which the Remove action reads after the menu closes over it.
 * Both models come from CModelManager, so other holders can change them at any time.
 */
#include "DeviceTreeWidget.h"

#include "DeviceTree.h"
#include "DeviceTreeView.h"
#include "FancyMessageBox.h"
#include "ModelManager.h"
#include "MyListView.h"
#include "gateway/GlobalLogic.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QSignalMapper>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kTitleHeight = 25;

bool showsTreeOnly(int usage)
{
  return usage == TreeUsageDeviceRecordSearch || usage == TreeUsageLocalRecordSearch ||
         usage == TreeUsageDeviceConfig;
}

// A missing item counts as unchecked, and so does a partly checked one.
bool isChecked(const QStandardItem* item)
{
  return item && item->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

// Appends the channels one device contributes. Under an unchecked recorder 7 whose rows 1 and 3
// are checked, it adds {7, 1} and {7, 3}; if the recorder is checked, it adds all rows. The
// channel number is the row, not the child's id. A checked single-channel device adds {id, 0}
// without a look at its children.
void collectDevice(const QStandardItem* device, bool checked, QList<SelectedChannel>& channels)
{
  const long id = device->data(ItemRole::Id).toInt();
  if (checked && device->data(ItemRole::SingleChannel).toInt() == 1) {
    channels.append({id, 0});
    return;
  }
  for (int row = 0; row < device->rowCount(); ++row)
    if (checked || isChecked(device->child(row)))
      channels.append({id, row});
}

}  // namespace

CDeviceTreeWidget::CDeviceTreeWidget(QWidget* parent, int usage)
    : QFrame(parent)
    , m_tree(nullptr)
    , m_usage(usage)
    , m_devicesButton(nullptr)
    , m_viewButton(nullptr)
    , m_viewList(nullptr)
    , m_removeAction(nullptr)
    , m_mapper(nullptr)
{
  setObjectName(QStringLiteral("DeviceTreeWidget"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_devicesButton = makeTitleButton(tr("Devices"));
  m_tree = new CDeviceTree(this, usage);
  m_viewButton = makeTitleButton(tr("View"));
  buildViewList();
  column->addWidget(m_devicesButton);
  column->addWidget(m_tree);
  column->addWidget(m_viewButton);
  column->addWidget(m_viewList);
  // The lists are "Devices" and "Views"; the buttons open them.
  m_devicesButton->setAccessibleName(tr("Show devices"));
  m_viewButton->setAccessibleName(tr("Show views"));
  connect(m_devicesButton, &QToolButton::clicked, this, [this] { showDevicesPage(true); });
  connect(m_viewButton, &QToolButton::clicked, this, [this] { showDevicesPage(false); });
  forwardTreeSignals();
  // The view list and its action are built for these usages too, so the accessors don't return
  // null; they just stay hidden.
  if (showsTreeOnly(usage)) {
    m_devicesButton->hide();
    m_viewButton->hide();
    m_viewList->hide();
  }
}

QToolButton* CDeviceTreeWidget::makeTitleButton(const QString& text)
{
  auto* button = new QToolButton(this);
  button->setObjectName(QStringLiteral("DeviceTreeTitleButton"));
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  button->setFixedHeight(kTitleHeight);
  button->setText(text);
  return button;
}

void CDeviceTreeWidget::buildViewList()
{
  m_viewList = new CMyListView(this);
  m_viewList->setObjectName(QStringLiteral("ViewProjectTable"));
  m_viewList->setAccessibleName(tr("Views"));
  m_viewList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_viewList->setModel(CModelManager::instance()->getModel(ViewProjectModel));
  m_viewList->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
  // Hidden at first, so the panel opens on the devices page.
  m_viewList->hide();
  m_removeAction = new QAction(tr("Remove"), this);
  m_mapper = new QSignalMapper(this);
  // The 0 must match the command that onViewCommand accepts.
  m_mapper->setMapping(m_removeAction, 0);
  connect(m_removeAction, &QAction::triggered, m_mapper, qOverload<>(&QSignalMapper::map));
  connect(m_mapper, &QSignalMapper::mappedInt, this, &CDeviceTreeWidget::onViewCommand);
  connect(m_viewList, &QAbstractItemView::doubleClicked, this, &CDeviceTreeWidget::onViewRowDoubleClicked);
  connect(m_viewList, &QAbstractItemView::clicked, this, &CDeviceTreeWidget::onViewRowClicked);
  connect(m_viewList, &CMyListView::rightClicked, this, &CDeviceTreeWidget::onViewRightClicked);
}

// Signals are chained to signals of the same name. changedCheck goes to a slot instead, because
// its one index has to be turned into a list of channels. The config and record search signals are
// not passed on; a receiver connects to the tree itself.
void CDeviceTreeWidget::forwardTreeSignals()
{
  connect(m_tree, &CDeviceTree::realPlay, this, &CDeviceTreeWidget::realPlay);
  connect(m_tree, &CDeviceTree::stopRealPlay, this, &CDeviceTreeWidget::stopRealPlay);
  connect(m_tree, &CDeviceTree::playDevice, this, &CDeviceTreeWidget::playDevice);
  connect(m_tree, &CDeviceTree::stopDevice, this, &CDeviceTreeWidget::stopDevice);
  connect(m_tree, &CDeviceTree::rebootDevice, this, &CDeviceTreeWidget::rebootDevice);
  connect(m_tree, &CDeviceTree::synDeviceTime, this, &CDeviceTreeWidget::synDeviceTime);
  connect(m_tree, &CDeviceTree::syncDeviceTimeByGroup, this, &CDeviceTreeWidget::syncDeviceTimeByGroup);
  connect(m_tree, &CDeviceTree::talk, this, &CDeviceTreeWidget::talk);
  connect(m_tree, &CDeviceTree::removeGroup, this, &CDeviceTreeWidget::removeGroup);
  connect(m_tree, &CDeviceTree::channelClicked, this, &CDeviceTreeWidget::channelClicked);
  connect(m_tree, &CDeviceTree::doubleClickedChannel, this, &CDeviceTreeWidget::doubleClickedChannel);
  connect(m_tree, &CDeviceTree::clearSourcetable, this, &CDeviceTreeWidget::clearSourcetable);
  connect(m_tree, &CDeviceTree::changedCheck, this, &CDeviceTreeWidget::onChangedCheck);
}

void CDeviceTreeWidget::showDevicesPage(bool devices)
{
  m_tree->setVisible(devices);
  m_viewList->setVisible(!devices);
}

void CDeviceTreeWidget::showEvent(QShowEvent* event)
{
  QFrame::showEvent(event);
}

// Reads the checkable model even when this panel's tree shows the live one, and skips top-level
// rows that aren't groups. With groupChecksDevices false, a checked group whose devices and
// channels are all unchecked yields nothing; with true it yields all their channels.
QList<SelectedChannel> CDeviceTreeWidget::walkChecked(bool groupChecksDevices)
{
  QList<SelectedChannel> channels;
  const QStandardItemModel* model = CModelManager::instance()->getModel(CheckTreeModel);
  if (!model)
    return channels;
  for (int row = 0; row < model->rowCount(); ++row) {
    const QStandardItem* group = model->item(row);
    if (!group || group->data(ItemRole::Kind).toInt() != GroupItemKind)
      continue;
    const bool groupChecked = groupChecksDevices && isChecked(group);
    for (int d = 0; d < group->rowCount(); ++d) {
      const QStandardItem* device = group->child(d);
      if (device)
        collectDevice(device, groupChecked || isChecked(device), channels);
    }
  }
  return channels;
}

QList<SelectedChannel> CDeviceTreeWidget::checkedChannels() const
{
  return walkChecked(false);
}

// Emits the signal passed as each once per channel, then noticeHasSelectedChannels(true) as the
// end of the run. An empty list shows the message and emits nothing, so a listener isn't told
// false.
void CDeviceTreeWidget::reportChecked(const QList<SelectedChannel>& channels,
                                      void (CDeviceTreeWidget::*each)(long, int))
{
  if (channels.isEmpty()) {
    FancyMessageBox::showMessage(tr("Select Some Channels Please!"));
    return;
  }
  for (const SelectedChannel& channel : channels)
    emit(this->*each)(channel.deviceId, channel.channel);
  emit noticeHasSelectedChannels(true);
}

void CDeviceTreeWidget::onGetSelectedChannels()
{
  reportChecked(walkChecked(false), &CDeviceTreeWidget::channelSelected);
}

// Unlike onGetSelectedChannels, this lets a checked group count for its devices. The index is
// ignored, as the whole set is reported anew.
void CDeviceTreeWidget::onChangedCheck(const QModelIndex&)
{
  reportChecked(walkChecked(true), &CDeviceTreeWidget::changedChannelCheck);
}

void CDeviceTreeWidget::onChangeDeviceTreeStatue(int)
{
}

void CDeviceTreeWidget::onViewRowClicked(const QModelIndex& index)
{
  if (index.isValid())
    m_viewIndex = index;
}

void CDeviceTreeWidget::onViewRowDoubleClicked(const QModelIndex& index)
{
  if (!index.isValid())
    return;
  emit doubleClickedView(index.data(ItemRole::ViewProjectId).toInt());
  m_viewIndex = index;
}

void CDeviceTreeWidget::onViewRightClicked(const QModelIndex& index)
{
  if (!index.isValid())
    return;
  m_viewIndex = index;
  QMenu menu(this);
  // The menu doesn't own the action, which survives for the next menu.
  menu.addAction(m_removeAction);
  menu.exec(QCursor::pos());
}

void CDeviceTreeWidget::onViewCommand(int command)
{
  if (!m_viewIndex.isValid() || command != 0)
    return;
  // The id is read before the removal, which may take the row and the index with it. A result of 0
  // or less leaves the list unchanged.
  const int view = m_viewIndex.data(ItemRole::ViewProjectId).toInt();
  if (CGlobalLogic::instance()->removeViewProject(view) <= 0)
    return;
  // The core's removal event may already have changed the list.
  if (m_viewIndex.isValid())
    m_viewList->model()->removeRow(m_viewIndex.row());
}

void CDeviceTreeWidget::onSelectDeviceChannel(long device, int channel)
{
  // The lookup is in the live model, and an index may be used only with its own model, so a panel
  // showing the checkable tree ignores the call. Setting the current index emits no leftClicked,
  // so the selection doesn't come back as channelClicked.
  const QStandardItem* item = CModelManager::instance()->findChannelItem(LiveTreeModel, device, channel, ChannelItemKind);
  CDeviceTreeView* view = m_tree->treeView();
  if (item && item->model() == view->model())
    view->setCurrentIndex(item->index());
}
