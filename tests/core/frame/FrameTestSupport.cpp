/*
 * Gives each frame test a program directory of its own and undoes what the test started. SetUp
 * points AMBREL_HOME at a temporary directory, and TearDown stops the library before it releases
 * the context and resets the module factory. UseAnsweringMonitor changes shared static state, so
 * it must be called before the router is built.
 */
#include "FrameTestSupport.h"

#include <QDir>
#include <QFile>

#include <cstring>

#include "TarskClient.h"
#include "frame/ClientContext.h"
#include "frame/ClientLibrary.h"
#include "frame/LogicMdl.h"
#if TARSK_HAVE_UTIL
#include "util/WriteLogThread.h"
#endif

std::atomic<int> CAnsweringMonitor::s_answer{0};

int CAnsweringMonitor::OnRequest(const ModuleMessage&)
{
  return s_answer.load();
}

namespace {
CMonitorMdl* MakeAnsweringMonitor(CProcessBase* owner)
{
  return new CAnsweringMonitor(owner);
}
const LogicModuleFactory kAnsweringFactory{&MakeAnsweringMonitor, nullptr, nullptr, nullptr, nullptr};
}  // namespace

void UseAnsweringMonitor(int answer)
{
  CAnsweringMonitor::s_answer = answer;
  CLogicMdl::SetModuleFactory(&kAnsweringFactory);
}

void FrameTest::SetUp()
{
  ASSERT_TRUE(m_home.isValid());
  qputenv("AMBREL_HOME", m_home.path().toLocal8Bit());
}

void FrameTest::TearDown()
{
  // Harmless for tests that never called Init, as UnInit then just returns 0.
  Tarsk_Client_UnInit();
  // Tests that only touched the windows made a context without a dispatcher.
  if (!CClientLibrary::AppThread())
    CClientContext::Release();
  // The factory is static and would otherwise carry the answering module into the next test.
  CLogicMdl::SetModuleFactory(nullptr);
#if TARSK_HAVE_UTIL
  // The next test's error lines go to its own program directory.
  CWriteLogThread::Release();
#endif
  qunsetenv("AMBREL_HOME");
}

QByteArray ErrorLogText(const QTemporaryDir& home)
{
  QByteArray text;
#if TARSK_HAVE_UTIL
  const QDir folder(home.filePath(QStringLiteral("ErrorLog")));
  for (const QString& name : folder.entryList(QDir::Files)) {
    QFile file(folder.filePath(name));
    if (file.open(QIODevice::ReadOnly))
      text += file.readAll();
  }
#else
  (void)home;
#endif
  return text;
}

ModuleMessage MakeModuleMessage(int32_t type, int32_t kind, int32_t source, int32_t destination)
{
  ModuleMessage m;
  // Clears every field, so tests set only what they care about and Data starts as an empty string.
  std::memset(&m, 0, sizeof m);
  m.App.Type = type;
  m.App.Kind = kind;
  m.Source = source;
  m.Destination = destination;
  return m;
}

AppMessage MakeAppMessage(int32_t type, int32_t kind)
{
  AppMessage m;
  std::memset(&m, 0, sizeof m);
  m.Type = type;
  m.Kind = kind;
  return m;
}
