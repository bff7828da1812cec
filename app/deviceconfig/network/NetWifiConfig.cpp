/*
 * Edits the Wi-Fi record and lets the operator take an access point from a search. A search lends
 * the page's buffer to the core; the answer is copied, listed in the table, and a clicked entry is
 * kept in m_chosen. The next save writes that entry over the record after the form's own rows, and
 * a load or a new answer drops it. m_searching says the page awaits an answer, m_bufferLent that
 * the core may still write the buffer; a device change or a load ends only the first.
 */
#include "NetWifiConfig.h"

#include "NetAddressField.h"
#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/framework/ConfigBufferKeeper.h"
#include "deviceconfig/framework/ConfigMessages.h"
#include "widgets/FancyMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace net_wifi_config {

// Byte offsets into the Wi-Fi record. The DHCP box shows byte 1, while byte 67 decides whether the
// address fields can be edited.
constexpr int kDhcpOffered = 0;
constexpr int kDhcpOn = 1;
constexpr int kAddressesByDhcp = 67;
constexpr int kEnable = 136;
constexpr int kSsid = 137;
constexpr int kSsidWidth = 36;
constexpr int kChannel = 176;
constexpr int kNetType = 180;
constexpr int kEncryption = 212;
constexpr int kAuthentication = 244;
constexpr int kTextWidth = 32;
constexpr int kKeyType = 276;
constexpr int kKey = 280;
constexpr int kKeyWidth = 128;
constexpr int kIp = 408;
constexpr int kMask = 412;
constexpr int kGateway = 416;
// An entry of the search answer.
constexpr int kCountOffset = 0;
// The entries follow the four-byte count, so entry n starts at 4 + n * kAccessPointSize. The entry
// offsets below count from the start of one entry.
constexpr int kFirstEntry = 4;
constexpr int kEntrySsid = 0;
constexpr int kEntrySignal = 36;
constexpr int kEntryNetType = 44;
constexpr int kEntryEncryption = 76;
constexpr int kEntryAuthentication = 108;
// These are both the values stored as key type and the positions in the key-type box, so the box
// must list Hex before ASCII.
constexpr int kHexKey = 0;
constexpr int kAsciiKey = 1;
constexpr int kFieldWidth = 150;
constexpr int kColumnWidth = 150;
constexpr int kRowHeight = 20;
constexpr int kSearchWidth = 80;
constexpr int kSearchHeight = 30;

// Compared byte for byte with the encryption text, so case matters and a longer name that contains
// it does not count.
const QByteArray kWep = QByteArrayLiteral("WEP");

const char* const kSignalLevels[] = {QT_TRANSLATE_NOOP("CNetWifiConfig", "NoSignal"),
                                     QT_TRANSLATE_NOOP("CNetWifiConfig", "VeryLow"),
                                     QT_TRANSLATE_NOOP("CNetWifiConfig", "Low"),
                                     QT_TRANSLATE_NOOP("CNetWifiConfig", "Good"),
                                     QT_TRANSLATE_NOOP("CNetWifiConfig", "VeryGood"),
                                     QT_TRANSLATE_NOOP("CNetWifiConfig", "Excellent")};

QString signalText(qint32 level)
{
  const int levels = int(sizeof kSignalLevels / sizeof kSignalLevels[0]);
  // A level outside the table reads as the first text: 5 gives "Excellent", while 6 and -1 give
  // "NoSignal".
  return CNetWifiConfig::tr(kSignalLevels[level >= 0 && level < levels ? level : 0]);
}

// The text of a fixed field, up to its first zero, never past its width.
QByteArray fieldText(const QByteArray& bytes, int offset, int width)
{
  // mid() stops at the end of the bytes, so a short or empty array gives a short or empty text and
  // no read past it.
  const QByteArray field = bytes.mid(offset, width);
  const int end = field.indexOf('\0');
  return end < 0 ? field : field.left(end);
}

// What strncpy leaves in a field: the text up to its first zero, zeros after.
void copyField(CRecordBytes& record, int offset, const QByteArray& entry, int from, int width)
{
  QByteArray field = fieldText(entry, from, width);
  // The whole width is written, so nothing of a longer old text stays behind: a 4-letter SSID is
  // followed by 32 zeros. A text that fills its width gets no terminator.
  field.append(QByteArray(width - field.size(), '\0'));
  record.setBytes(offset, field);
}

// Fixes the width and returns the same edit, so that the call can wrap its creation.
QLineEdit* narrowEdit(QWidget* page, QLineEdit* edit)
{
  edit->setMaximumWidth(kFieldWidth);
  edit->setMinimumWidth(kFieldWidth);
  edit->setContextMenuPolicy(Qt::NoContextMenu);
  Q_UNUSED(page);
  return edit;
}

}  // namespace net_wifi_config

CNetWifiConfig::CNetWifiConfig(QWidget* parent)
    : CConfigPageBase(parent),
      m_model(new QStandardItemModel(0, 3, this)),
      m_searchBuffer(static_cast<char*>(std::calloc(kSearchSize, 1)))
{
  setObjectName(QStringLiteral("CNetWifiConfig"));
  setWindowTitle(tr("CNetWifiConfig"));
  setConfigBuffer(CFG_TYPE_NET_WIFI, kRecordSize);
  buildForm();
  describeRecord();
  // Connected only after the form is built. Filling the key-type box selects its first entry, and
  // onIndexChangedKeyType would then clear m_key before that field exists.
  connect(m_enable, &QCheckBox::stateChanged, this, &CNetWifiConfig::onstateChangedWifi);
  connect(m_dhcp, &QCheckBox::stateChanged, this, &CNetWifiConfig::onstateChangedDHCP);
  connect(m_keyType, qOverload<int>(&QComboBox::currentIndexChanged), this, &CNetWifiConfig::onIndexChangedKeyType);
  connect(m_search, &QToolButton::clicked, this, &CNetWifiConfig::onbtnSearch);
  connect(m_table, &QTableView::clicked, this, &CNetWifiConfig::onClickedRow);
}

CNetWifiConfig::~CNetWifiConfig()
{
  // A search the core has not answered still writes the buffer: it goes to
  // the keeper, which frees it with the answer.
  if (m_bufferLent)
    CConfigBufferKeeper::keep(m_searchBuffer);
  else
    std::free(m_searchBuffer);
}

void CNetWifiConfig::buildForm()
{
  using namespace net_wifi_config;
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(30, 20, 30, 20);
  grid->setHorizontalSpacing(20);
  grid->setVerticalSpacing(10);
  m_model->setHorizontalHeaderLabels({tr("SSID"), tr("AuthMode"), tr("Signal")});
  m_table = new QTableView(this);
  m_table->setObjectName(QStringLiteral("tableViewAPList"));
  m_table->setModel(m_model);
  m_table->setMinimumWidth(400);
  m_table->setContextMenuPolicy(Qt::NoContextMenu);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Only the arrow is shown; sorting is not switched on. onClickedRow takes the row number as the
  // number of the entry in m_answer, and sorted rows would pick the wrong access point.
  m_table->horizontalHeader()->setSortIndicatorShown(true);
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->verticalHeader()->hide();
  for (int column = 0; column < 3; ++column)
    m_table->setColumnWidth(column, kColumnWidth);
  m_table->setAccessibleName(tr("Access points"));
  grid->addWidget(m_table, 0, 0, 1, 3);
  m_search = new QToolButton(this);
  m_search->setObjectName(QStringLiteral("toolButtonSearch"));
  m_search->setText(tr("Search"));
  m_search->setFixedSize(kSearchWidth, kSearchHeight);
  grid->addWidget(m_search, 1, 0);

  m_enable = new QCheckBox(tr("Enable"), this);
  m_enable->setObjectName(QStringLiteral("checkBoxEnableWifi"));
  m_dhcp = new QCheckBox(tr("DHCP"), this);
  m_dhcp->setObjectName(QStringLiteral("checkBoxEnableNetDHCP"));
  grid->addWidget(m_enable, 3, 0);
  grid->addWidget(m_dhcp, 3, 1);
  m_ssid = narrowEdit(this, new QLineEdit(this));
  m_ssid->setObjectName(QStringLiteral("lineEditSSID"));
  m_encryption = new QComboBox(this);
  m_encryption->setObjectName(QStringLiteral("comboBoxEncrypType"));
  m_keyType = new QComboBox(this);
  m_keyType->setObjectName(QStringLiteral("comboBoxKeyType"));
  // The position in this list is what goes into the record as key type, so the order is fixed: 0
  // for Hex, 1 for ASCII.
  m_keyType->addItems({tr("Hex"), tr("ASCII")});
  for (QComboBox* box : {m_encryption, m_keyType}) {
    box->setMinimumWidth(kFieldWidth);
    box->setMaximumWidth(kFieldWidth);
  }
  m_key = narrowEdit(this, new QLineEdit(this));
  m_key->setObjectName(QStringLiteral("lineEditPPPoEPassWord"));
  m_key->setEchoMode(QLineEdit::Password);
  m_ip = narrowEdit(this, CNetAddressField::make(this, "lineEditIPAddress"));
  m_mask = narrowEdit(this, CNetAddressField::make(this, "lineEditNetMask"));
  m_gateway = narrowEdit(this, CNetAddressField::make(this, "lineEditDefaultGateWay"));

  // Puts a label and its field side by side. The label is returned for the key type, the only row
  // that is hidden and shown later.
  const auto row = [this, grid](int at, const char* name, const QString& text, QWidget* field) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    field->setAccessibleName(text);
    grid->addWidget(label, at, 0);
    grid->addWidget(field, at, 1);
    return label;
  };
  row(4, "labelSSID", tr("SSID"), m_ssid);
  row(5, "labelEncrypType", tr("Encryp Type"), m_encryption);
  m_keyTypeLabel = row(6, "labelKeyType", tr("Key Type"), m_keyType);
  row(7, "labelPPPoEPassword", tr("PPPoE Password"), m_key);
  row(8, "labelIPAddress", tr("IP"), m_ip);
  row(9, "labelNetWask", tr("SubMask"), m_mask);
  row(10, "labelDefaultGateWay", tr("Default GateWay"), m_gateway);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(11, 1);
}

void CNetWifiConfig::describeRecord()
{
  using namespace net_wifi_config;
  CRecordForm& f = form();
  // What no row holds comes first: the encryption the record names decides
  // the key-type rule before the key is shown.
  f.beforeLoad([this](CRecordBytes& r) {
    m_chosen.clear();
    const QByteArray encryption = r.text(kEncryption, kTextWidth);
    showEncryption(QString::fromLocal8Bit(encryption), r.int32(kKeyType));
  });
  f.flag(kEnable, m_enable);
  f.text(kSsid, kSsidWidth, m_ssid);
  f.text(kKey, kKeyWidth, m_key);
  f.ipv4(kIp, m_ip);
  f.ipv4(kMask, m_mask);
  f.ipv4(kGateway, m_gateway);
  f.afterLoad([this](CRecordBytes& r) {
    // The box shows what the device says; a save leaves both bytes alone.
    m_dhcp->setVisible(r.byte(kDhcpOffered) != 0);
    // A changed state runs onstateChangedDHCP at once. The call for the Wi-Fi switch comes after
    // it and so has the last word on whether the address fields are enabled.
    m_dhcp->setChecked(r.byte(kDhcpOn) != 0);
    onstateChangedWifi(m_enable->checkState());
    // Taken after the rows have filled the fields and in the form typed() gives, so that
    // checkAddresses compares like with like.
    m_loadedAddresses = {CNetAddressField::typed(m_ip), CNetAddressField::typed(m_mask),
                         CNetAddressField::typed(m_gateway)};
  });
  // Comes after the rows have been written, so the SSID of a chosen access point replaces the one
  // from the SSID field.
  f.afterSave([this](CRecordBytes& r) { writeChoice(r); });
}

// Shows the encryption as the only entry of its box and offers the key type for WEP alone. Any
// other encryption sets the hidden key-type box to ASCII. An empty text leaves the encryption box
// empty.
void CNetWifiConfig::showEncryption(const QString& encryption, int keyType)
{
  using namespace net_wifi_config;
  m_encryption->clear();
  if (!encryption.isEmpty())
    m_encryption->addItem(encryption);
  const bool wep = encryption.toLatin1() == kWep;
  // The last index first, so that showing the stored type clears no key.
  m_lastKeyType = wep ? keyType : kAsciiKey;
  // A stored type that is neither 0 nor 1 selects nothing and leaves the index at -1; writeChoice
  // then keeps the stored value.
  m_keyType->setCurrentIndex(wep ? keyType : kAsciiKey);
  m_keyType->setVisible(wep);
  m_keyTypeLabel->setVisible(wep);
  m_encryption->setCurrentIndex(0);
}

// Without a chosen access point only the key type may change. With one, its identity and security
// fields are copied from the raw bytes of the answer, not from the widgets, so they pass through
// no text conversion.
void CNetWifiConfig::writeChoice(CRecordBytes& record)
{
  using namespace net_wifi_config;
  if (m_chosen.isEmpty()) {
    // The key type goes only where the operator sees it: a WEP record.
    const bool wep = record.text(kEncryption, kTextWidth) == kWep;
    if (wep && m_keyType->currentIndex() >= 0 && m_keyType->currentIndex() != record.int32(kKeyType))
      record.setInt32(kKeyType, m_keyType->currentIndex());
    return;
  }
  const bool wep = fieldText(m_chosen, kEntryEncryption, kTextWidth) == kWep;
  // The box may still hold the type of an earlier WEP network while it is hidden, so any other
  // encryption stores ASCII whatever the box says.
  record.setInt32(kKeyType, wep && m_keyType->currentIndex() >= 0 ? m_keyType->currentIndex() : kAsciiKey);
  // The stored channel belonged to the network being replaced, so it is reset and not carried
  // over.
  record.setInt32(kChannel, 0);
  copyField(record, kAuthentication, m_chosen, kEntryAuthentication, kTextWidth);
  copyField(record, kEncryption, m_chosen, kEntryEncryption, kTextWidth);
  copyField(record, kSsid, m_chosen, kEntrySsid, kSsidWidth);
  copyField(record, kNetType, m_chosen, kEntryNetType, kTextWidth);
}

void CNetWifiConfig::onUpdateConfig(int type, long device, int channel, char* data)
{
  // A load ends a search the device may never answer, and forgets the
  // access point taken (beforeLoad).
  if (isOwnAnswer(type, device, channel))
    endSearch();
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}

// Skips all checks when none of the three fields was changed; a change in one brings all three
// under the check, disabled or not. Each must hold a whole address, and then IP and gateway must
// lie in the same subnet.
bool CNetWifiConfig::checkAddresses()
{
  // The device's own addresses go back as they came, even a gateway it
  // keeps outside its subnet; the check is for what the operator typed.
  if (CNetAddressField::typed(m_ip) == m_loadedAddresses[0] &&
      CNetAddressField::typed(m_mask) == m_loadedAddresses[1] &&
      CNetAddressField::typed(m_gateway) == m_loadedAddresses[2])
    return true;
  const std::pair<QLineEdit*, QString> fields[] = {
      {m_ip, tr("IP address error")}, {m_mask, tr("Submask address error")}, {m_gateway, tr("Gateway address error")}};
  quint32 values[3] = {};
  for (int i = 0; i < 3; ++i) {
    if (!CNetAddressField::address(fields[i].first, &values[i])) {
      FancyMessageBox::showMessage(fields[i].second);
      return false;
    }
  }
  const quint32 mask = values[1];
  if ((values[0] & mask) != (values[2] & mask)) {
    FancyMessageBox::showMessage(tr("SetGatewayFailed!"));
    return false;
  }
  return true;
}

void CNetWifiConfig::onSaveConfig()
{
  // Every check before anything reaches the record.
  refuseSave();
  if (!canSave() || !checkAddresses())
    return;
  CConfigPageBase::onSaveConfig();
}

// A failed search is settled here, every other result by the base class. A failure that comes when
// no search is awaited is dropped without a message, and m_bufferLent keeps its value.
void CNetWifiConfig::onNotifyUpdateResult(int type, int result)
{
  if (type == CFG_TYPE_WIFI_SEARCH) {
    if (!m_searching)
      return;
    // The failure is the core's answer to this search, so the buffer belongs to the page again and
    // can be used for the next one.
    m_bufferLent = false;
    endSearch();
    FancyMessageBox::showMessage(CConfigMessages::loadFailed(type, result));
    return;
  }
  CConfigPageBase::onNotifyUpdateResult(type, result);
}

void CNetWifiConfig::onstateChangedWifi(int state)
{
  if (state == Qt::PartiallyChecked)
    return;
  const bool on = state == Qt::Checked;
  // The SSID field is not in the list and stays editable with Wi-Fi off. The list type is spelled
  // out because the pointers have different classes.
  for (QWidget* widget : std::initializer_list<QWidget*>{m_ip, m_mask, m_gateway, m_key, m_encryption, m_keyType})
    widget->setEnabled(on);
}

void CNetWifiConfig::onstateChangedDHCP(int)
{
  // The device says in its record whether its addresses come by DHCP.
  const bool byDhcp = form().record().byte(net_wifi_config::kAddressesByDhcp) != 0;
  for (QLineEdit* edit : {m_ip, m_mask, m_gateway})
    edit->setEnabled(!byDhcp);
}

void CNetWifiConfig::onIndexChangedKeyType(int index)
{
  // The index is -1 when nothing is selected. An index equal to m_lastKeyType comes from showing a
  // stored type, not from a new choice, and must leave the key alone.
  if (index < 0 || index == m_lastKeyType)
    return;
  // A key entered for the other type means nothing in this one.
  m_key->clear();
  m_lastKeyType = index;
}

// Lends the buffer for one search at a time. The button stays disabled until endSearch, and the
// test of m_searching also stops a call that does not come from the button.
void CNetWifiConfig::onbtnSearch()
{
  if (m_searching)
    return;
  // A search of a device bound before was never answered here: its buffer
  // goes to the keeper, which frees it once the core is done with it.
  if (m_bufferLent) {
    CConfigBufferKeeper::keep(m_searchBuffer);
    m_searchBuffer = static_cast<char*>(std::calloc(kSearchSize, 1));
  }
  // Both flags are set before the signal goes out, so an answer delivered during the emit would
  // still find the search open.
  m_searching = true;
  m_bufferLent = true;
  m_search->setEnabled(false);
  emit emitSearchWifiDevices(m_searchBuffer);
}

// Ends only the waiting. m_bufferLent is left to the callers, because a load or a device change
// does not mean that the core has finished with the buffer; only an answer or a failure does.
void CNetWifiConfig::endSearch()
{
  m_searching = false;
  m_search->setEnabled(true);
}

// Turns the answer in the search buffer into table rows. Data that is not null must be at least
// kSearchSize bytes long, since that much is compared; null skips the comparison and the page's
// own buffer is read.
void CNetWifiConfig::ongetSeviceWifiDevices(char* data)
{
  using namespace net_wifi_config;
  // The page reads its own buffer; the hub's copy only tells whether the
  // answer is the one into that buffer, not a late one into a buffer kept.
  if (!m_searching || (data && std::memcmp(data, m_searchBuffer, kSearchSize) != 0))
    return;
  m_bufferLent = false;
  endSearch();
  // An access point chosen from the old list is dropped, as the rows are about to show a different
  // answer.
  m_chosen.clear();
  // Rows are taken from this copy: the core may write the buffer again
  // while the table still shows this answer.
  m_answer = QByteArray(m_searchBuffer, kSearchSize);
  const QByteArray& answer = m_answer;
  qint32 count = 0;
  // Copied and not read through a cast pointer, so the alignment of the bytes does not matter.
  std::memcpy(&count, answer.constData() + kCountOffset, sizeof count);
  // The count comes from the device: -1 lists nothing and a number above the limit is cut to
  // kMostAccessPoints, which bounds the loop and the test in onClickedRow.
  m_shownAccessPoints = std::clamp<qint32>(count, 0, kMostAccessPoints);
  // Removes the rows only; clear() would take the column headers away too.
  m_model->removeRows(0, m_model->rowCount());
  for (int row = 0; row < m_shownAccessPoints; ++row) {
    const QByteArray entry = answer.mid(kFirstEntry + row * kAccessPointSize, kAccessPointSize);
    qint32 signal = 0;
    std::memcpy(&signal, entry.constData() + kEntrySignal, sizeof signal);
    const QString texts[] = {QString::fromLocal8Bit(fieldText(entry, kEntrySsid, kSsidWidth)),
                             QString::fromLocal8Bit(fieldText(entry, kEntryAuthentication, kTextWidth)),
                             signalText(signal)};
    // The row has to exist before its height is set below. The model takes ownership of each item
    // and deletes it with its row.
    m_model->insertRow(row);
    for (int column = 0; column < 3; ++column) {
      auto* item = new QStandardItem(texts[column]);
      item->setTextAlignment(Qt::AlignCenter);
      m_model->setItem(row, column, item);
    }
    m_table->setRowHeight(row, kRowHeight);
  }
}

// Takes the clicked access point for the next save and shows its SSID and encryption. The record
// itself is not touched here: writeChoice copies the entry when the form is saved.
void CNetWifiConfig::onClickedRow(const QModelIndex& index)
{
  using namespace net_wifi_config;
  if (!index.isValid() || index.row() < 0 || index.column() < 0 || !index.model())
    return;
  // A row beyond the listed entries has no data in m_answer, so it cancels the choice made before.
  if (index.row() >= m_shownAccessPoints) {
    m_chosen.clear();
    return;
  }
  // A copy: a later answer replaces the one the table shows.
  m_chosen = m_answer.mid(kFirstEntry + index.row() * kAccessPointSize, kAccessPointSize);
  const QByteArray encryption = fieldText(m_chosen, kEntryEncryption, kTextWidth);
  m_encryption->clear();
  m_encryption->addItem(QString::fromLocal8Bit(encryption));
  m_encryption->setCurrentIndex(0);
  const bool wep = encryption == kWep;
  m_keyType->setVisible(wep);
  m_keyTypeLabel->setVisible(wep);
  // WEP starts with Hex. If the box stood at ASCII, the change runs onIndexChangedKeyType, which
  // clears the key; if it already stood at Hex, the key stays. Other encryptions leave both the
  // box and the key alone.
  if (wep)
    m_keyType->setCurrentIndex(kHexKey);
  m_ssid->setText(QString::fromLocal8Bit(fieldText(m_chosen, kEntrySsid, kSsidWidth)));
}

void CNetWifiConfig::onDeviceChanged(long, int)
{
  // The buffer stays marked as lent, since the core may still write the old device's answer into
  // it; the next search gives it to the keeper and takes a new one.
  endSearch();
}

// Looks for the hub when the page is shown, as the page may be placed under it only after
// construction.
void CNetWifiConfig::showEvent(QShowEvent* event)
{
  CConfigPageBase::showEvent(event);
  for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
    if (auto* hub = qobject_cast<CDeviceConfigWidget*>(up)) {
      // The page can be shown many times; the unique connection keeps onDeviceChanged from running
      // more than once per change.
      connect(hub, &CDeviceConfigWidget::deviceChanged, this, &CNetWifiConfig::onDeviceChanged, Qt::UniqueConnection);
      break;
    }
  }
}
