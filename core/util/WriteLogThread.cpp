#include "util/WriteLogThread.h"

#include <QDateTime>
#include <QDir>
#include <QMutexLocker>

#include <cstdio>
#include <cstring>

#include "common/ProgramDir.h"

const char* const CWriteLogThread::kStartLine =
    "--------------------->Ambrel Error Info Start<----------------------";

namespace {

// Guards the single writer's pointer; taken before any writer's own mutex.
QMutex g_writeLogThreadMutex;
CWriteLogThread* g_instance = nullptr;

constexpr unsigned long kStopWaitMs = 10000;

}  // namespace

CWriteLogThread* CWriteLogThread::GetInstance()
{
  QMutexLocker lock(&g_writeLogThreadMutex);
  if (!g_instance) {
    g_instance = new CWriteLogThread(CProgramDir::Root());
    g_instance->start(QThread::InheritPriority);
  }
  return g_instance;
}

void CWriteLogThread::Release()
{
  QMutexLocker lock(&g_writeLogThreadMutex);
  delete g_instance;
  g_instance = nullptr;
}

void CWriteLogThread::FlushInstance()
{
  QMutexLocker lock(&g_writeLogThreadMutex);
  if (g_instance)
    g_instance->Flush();
}

CWriteLogThread::CWriteLogThread(const QString& root)
{
  const QString stamp =
      QDateTime::currentDateTimeUtc().toLocalTime().toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss"));
  const QString folder = root + QStringLiteral("/ErrorLog/");
  QDir dir;
  if (!dir.exists(folder))
    dir.mkdir(folder);
  m_file.setFileName(folder + QStringLiteral("Ambrel_Error_Log_") + stamp + QStringLiteral(".txt"));
  Enqueue(QString::fromLatin1(kStartLine));
}

CWriteLogThread::~CWriteLogThread()
{
  {
    QMutexLocker lock(&m_mutex);
    m_stop = true;
    m_lineQueued.wakeAll();
  }
  if (!isRunning()) {
    WriteQueueHere();
    return;
  }
  if (!wait(kStopWaitMs)) {
    // The members cannot go while the thread still uses them: keep waiting.
    std::fprintf(stderr, "error log: writer still busy after %lu ms, waiting on\n", kStopWaitMs);
    wait();
  }
}

void CWriteLogThread::Enqueue(QString text)
{
  QMutexLocker lock(&m_mutex);
  m_queue.append(std::move(text));
  ++m_enqueued;
  m_lineQueued.wakeOne();
}

void CWriteLogThread::Flush()
{
  if (!isRunning()) {
    WriteQueueHere();
    return;
  }
  QMutexLocker lock(&m_mutex);
  const uint64_t target = m_enqueued;
  m_lineQueued.wakeOne();
  // The writer may end (stop flag) between two checks; re-test it each turn.
  while (m_written < target && isRunning())
    m_lineWritten.wait(&m_mutex, 100);
  lock.unlock();
  if (!isRunning())
    WriteQueueHere();
}

QString CWriteLogThread::FileName() const
{
  return m_file.fileName();
}

void CWriteLogThread::run()
{
  QString line;
  while (TakeLine(line)) {
    WriteLine(line);
    MarkWritten();
  }
}

// Waits for the next line; false once stopped with nothing left, so that a
// stop never loses what was handed over before it.
bool CWriteLogThread::TakeLine(QString& line)
{
  QMutexLocker lock(&m_mutex);
  while (m_queue.isEmpty()) {
    if (m_stop)
      return false;
    // A line and the stop both wake the wait.
    m_lineQueued.wait(&m_mutex);
  }
  line = m_queue.takeFirst();
  return true;
}

void CWriteLogThread::MarkWritten()
{
  QMutexLocker lock(&m_mutex);
  ++m_written;
  m_lineWritten.wakeAll();
}

// Used only when no writer thread runs, so the file has a single user.
void CWriteLogThread::WriteQueueHere()
{
  QString line;
  for (;;) {
    {
      QMutexLocker lock(&m_mutex);
      if (m_queue.isEmpty())
        return;
      line = m_queue.takeFirst();
    }
    WriteLine(line);
    MarkWritten();
  }
}

void CWriteLogThread::WriteLine(const QString& text)
{
  QByteArray bytes = text.toLocal8Bit();
  // A zero inside the text ends it; the line end still follows, so the next
  // line never runs on into this one.
  const int zero = bytes.indexOf('\0');
  if (zero >= 0)
    bytes.truncate(zero);
  bytes.append("\r\n");
  if (!m_file.open(QIODevice::ReadWrite | QIODevice::Append))
    return;
  m_file.write(bytes);
  m_file.close();
}
