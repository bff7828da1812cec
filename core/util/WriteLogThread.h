// The core's error log: callers hand a line over and return at once; one
// writer thread appends the lines, in order, to a per-run file in ErrorLog/.
#pragma once

#include <QFile>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <cstdint>

class CWriteLogThread : public QThread {
public:
  static const char* const kStartLine;

  // The single writer, created and started on first use in the program
  // directory's ErrorLog folder.
  static CWriteLogThread* GetInstance();
  // Writes what the single writer still holds, then deletes it; a later
  // GetInstance starts a new file.
  static void Release();
  // Writes every line the single writer holds before returning; does nothing
  // when no writer exists (no file is created only to be flushed).
  static void FlushInstance();

  // A writer for the ErrorLog folder under root; its file is named after the
  // current local time and begins with the start line. Not started.
  explicit CWriteLogThread(const QString& root);
  // Stops the thread after it has written everything queued.
  ~CWriteLogThread() override;

  // Appends a line to the queue; never waits for the file.
  void Enqueue(QString text);
  // Returns once every line enqueued before the call is written (or lost to
  // a file that cannot be opened). Written on the caller's thread when the
  // writer thread is not running.
  void Flush();
  QString FileName() const;

protected:
  void run() override;

private:
  bool TakeLine(QString& line);
  void WriteLine(const QString& text);
  void MarkWritten();
  void WriteQueueHere();

  std::atomic<bool> m_stop{false};  // set once, by the destructor
  QStringList m_queue;              // oldest first; guarded by m_mutex
  QFile m_file;                     // opened only while a line is written
  QMutex m_mutex;                   // guards m_queue and the two counters; taken alone
  QWaitCondition m_lineQueued;      // wakes the writer
  QWaitCondition m_lineWritten;     // wakes Flush
  uint64_t m_enqueued = 0;          // lines handed over so far
  uint64_t m_written = 0;           // lines taken and written so far
};
