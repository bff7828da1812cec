/*
 * Builds a form of seven edits under one enable box: three phone numbers, then a domain and a port
 * each for the gateway and the MMSC. The edits are kept in the single list m_fields, and the later
 * bindings pick them out by position, so the order in which they are appended matters. The slot
 * passes the same list on to enable or disable them together, after a load and on each change of
 * the box.
 */
#include "NetPhoneMultiMediaMsgConfig.h"

#include "NetFormLayout.h"

#include <QCheckBox>
#include <QGridLayout>

namespace net_phone_mms_config {

constexpr int kEnable = 0;
constexpr int kPhones[] = {1, 17, 33};
constexpr int kPhoneWidth = 16;
// The gateway domain follows the third number directly, as 33 + 16 = 49. Then 49 + 43 = 92, 92 + 4
// = 96 and 96 + 40 = 136, so the last port ends at byte 139.
constexpr int kGatewayDomain = 49;
constexpr int kGatewayDomainWidth = 43;   // to byte 91
constexpr int kGatewayPort = 92;
constexpr int kMmscDomain = 96;
constexpr int kMmscDomainWidth = 40;
constexpr int kMmscPort = 136;

}  // namespace net_phone_mms_config

CNetPhoneMultiMediaMsgConfig::CNetPhoneMultiMediaMsgConfig(QWidget* parent) : CConfigPageBase(parent)
{
  using namespace net_phone_mms_config;
  setObjectName(QStringLiteral("CNetPhoneMultiMediaMsgConfig"));
  setWindowTitle(tr("CNetPhoneMultiMediaMsgConfig"));
  setConfigBuffer(CFG_TYPE_NET_PHONE_MMS, kRecordSize);
  QGridLayout* grid = CNetFormLayout::pageGrid(this);
  m_enable = CNetFormLayout::enableBox(grid);
  CRecordForm& f = form();
  f.flag(kEnable, m_enable);
  const QString captions[] = {tr("PhoneNum1"), tr("PhoneNum2"), tr("PhoneNum3")};
  const char* names[] = {"lineEditPhoneNum1", "lineEditPhoneNum2", "lineEditPhoneNum3"};
  for (int i = 0; i < 3; ++i) {
    QLineEdit* phone = CNetFormLayout::lineEdit(this, names[i]);
    CNetFormLayout::addRow(grid, 1 + i, captions[i], phone);
    f.text(kPhones[i], kPhoneWidth, phone).filling();
    // The phones take positions 0 to 2, which puts the first entry of the next table at 3.
    m_fields << phone;
  }
  struct SField {
    const char* name;
    QString caption;
  };
  // Entry i becomes m_fields[3 + i] in grid row 4 + i. Swapping two entries without changing the
  // bindings below would store a value in the wrong place.
  const SField more[] = {{"lineEditGateWayDomain", tr("GateWayDomain")},
                         {"lineEditGateWayPort", tr("GateWayPort")},
                         {"lineEditMmscDomain", tr("MmscDomain")},
                         {"lineEditMmscPort", tr("MmscPort")}};
  for (int i = 0; i < 4; ++i) {
    QLineEdit* edit = CNetFormLayout::lineEdit(this, more[i].name);
    CNetFormLayout::addRow(grid, 4 + i, more[i].caption, edit);
    m_fields << edit;
  }
  // The two domains are not marked as filling, unlike the phone numbers.
  f.text(kGatewayDomain, kGatewayDomainWidth, m_fields[3]);
  f.int32(kGatewayPort, m_fields[4]);
  f.text(kMmscDomain, kMmscDomainWidth, m_fields[5]);
  f.int32(kMmscPort, m_fields[6]);
  // Needed for a load that leaves the box unchanged, since no stateChanged comes then.
  f.afterLoad([this](CRecordBytes&) { onStateChanged(m_enable->checkState()); });
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(8, 1);
  connect(m_enable, &QCheckBox::stateChanged, this, &CNetPhoneMultiMediaMsgConfig::onStateChanged);
}

void CNetPhoneMultiMediaMsgConfig::onStateChanged(int state)
{
  // A QList of derived pointers does not convert to a QList of QWidget pointers, so a new list is
  // built from the iterators.
  CNetFormLayout::setEnabled(QList<QWidget*>(m_fields.cbegin(), m_fields.cend()), state == Qt::Checked);
}
