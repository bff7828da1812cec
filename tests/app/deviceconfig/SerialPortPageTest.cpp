// The serial-port page over the real core: the line settings it shows, the
// values no item shows, and the function name it writes, also under the
// German translation. The hub keeps the page out of its stack; the tests
// show it themselves.
#include "DeviceConfigTestSupport.h"

#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "deviceconfig/general/UartConfig.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QTranslator>

namespace serial_port_page_test {

// Drives the page with records written straight to the emulated recorder. Each case takes the same
// path: holdLine puts known settings on the device, load makes the page read them, served gives
// the bytes as loaded, and apply gives the bytes sent. Comparing the last two shows what a save
// changes, so served has to be called before the page is edited or applied.
constexpr int kUartBlock = 0x2019;

}  // namespace serial_port_page_test

using namespace serial_port_page_test;

class CSerialPortPageTest : public CDeviceConfigTest {
protected:
  void SetUp() override
  {
    CDeviceConfigTest::SetUp();
    m_device = device(kEmuRecorder);
    bind(m_device, -1);
  }

  // Patches the record the device holds, so fields outside the two patched ranges keep their
  // values. The record's order differs from the parameters': 4800 baud, 8, 1, even is stored from
  // offset 36 as 8, 1, 2, 4800.
  void holdLine(int baud, int dataBits, int stopBits, int parity, const QByteArray& function = "General")
  {
    QByteArray record = readRecord(m_device, -1, CFG_TYPE_UART, cuartconfig::kRecordSize);
    record = patchedRecord(record, 0, text(function, 32));
    record = patchedRecord(record, 36, int32s({dataBits, stopBits, parity, baud}));
    ASSERT_EQ(writeRecord(m_device, -1, CFG_TYPE_UART, record), 1);
  }

  CConfigPageBase* load(CConfigPageBase* page)
  {
    reload(page);
    return page;
  }

  CConfigPageBase* hubsPage() { return qobject_cast<CConfigPageBase*>(hub()->functionPage(ConfigFuncUart)); }

  QByteArray apply(CConfigPageBase* page) { return applyTaken(page, kEmuRecorder, kUartBlock); }

  long m_device = 0;
};

TEST_F(CSerialPortPageTest, TheLineSettingsShowAsTheirItemsAndAValueNoItemShowsGoesBackAsLoaded)
{
  struct Row {
    const char* name;
    int baud, dataBits, stopBits, parity;
    QStringList shown;  // baud rate, data bits, stop bits, parity, function
  };
  // Parity 2 and 4 have items. 300 baud, 9 data bits, parity 5 and stop bits 0 have none, so their
  // boxes have no current item and give an empty text.
  const Row rows[] = {
      {"4800 8 1 even", 4800, 8, 1, 2, {"4800", "8", "1", "Even", "General"}},
      {"300 baud, 9 data bits, parity 5", 300, 9, 2, 5, {"", "", "2", "", "General"}},
      {"115200 5 bits, stop bits 0", 115200, 5, 0, 4, {"115200", "5", "", "Space", "General"}},
  };
  CConfigPageBase* page = hubsPage();
  ASSERT_NE(page, nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    holdLine(row.baud, row.dataBits, row.stopBits, row.parity);
    load(page);
    QStringList shown;
    for (const char* box :
         {"comboBoxBaudRate", "comboBoxDataBits", "comboBoxStopBits", "comboBoxPartity", "comboBoxFunction"})
      shown << pageChild<QComboBox>(page, box)->currentText();
    EXPECT_EQ(shown, row.shown);
    // No box is touched between load and save, so an empty difference means that even values shown
    // as blank, such as 300 baud, went back unchanged.
    const QByteArray loaded = served(page);
    EXPECT_EQ(differences(loaded, apply(page)), QString());
  }
  for (const char* box : {"comboBoxFunction", "comboBoxBaudRate", "comboBoxPartity"})
    EXPECT_EQ(pageChild<QComboBox>(page, box)->width(), 100) << box;
}

TEST_F(CSerialPortPageTest, TheFunctionIsWrittenAsItsEnglishNameUnderAnyLanguage)
{
  QTranslator german;
  ASSERT_TRUE(german.load(QStringLiteral("de_DE"), QStringLiteral(AMBREL_BIN_DIR "/translations")));
  struct Row {
    const char* name;
    QTranslator* translator;
    QString shown;
  };
  for (const Row& row : {Row{"English", nullptr, "GPS"}, Row{"German", &german, QString::fromUtf8("GPS")}}) {
    SCOPED_TRACE(row.name);
    holdLine(9600, 8, 1, 0, "Unknown function");
    if (row.translator)
      QCoreApplication::installTranslator(row.translator);
    // Built after the translator is installed, so that its items get their texts in that language.
    auto* page = new cuartconfig(hub());
    load(page);
    auto* function = pageChild<QComboBox>(page, "comboBoxFunction");
    // A name no item has selects none.
    EXPECT_EQ(function->currentIndex(), -1);
    if (row.translator) {
      EXPECT_EQ(function->itemText(0), QString::fromUtf8("Keine"));
    }
    const QByteArray loaded = served(page);
    // Looked up by the item's data, which stays the same in each language, and not by its shown
    // text.
    function->setCurrentIndex(function->findData(QStringLiteral("GPS")));
    EXPECT_EQ(function->currentText(), row.shown);
    const QByteArray sent = apply(page);
    EXPECT_EQ(sent.size(), 3256);
    // The full 32 bytes are compared: "GPS" is shorter than the loaded "Unknown function", and
    // none of the old letters may stay behind it.
    EXPECT_EQ(sent.left(32), QByteArray("GPS") + QByteArray(29, '\0'));
    EXPECT_EQ(differences(patchedRecord(loaded, 0, text("GPS", 32)), sent), QString());
    // None goes as "None", not as the German word.
    function->setCurrentIndex(0);
    EXPECT_EQ(apply(page).left(32), text("None", 32));
    delete page;
    if (row.translator)
      QCoreApplication::removeTranslator(row.translator);
  }
}
