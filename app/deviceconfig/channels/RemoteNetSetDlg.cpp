/*
 * Lets the operator edit three IPv4 values and packs them, with a login and a channel, into one
 * byte record of fixed layout. The caller fills the public fields first; showing the dialog then
 * copies them into the line edits, from record if hasRecord is set and from the separate values if
 * not. Auto overwrites the edits with values derived from the recorder's own. OK parses the edits,
 * writes them into record, embeds that in result and accepts, while cancelling leaves both as they
 * were.
 */
#include "RemoteNetSetDlg.h"

#include "deviceconfig/framework/ConfigPageLayout.h"
#include "deviceconfig/framework/RecordBytes.h"
#include "gateway/FixedText.h"
#include "widgets/DesktopPlacement.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogChrome.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QStringList>
#include <QToolButton>

#include <algorithm>
#include <cstring>

namespace remote_net_set_dlg {

// The record's other values when it does not come from a found device.
constexpr qint32 kDefaultPorts[] = {80, 34567, 8443, 34562, 10, 0, 0, 0};
// The fields follow each other without gaps: the 144-byte network record fills 8 to 151, the two
// 32-byte login fields start at 152 and 184, and the last number at 216 ends the 220 bytes.
// Changing one size moves every offset after it.
constexpr int kChannelAt = 0;
constexpr int kTargetKindAt = 4;
constexpr int kNetRecordAt = 8;
constexpr int kUserAt = 152;
constexpr int kPasswordAt = 184;
constexpr int kValidAt = 216;

}  // namespace remote_net_set_dlg

bool CRemoteNetSetDlg::s_raisedThirdOctet = false;

CRemoteNetSetDlg::CRemoteNetSetDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      record(kNetRecordSize, '\0'),
      result(kResultSize, '\0'),
      m_chrome(new CFramelessDialogChrome(this, CFramelessDialogChrome::GreyBand151, true))
{
  setObjectName(QStringLiteral("CRemoteNetSetDlg"));
  setWindowTitle(tr("CRemoteNetSetDlg"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(30, 50, 30, 20);
  grid->setVerticalSpacing(12);
  const auto row = [this, grid](int at, const QString& text, const char* labelName, const char* editName) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(labelName));
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(editName));
    edit->setAccessibleName(text);
    edit->setMinimumWidth(160);
    grid->addWidget(label, at, 0);
    grid->addWidget(edit, at, 1);
    return edit;
  };
  m_address = row(0, tr("IPAddress"), "labelIPAddress", "lineEditIPAddress");
  m_mask = row(1, tr("NetMask"), "labelNetMask", "lineEditNetMask");
  m_gateway = row(2, tr("DefaultGateWay"), "labelDefaultGateWay", "lineEditDefaultGateWay");
  m_auto = CConfigPageLayout::commonButton(tr("Auto"), this);
  m_auto->setObjectName(QStringLiteral("toolButtonAuto"));
  m_ok = CConfigPageLayout::commonButton(tr("OK"), this);
  m_ok->setObjectName(QStringLiteral("toolButtonOK"));
  m_cancel = CConfigPageLayout::commonButton(tr("Cancel"), this);
  m_cancel->setObjectName(QStringLiteral("toolButtonCancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_auto);
  buttons->addStretch(1);
  buttons->addWidget(m_ok);
  buttons->addWidget(m_cancel);
  grid->addLayout(buttons, 3, 0, 1, 2);
  resize(360, 230);
  CDesktopPlacement::centre(this);
  connect(m_auto, &QToolButton::clicked, this, &CRemoteNetSetDlg::onBtnAuto);
  connect(m_ok, &QToolButton::clicked, this, &CRemoteNetSetDlg::onbtnOK);
  connect(m_cancel, &QToolButton::clicked, this, &CRemoteNetSetDlg::onbtnCancel);
}

// The octets are copied in stored order, so no byte-order conversion is needed. The caller must
// pass at least four readable bytes.
CRemoteNetSetDlg::Address CRemoteNetSetDlg::addressAt(const char* bytes)
{
  Address address{};
  std::memcpy(address.data(), bytes, address.size());
  return address;
}

QString CRemoteNetSetDlg::addressText4(const Address& a)
{
  return QStringLiteral("%1.%2.%3.%4").arg(a[0]).arg(a[1]).arg(a[2]).arg(a[3]);
}

bool CRemoteNetSetDlg::parseAddress(const QString& text, Address* address)
{
  const QStringList parts = text.trimmed().split(QLatin1Char('.'));
  if (parts.size() != 4)
    return false;
  Address parsed{};
  for (int i = 0; i < 4; ++i) {
    const QString& part = parts[i];
    bool ok = false;
    const int value = part.toInt(&ok, 10);
    // Only plain digits: no sign, no blanks inside.
    if (!ok || part.isEmpty() || part.size() > 3 || value < 0 || value > 255 ||
        !std::all_of(part.begin(), part.end(), [](QChar c) { return c.isDigit(); }))
      return false;
    parsed[size_t(i)] = quint8(value);
  }
  if (address)
    *address = parsed;
  return true;
}

// Fills the edits from the public fields on show, so text left over from an earlier run is
// replaced. With hasRecord set, record must reach at least to byte 76, the end of the gateway.
void CRemoteNetSetDlg::showEvent(QShowEvent* event)
{
  if (hasRecord) {
    m_address->setText(addressText4(addressAt(record.constData() + kAddressAt)));
    m_mask->setText(addressText4(addressAt(record.constData() + kMaskAt)));
    m_gateway->setText(addressText4(addressAt(record.constData() + kGatewayAt)));
  } else {
    m_address->setText(addressText);
    m_mask->setText(addressText4(maskValue));
    m_gateway->setText(addressText4(gatewayValue));
  }
  QDialog::showEvent(event);
}

void CRemoteNetSetDlg::onBtnAuto()
{
  Address proposal = recorderAddress;
  if (proposal[3] == 255) {
    // The recorder ends its net: propose the first address of the next one,
    // once per run of the program.
    if (!s_raisedThirdOctet) {
      s_raisedThirdOctet = true;
      recorderAddress[2] = quint8(recorderAddress[2] + 1);
      proposal = recorderAddress;
    }
    proposal[3] = 1;
  } else {
    proposal[3] = quint8(proposal[3] + 1);
  }
  m_address->setText(addressText4(proposal));
  m_mask->setText(addressText4(recorderMask));
  m_gateway->setText(addressText4(recorderGateway));
}

void CRemoteNetSetDlg::onbtnOK()
{
  using namespace remote_net_set_dlg;
  // All checks come before the first write, so refused input leaves record and result untouched
  // and the dialog open.
  Address address{}, mask{}, gateway{};
  if (!parseAddress(m_address->text(), &address) || !parseAddress(m_mask->text(), &mask) ||
      !parseAddress(m_gateway->text(), &gateway)) {
    FancyMessageBox::showMessage(tr("Address, net mask and gateway must each be four numbers from 0 to 255!"));
    return;
  }
  // A login cut to fit would only fail at the device.
  if (userText.toLocal8Bit().size() >= kLoginBytes || passwordText.toLocal8Bit().size() >= kLoginBytes) {
    FancyMessageBox::showMessage(tr("User name and password may have at most 31 bytes!"));
    return;
  }
  // Brings the record to its full length so that the fixed offsets below lie inside it.
  record.resize(kNetRecordSize);
  std::memcpy(record.data() + kAddressAt, address.data(), 4);
  std::memcpy(record.data() + kMaskAt, mask.data(), 4);
  std::memcpy(record.data() + kGatewayAt, gateway.data(), 4);
  // A found device keeps the port values of its own record; otherwise the eight defaults fill
  // bytes 76 to 107.
  if (!hasRecord) {
    CRecordBytes net(record.data(), kNetRecordSize);
    for (int i = 0; i < 8; ++i)
      net.setInt32(kPortsAt + 4 * i, kDefaultPorts[i]);
  }
  // Starting from zeros keeps bytes of a longer login from an earlier run out of this result.
  result.fill('\0', kResultSize);
  CRecordBytes out(result.data(), kResultSize);
  out.setInt32(kChannelAt, channel);
  out.setInt32(kTargetKindAt, targetKind);
  out.setBytes(kNetRecordAt, record);
  setFixedText(result.data() + kUserAt, kLoginBytes, userText);
  setFixedText(result.data() + kPasswordAt, kLoginBytes, passwordText);
  out.setInt32(kValidAt, 1);
  accept();
}

void CRemoteNetSetDlg::onbtnCancel()
{
  reject();
}
