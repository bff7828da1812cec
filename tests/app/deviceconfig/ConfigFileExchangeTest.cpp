// The export and import of a device's configuration file from the
// maintenance tab, over the real core and the device emulator: the file's
// name and bytes, names that are no file name, lengths the record cannot
// hold, files an import refuses, the restart an import may need, and one
// exchange at a time.
#include "DeviceConfigTestSupport.h"

#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/framework/ConfigBufferKeeper.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "deviceconfig/tools/ConfigFileExchange.h"
#include "deviceconfig/tools/OtherToolFunctionConfig.h"
#include "deviceconfig/tools/ToolManagerConfig.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtEndian>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace config_file_test {

constexpr int kFileBlock = 29;  // the emulator's block of the configuration file
constexpr int kBlockSize = CConfigFileExchange::kRecordSize;

QByteArray fileBlock(qint32 length, const QByteArray& name, const QByteArray& data)
{
  QByteArray block = le32(length) + text(name, CConfigFileExchange::kNameWidth) + data;
  block.resize(kBlockSize, '\0');
  return block;
}

// Bytes of every value, in no order a text would have.
QByteArray patternBytes(int size)
{
  QByteArray bytes(size, '\0');
  for (int i = 0; i < size; ++i)
    bytes[i] = static_cast<char>((i * 7919 + i / 256) & 0xFF);
  return bytes;
}

}  // namespace config_file_test

using namespace config_file_test;

class CConfigFileExchangeTest : public CDeviceConfigTest {
protected:
  CToolManagerConfig* tool() { return qobject_cast<CToolManagerConfig*>(hub()->functionPage(ConfigFuncTool)); }
  COtherToolFunctionConfig* page() { return tool()->otherFunctionPage(); }
  CConfigFileExchange* exchange() { return page()->exchange(); }
  QToolButton* exportButton() { return page()->button(QStringLiteral("toolButtonExportConfig")); }
  QToolButton* importButton() { return page()->button(QStringLiteral("toolButtonImportConfig")); }

  void openOn(int emulated)
  {
    bind(device(emulated), -1);
    const int loads = page()->loadCount();
    hub()->onFunctionSelected(ConfigFuncTool);
    tool()->tabWidget()->setCurrentIndex(2);
    ASSERT_TRUE(waitLoaded(page(), loads));
  }

  // Starts an exchange and waits for it to end; the toast it showed then.
  QString runExchange(const std::function<bool()>& start)
  {
    clearToast();
    QString shown;
    const QMetaObject::Connection connection =
        QObject::connect(exchange(), &CConfigFileExchange::busyChanged, [&shown](bool busy) {
          if (!busy)
            shown = toast();
        });
    EXPECT_TRUE(start());
    EXPECT_TRUE(waitFor([this] { return !exchange()->isBusy(); }, kTransferWaitMs));
    QObject::disconnect(connection);
    return shown;
  }

  // Exports into the test's folder and waits for the exchange to end; the
  // files the folder holds then.
  QStringList exportFiles()
  {
    m_shown = runExchange([this] { return exchange()->startExport(m_folder.path()); });
    return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden);
  }

  QByteArray fileBytes(const QString& name) const
  {
    QFile file(m_folder.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
  }

  QString writeFile(const QString& name, const QByteArray& bytes) const
  {
    const QString path = m_imports.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // Imports the file and waits for its result; the toast it showed then.
  QString importAndWait(const QString& path)
  {
    return runExchange([this, path] { return exchange()->startImport(path); });
  }

  void SetUp() override
  {
    CDeviceConfigTest::SetUp();
    ASSERT_TRUE(m_folder.isValid() && m_imports.isValid());
  }

  QTemporaryDir m_folder;
  QTemporaryDir m_imports;
  QString m_shown;  // the toast the last export ended with
};

TEST_F(CConfigFileExchangeTest, AnExportWritesTheDevicesBytesUnderItsNameAndTheMinute)
{
  openOn(kEmuRecorder);
  const QByteArray seeded = emulatedBlock(kEmuRecorder, kFileBlock);
  const qint32 length = qFromLittleEndian<qint32>(seeded.constData());
  ASSERT_GT(length, 0);
  const QDateTime before = QDateTime::currentDateTime();
  const QStringList files = exportFiles();
  const QDateTime after = QDateTime::currentDateTime();
  EXPECT_EQ(m_shown, QStringLiteral("Export Config Success!"));
  ASSERT_EQ(files.size(), 1);
  QStringList expected;
  for (const QDateTime& at : {before, after})
    expected << QStringLiteral("Cfg_Rec_%1_.cfg").arg(at.toString(QStringLiteral("yyyyMMddhhmm")));
  EXPECT_TRUE(expected.contains(files.first())) << files.first().toStdString();
  EXPECT_EQ(fileBytes(files.first()), seeded.mid(CConfigFileExchange::kDataOffset, length));
  EXPECT_EQ(exchange()->exportFolder(), m_folder.path());
  EXPECT_TRUE(exportButton()->isEnabled());
}

TEST_F(CConfigFileExchangeTest, NamesAndLengthsTheFileCannotTakeAsTheyAre)
{
  openOn(kEmuRecorder);
  // A name that is a path stays one component in the folder.
  putEmulatedBlock(kEmuRecorder, kFileBlock, fileBlock(5, "../x/y", "hello"));
  QStringList files = exportFiles();
  ASSERT_EQ(files.size(), 1);
  // "/" and a leading "." become "_".
  EXPECT_TRUE(files.first().startsWith(QStringLiteral("Cfg__._x_y_"))) << files.first().toStdString();
  EXPECT_EQ(fileBytes(files.first()), QByteArray("hello"));
  QFile::remove(m_folder.filePath(files.first()));

  // Length 0: an empty file, still a success.
  putEmulatedBlock(kEmuRecorder, kFileBlock, fileBlock(0, "Rec", "ignored"));
  files = exportFiles();
  EXPECT_EQ(m_shown, QStringLiteral("Export Config Success!"));
  ASSERT_EQ(files.size(), 1);
  EXPECT_EQ(QFileInfo(m_folder.filePath(files.first())).size(), 0);
  QFile::remove(m_folder.filePath(files.first()));

  // A length beyond the record's data: nothing written.
  putEmulatedBlock(kEmuRecorder, kFileBlock, fileBlock(70000, "Rec", "x"));
  files = exportFiles();
  EXPECT_EQ(m_shown, QStringLiteral("Export Config Failed!"));
  EXPECT_TRUE(files.isEmpty()) << files.join(QLatin1Char(' ')).toStdString();

  // A folder that takes no file.
  putEmulatedBlock(kEmuRecorder, kFileBlock, fileBlock(1, "Rec", "x"));
  ASSERT_EQ(::chmod(QFile::encodeName(m_folder.path()).constData(), 0500), 0);
  files = exportFiles();
  ::chmod(QFile::encodeName(m_folder.path()).constData(), 0700);
  if (::geteuid() != 0) {
    EXPECT_EQ(m_shown, QStringLiteral("Export Config Failed!"));
    EXPECT_TRUE(files.isEmpty());
  }
}

TEST_F(CConfigFileExchangeTest, AFullFileRoundTripsAndALargerOneIsRefused)
{
  openOn(kEmuRecorder);
  const QByteArray full = patternBytes(CConfigFileExchange::kMostDataBytes);
  EXPECT_EQ(importAndWait(writeFile(QStringLiteral("full.cfg"), full)), QStringLiteral("Import Config Success!"));
  const QByteArray stored = emulatedBlock(kEmuRecorder, kFileBlock);
  EXPECT_EQ(qFromLittleEndian<qint32>(stored.constData()), CConfigFileExchange::kMostDataBytes);
  EXPECT_EQ(stored.mid(CConfigFileExchange::kNameOffset, CConfigFileExchange::kNameWidth),
            QByteArray(CConfigFileExchange::kNameWidth, '\0'));
  const QStringList files = exportFiles();
  ASSERT_EQ(files.size(), 1);
  EXPECT_TRUE(fileBytes(files.first()) == full) << "the next export gives the file back";

  // One byte more is a file cut short: refused, nothing sent.
  for (const QString& refused : {writeFile(QStringLiteral("long.cfg"), full + 'x'),
                                 writeFile(QStringLiteral("empty.cfg"), QByteArray()), m_imports.path(),
                                 m_imports.filePath(QStringLiteral("missing.cfg"))}) {
    SCOPED_TRACE(refused.toStdString());
    const size_t mark = writeMark();
    clearToast();
    EXPECT_FALSE(exchange()->startImport(refused));
    EXPECT_EQ(toast(), QStringLiteral("Import Config Failed!"));
    EXPECT_FALSE(exchange()->isBusy());
    bind(device(kEmuRecorder), -1);
    EXPECT_TRUE(noWriteSince(mark));
  }
}

TEST_F(CConfigFileExchangeTest, AFifoIsNeverOpenedForReading)
{
  const QString fifo = m_imports.filePath(QStringLiteral("pipe.cfg"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  QByteArray data("before");
  // Opened without a writer, a FIFO would block the GUI here.
  EXPECT_FALSE(CConfigFileExchange::readImportFile(fifo, &data));
  EXPECT_TRUE(data.isEmpty());
  const QString plain = writeFile(QStringLiteral("plain.cfg"), "abc");
  EXPECT_TRUE(CConfigFileExchange::readImportFile(plain, &data));
  EXPECT_EQ(data, QByteArray("abc"));
}

TEST_F(CConfigFileExchangeTest, AnImportThatNeedsARestartSucceedsAndRestartsTheDevice)
{
  openOn(kEmuRestarting);
  const int emulated = kEmuRestarting;
  const auto reboots = [emulated] {
    int count = 0;
    for (const SDevEmuEvent& reboot : CDevEmuWorld::Instance().Reboots())
      count += reboot.deviceId == emulated ? 1 : 0;
    return count;
  };
  const int rebootsBefore = reboots();
  CMessageBoxAnswerer none(1);
  EXPECT_EQ(importAndWait(writeFile(QStringLiteral("settings.cfg"), "[Device]\n")),
            QStringLiteral("Import Config Success!"));
  EXPECT_TRUE(waitFor([&] { return reboots() == rebootsBefore + 1; }));
  EXPECT_EQ(none.asked(), 0) << "no question before the restart";
}

TEST_F(CConfigFileExchangeTest, OneExchangeAtATime)
{
  openOn(kEmuRecorder);
  const auto fileReads = [] {
    int count = 0;
    for (const SDevEmuConfigRead& read : CDevEmuWorld::Instance().ConfigReads())
      count += read.deviceId == kEmuRecorder && read.command == kFileBlock ? 1 : 0;
    return count;
  };
  const int readsBefore = fileReads();
  const size_t mark = writeMark();
  page()->exportInto(m_folder.path());
  ASSERT_TRUE(exchange()->isBusy());
  EXPECT_FALSE(exportButton()->isEnabled());
  EXPECT_FALSE(importButton()->isEnabled());
  // Neither a second export nor an import goes while the core has the buffer.
  page()->exportInto(m_folder.path());
  EXPECT_FALSE(exchange()->startImport(writeFile(QStringLiteral("a.cfg"), "abc")));
  exportButton()->click();
  ASSERT_TRUE(waitFor([this] { return !exchange()->isBusy(); }));
  EXPECT_TRUE(exportButton()->isEnabled());
  EXPECT_TRUE(importButton()->isEnabled());
  EXPECT_EQ(fileReads(), readsBefore + 1);
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files).size(), 1);
  bind(device(kEmuRecorder), -1);
  EXPECT_TRUE(noWriteSince(mark));

  // A new binding frees the buttons: the export of the pair before it no
  // longer holds them, and its late answer writes nothing.
  const int camera = device(kEmuCamera);
  page()->exportInto(m_folder.path());
  ASSERT_TRUE(exchange()->isBusy());
  hub()->onBindDeviceChannel(camera, 0);
  EXPECT_FALSE(exchange()->isBusy());
  // The page itself waits for the camera's record.
  EXPECT_TRUE(exportButton()->isEnabledTo(page()));
  EXPECT_TRUE(waitFor([&] { return fileReads() == readsBefore + 2; }));
  // The core answers in order: the panel's answer comes after the export's.
  bind(camera, 0);
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(CConfigFileExchangeTest, TheButtonsAskForTheFolderAndTheFile)
{
  openOn(kEmuRecorder);
  // Answers the next file dialog with the path.
  const auto answer = [](const QString& path) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, path] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        timer->stop();
        timer->deleteLater();
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
      }
    });
    timer->start(10);
  };
  answer(m_folder.path());
  exportButton()->click();
  ASSERT_TRUE(waitFor([this] { return !exchange()->isBusy(); }));
  EXPECT_EQ(exchange()->exportFolder(), m_folder.path());
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files).size(), 1);

  const size_t mark = writeMark();
  answer(writeFile(QStringLiteral("chosen.cfg"), "[Chosen]\n"));
  importButton()->click();
  SDevEmuConfigWrite write;
  ASSERT_TRUE(waitWrite(kEmuRecorder, kFileBlock, mark, &write));
  EXPECT_EQ(write.data.mid(CConfigFileExchange::kDataOffset, 9), QByteArray("[Chosen]\n"));
  EXPECT_EQ(qFromLittleEndian<qint32>(write.data.constData()), 9);
}

TEST_F(CConfigFileExchangeTest, APageThatGoesDuringAnExportLeavesTheBufferToTheKeeper)
{
  openOn(kEmuRecorder);
  const int kept = CConfigBufferKeeper::keptCount();
  page()->exportInto(m_folder.path());
  ASSERT_TRUE(exchange()->isBusy());
  deleteHub();
  // The core writes the answer into the kept buffer, which goes then.
  EXPECT_EQ(CConfigBufferKeeper::keptCount(), kept + 1);
  EXPECT_TRUE(waitFor([kept] { return CConfigBufferKeeper::keptCount() == kept; }));
}
