// Takes the device alarms that the device login module reports (notification
// 2) off the dispatcher thread and forwards each, in arrival order, as the
// notification 5 that the dispatcher raises as an event of class 8.
#pragma once

#include <QMutex>
#include <QQueue>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

#include "frame/AppMessage.h"

class CAlarmHandle : public QThread {
public:
  static constexpr int32_t kTypeDeviceAlarm = 2;
  static constexpr int32_t kTypeAlarmEvent = 5;

  // The singleton; the first call makes it and starts its thread.
  static CAlarmHandle* GetInstance();
  // Stops and deletes the singleton; the next GetInstance starts afresh.
  static void Release();

  void PushMessage(const AppMessage& message);
  // Forwards the oldest queued alarm; -1 when the queue was empty.
  int ProcessOne();
  // Empties the queue, stops the loop and waits up to ms (-1 without limit).
  bool Stop(int ms);

protected:
  void run() override;

private:
  CAlarmHandle();
  ~CAlarmHandle() override;
  static void ForwardAlarm(const AppMessage& message);
  void ClearQueue();

  static CAlarmHandle* s_instance;

  std::atomic<bool> m_stop{false};  // set by Stop and the destructor
  QQueue<AppMessage> m_queue;       // alarms in arrival order
  QMutex m_queueMutex;              // guards m_queue; taken alone
  QWaitCondition m_queueWake;       // signalled by a push
};
