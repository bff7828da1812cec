#include "AppTestSupport.h"

#include "AppSettings.h"
#include "widgets/Skin.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

void CAppTest::SetUp()
{
  ASSERT_TRUE(m_home.isValid());
  qputenv("AMBREL_HOME", QFile::encodeName(m_home.path()));
  resetSettingsForTest();
  resetSkinPixmapMisses();
}

void CAppTest::TearDown()
{
  resetSettingsForTest();
  qunsetenv("AMBREL_HOME");
}

QString CAppTest::homePath(const QString& relative) const
{
  return m_home.filePath(relative);
}

void CAppTest::writeHomeFile(const QString& relative, const QByteArray& text) const
{
  const QString path = homePath(relative);
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(text), text.size());
}

QByteArray CAppTest::readHomeFile(const QString& relative) const
{
  QFile file(homePath(relative));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void CAppTest::linkBuildSkins() const
{
  ASSERT_TRUE(QFile::link(QStringLiteral(AMBREL_BIN_DIR "/skin"), homePath(QStringLiteral("skin"))));
}

bool CAppTest::runEventsUntil(const std::function<bool()>& condition, int ms)
{
  QDeadlineTimer deadline(ms);
  while (!condition()) {
    if (deadline.hasExpired())
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
  return true;
}
