/*
 * Shows the RTSP switch and port held in the network record, and saves them only when the device's
 * ports do not conflict. A load fills both widgets, then corrects the port and enables its field
 * to match the switch. A save writes the form into the record, compares all the ports there, and
 * reaches the base class only when that check passes.
 */
#include "NetRTSPConfig.h"

#include "NetFormLayout.h"
#include "widgets/FancyMessageBox.h"

#include <QCheckBox>
#include <QDebug>
#include <QGridLayout>

namespace net_rtsp_config {

constexpr int kEnable = 2568;
constexpr int kPort = 2640;

}  // namespace net_rtsp_config

CNetRTSPConfig::CNetRTSPConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CNetRTSPConfig"));
  setConfigBuffer(CFG_TYPE_NET_RTSP, kRecordSize);
  // The widgets must exist before describeRecord binds them to offsets in the record.
  buildForm();
  describeRecord();
  connect(m_enable, &QCheckBox::stateChanged, this, &CNetRTSPConfig::onCheckEnabledChanged);
  connect(m_port, &QLineEdit::cursorPositionChanged, this, &CNetRTSPConfig::onPortChanged);
}

void CNetRTSPConfig::buildForm()
{
  QGridLayout* grid = CNetFormLayout::pageGrid(this);
  m_enable = CNetFormLayout::enableBox(grid);
  m_port = CNetFormLayout::lineEdit(this, "lineEditPort");
  m_port->setMinimumWidth(CNetFormLayout::kEditWidth);
  CNetFormLayout::addRow(grid, 1, tr("Port"), m_port);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(2, 1);
}

void CNetRTSPConfig::describeRecord()
{
  using namespace net_rtsp_config;
  CRecordForm& f = form();
  f.flag(kEnable, m_enable);
  f.uint32(kPort, m_port).range(CNetPortRules::kLowestPort, CNetPortRules::kHighestPort);
  // A load of a text as long as the one shown moves no cursor: the fix-up
  // runs once more when the record is in.
  f.afterLoad([this](CRecordBytes&) {
    CNetPortRules::fixUp(m_port);
    // stateChanged fires only on a change, so a record that agrees with the box as it stood would
    // leave the port field's enabled state unset.
    onCheckEnabledChanged(m_enable->checkState());
  });
}

void CNetRTSPConfig::onCheckEnabledChanged(int state)
{
  m_port->setEnabled(state != 0);
}

void CNetRTSPConfig::onPortChanged(int, int)
{
  // The new text can move the cursor and enter this slot again; the second run finds a number in
  // range and changes nothing.
  CNetPortRules::fixUp(m_port);
}

void CNetRTSPConfig::onUpdateConfig(int type, long device, int channel, char* data)
{
  if (isOwnAnswer(type, device, channel))
    qDebug() << "Update RTSP Config";
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}

CNetPortRules::STexts CNetRTSPConfig::portTexts() const
{
  return {{tr("TCP Port"), tr("Http Port"), tr("RTSP Port"), tr("Onvif Port")},
          tr("Port Conflict"), tr(" and "), tr(" Conflict")};
}

bool CNetRTSPConfig::checkPortConflict()
{
  // Checks the record as it stands, so a port typed but not yet saved takes no part.
  const QString conflict = CNetPortRules::conflict(CNetPortRules::portsOf(form().record()), portTexts());
  if (!conflict.isEmpty())
    FancyMessageBox::showMessage(conflict);
  return conflict.isEmpty();
}

void CNetRTSPConfig::onSaveConfig()
{
  // A save the port check refuses leaves the record as loaded.
  refuseSave();
  if (!canSave())
    return;
  if (CNetPortRules::saveChecked(form(), portTexts()))
    CConfigPageBase::onSaveConfig();
}
