/*
 * Binds six controls to the serial settings in the bound channel's entry of the record. The
 * constructor builds the controls first, then describes to the base class's record form which
 * bytes belong to which control; loading and saving run through that description, so no code here
 * copies record bytes itself. The entry is looked up through g_configChannel by a function, not
 * fixed at construction. The only live reaction to typing is the correction of the address.
 */
#include "PTZConfig.h"

#include "deviceconfig/framework/BoundDevice.h"
#include "deviceconfig/framework/ConfigPageLayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace ptz_config {

// The protocol names the device offers.
constexpr int kProtocolCount = 3468;
// The 32 entries of 60 bytes from 1,548 end at 3,468, where the count stands; 260 names of 32
// bytes from here end at 11,792, inside the record's 11,796.
constexpr int kProtocolNames = 3472;
constexpr int kNameWidth = 32;
// Fields of a channel's entry; its bytes 36 to 43 belong to no field here.
constexpr int kProtocol = 0;
constexpr int kAddress = 32;
constexpr int kDataBits = 44;
constexpr int kStopBits = 48;
constexpr int kParity = 52;
constexpr int kBaudRate = 56;
constexpr int kWidgetWidth = 100;
constexpr int kAddressCharacters = 4;
constexpr int kHighestAddress = 255;

// The baud rate row is matched by these texts, so they must stay plain decimal numbers.
const char* const kBaudRates[] = {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
const char* const kParityNames[] = {QT_TRANSLATE_NOOP("CPTZConfig", "None"), QT_TRANSLATE_NOOP("CPTZConfig", "Odd"),
                                    QT_TRANSLATE_NOOP("CPTZConfig", "Even"), QT_TRANSLATE_NOOP("CPTZConfig", "Mark"),
                                    QT_TRANSLATE_NOOP("CPTZConfig", "Space")};

}  // namespace ptz_config

CPTZConfig::CPTZConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CPTZConfig"));
  setConfigBuffer(CFG_TYPE_PTZ, kRecordSize);
  // The controls must exist before describeRecord hands their pointers to the form and before the
  // address is connected.
  buildForm();
  describeRecord();
  connect(m_address, &QLineEdit::textChanged, this, &CPTZConfig::onAddressChanged);
}

void CPTZConfig::describeRecord()
{
  using namespace ptz_config;
  CRecordForm& f = form();
  f.names(m_protocol, kProtocolCount, kMostProtocols, kProtocolNames, kNameWidth);
  // A channel without an entry (32 and above, or the whole device) has
  // every row off: nothing shows and nothing may be saved.
  CRecordRows entry = f.array(kFirstEntry, kEntryBytes, kChannels, [] { return g_configChannel; });
  entry.text(kProtocol, kNameWidth, m_protocol).filling();
  entry.int32(kAddress, m_address);
  entry.int32(kBaudRate, m_baudRate).byText();
  // The first item reads "5", so the bias pairs index 3 with 8 data bits; the stop bits below pair
  // index 0 with 1 in the same way.
  entry.int32(kDataBits, m_dataBits).bias(5);
  entry.int32(kStopBits, m_stopBits).bias(1);
  entry.int32(kParity, m_parity);
}

void CPTZConfig::buildForm()
{
  using namespace ptz_config;
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 40, 40, 40);
  grid->setVerticalSpacing(15);
  grid->setHorizontalSpacing(20);
  const auto combo = [this](const char* name) {
    auto* box = new QComboBox(this);
    box->setObjectName(QLatin1String(name));
    return box;
  };
  m_protocol = combo("comboBoxProtocol");
  m_protocol->setMaximumWidth(kWidgetWidth);
  m_protocol->setMinimumWidth(kWidgetWidth);
  m_address = new QLineEdit(this);
  m_address->setObjectName(QStringLiteral("lineEditAddress"));
  m_address->setMaximumWidth(kWidgetWidth);
  m_address->setMaxLength(kAddressCharacters);
  m_address->setContextMenuPolicy(Qt::NoContextMenu);
  m_baudRate = combo("comboBoxBaudRate");
  m_dataBits = combo("comboBoxDataBits");
  m_stopBits = combo("comboBoxStopBits");
  m_parity = combo("comboBoxPartity");
  for (const char* rate : kBaudRates)
    m_baudRate->addItem(QLatin1String(rate));
  m_dataBits->addItems({QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")});
  m_stopBits->addItems({QStringLiteral("1"), QStringLiteral("2")});
  for (const char* parity : kParityNames)
    m_parity->addItem(tr(parity));

  const QList<QPair<QString, QWidget*>> rows = {{tr("Protocol"), m_protocol}, {tr("Address"), m_address},
                                                {tr("Baud Rate"), m_baudRate}, {tr("Data Bits"), m_dataBits},
                                                {tr("Stop Bits"), m_stopBits}, {tr("Parity"), m_parity}};
  int row = 0;
  for (const auto& [text, widget] : rows) {
    widget->setAccessibleName(text);
    // The protocol box already has a fixed width, and the address field only an upper limit.
    if (widget != m_protocol && widget != m_address)
      widget->setMinimumWidth(kWidgetWidth);
    grid->addWidget(new QLabel(text, this), row, 0);
    grid->addWidget(widget, row++, 1);
  }
  grid->setColumnStretch(2, 1);
  // The six controls fill rows 0 to 5; the empty row 6 takes the spare height and keeps the
  // buttons in row 8 at the bottom.
  grid->setRowStretch(6, 1);
  grid->addLayout(CConfigPageLayout::saveButtonRow(this), 8, 0, 1, 3);
}

void CPTZConfig::onAddressChanged(const QString& text)
{
  bool ok = false;
  const int value = text.toInt(&ok);
  // Empty text or a lone minus sign is no number yet and stays, so the operator can go on typing.
  if (!ok)
    return;
  // Setting the text emits textChanged and enters this slot again; both replacements lie within
  // the range, so the second call changes nothing. "9999" becomes 255, "-5" becomes 1.
  if (value > ptz_config::kHighestAddress)
    m_address->setText(QString::number(ptz_config::kHighestAddress));
  else if (value < 0)
    m_address->setText(QStringLiteral("1"));
}
