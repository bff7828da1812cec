/*
 * Builds a temporary program directory in which the harness and the GUI can run against three
 * emulated devices. Make takes the steps in order: it writes the world, links in the build's
 * resources, has the harness add the devices and stores the GUI's login. The harness step relies
 * on the world file, because Environment names that file to the programs. The folder belongs to a
 * QTemporaryDir and goes away with the object, so the object must outlive the programs that use
 * it.
 */
#include "IdleHome.h"

#include "common/PasswordCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

const char* const CIdleHome::kWaitMet = "waitevent -> 1";

namespace {

// The addresses, the port and the device login are repeated in the script of AddDevices, so a
// change here must be made there too.
const char kWorld[] = R"({"devices": [
  {"id": 1, "vendor": "maker", "name": "Front", "address": "127.0.0.41", "port": 9000,
   "serial": "ZIDLE0000001", "mac": "02:5a:45:00:03:01", "deviceType": 1,
   "users": [{"name": "admin", "password": "admin"}],
   "streams": {"main": {"width": 352, "height": 288, "fps": 25, "gop": 25, "codec": "h264"},
               "sub": {"width": 352, "height": 288, "fps": 25, "gop": 25, "codec": "h264"}}},
  {"id": 2, "vendor": "maker", "name": "Yard", "address": "127.0.0.42", "port": 9000,
   "serial": "ZIDLE0000002", "mac": "02:5a:45:00:03:02", "deviceType": 1,
   "users": [{"name": "admin", "password": "admin"}],
   "streams": {"main": {"width": 352, "height": 288, "fps": 25, "gop": 25, "codec": "h264"},
               "sub": {"width": 352, "height": 288, "fps": 25, "gop": 25, "codec": "h264"}}},
  {"id": 3, "vendor": "maker", "name": "Gate", "address": "127.0.0.43", "port": 9000,
   "serial": "ZIDLE0000003", "mac": "02:5a:45:00:03:03", "deviceType": 1,
   "users": [{"name": "admin", "password": "admin"}],
   "streams": {"main": {"width": 352, "height": 288, "fps": 25, "gop": 25, "codec": "h264"},
               "sub": {"width": 352, "height": 288, "fps": 25, "gop": 25, "codec": "h264"}}}
]})";

// The administrator's login to the program itself. The logins of the devices are separate literals
// in the world and in AddDevices.
const char kAdmin[] = "admin";
const char kPassword[] = "admin";
const int kHarnessLimitMs = 120000;

}  // namespace

CIdleHome::CIdleHome(const QString& bin) : m_bin(bin)
{
}

QByteArray CIdleHome::LoginScript()
{
  // Starts with the same login lines as the script in AddDevices but has no uninit, so the script
  // itself does not end the session.
  return QByteArray("init\nlogin ") + kAdmin + ' ' + kPassword + " 0 -\nwaitevent 3 21 1\nwaitevent 1 3 3\n";
}

bool CIdleHome::Make(QString* why)
{
  if (!m_dir.isValid()) {
    *why = QStringLiteral("no temporary folder");
    return false;
  }
  // The password codec reads its keys below the program directory.
  qputenv("AMBREL_HOME", QFile::encodeName(m_dir.path()));
  if (!WriteWorld() || !LinkBuildFolders()) {
    *why = QStringLiteral("the program directory cannot be written");
    return false;
  }
  if (!AddDevices(why))
    return false;
  if (!WriteGuiLogin()) {
    *why = QStringLiteral("the GUI's login cannot be stored");
    return false;
  }
  return true;
}

QProcessEnvironment CIdleHome::Environment() const
{
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("AMBREL_HOME"), m_dir.path());
  environment.insert(QStringLiteral("DEVEMU_WORLD"), m_dir.filePath(QStringLiteral("world.json")));
  return environment;
}

QString CIdleHome::LogDatabase() const
{
  return m_dir.filePath(QStringLiteral("data/users/%1/logs.db").arg(QLatin1String(kAdmin)));
}

bool CIdleHome::WriteWorld()
{
  QFile file(m_dir.filePath(QStringLiteral("world.json")));
  // The array's size counts the terminating zero, which write() leaves out, hence the minus one. A
  // short write counts as a failure.
  return file.open(QIODevice::WriteOnly) && file.write(kWorld) == qint64(sizeof kWorld - 1);
}

bool CIdleHome::LinkBuildFolders()
{
  for (const char* item : {"skin", "sound", "translations", "version.txt"}) {
    const QString from = m_bin + QLatin1Char('/') + QLatin1String(item);
    // An item the build lacks is skipped. A link whose name is already taken fails, so Make cannot
    // succeed twice on one object when the build has any of these items.
    if (QFileInfo::exists(from) && !QFile::link(from, m_dir.filePath(QLatin1String(item))))
      return false;
  }
  return true;
}

// The core itself puts the devices into the administrator's list, through
// the harness, as adding them by hand would.
bool CIdleHome::AddDevices(QString* why)
{
  QProcess harness;
  harness.setProcessEnvironment(Environment());
  harness.start(Harness(), QStringList());
  if (!harness.waitForStarted()) {
    *why = QStringLiteral("%1 does not start").arg(Harness());
    return false;
  }
  harness.write(QByteArray("init\nlogin ") + kAdmin + ' ' + kPassword +
                " 0 -\nwaitevent 3 21 1\n"
                "adddevice 127.0.0.41 9000 admin admin 0 front 0\n"
                "adddevice 127.0.0.42 9000 admin admin 0 yard 0\n"
                "adddevice 127.0.0.43 9000 admin admin 0 gate 0\n"
                "waitevent 1 3 3\nuninit\n");
  // Closing the channel gives the harness an end of input once the script has been written, so it
  // does not wait for further commands.
  harness.closeWriteChannel();
  if (!harness.waitForFinished(kHarnessLimitMs) || harness.exitCode() != 0) {
    *why = QStringLiteral("adding the devices failed: ") + QString::fromLocal8Bit(harness.readAllStandardOutput());
    return false;
  }
  // The script has two waitevent lines, one after the login and one after the devices are added,
  // and both must be met. One match means that one of the waits was not, even though the harness
  // exited with 0.
  return QString::fromLocal8Bit(harness.readAllStandardOutput()).count(QLatin1String(kWaitMet)) == 2;
}

bool CIdleHome::WriteGuiLogin()
{
  QByteArray cipherText;
  if (!EncodeUserPassword(kPassword, cipherText))
    return false;
  QSettings settings(m_dir.filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
  settings.setValue(QStringLiteral("Login/username"), QLatin1String(kAdmin));
  settings.setValue(QStringLiteral("Login/password"), QString::fromLatin1(cipherText));
  settings.setValue(QStringLiteral("Login/type"), 0);
  settings.setValue(QStringLiteral("Login/savepassword"), true);
  settings.setValue(QStringLiteral("Login/autologin"), true);
  settings.setValue(QStringLiteral("GUI/showwizard"), false);
  // QSettings may hold values back in memory. Writing them out here lets status() report a file
  // that cannot be written, and the GUI finds the login in place when it starts.
  settings.sync();
  return settings.status() == QSettings::NoError;
}
