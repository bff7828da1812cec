/*
 * Builds the whole page in its constructor: an enable box, three phone numbers and a send count,
 * bound to a 56-byte record. Each phone edit is created, placed and bound in the same pass of a
 * loop, and the box is connected at the end, when the four edits its slot uses exist.
 * onStateChanged then switches them together, after a load and on each change.
 */
#include "NetPhoneConfig.h"

#include "NetFormLayout.h"

#include <QCheckBox>
#include <QGridLayout>

namespace net_phone_config {

constexpr int kEnable = 0;
// Three fields of 16 bytes lie end to end, from 1 to 48. No row binds bytes 49 to 51; the send
// count fills 52 to 55.
constexpr int kPhones[] = {1, 17, 33};
constexpr int kPhoneWidth = 16;
constexpr int kSendTimes = 52;

}  // namespace net_phone_config

CNetPhoneConfig::CNetPhoneConfig(QWidget* parent) : CConfigPageBase(parent)
{
  using namespace net_phone_config;
  setObjectName(QStringLiteral("CNetPhoneConfig"));
  setWindowTitle(tr("CNetPhoneConfig"));
  setConfigBuffer(CFG_TYPE_NET_PHONE, kRecordSize);
  QGridLayout* grid = CNetFormLayout::pageGrid(this);
  m_enable = CNetFormLayout::enableBox(grid);
  const QString captions[] = {tr("PhoneNum1"), tr("PhoneNum2"), tr("PhoneNum3")};
  const char* names[] = {"lineEditPhoneNum1", "lineEditPhoneNum2", "lineEditPhoneNum3"};
  CRecordForm& f = form();
  f.flag(kEnable, m_enable);
  // The index ties offset, caption, object name and grid row together, so the arrays must keep the
  // same order.
  for (int i = 0; i < 3; ++i) {
    m_phones[i] = CNetFormLayout::lineEdit(this, names[i]);
    // The limit counts characters and the field counts bytes; they match for digits, which take
    // one byte each.
    m_phones[i]->setMaxLength(kPhoneWidth);
    CNetFormLayout::addRow(grid, 1 + i, captions[i], m_phones[i]);
    // A number of 16 digits fills its field without a terminator.
    f.text(kPhones[i], kPhoneWidth, m_phones[i]).filling();
  }
  m_sendTimes = CNetFormLayout::lineEdit(this, "lineEditSendTimes");
  CNetFormLayout::addRow(grid, 4, tr("SendTimes"), m_sendTimes);
  f.int32(kSendTimes, m_sendTimes);
  f.afterLoad([this](CRecordBytes&) { onStateChanged(m_enable->checkState()); });
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(5, 1);
  connect(m_enable, &QCheckBox::stateChanged, this, &CNetPhoneConfig::onStateChanged);
}

void CNetPhoneConfig::onStateChanged(int state)
{
  CNetFormLayout::setEnabled({m_phones[0], m_phones[1], m_phones[2], m_sendTimes}, state == Qt::Checked);
}
