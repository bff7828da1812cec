// The alarm recording of one device channel: started by the first alarm of an
// idle record, which then stays busy for sixteen one-second ticks so that
// further alarms in that time start nothing.
#pragma once

#include <QObject>

class CAlarmRecord : public QObject {
  Q_OBJECT
public:
  static constexpr int kTickMs = 1000;
  static constexpr int kTickLimit = 15;

  // The length of a tick for records started from now on; the tests make it
  // long and deliver the ticks themselves, so they need not wait 16 s.
  static void setTickMs(int ms);
  static int tickMs();

  CAlarmRecord(int device, int channel, int kind, QObject* parent);
  ~CAlarmRecord() override;

  bool isIdle() const { return m_timerId == -1; }
  // Starts the recording and the ticks; nothing while busy.
  void start();
  int kind() const { return m_kind; }

protected:
  void timerEvent(QTimerEvent* event) override;

private:
  void stop();

  int m_device;
  int m_channel;
  int m_kind;              // of the alarm that created the record
  int m_limit = kTickLimit;
  int m_ticks = 0;
  int m_timerId = -1;      // -1 while idle
  static int s_tickMs;
};
