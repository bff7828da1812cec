/*
 * Shows the dial-up record as a form and lets the Enable box decide whether the other fields can
 * be edited. The constructor creates the widgets, binds them to their offsets and only then
 * connects the box. Both a click and a finished load end in onstateChanged, so the fields follow
 * the box in either case.
 */
#include "Net3GConfig.h"

#include "NetAddressEdit.h"
#include "NetFormLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>

namespace net_3g_config {

// The fields follow one another without a gap: the four texts of 64 bytes start at 8, 72, 136 and
// 200, and the address at 264 takes the last 4 of the 268 bytes.
constexpr int kEnable = 0;
constexpr int kNetworkType = 4;
constexpr int kAccessPoint = 8;
constexpr int kDialNumber = 72;
constexpr int kUserName = 136;
constexpr int kPassword = 200;
constexpr int kAddress = 264;
constexpr int kTextWidth = 64;
constexpr int kSeparatorLength = 51;

// By their position, as the record keeps the type.
const char* const kNetworkTypes[] = {QT_TRANSLATE_NOOP("CNet3GConfig", "AUTO"),
                                     QT_TRANSLATE_NOOP("CNet3GConfig", "TD-SCDMA"),
                                     QT_TRANSLATE_NOOP("CNet3GConfig", "WCDMA"),
                                     QT_TRANSLATE_NOOP("CNet3GConfig", "CDMA1X"),
                                     QT_TRANSLATE_NOOP("CNet3GConfig", "GPRS"),
                                     QT_TRANSLATE_NOOP("CNet3GConfig", "EVDO")};

}  // namespace net_3g_config

CNet3GConfig::CNet3GConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CNet3GConfig"));
  setWindowTitle(tr("3G"));
  setConfigBuffer(CFG_TYPE_NET_3G, kRecordSize);
  // buildForm must come first, since describeRecord and the connect below use the widgets it
  // creates.
  buildForm();
  describeRecord();
  connect(m_enable, &QCheckBox::stateChanged, this, &CNet3GConfig::onstateChanged);
}

void CNet3GConfig::describeRecord()
{
  using namespace net_3g_config;
  CRecordForm& f = form();
  // The dial-up module takes Latin-1; the edits refuse what it cannot write.
  f.flag(kEnable, m_enable);
  // The item's position is the stored number, so WCDMA is 2. Sorting the list or inserting a type
  // would change the meaning of stored records.
  f.int32(kNetworkType, m_type);
  f.text(kAccessPoint, kTextWidth, m_accessPoint).filling().latin1();
  f.text(kDialNumber, kTextWidth, m_dialNumber).filling().latin1();
  f.text(kUserName, kTextWidth, m_userName).filling().latin1();
  f.text(kPassword, kTextWidth, m_password).filling().latin1();
  f.ipv4(kAddress, m_address);
  CNetAddressEdit::install(m_address);
  // stateChanged is sent only when the state really changes. If a loaded record leaves the box as
  // it was, no signal comes, so the fields are set here after each load.
  f.afterLoad([this](CRecordBytes&) { onstateChanged(m_enable->checkState()); });
}

void CNet3GConfig::buildForm()
{
  using namespace net_3g_config;
  QGridLayout* grid = CNetFormLayout::formGrid(this);
  m_enable = new QCheckBox(tr("Enable"), this);
  m_enable->setObjectName(QStringLiteral("checkBoxEnableWireless"));
  grid->addWidget(m_enable, 0, 0, 1, 2);
  auto* separator = new QLabel(QString(kSeparatorLength, QLatin1Char('-')), this);
  separator->setObjectName(QStringLiteral("label_8"));
  grid->addWidget(separator, 1, 0, 1, 2);
  m_type = new QComboBox(this);
  m_type->setObjectName(QStringLiteral("comboBoxWirelessType"));
  m_type->setMinimumWidth(CNetFormLayout::kShownWidth);
  for (const char* type : kNetworkTypes)
    m_type->addItem(tr(type));
  m_accessPoint = CNetFormLayout::lineEdit(this, "lineEditWirelessAP");
  m_dialNumber = CNetFormLayout::lineEdit(this, "lineEditWirelessDialNum");
  m_userName = CNetFormLayout::lineEdit(this, "lineEditUserName");
  // The password echo mode hides the characters on screen only; the field is bound to the record
  // like the other texts.
  m_password = CNetFormLayout::lineEdit(this, "lineEditPassWord", QLineEdit::Password);
  m_address = CNetFormLayout::lineEdit(this, "lineEditIPAddress");
  CNetFormLayout::addRow(grid, 2, tr("Type"), m_type);
  CNetFormLayout::addRow(grid, 3, tr("AP"), m_accessPoint);
  CNetFormLayout::addRow(grid, 4, tr("Dial Num"), m_dialNumber);
  CNetFormLayout::addRow(grid, 5, tr("User Name"), m_userName);
  CNetFormLayout::addRow(grid, 6, tr("Password"), m_password);
  CNetFormLayout::addRow(grid, 7, tr("IP"), m_address);
  grid->setColumnStretch(2, 1);
  // The fields end in row 7, so row 8 takes the spare height and keeps them together at the top.
  grid->setRowStretch(8, 1);
}

void CNet3GConfig::onstateChanged(int state)
{
  // The partly checked state says neither yes nor no, so the fields stay as they were.
  if (state == Qt::PartiallyChecked)
    return;
  // The Enable box is left out of the list; otherwise, once it was off, it could not be switched
  // on again.
  CNetFormLayout::setEnabled({m_type, m_accessPoint, m_dialNumber, m_userName, m_password, m_address},
                             state == Qt::Checked);
}

void CNet3GConfig::onUpdateConfig(int type, long device, int channel, char* data)
{
  // The test only guards the log line; the base class gets every answer.
  if (isOwnAnswer(type, device, channel))
    qDebug() << "update3GConfig";
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}
