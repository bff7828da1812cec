/*
 * Binds a platform login record to one provider box and six line edits, and also makes a set of
 * hidden controls that the record does not touch. The constructor builds the widgets, describes
 * the record and connects the switch; the building has to come first, as both later steps use its
 * widgets. The afterLoad step and the switch's signal both end in onStateChanged, which enables or
 * disables visible and hidden controls alike.
 */
#include "NetLocalSDKPlatformConfig.h"

#include "NetAddressEdit.h"
#include "NetFormLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace net_local_sdk_config {

// Byte offsets in the record: four texts of 32 bytes follow each other from 8 to 135, the IPv4
// address takes the four bytes at 136, and the port begins at 140.
constexpr int kEnable = 0;
constexpr int kProvider = 4;
constexpr int kService = 8;
constexpr int kId = 40;
constexpr int kUserName = 72;
constexpr int kPassword = 104;
constexpr int kAddress = 136;
constexpr int kPort = 140;
constexpr int kTextWidth = 32;
// Half the 32 bytes of a text field: sixteen one-byte characters leave room for a terminator,
// while characters of several bytes take up more.
constexpr int kTextCharacters = 16;
constexpr int kFormWidth = 688;
constexpr int kFormHeight = 372;

// By their position, as the record keeps the provider.
const char* const kProviders[] = {"ISP_AUTO", "ISP_TELCOM", "ISP_UNIONCOM", "ISP_CNC", "ISP_MOBILE", "ISP_USER"};

}  // namespace net_local_sdk_config

CNetLocalSDKPlatformConfig::CNetLocalSDKPlatformConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CNetLocalSDKPlatformConfig"));
  setWindowTitle(tr("Local SDK Platform"));
  resize(net_local_sdk_config::kFormWidth, net_local_sdk_config::kFormHeight);
  setConfigBuffer(CFG_TYPE_NET_LOCAL_SDK_PLATFORM, kRecordSize);
  buildForm();
  describeRecord();
  connect(m_enable, &QCheckBox::stateChanged, this, &CNetLocalSDKPlatformConfig::onStateChanged);
}

void CNetLocalSDKPlatformConfig::describeRecord()
{
  using namespace net_local_sdk_config;
  CRecordForm& f = form();
  f.flag(kEnable, m_enable);
  // The record holds the box's position, not its text: ISP_TELCOM is 1 and ISP_USER is 5.
  // Reordering kProviders would change what a stored number selects.
  f.int32(kProvider, m_provider);
  f.text(kService, kTextWidth, m_service);
  f.text(kId, kTextWidth, m_id);
  f.text(kUserName, kTextWidth, m_userName);
  f.text(kPassword, kTextWidth, m_password);
  f.ipv4(kAddress, m_address);
  CNetAddressEdit::install(m_address);
  f.int32(kPort, m_port);
  // Needed after a load because stateChanged is not emitted when the loaded switch equals the one
  // already shown.
  f.afterLoad([this](CRecordBytes&) { onStateChanged(m_enable->checkState()); });
}

void CNetLocalSDKPlatformConfig::buildForm()
{
  using namespace net_local_sdk_config;
  QGridLayout* grid = CNetFormLayout::formGrid(this);
  // Replaces the 15 pixels set by formGrid, for this form alone.
  grid->setVerticalSpacing(12);
  m_enable = new QCheckBox(tr("Enable"), this);
  m_enable->setObjectName(QStringLiteral("checkBoxEnable"));
  grid->addWidget(m_enable, 0, 0, 1, 2);
  m_provider = new QComboBox(this);
  m_provider->setObjectName(QStringLiteral("comboBoxNetISP"));
  m_provider->setMinimumWidth(CNetFormLayout::kShownWidth);
  for (const char* provider : kProviders)
    m_provider->addItem(tr(provider));
  m_service = CNetFormLayout::lineEdit(this, "lineEditNetService");
  m_id = CNetFormLayout::lineEdit(this, "lineEditID");
  m_userName = CNetFormLayout::lineEdit(this, "lineEditUserName");
  m_password = CNetFormLayout::lineEdit(this, "lineEditPassWord", QLineEdit::Password);
  for (QLineEdit* edit : {m_service, m_id, m_userName, m_password})
    edit->setMaxLength(kTextCharacters);
  m_address = CNetFormLayout::lineEdit(this, "lineEditIPAddress");
  m_port = CNetFormLayout::lineEdit(this, "lineEditHostPort");
  CNetFormLayout::addRow(grid, 1, tr("NetISP"), m_provider);
  CNetFormLayout::addRow(grid, 2, tr("NetService"), m_service);
  CNetFormLayout::addRow(grid, 3, tr("ID"), m_id);
  CNetFormLayout::addRow(grid, 4, tr("UserName"), m_userName);
  CNetFormLayout::addRow(grid, 5, tr("Password"), m_password);
  CNetFormLayout::addRow(grid, 6, tr("IP"), m_address);
  CNetFormLayout::addRow(grid, 7, tr("Port"), m_port);
  // The hidden controls take rows 8 and 9, below the visible rows 1 to 7, so the stretch goes to
  // row 10.
  buildHiddenControls(grid);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(10, 1);
}

// Controls of the form that no field of the record belongs to: made, so
// that their names are there, and hidden with their labels and the empty
// groups around the radio buttons.
void CNetLocalSDKPlatformConfig::buildHiddenControls(QGridLayout* grid)
{
  m_deviceName = CNetFormLayout::lineEdit(this, "lineEditDeviceName");
  m_domainId = CNetFormLayout::lineEdit(this, "lineEditDomionID");
  auto* deviceNameLabel = new QLabel(tr("DeviceName"), this);
  auto* domainIdLabel = new QLabel(tr("DomionID"), this);
  grid->addWidget(deviceNameLabel, 8, 0);
  grid->addWidget(m_deviceName, 8, 1);
  grid->addWidget(domainIdLabel, 9, 0);
  grid->addWidget(m_domainId, 9, 1);
  const auto group = [this](const char* name, const QString& title, const char* first, const QString& firstText,
                            const char* second, const QString& secondText) {
    // Each pair gets its own box as parent because radio buttons exclude each other among
    // siblings; with the page as common parent, choosing a media mode would clear the playback
    // mode.
    auto* box = new QGroupBox(title, this);
    box->setObjectName(QLatin1String(name));
    auto* row = new QHBoxLayout(box);
    for (const auto& [buttonName, text] : {std::pair{first, firstText}, std::pair{second, secondText}}) {
      auto* button = new QRadioButton(text, box);
      button->setObjectName(QLatin1String(buttonName));
      row->addWidget(button);
      // m_modes collects the buttons of both groups, for the hiding below and for enabledByEnable.
      m_modes.append(button);
    }
    return box;
  };
  m_mediaMode = group("groupBoxMediaMode", tr("Media Mode"), "radioButtonMediaUDP", tr("UDP"), "radioButtonMediaTCP",
                      tr("TCP"));
  m_playbackMode = group("groupBoxPlaybackMode", tr("Playback Mode"), "radioButtonPlaybackTCP", tr("TCP"),
                         "radioButtonPlaybackUDP", tr("UDP"));
  grid->addWidget(m_mediaMode, 8, 3, 1, 1);
  grid->addWidget(m_playbackMode, 9, 3, 1, 1);
  // The casts give the braced list one element type; with line edits, labels and group boxes
  // mixed, it could not be deduced.
  for (QWidget* hidden : {static_cast<QWidget*>(m_deviceName), static_cast<QWidget*>(m_domainId),
                          static_cast<QWidget*>(deviceNameLabel), static_cast<QWidget*>(domainIdLabel),
                          static_cast<QWidget*>(m_mediaMode), static_cast<QWidget*>(m_playbackMode)})
    hidden->hide();
  // The buttons are hidden one by one as well, so showing a group box later would not bring its
  // buttons back.
  for (QRadioButton* button : m_modes)
    button->hide();
}

QList<QWidget*> CNetLocalSDKPlatformConfig::enabledByEnable() const
{
  QList<QWidget*> widgets = {m_provider, m_service, m_id,   m_userName,  m_password,
                             m_address,  m_port,    m_deviceName, m_domainId};
  for (QRadioButton* button : m_modes)
    widgets.append(button);
  return widgets;
}

void CNetLocalSDKPlatformConfig::onStateChanged(int state)
{
  // Enabling a widget does not show it, so the hidden controls stay hidden whatever the state.
  CNetFormLayout::setEnabled(enabledByEnable(), state == Qt::Checked);
}
