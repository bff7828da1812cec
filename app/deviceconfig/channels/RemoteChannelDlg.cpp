/*
 * Lets the user describe one remote source, by typing it or by picking a device from a network
 * search. prepare takes a private copy of the entry and asks the recorder for its abilities; the
 * fields are filled only when that answer arrives. A search fills the found table, a click there
 * copies a device into the fields, and OK checks the fields and writes them into the private copy,
 * which the caller fetches with takeEntry. Requests are answered later into buffers the dialog
 * owns, so members such as m_searchSent, m_pendingAnswers and m_ipChangeOutstanding decide which
 * answers still count.
 */
#include "RemoteChannelDlg.h"

#include "RemoteNetSetDlg.h"
#include "TarskClient.h"
#include "TarskConfigTypes.h"
#include "ChannelTableCells.h"
#include "deviceconfig/framework/BoundDevice.h"
#include "deviceconfig/framework/ConfigPageLayout.h"
#include "deviceconfig/framework/RecordBytes.h"
#include "gateway/FixedText.h"
#include "widgets/DesktopPlacement.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogChrome.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace remote_channel_dlg {

using Record = CDigitalChannelRecord;

// The recorder's abilities (type 60).
constexpr int kModelBytes = 64;
// Bytes 64 to 69 are one-byte flags read from m_remoteChannelInfo, behind the 64-byte model name.
constexpr int kProtocolEnabled = 64;
constexpr int kMacOffered = 65;
constexpr int kNatOffered = 66;
constexpr int kDeviceListSearch = 67;
constexpr int kNetConfigShown = 68;
constexpr int kStreamHidden = 69;
// Three IPv4 addresses of four bytes each, at 136, 140 and 144; they are handed to the network
// dialog.
constexpr int kRecorderAddress = 136;
constexpr int kRecorderMask = 140;
constexpr int kRecorderGateway = 144;
// A found device of a list search.
constexpr int kFoundName = 0;
constexpr int kFoundAddress = 64;
constexpr int kFoundPort = 240;
constexpr int kFoundKind = 256;
constexpr int kFoundMac = 269;
// The hardware address is text that fills the rest of the entry, so its width follows from the
// entry size.
constexpr int kFoundMacBytes = CRemoteChannelDlg::kDevListEntrySize - kFoundMac;
// A record of a local search.
constexpr int kLocalPort = 80;
constexpr int kLocalKind = 96;
constexpr int kLocalMac = 109;
constexpr int kLocalMacBytes = CRemoteChannelDlg::kLocalRecordSize - kLocalMac;
constexpr int kNameBytes = 64;
// A source of this kind of device keeps its address and protocol.
constexpr int kLockingDeviceType = 3;

// These numbers are both the item data of the protocol selector and the values stored in the
// source entry, so they cannot be renumbered.
constexpr int kProtocolQuarn = 0, kProtocolOnvif = 1, kProtocolMac = 2, kProtocolNat = 3;
// The search-protocol selector's item data.
constexpr int kSearchItemQuarn = 0;
// The user name new device records carry.
const char* const kDefaultUserName = "admin";
// restricted() looks for these anywhere in the model name, not only as the whole name.
const char* const kRestrictedModels[] = {"K51", "K52", "K53", "K54"};
const int kFoundWidths[] = {50, 100, 100, 100, 100};

QString addressText(const char* bytes)
{
  return CRemoteNetSetDlg::addressText4(CRemoteNetSetDlg::addressAt(bytes));
}

qint32 int32At(const char* bytes)
{
  // Copying instead of casting the pointer works at any alignment, and the conversion keeps the
  // value right on a big-endian host.
  qint32 value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return qFromLittleEndian(value);
}

// Buffers of dialogs that went, freed at the end of the process.
void retire(char* buffer)
{
  // The buffers come from calloc, so they must go back through free and not delete.
  struct SFree {
    void operator()(char* b) const { std::free(b); }
  };
  // Being static, the list is destroyed at process exit, and the buffers with it.
  static std::vector<std::unique_ptr<char, SFree>> retired;
  retired.emplace_back(buffer);
}

}  // namespace remote_channel_dlg

CRemoteChannelDlg::CRemoteChannelDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_entry(CDigitalChannelRecord::kSourceSize, '\0'),
      m_remoteChannelInfo(static_cast<char*>(std::calloc(kInfoSize, 1))),
      m_devList(static_cast<char*>(std::calloc(kDevListSize, 1))),
      m_searchBuffer(static_cast<char*>(std::calloc(kDevListSize, 1))),
      m_ipSetRecord(static_cast<char*>(std::calloc(kIpSetSize, 1))),
      m_networkRecordCopy(CRemoteNetSetDlg::kNetRecordSize, '\0'),
      m_chrome(new CFramelessDialogChrome(this, CFramelessDialogChrome::GreyBand151, true)),
      m_networkDialog(new CRemoteNetSetDlg(this)),
      m_searchTimer(new QTimer(this)),
      m_foundModel(new QStandardItemModel(0, 5, this))
{
  // The buffers are used later without a null test, so the dialog must not exist without them.
  if (!m_remoteChannelInfo || !m_devList || !m_searchBuffer || !m_ipSetRecord)
    qFatal("remote channel dialog: no memory for its buffers");
  setObjectName(QStringLiteral("CRemoteChannelDlg"));
  setWindowTitle(tr("Remote Channel Config"));
  // Creates the table and buttons that the connects below need; the model it uses was already made
  // in the initialiser list.
  buildForm();
  resize(1000, 460);
  CDesktopPlacement::centre(this);
  // Single shot: each search gets one wait, and start() in onbtnSearch begins it anew.
  m_searchTimer->setSingleShot(true);
  m_searchTimer->setInterval(kSearchWaitMs);
  connect(m_searchTimer, &QTimer::timeout, this, &CRemoteChannelDlg::endSearch);
  connect(m_foundTable, &QTableView::clicked, this, &CRemoteChannelDlg::onClickedRow);
  connect(m_cancel, &QToolButton::clicked, this, &CRemoteChannelDlg::onbtnCancel);
  connect(m_ok, &QToolButton::clicked, this, &CRemoteChannelDlg::onbtnOK);
  connect(m_netConfig, &QToolButton::clicked, this, &CRemoteChannelDlg::onbtnSetNetConfig);
  connect(m_search, &QToolButton::clicked, this, &CRemoteChannelDlg::onbtnSearch);
  // The signal carries true while a search runs, so table and button are disabled then and come
  // back when endSearch emits false.
  connect(this, &CRemoteChannelDlg::searchStateChanged, m_foundTable, &QWidget::setDisabled);
  connect(this, &CRemoteChannelDlg::searchStateChanged, m_search, &QWidget::setDisabled);
  connect(m_protocol, qOverload<int>(&QComboBox::currentIndexChanged), this, &CRemoteChannelDlg::onProtocolChanged);
}

CRemoteChannelDlg::~CRemoteChannelDlg()
{
  // The core may still write an answer into these, or read the address
  // change, on its own thread, and reports nothing when a device never
  // answers: they stay until the process ends, when the core has stopped.
  for (char* buffer : {m_remoteChannelInfo, m_devList, m_searchBuffer, m_ipSetRecord})
    remote_channel_dlg::retire(buffer);
}

void CRemoteChannelDlg::buildForm()
{
  using namespace remote_channel_dlg;
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(20, 50, 20, 15);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(8);
  const auto label = [this](const QString& text, const char* name) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  const auto edit = [this](const char* name, const QString& accessible) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    e->setAccessibleName(accessible);
    e->setMinimumWidth(150);
    return e;
  };
  const auto combo = [this](const char* name, const QString& accessible) {
    auto* c = new QComboBox(this);
    c->setObjectName(QLatin1String(name));
    c->setAccessibleName(accessible);
    c->setMinimumWidth(150);
    return c;
  };
  m_labelCfgName = label(tr("CfgName"), "labelCfgName");
  m_cfgName = edit("lineEditCfgName", tr("CfgName"));
  m_labelDevType = label(tr("DevType"), "labelDevType");
  m_devType = combo("comboBoxDevType", tr("DevType"));
  m_labelProtocol = label(tr("Protocol"), "labelProtocol");
  m_protocol = combo("comboBoxProtocol", tr("Protocol"));
  m_labelRemoteChannel = label(tr("RemoteChannel"), "labelRemoteChannel");
  m_remoteChannel = edit("lineEditRemoteChannel", tr("RemoteChannel"));
  // Shown counting from 1, stored counting from 0. A validator still lets an empty or half-typed
  // field stand, so fieldProblem checks the number again.
  m_remoteChannel->setValidator(new QIntValidator(1, INT_MAX, m_remoteChannel));
  m_labelStream = label(tr("Stream"), "labelStream");
  m_stream = combo("comboBoxStream", tr("Stream"));
  m_labelAddress = label(tr("IPAddress"), "labelIPAddress");
  m_address = edit("lineEditIPAddress", tr("IPAddress"));
  m_labelPort = label(tr("PortNum"), "labelPortNum");
  m_port = edit("lineEditPortNum", tr("PortNum"));
  m_port->setValidator(new QIntValidator(1, 65535, m_port));
  m_labelUser = label(tr("UserName"), "labelUserName");
  m_user = edit("lineEditUserName", tr("UserName"));
  m_labelPassword = label(tr("Password"), "labelPassword");
  m_password = edit("lineEditPassword", tr("Password"));
  m_password->setEchoMode(QLineEdit::Password);
  // The order of this list is the order of the rows on screen.
  const QList<QPair<QLabel*, QWidget*>> rows = {
      {m_labelCfgName, m_cfgName},   {m_labelDevType, m_devType}, {m_labelProtocol, m_protocol},
      {m_labelRemoteChannel, m_remoteChannel}, {m_labelStream, m_stream}, {m_labelAddress, m_address},
      {m_labelPort, m_port},         {m_labelUser, m_user},       {m_labelPassword, m_password}};
  int row = 0;
  for (const auto& [l, w] : rows) {
    grid->addWidget(l, row, 0);
    // row moves on here, after both widgets of the line are placed; nine pairs leave it at 9,
    // which the table and the buttons below rely on.
    grid->addWidget(w, row++, 1);
  }

  m_labelSearchProtocol = label(tr("Protocol"), "labelProtocol1");
  m_searchProtocol = combo("comboBoxProtocol1", tr("Protocol"));
  m_search = CConfigPageLayout::commonButton(tr("Search"), this);
  m_search->setObjectName(QStringLiteral("toolButtonSearch"));
  auto* searchRow = new QHBoxLayout;
  searchRow->setSpacing(10);
  searchRow->addWidget(m_labelSearchProtocol);
  searchRow->addWidget(m_searchProtocol);
  searchRow->addStretch(1);
  searchRow->addWidget(m_search);
  grid->addLayout(searchRow, 0, 3);

  m_foundModel->setHorizontalHeaderLabels({tr("No."), tr("Device Name"), tr("MAC"), tr("IP Address"), tr("PortNum")});
  m_foundTable = new QTableView(this);
  m_foundTable->setObjectName(QStringLiteral("tableViewDevice"));
  m_foundTable->setAccessibleName(tr("Device Name"));
  m_foundTable->setModel(m_foundModel);
  m_foundTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_foundTable->verticalHeader()->hide();
  m_foundTable->horizontalHeader()->setStretchLastSection(true);
  m_foundTable->horizontalHeader()->setSectionsClickable(true);
  m_foundTable->horizontalHeader()->setSortIndicatorShown(true);
  // Needs the model and its header labels in place, since the widths come from the contents.
  fitFoundColumns();
  m_foundTable->setSelectionMode(QAbstractItemView::SingleSelection);
  m_foundTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_foundTable->setMinimumWidth(640);
  // Starts under the search row and spans 8 rows, so it ends level with the last field.
  grid->addWidget(m_foundTable, 1, 3, row - 1, 1);
  grid->setColumnMinimumWidth(2, 10);
  grid->setColumnStretch(3, 1);

  m_netConfig = CConfigPageLayout::commonButton(tr("NetConfig"), this);
  m_netConfig->setObjectName(QStringLiteral("toolButtonNetCommonConfig"));
  m_ok = CConfigPageLayout::commonButton(tr("OK"), this);
  m_ok->setObjectName(QStringLiteral("toolButtonOk"));
  m_cancel = CConfigPageLayout::commonButton(tr("Cancel"), this);
  m_cancel->setObjectName(QStringLiteral("toolButtonCancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_netConfig);
  buttons->addStretch(1);
  buttons->addWidget(m_ok);
  buttons->addWidget(m_cancel);
  grid->addLayout(buttons, row, 0, 1, 4);
}

void CRemoteChannelDlg::setSearchWait(int ms)
{
  // If a wait is already running, Qt starts it again with the new time.
  m_searchTimer->setInterval(ms);
}

// ---- Opening -----------------------------------------------------------------

void CRemoteChannelDlg::prepare(char* entry, int row, long device, int channel)
{
  // Answers are compared with m_device, so it must be set before the request at the end goes out.
  m_device = device;
  m_channel = channel;
  if (entry) {
    CRecordBytes source(entry, CDigitalChannelRecord::kSourceSize);
    // The port is put into the caller's entry before the copy is taken, so both hold kNatPort.
    if (source.int32(CDigitalChannelRecord::kProtocolOffset) == remote_channel_dlg::kProtocolNat)
      source.setInt32(CDigitalChannelRecord::kPortOffset, kNatPort);
    // A deep copy: edits stay in m_entry, and a cancelled dialog leaves the caller's entry without
    // them.
    m_entry = QByteArray(entry, CDigitalChannelRecord::kSourceSize);
    // -1 means an existing entry is edited; 0 and up is the row being added, which gives the
    // default name.
    m_addRow = -1;
  } else {
    // All zero means no address, which the abilities handler takes as a new entry and therefore
    // leaves at the defaults.
    m_entry.fill('\0');
    m_address->clear();
    // Each camera its own login: the previous one's password never carries over.
    m_password->clear();
    m_addRow = row;
  }
  m_deviceListSearch = false;
  m_selectedFoundRow = -1;
  m_previousFoundRow = -1;
  // With 0 here an answer to a search from the previous opening is dropped by
  // onUpdateSearchDevice.
  m_searchSent = 0;
  m_pendingAnswers = 0;
  // Likewise, the result of an address change sent in an earlier opening is no longer reported
  // here.
  m_ipChangeOutstanding = false;
  m_hasCapabilities = false;
  clearFound();
  // Otherwise the search button and table would stay disabled from the earlier search.
  if (m_searching)
    endSearch();
  // The fields are not filled here but in onUpdateDeviceCofnig, once the answer is in the buffer.
  Tarsk_Client_GetDeviceConfig(int32_t(device), g_configChannel, CFG_TYPE_DIGITAL_REMOTE_CHANNEL,
                               m_remoteChannelInfo, kInfoSize, -1);
}

void CRemoteChannelDlg::takeEntry(char* destination) const
{
  // The destination must have room for a whole entry of 604 bytes. After a cancel this still gives
  // the entry as prepare took it.
  if (destination)
    std::memcpy(destination, m_entry.constData(), size_t(m_entry.size()));
}

bool CRemoteChannelDlg::restricted() const
{
  const QString model = fixedText(m_remoteChannelInfo, remote_channel_dlg::kModelBytes);
  for (const char* name : remote_channel_dlg::kRestrictedModels) {
    if (model.contains(QLatin1String(name)))
      return true;
  }
  return false;
}

bool CRemoteChannelDlg::entryHasAddress() const
{
  // The same rule as sourceUsed in the record: an entry without an address is free.
  return !fixedText(m_entry.constData() + CDigitalChannelRecord::kAddressOffset, CDigitalChannelRecord::kAddressBytes)
              .isEmpty();
}

int CRemoteChannelDlg::selectedProtocol() const
{
  const QVariant data = m_protocol->currentData();
  // An empty selector has no data, which counts as protocol 0.
  return data.isValid() ? data.toInt() : remote_channel_dlg::kProtocolQuarn;
}

void CRemoteChannelDlg::selectProtocol(int value)
{
  // Searched by value, not position: with NAT offered but MAC not, NAT has the value 3 at index 2.
  // A value that is not offered leaves the selection alone.
  const int index = m_protocol->findData(value);
  if (index >= 0)
    m_protocol->setCurrentIndex(index);
}

void CRemoteChannelDlg::onUpdateDeviceCofnig(long device, int, int, char*, int)
{
  using namespace remote_channel_dlg;
  // Answers for other devices may arrive too. The content is read from m_remoteChannelInfo, not
  // from the data argument.
  if (device != m_device)
    return;
  m_hasCapabilities = true;
  const CRecordBytes info(m_remoteChannelInfo, kInfoSize);
  const bool protocolEnabled = info.byte(kProtocolEnabled) != 0;
  const bool macOffered = info.byte(kMacOffered) != 0;
  const bool natOffered = info.byte(kNatOffered) != 0;
  m_devType->clear();
  m_devType->addItems({tr("IPC"), tr("DVR"), tr("HVR")});
  {
    // Clearing and refilling would fire currentIndexChanged in between; the handler is called once
    // by hand when the list is complete.
    const QSignalBlocker block(m_protocol);
    m_protocol->clear();
    if (restricted()) {
      m_protocol->addItem(tr("TCP"), kProtocolQuarn);
      m_protocol->setEnabled(false);
    } else {
      m_protocol->addItem(tr("QUARN"), kProtocolQuarn);
      m_protocol->addItem(tr("ONVIF"), kProtocolOnvif);
      m_protocol->setEnabled(protocolEnabled);
      // Either extra protocol unlocks the selector even when protocolEnabled is off, since there
      // is then a choice to make.
      if (macOffered) {
        m_protocol->addItem(tr("MAC"), kProtocolMac);
        m_protocol->setEnabled(true);
      }
      if (natOffered) {
        m_protocol->addItem(tr("NAT"), kProtocolNat);
        m_protocol->setEnabled(true);
      }
    }
    m_protocol->setCurrentIndex(0);
  }
  // Sets the address label and the visibility of the search for the first item, whose signal was
  // blocked above.
  onProtocolChanged(0);
  m_stream->clear();
  m_stream->addItems({tr("MainStream"), tr("ExtStream")});
  m_remoteChannel->setText(QStringLiteral("1"));
  // Row 4 gives chConfig5. An edited entry gets its own name further down.
  if (m_addRow >= 0)
    m_cfgName->setText(QStringLiteral("chConfig") + QStringLiteral("%1").arg(m_addRow + 1));
  m_user->setText(QLatin1String(kDefaultUserName));
  m_port->setText(QString::number(kNatPort));
  // Decides for the whole opening which search is sent, which buffer it fills and how a clicked
  // row is read.
  m_deviceListSearch = info.byte(kDeviceListSearch) != 0;
  m_searchProtocol->clear();
  m_searchProtocol->addItem(tr("QUARN"), kSearchItemQuarn);
  m_searchProtocol->addItem(tr("ONVIF"), kSearchOnvif);
  m_searchProtocol->setEnabled(protocolEnabled);
  if (macOffered) {
    m_searchProtocol->addItem(tr("MAC"), kSearchMac);
    m_searchProtocol->setEnabled(true);
  }
  m_searchProtocol->addItem(tr("All"), kSearchAll);
  m_searchProtocol->setCurrentIndex(0);
  // Enabled again only by picking a suitable found device, whose network record the change needs.
  m_netConfig->setEnabled(false);
  m_netConfig->setVisible(info.byte(kNetConfigShown) != 0);
  // Undoes the lock an earlier source of device type 3 may have left, but keeps the search button
  // off while a search runs.
  for (QWidget* widget : {static_cast<QWidget*>(m_search), static_cast<QWidget*>(m_devType),
                          static_cast<QWidget*>(m_remoteChannel), static_cast<QWidget*>(m_address)})
    widget->setEnabled(!m_searching || widget != m_search);
  // A new entry stops here with the defaults set above; the rest overwrites them with the stored
  // source.
  if (!entryHasAddress())
    return;
  const DigitalSource source = CDigitalChannelRecord::sourceOfEntry(m_entry.constData());
  m_cfgName->setText(source.configName);
  m_user->setText(source.userName);
  m_password->setText(source.password);
  m_port->setText(QString::number(source.port));
  // Widened before adding 1, so that INT_MAX does not overflow; a stored 0 is shown as 1.
  m_remoteChannel->setText(QString::number(qint64(source.remoteChannel) + 1));
  m_address->setText(source.address);
  // A type beyond the three items, such as the locking type 3, shows as no selection. onbtnOK then
  // keeps the stored type instead of replacing it.
  m_devType->setCurrentIndex(source.deviceType >= 0 && source.deviceType < m_devType->count() ? source.deviceType
                                                                                              : -1);
  m_stream->setCurrentIndex(source.streamType >= 0 && source.streamType < m_stream->count() ? source.streamType : 0);
  if (source.protocol == kProtocolNat) {
    selectProtocol(kProtocolNat);
    setSearchShown(false);
  } else {
    selectProtocol(source.protocol);
  }
  m_netConfig->setEnabled(false);
  // Has to come after the enabling above, which would otherwise undo the lock.
  if (source.deviceType == kLockingDeviceType) {
    for (QWidget* widget : {static_cast<QWidget*>(m_search), static_cast<QWidget*>(m_devType),
                            static_cast<QWidget*>(m_remoteChannel), static_cast<QWidget*>(m_address),
                            static_cast<QWidget*>(m_netConfig), static_cast<QWidget*>(m_protocol)})
      widget->setEnabled(false);
  }
  const bool streamHidden = info.byte(kStreamHidden) != 0;
  m_labelStream->setVisible(!streamHidden);
  m_stream->setVisible(!streamHidden);
}

void CRemoteChannelDlg::setSearchShown(bool shown)
{
  // The port goes with the search widgets: with NAT it is not asked for, and fieldProblem does not
  // check it then.
  for (QWidget* widget : {static_cast<QWidget*>(m_labelPort), static_cast<QWidget*>(m_port),
                          static_cast<QWidget*>(m_labelSearchProtocol), static_cast<QWidget*>(m_searchProtocol),
                          static_cast<QWidget*>(m_search), static_cast<QWidget*>(m_foundTable)})
    widget->setVisible(shown);
}

void CRemoteChannelDlg::onProtocolChanged(int)
{
  using namespace remote_channel_dlg;
  // Read from the selector because the argument is not dependable: the abilities handler calls
  // this with a plain 0.
  const int protocol = selectedProtocol();
  if (protocol == kProtocolNat) {
    m_labelAddress->setText(tr("SeriesID"));
    setSearchShown(false);
    return;
  }
  m_labelAddress->setText(tr("IPAddress"));
  setSearchShown(true);
  // The address is swapped only for a device picked from a local search; list-search rows are
  // handled by onClickedRow.
  if (m_deviceListSearch || m_selectedFoundRow < 0)
    return;
  const char* found = localRecord(m_selectedFoundRow);
  if (!found)
    return;
  // For this kind the record's IP and hardware address are both used, so changing the protocol
  // changes which one stands in the field.
  if (int32At(found + kLocalKind) != 2)
    return;
  if (protocol == kProtocolQuarn) {
    m_address->setText(addressText(found + CRemoteNetSetDlg::kAddressAt));
  } else if (protocol == kProtocolMac) {
    m_address->setText(fixedText(found + kLocalMac, kLocalMacBytes));
    m_labelAddress->setText(tr("MACAddress"));
  }
}

// ---- Searching ---------------------------------------------------------------

void CRemoteChannelDlg::onbtnSearch()
{
  // Used as it stands when the recorder does not offer the list search; the protocol selector has
  // no effect then.
  int protocol = kLocalSearch;
  if (m_deviceListSearch) {
    switch (m_searchProtocol->currentData().toInt()) {
    // The item's data 0 is turned into the search code here; the other items already carry theirs.
    case remote_channel_dlg::kSearchItemQuarn: protocol = kSearchQuarn; break;
    case kSearchOnvif: protocol = kSearchOnvif; break;
    case kSearchMac: protocol = kSearchMac; break;
    case kSearchAll: protocol = kSearchAll; break;
    default: return;
    }
  }
  // Another search of the same kind while one runs writes the same buffer:
  // only the last answer lists, once the core has written it.
  m_pendingAnswers = m_searching && m_searchSent == protocol ? m_pendingAnswers + 1 : 1;
  // Set after the line above, which still needs to know whether a search was running before this
  // one.
  m_searching = true;
  emit searchStateChanged(true);
  clearFound();
  // The answer brings this number back as its length argument, which is how it is recognised.
  m_searchSent = protocol;
  m_searchTimer->start();
  if (protocol == kLocalSearch) {
    // listLocal takes each slot that is not all zero for a device, so records of the previous
    // search must be wiped first.
    std::memset(m_searchBuffer, 0, kDevListSize);
    Tarsk_Client_GetDeviceConfig(int32_t(m_device), g_configChannel, CFG_TYPE_DEVICE_SEARCH, m_searchBuffer,
                                 kDevListSize, kLocalSearch);
  } else {
    Tarsk_Client_GetDeviceConfig(int32_t(m_device), g_configChannel, CFG_TYPE_DEVICE_SEARCH, m_devList,
                                 kDevListSize, protocol);
  }
}

void CRemoteChannelDlg::endSearch()
{
  // Also runs on the timeout. m_searchSent is left alone, so a late answer is still listed as long
  // as that member names its search.
  m_searchTimer->stop();
  // Keeps the signal to real changes, since OK and Cancel call this with or without a running
  // search.
  if (!m_searching)
    return;
  m_searching = false;
  emit searchStateChanged(false);
}

void CRemoteChannelDlg::onUpdateSearchDevice(long device, int, int, char*, int, int length)
{
  // The event names the search it answers; an answer of any other search
  // (one that came after its wait was over) is not this dialog's list.
  if (device != m_device || m_searchSent == 0 || length != m_searchSent)
    return;
  // Two searches of the same kind set the count to 2: the first answer lowers it to 1 and is
  // ignored, the second reaches 0 and lists.
  if (--m_pendingAnswers > 0)
    return;
  // A further answer to the same search finds 0 here and is ignored.
  m_searchSent = 0;
  endSearch();
  if (length == kLocalSearch)
    listLocal();
  else
    listDevices();
}

void CRemoteChannelDlg::listLocal()
{
  m_localResults.clear();
  const QByteArray empty(kLocalRecordSize, '\0');
  for (int i = 0; i < kLocalRecords; ++i) {
    // A copy of its own, so the rows stay readable when the next search wipes the buffer.
    const QByteArray record(m_searchBuffer + i * kLocalRecordSize, kLocalRecordSize);
    // Slots the recorder left empty are no device.
    if (record == empty)
      continue;
    // Keyed by the address as an integer. The loop below adds rows in the container's order, and
    // localRecord counts in that same order, so the table row is the position in the container.
    m_localResults.insert(remote_channel_dlg::int32At(record.constData() + CRemoteNetSetDlg::kAddressAt), record);
  }
  for (const QByteArray& record : std::as_const(m_localResults)) {
    const char* at = record.constData();
    appendFoundRow(fixedText(at, remote_channel_dlg::kNameBytes),
                   fixedText(at + remote_channel_dlg::kLocalMac, remote_channel_dlg::kLocalMacBytes),
                   remote_channel_dlg::addressText(at + CRemoteNetSetDlg::kAddressAt),
                   remote_channel_dlg::int32At(at + remote_channel_dlg::kLocalPort));
  }
}

void CRemoteChannelDlg::listDevices()
{
  using namespace remote_channel_dlg;
  // The list starts with its number of entries. The number comes from the device, so it is
  // bounded: -5 gives 0, and more than kDevListEntries gives kDevListEntries.
  const int count = std::clamp(int32At(m_devList), 0, kDevListEntries);
  for (int k = 0; k < count; ++k) {
    // Cannot be null here, as devListEntry applies the same bound to the same count.
    const char* at = devListEntry(k);
    appendFoundRow(fixedText(at + kFoundName, kNameBytes), fixedText(at + kFoundMac, kFoundMacBytes),
                   addressText(at + kFoundAddress), int32At(at + kFoundPort));
  }
}

void CRemoteChannelDlg::appendFoundRow(const QString& name, const QString& mac, const QString& address, int port)
{
  // The first column numbers the rows from 1, taken from the count before the row is added.
  m_foundModel->appendRow(channel_table_cells::centredRow(
      {QString::number(m_foundModel->rowCount() + 1), name, mac, address, QString::number(port)}));
  fitFoundColumns();
}

void CRemoteChannelDlg::fitFoundColumns()
{
  // Whole headers (with room for the sort mark), names and hardware
  // addresses, never narrower than the table's own widths; the last column
  // takes what is left.
  for (int c = 0; c < m_foundModel->columnCount() - 1; ++c) {
    m_foundTable->resizeColumnToContents(c);
    m_foundTable->setColumnWidth(c, std::max(m_foundTable->columnWidth(c), remote_channel_dlg::kFoundWidths[c]));
  }
}

void CRemoteChannelDlg::clearFound()
{
  // Rows, local results and the picked row go together: an index kept after this would point at a
  // device that is no longer listed.
  m_foundModel->removeRows(0, m_foundModel->rowCount());
  m_localResults.clear();
  m_selectedFoundRow = -1;
  m_previousFoundRow = -1;
}

const char* CRemoteChannelDlg::localRecord(int row) const
{
  // The pointer returned below leads into m_localResults and is good only until that container
  // changes.
  if (row < 0 || row >= m_localResults.size())
    return nullptr;
  return std::next(m_localResults.cbegin(), row)->constData();
}

const char* CRemoteChannelDlg::devListEntry(int row) const
{
  const int count = std::clamp(remote_channel_dlg::int32At(m_devList), 0, kDevListEntries);
  if (row < 0 || row >= count)
    return nullptr;
  // The entries follow the 4-byte count.
  return m_devList + 4 + row * kDevListEntrySize;
}

void CRemoteChannelDlg::onClickedRow(const QModelIndex& index)
{
  using namespace remote_channel_dlg;
  if (!index.isValid())
    return;
  // Clicking the same row twice makes both members equal, which is what pickedRecord tests in
  // onbtnSetNetConfig.
  m_previousFoundRow = m_selectedFoundRow;
  m_selectedFoundRow = index.row();
  if (!m_deviceListSearch) {
    const char* found = localRecord(index.row());
    if (!found)
      return;
    m_address->setText(addressText(found + CRemoteNetSetDlg::kAddressAt));
    m_port->setText(QString::number(int32At(found + kLocalPort)));
    const int kind = int32At(found + kLocalKind);
    // A kind other than 0, 1 and 2 leaves the button as it was.
    if (kind == 1)
      m_netConfig->setEnabled(false);
    else if (kind == 0 || kind == 2)
      m_netConfig->setEnabled(true);
    return;
  }
  const char* found = devListEntry(index.row());
  if (!found)
    return;
  m_address->setText(addressText(found + kFoundAddress));
  m_port->setText(QString::number(int32At(found + kFoundPort)));
  const bool nat = m_protocol->findData(kProtocolNat) >= 0;
  const int kind = int32At(found + kFoundKind);
  int protocol = -1;
  bool network = false;
  switch (kind) {
  case 0: protocol = kProtocolQuarn; network = true; break;
  case 1: protocol = kProtocolOnvif; break;
  case 2: protocol = kProtocolMac; network = true; break;
  case 128: protocol = kProtocolOnvif; break;
  // For an unknown kind the address and port are already taken over, but protocol and button stay
  // as they are.
  default: return;
  }
  if (nat) {
    protocol = kProtocolNat;
    network = kind == 0 || kind == 2;
  }
  // Changing the selector runs onProtocolChanged, which sets the label back to the IP address; the
  // MAC text and label below must therefore come after it.
  selectProtocol(protocol);
  m_netConfig->setEnabled(network);
  // Asks the selector and not the local variable: when MAC is not offered the selection did not
  // change, and the IP address stays in the field.
  if (selectedProtocol() == kProtocolMac) {
    m_address->setText(fixedText(found + kFoundMac, kFoundMacBytes));
    m_labelAddress->setText(tr("MACAddress"));
  }
}

// ---- Closing -----------------------------------------------------------------

QString CRemoteChannelDlg::fieldProblem() const
{
  using namespace remote_channel_dlg;
  // Trimmed the same way in onbtnOK, so the text that was checked is the text that is stored.
  const QString address = m_address->text().trimmed();
  const int protocol = selectedProtocol();
  if (protocol == kProtocolNat) {
    if (address.isEmpty())
      return tr("Please enter the serial number!");
  } else if (protocol == kProtocolMac) {
    // Six pairs joined by colons or hyphens, such as 00:1A:2B:3C:4D:5E; static, so the pattern is
    // compiled once.
    static const QRegularExpression mac(QStringLiteral("^[0-9A-Fa-f]{2}([:-][0-9A-Fa-f]{2}){5}$"));
    if (!mac.match(address).hasMatch())
      return tr("Please enter a MAC address of six hex pairs!");
  } else if (!CRemoteNetSetDlg::parseAddress(address, nullptr)) {
    return tr("Please enter an address of four numbers from 0 to 255!");
  }
  // With NAT the port field is hidden, so the user could not correct it.
  if (protocol != kProtocolNat) {
    bool ok = false;
    const int port = m_port->text().toInt(&ok);
    if (!ok || port < 1 || port > 65535)
      return tr("The port must be a number from 1 to 65535!");
  }
  bool ok = false;
  // Read as 64 bits so that a number just above INT_MAX still parses and is turned down by the
  // range test.
  const qint64 channel = m_remoteChannel->text().toLongLong(&ok);
  if (!ok || channel < 1 || channel > INT_MAX)
    return tr("The remote channel must be a number from 1!");
  // An empty string means that nothing is wrong; otherwise the first problem found is returned.
  return QString();
}

void CRemoteChannelDlg::onbtnOK()
{
  const QString problem = fieldProblem();
  if (!problem.isEmpty()) {
    FancyMessageBox::showMessage(problem);
    return;
  }
  // Starts from the stored entry so that what the dialog has no field for, such as the tour flag,
  // is kept.
  DigitalSource source = CDigitalChannelRecord::sourceOfEntry(m_entry.constData());
  source.configName = m_cfgName->text();
  // Fits an int because fieldProblem has limited it to 1 to INT_MAX; 1 is stored as 0.
  source.remoteChannel = int(m_remoteChannel->text().toLongLong() - 1);
  // An empty selector has index -1, which is stored as the main stream.
  source.streamType = std::max(0, m_stream->currentIndex());
  source.protocol = selectedProtocol();
  source.address = m_address->text().trimmed();
  source.port = m_port->text().toInt();
  source.userName = m_user->text();
  source.password = m_password->text();
  if (m_devType->currentIndex() >= 0)
    source.deviceType = m_devType->currentIndex();
  // Changes only the dialog's copy; the caller has to fetch it with takeEntry after the dialog was
  // accepted.
  CDigitalChannelRecord::setSourceOfEntry(m_entry.data(), source);
  clearFound();
  endSearch();
  accept();
}

void CRemoteChannelDlg::onbtnCancel()
{
  // m_entry is not touched, so the typed values are simply dropped.
  clearFound();
  endSearch();
  reject();
}

// ---- Changing a found device's address -------------------------------------

void CRemoteChannelDlg::onbtnSetNetConfig()
{
  CRemoteNetSetDlg& dialog = *m_networkDialog;
  const QString typed = m_address->text();
  dialog.userText = m_user->text();
  dialog.passwordText = m_password->text();
  // The network record of the device picked last: as the recorder found it,
  // or as it was sent when the same device is changed again.
  const auto pickedRecord = [this]() -> QByteArray {
    if (m_selectedFoundRow < 0)
      return QByteArray();
    if (m_previousFoundRow == m_selectedFoundRow)
      return m_networkRecordCopy;
    const char* found = m_deviceListSearch ? devListEntry(m_selectedFoundRow) : localRecord(m_selectedFoundRow);
    // Both kinds of found record begin with the network record, so its first kNetRecordSize bytes
    // are enough.
    return found ? QByteArray(found, CRemoteNetSetDlg::kNetRecordSize) : QByteArray();
  };
  // An existing source can be changed without a picked device: its address comes from the entry,
  // mask and gateway from the recorder, and hasRecord stays false.
  if (entryHasAddress()) {
    const DigitalSource source = CDigitalChannelRecord::sourceOfEntry(m_entry.constData());
    dialog.addressText = source.address;
    dialog.maskValue = CRemoteNetSetDlg::addressAt(m_remoteChannelInfo + remote_channel_dlg::kRecorderMask);
    dialog.gatewayValue = CRemoteNetSetDlg::addressAt(m_remoteChannelInfo + remote_channel_dlg::kRecorderGateway);
    dialog.hasRecord = false;
    dialog.targetKind = 3;
    const QByteArray picked = pickedRecord();
    // A picked device takes over only when the address field no longer shows the stored address;
    // otherwise the change is still meant for the source itself.
    if (typed != source.address && !picked.isEmpty()) {
      dialog.record = picked;
      dialog.targetKind = m_devType->currentIndex();
      dialog.hasRecord = true;
    }
  } else {
    const QByteArray picked = pickedRecord();
    // A new entry has no address of its own, so without a picked device there is nothing to
    // change.
    if (picked.isEmpty())
      return;
    dialog.record = picked;
    dialog.hasRecord = true;
    dialog.targetKind = m_devType->currentIndex();
  }
  dialog.recorderAddress = CRemoteNetSetDlg::addressAt(m_remoteChannelInfo + remote_channel_dlg::kRecorderAddress);
  dialog.recorderMask = CRemoteNetSetDlg::addressAt(m_remoteChannelInfo + remote_channel_dlg::kRecorderMask);
  dialog.recorderGateway = CRemoteNetSetDlg::addressAt(m_remoteChannelInfo + remote_channel_dlg::kRecorderGateway);
  dialog.channel = m_channel;
  if (dialog.exec() != QDialog::Accepted)
    return;
  // The core may read the data after this method has returned, so it is copied from the dialog
  // into the member buffer that outlives the call.
  std::memcpy(m_ipSetRecord, dialog.result.constData(), kIpSetSize);
  // Set before sending, so that the result is recognised however soon it arrives.
  m_ipChangeOutstanding = true;
  Tarsk_Client_SetDeviceConfig(int32_t(m_device), m_channel, CFG_TYPE_MODIFY_DEVICE_IP, m_ipSetRecord, kIpSetSize);
}

void CRemoteChannelDlg::onUpdateModifyDeviceIP(long device, int, int, int result)
{
  // The result of an address change reaches every page; only this
  // dialog's own change is answered here.
  if (!m_ipChangeOutstanding || device != m_device)
    return;
  // One result is taken per change; later ones fall out at the test above.
  m_ipChangeOutstanding = false;
  if (result < 1) {
    FancyMessageBox::showMessage(tr("Modify Device IP failed!"));
  } else {
    FancyMessageBox::showMessage(tr("Modify Device IP Success!"));
    // The sent buffer has 8 bytes before its network record, so the new address is read from
    // behind them.
    const CRemoteNetSetDlg::Address address = CRemoteNetSetDlg::addressAt(m_ipSetRecord + 8 + CRemoteNetSetDlg::kAddressAt);
    const QString text = CRemoteNetSetDlg::addressText4(address);
    m_networkDialog->addressText = text;
    // The list may have been cleared or refilled since the change was sent, so the row is checked
    // again.
    if (m_selectedFoundRow >= 0 && m_selectedFoundRow < m_foundModel->rowCount()) {
      m_foundModel->item(m_selectedFoundRow, 3)->setText(text);
      m_address->setText(text);
      if (m_deviceListSearch) {
        // The stored list gets the new address too; without that, the next click on the row would
        // bring back the old one.
        if (const char* found = devListEntry(m_selectedFoundRow))
          std::memcpy(const_cast<char*>(found) + remote_channel_dlg::kFoundAddress, address.data(), 4);
      } else if (m_selectedFoundRow < m_localResults.size()) {
        // Only the value is altered. The key keeps the old address, so the record holds its
        // position and still matches its table row.
        QByteArray& record = std::next(m_localResults.begin(), m_selectedFoundRow).value();
        std::memcpy(record.data() + CRemoteNetSetDlg::kAddressAt, address.data(), 4);
      }
    }
  }
  // Done after a failure as well as after a success.
  std::memcpy(m_ipSetRecord + 8, m_networkDialog->record.constData(), CRemoteNetSetDlg::kNetRecordSize);
  // This copy is what pickedRecord gives when the same row is changed again.
  m_networkRecordCopy = m_networkDialog->record;
}
