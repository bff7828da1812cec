/*
 * Gives a GUI test its own temporary program directory and answers the modal boxes its actions
 * open. SetUp points AMBREL_HOME at the directory before it resets settings and skin, and the file
 * helpers resolve their paths inside it. The answerer polls from a timer, so it can act inside the
 * nested event loop of a box while the test's own call is still blocked.
 */
#include "AppTestSupport.h"

#include "gateway/AppSettings.h"
#include "widgets/MessageBox.h"
#include "widgets/Skin.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QThread>

void CAppTest::SetUp()
{
  ASSERT_TRUE(m_home.isValid());
  qputenv("AMBREL_HOME", QFile::encodeName(m_home.path()));
  resetSettingsForTest();
  resetSkinForTest();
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

// A failed assertion here leaves only this helper; the calling test runs on with the failure
// recorded.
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
  // The condition is tested before the deadline, so it is checked at least once even with ms 0,
  // and a change made by the last round of events still counts.
  while (!condition()) {
    if (deadline.hasExpired())
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
  return true;
}

CMessageBoxAnswerer::CMessageBoxAnswerer(int button, Boxes boxes, Check check)
    : m_button(button), m_boxes(boxes), m_check(std::move(check))
{
  QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
  m_timer.start(0);
}

void CMessageBoxAnswerer::look()
{
  // The first look comes at once, the later ones need not spin.
  m_timer.setInterval(10);
  auto* box = qobject_cast<CMessageBox*>(QApplication::activeModalWidget());
  // Buttons count from zero: button 1 needs a box with at least two. A box with fewer is passed
  // over and looked at again, except with AlreadyOpenBox.
  const bool hasButton = box && box->customButtons().size() > m_button;
  if (m_boxes == AlreadyOpenBox) {
    m_timer.stop();
    ASSERT_NE(box, nullptr) << "no message box is open";
  } else if (!hasButton) {
    return;
  } else if (m_boxes == FirstBox) {
    m_timer.stop();
  }
  // Title and text are noted before the click, which may close the box.
  ++m_asked;
  m_title = box->windowTitle();
  m_text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
  if (m_check)
    m_check(box);
  // Reached only with AlreadyOpenBox. The box is rejected so that its event loop ends and the test
  // fails instead of hanging.
  if (!hasButton) {
    ADD_FAILURE() << "the box has no button " << m_button;
    box->reject();
    return;
  }
  box->customButtons().at(m_button)->click();
}
