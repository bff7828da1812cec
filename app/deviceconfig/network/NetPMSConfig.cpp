/*
 * Shows and edits the push server's settings, and clears the device's count of registered phones
 * over a separate path. Enable, server and port are bound to the record as rows, while the box ID
 * and the count are labels filled by the afterLoad step. A clearing leaves through a signal, and
 * its result comes back through onUpdateNetPMSClearPhoneInfoNum. The flag m_clearing links the
 * two, so that a result is used only while a clearing is pending.
 */
#include "NetPMSConfig.h"

#include "NetFormLayout.h"
#include "deviceconfig/framework/ConfigMessages.h"
#include "widgets/FancyMessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace net_pms_config {

constexpr int kPhoneList = 0;
constexpr int kEnable = 4;
constexpr int kServer = 5;
// The layout has no gaps from here on: 5 + 67 = 72, 72 + 4 = 76, 76 + 152 = 228, and the count's
// four bytes end the record at 232.
constexpr int kServerWidth = 67;   // to byte 71
constexpr int kPort = 72;
constexpr int kBoxId = 76;
constexpr int kBoxIdWidth = 152;   // to byte 227
constexpr int kCount = 228;
constexpr int kHighestPort = 65535;
constexpr int kClearWidth = 80;
constexpr int kClearHeight = 30;

}  // namespace net_pms_config

CNetPMSConfig::CNetPMSConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CNetPMSConfig"));
  setWindowTitle(tr("CNetPMSConfig"));
  setConfigBuffer(CFG_TYPE_NET_PMS, kRecordSize);
  buildForm();
  describeRecord();
  connect(m_enable, &QCheckBox::stateChanged, this, &CNetPMSConfig::onstateChanged);
  connect(m_clear, &QToolButton::clicked, this, &CNetPMSConfig::onbtnClear);
}

void CNetPMSConfig::buildForm()
{
  using namespace net_pms_config;
  QGridLayout* grid = CNetFormLayout::pageGrid(this);
  m_enable = CNetFormLayout::enableBox(grid);
  m_server = CNetFormLayout::lineEdit(this, "lineEditServerName");
  m_port = CNetFormLayout::lineEdit(this, "lineEditHostPort");
  CNetFormLayout::addRow(grid, 1, tr("Server Address"), m_server);
  CNetFormLayout::addRow(grid, 2, tr("Server Port"), m_port);
  m_boxId = new QLabel(tr("BoxID"), this);
  m_boxId->setObjectName(QStringLiteral("labelBoxID"));
  // Device text: shown as it is, never as markup.
  m_boxId->setTextFormat(Qt::PlainText);
  m_boxId->setTextInteractionFlags(Qt::TextSelectableByMouse);
  grid->addWidget(m_boxId, 3, 0, 1, 2);
  m_maxSub = new QLabel(tr("MaxSub"), this);
  m_maxSub->setObjectName(QStringLiteral("labelMaxSub"));
  grid->addWidget(m_maxSub, 4, 0, 1, 2);
  m_clear = new QToolButton(this);
  m_clear->setObjectName(QStringLiteral("toolButtonClear"));
  m_clear->setText(tr("Clear"));
  m_clear->setMinimumSize(kClearWidth, kClearHeight);
  grid->addWidget(m_clear, 4, 2);
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(5, 1);
}

void CNetPMSConfig::describeRecord()
{
  using namespace net_pms_config;
  CRecordForm& f = form();
  // Latin-1 both ways: what the device's PMS service takes.
  f.flag(kEnable, m_enable);
  f.text(kServer, kServerWidth, m_server).latin1();
  f.int32(kPort, m_port).range(1, kHighestPort);
  f.afterLoad([this](CRecordBytes& r) {
    m_boxId->setText(QString::fromLatin1(r.text(kBoxId, kBoxIdWidth)));
    showCount(r.int32(kCount));
    // A zero in the first byte hides both the count and the Clear button. The enabled state is
    // separate: the button can be used only if this byte is not zero and the box is ticked.
    const bool listed = r.byte(kPhoneList) != 0;
    m_maxSub->setVisible(listed);
    m_clear->setVisible(listed);
    onstateChanged(m_enable->checkState());
  });
}

void CNetPMSConfig::showCount(qint32 count)
{
  m_maxSub->setText(QStringLiteral("%1 %2").arg(tr("MaxSub")).arg(count));
}

void CNetPMSConfig::onstateChanged(int state)
{
  // Clearing is switched together with the server fields, so it cannot be started from the button
  // while the box is unticked.
  CNetFormLayout::setEnabled({m_server, m_port, m_clear}, state == Qt::Checked);
}

void CNetPMSConfig::onUpdateConfig(int type, long device, int channel, char* data)
{
  // A newly arrived record brings its own count. Dropping the pending mark keeps a clearing result
  // that comes later from setting that count to 0.
  if (isOwnAnswer(type, device, channel))
    m_clearing = false;
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}

void CNetPMSConfig::onSaveConfig()
{
  // The box ID and the count are the device's: no row writes them.
  CConfigPageBase::onSaveConfig();
}

void CNetPMSConfig::onbtnClear()
{
  qint32 none = 0;
  // Set before the signal, because a directly connected receiver may deliver the result before
  // emit returns. Set afterwards, the flag would make that result be ignored and would then stay
  // true.
  m_clearing = true;
  // The data points to a local variable, so it is valid only during the emission; a receiver must
  // use or copy the four bytes before it returns.
  emit emitclearPhoneInfoNum(CFG_TYPE_NET_PMS_CLEAR_PHONE, reinterpret_cast<char*>(&none), int(sizeof none));
}

void CNetPMSConfig::onUpdateNetPMSClearPhoneInfoNum(int result)
{
  if (!m_clearing)
    return;
  m_clearing = false;
  // Zero counts as a failure just as negative values do: the operator gets a message and the shown
  // count stays.
  if (result <= 0) {
    FancyMessageBox::showMessage(CConfigMessages::saveResult(CFG_TYPE_NET_PMS_CLEAR_PHONE, result));
    return;
  }
  // The held record is changed along with the label, so the two agree without a new load.
  form().record().setInt32(net_pms_config::kCount, 0);
  showCount(0);
}
