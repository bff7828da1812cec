/*
 * Binds the dial-up switch, the account name, the password and an IPv4 address to a 212-byte
 * record. The widgets are built first, then described to the form object, and the box is connected
 * last. The account texts go through as plain rows, whereas the address is checked on its way back
 * to the record. A change of the box by the user goes to onCheckEnabledChanged, and loading a
 * record has its own step in afterLoad.
 */
#include "NetPPOEConfig.h"

#include "NetAddressField.h"
#include "NetFormLayout.h"

#include <QCheckBox>
#include <QDebug>
#include <QGridLayout>

namespace net_ppoe_config {

constexpr int kEnable = 0;
// The name runs from 76 to 139 and the password from 140 to 203. No row binds bytes 204 to 207,
// and the address takes the last four bytes, 208 to 211.
constexpr int kUserName = 76;
constexpr int kPassword = 140;
constexpr int kIp = 208;
constexpr int kTextWidth = 64;

}  // namespace net_ppoe_config

CNetPPOEConfig::CNetPPOEConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CNetPPOEConfig"));
  setConfigBuffer(CFG_TYPE_NET_PPPOE, kRecordSize);
  buildForm();
  describeRecord();
  connect(m_enable, &QCheckBox::stateChanged, this, &CNetPPOEConfig::onCheckEnabledChanged);
}

void CNetPPOEConfig::buildForm()
{
  QGridLayout* grid = CNetFormLayout::pageGrid(this);
  m_enable = CNetFormLayout::enableBox(grid);
  m_userName = CNetFormLayout::lineEdit(this, "lineEditUserName");
  m_password = CNetFormLayout::lineEdit(this, "lineEditPassword", QLineEdit::Password);
  m_ip = CNetAddressField::make(this, "lineEditIP");
  // The address field comes from a different factory than the other edits, so it is given the
  // common width here.
  m_ip->setMinimumWidth(CNetFormLayout::kShownWidth);
  CNetFormLayout::addRow(grid, 1, tr("UserName"), m_userName);
  CNetFormLayout::addRow(grid, 2, tr("Password"), m_password);
  CNetFormLayout::addRow(grid, 3, tr("IP"), m_ip);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(4, 1);
}

void CNetPPOEConfig::describeRecord()
{
  using namespace net_ppoe_config;
  CRecordForm& f = form();
  // The device keeps the account texts without a terminator when they fill
  // their 64 bytes; both are in the local code page, read and written alike.
  f.flag(kEnable, m_enable);
  f.text(kUserName, kTextWidth, m_userName).filling();
  f.text(kPassword, kTextWidth, m_password).filling();
  // An edited address that is no whole dotted quad stores 0.0.0.0.
  f.ipv4(kIp, m_ip).convert([](const QVariant& stored) { return stored; },
                            [](const QVariant& shown) {
                              quint32 address = 0;
                              // Blanks are removed before parsing, so "10 .0 .0 .5" is read as
                              // 10.0.0.5.
                              const QString typed = shown.toString().remove(QLatin1Char(' '));
                              // The number in address is needed only for the check; what is passed
                              // on is the cleaned text.
                              return CRecordField::parseAddress(typed, &address) ? QVariant(typed)
                                                                                 : QVariant(QStringLiteral("0.0.0.0"));
                            });
  f.afterLoad([this](CRecordBytes& r) {
    const bool enabled = r.byte(kEnable) != 0;
    CNetFormLayout::setEnabled({m_userName, m_password, m_ip}, enabled);
  });
}

void CNetPPOEConfig::onCheckEnabledChanged(int state)
{
  // Any state but unticked enables the account fields, so a half-ticked box counts as on here.
  CNetFormLayout::setEnabled({m_userName, m_password}, state != 0);
  m_ip->setEnabled(false);
}

void CNetPPOEConfig::onUpdateConfig(int type, long device, int channel, char* data)
{
  if (isOwnAnswer(type, device, channel))
    qDebug() << "Update PPOE Config";
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}
