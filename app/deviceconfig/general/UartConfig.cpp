/*
 * Ties five combo boxes to the start of the UART record through the form of the base class. The
 * boxes are created and filled first, and then each is bound to its offset with a rule that turns
 * a stored value into an item and back. Data bits, stop bits and parity go by the item's position,
 * the baud rate by its text and the port function by the untranslated name kept as item data. The
 * lists and the rules in describeRecord therefore have to be changed together.
 */
#include "UartConfig.h"

#include "deviceconfig/framework/ConfigPageLayout.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>

namespace uart_config {

constexpr int kFunction = 0;
// The name covers bytes 0 to 31. Bytes 32 to 35, and those from 52 on, are bound to no field here.
constexpr int kFunctionWidth = 32;
constexpr int kDataBits = 36;
constexpr int kStopBits = 40;
constexpr int kParity = 44;
constexpr int kBaudRate = 48;
constexpr int kBoxWidth = 100;

// The context string must equal the class name, because tr() looks the words up under it.
const char* const kUartFunctionNames[] = {
    QT_TRANSLATE_NOOP("cuartconfig", "None"), QT_TRANSLATE_NOOP("cuartconfig", "GPS"),
    QT_TRANSLATE_NOOP("cuartconfig", "General"), QT_TRANSLATE_NOOP("cuartconfig", "Ranging"),
    QT_TRANSLATE_NOOP("cuartconfig", "Transparent")};
// These are matched by their text, so a rate can be added at any place in the list.
const char* const kBaudRates[] = {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
// The position counts here: item 0 is 5 data bits, and the bias of 5 in describeRecord relies on
// that and on there being no gaps.
const char* const kUartDataBits[] = {"5", "6", "7", "8"};
const char* const kUartStopBits[] = {"1", "2"};
// The record holds the position itself, from 0 for None to 4 for Space, so a new entry may only go
// at the end.
const char* const kParityNames[] = {
    QT_TRANSLATE_NOOP("cuartconfig", "None"), QT_TRANSLATE_NOOP("cuartconfig", "Odd"),
    QT_TRANSLATE_NOOP("cuartconfig", "Even"), QT_TRANSLATE_NOOP("cuartconfig", "Mark"),
    QT_TRANSLATE_NOOP("cuartconfig", "Space")};

// The device knows a port function by its English name; the box shows it
// translated. Each item keeps the name as its data, so that the record
// gets "None" and never the German "Keine".
CRecordRow::Converter shownFunction(QComboBox* box)
{
  // The lambda keeps the pointer to the box and searches it at each call, so the box must live as
  // long as the converter is in use.
  return [box](const QVariant& stored) {
    // The search goes through the item data, not the visible text. A name that is not in the list
    // is passed on unchanged instead of being replaced by some item.
    const int position = box->findData(stored.toString());
    return position >= 0 ? QVariant(box->itemText(position)) : stored;
  };
}

CRecordRow::Converter storedFunction(QComboBox* box)
{
  return [box](const QVariant& shown) {
    // The way back: the visible text finds the item, and its data gives the English name. Text
    // that matches no item gives an invalid QVariant rather than a made-up name.
    const int position = box->findText(shown.toString(), Qt::MatchExactly);
    return position >= 0 ? box->itemData(position) : QVariant();
  };
}

}  // namespace uart_config

cuartconfig::cuartconfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("cuartconfig"));
  setConfigBuffer(CFG_TYPE_UART, kRecordSize);
  // The boxes must exist before describeRecord, which passes their pointers to the form and the
  // converters.
  buildForm();
  describeRecord();
}

void cuartconfig::describeRecord()
{
  using namespace uart_config;
  CRecordForm& f = form();
  // A value no item shows (a baud rate of 300) leaves its box empty and
  // goes back as it was loaded.
  f.text(kFunction, kFunctionWidth, m_function).filling().convert(shownFunction(m_function), storedFunction(m_function));
  // The bias is the value of item 0, so 8 data bits correspond to item 3, and 2 stop bits, with a
  // bias of 1, to item 1.
  f.int32(kDataBits, m_dataBits).bias(5);
  f.int32(kStopBits, m_stopBits).bias(1);
  f.int32(kParity, m_parity);
  f.int32(kBaudRate, m_baudRate).byText();
}

void cuartconfig::buildForm()
{
  using namespace uart_config;
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 40, 40, 40);
  grid->setVerticalSpacing(15);
  grid->setHorizontalSpacing(20);
  const auto combo = [this](const char* name) {
    auto* box = new QComboBox(this);
    box->setObjectName(QLatin1String(name));
    box->setMinimumWidth(kBoxWidth);
    box->setMaximumWidth(kBoxWidth);
    return box;
  };
  m_function = combo("comboBoxFunction");
  m_baudRate = combo("comboBoxBaudRate");
  m_dataBits = combo("comboBoxDataBits");
  m_stopBits = combo("comboBoxStopBits");
  m_parity = combo("comboBoxPartity");
  // The text is translated and the data is not; both converters depend on this pair.
  for (const char* name : kUartFunctionNames)
    m_function->addItem(tr(name), QString::fromLatin1(name));
  for (const char* rate : kBaudRates)
    m_baudRate->addItem(QLatin1String(rate));
  for (const char* bits : kUartDataBits)
    m_dataBits->addItem(QLatin1String(bits));
  for (const char* bits : kUartStopBits)
    m_stopBits->addItem(QLatin1String(bits));
  for (const char* parity : kParityNames)
    m_parity->addItem(tr(parity));

  const QList<QPair<QString, QComboBox*>> rows = {{tr("Function"), m_function},   {tr("Baudrate"), m_baudRate},
                                                  {tr("Data Bits"), m_dataBits},  {tr("Stop Bits"), m_stopBits},
                                                  {tr("Parity"), m_parity}};
  int row = 0;
  for (const auto& [text, box] : rows) {
    // The captions are separate labels with no buddy set, so each box gets its caption as a name
    // for assistive tools as well.
    box->setAccessibleName(text);
    grid->addWidget(new QLabel(text, this), row, 0);
    grid->addWidget(box, row++, 1);
  }
  grid->setColumnStretch(2, 1);
  // After the loop, row is 5, the first free one. It stretches, and the save buttons go below it
  // in row 6.
  grid->setRowStretch(row, 1);
  grid->addLayout(CConfigPageLayout::saveButtonRow(this), row + 1, 0, 1, 3);
}
