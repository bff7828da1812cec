// Keeps a date edit and a time edit running on from a device's clock as it
// was read: the edits show the loaded time plus the time passed since the
// load, so that a save minutes later does not set the device's clock back.
// Once the operator changes either edit, the edits stay as the operator left
// them. Elapsed time comes from CConfigClock, which tests hold still.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>

class QDateTimeEdit;
class QTimer;

class CRunningClock : public QObject {
  Q_OBJECT

public:
  CRunningClock(QDateTimeEdit* date, QDateTimeEdit* time, QObject* parent = nullptr);

  // The edits show the device's clock as just loaded; an invalid time stops
  // the run (the edits keep what they showed).
  void start(const QDateTime& loaded);
  // Brings the edits up to the present (before a save).
  void catchUp();
  bool isRunning() const { return m_running; }

  static constexpr int kTickMs = 1000;

private:
  void onOperatorEdit();
  void show(const QDateTime& moment);

  QPointer<QDateTimeEdit> m_date;
  QPointer<QDateTimeEdit> m_time;
  QTimer* m_timer;
  QDateTime m_loaded;      // the device's clock at the load, as a plain reading
  qint64 m_loadedAtMs = 0; // CConfigClock at the load
  bool m_running = false;
  bool m_showing = false;  // the edits change because of this clock
};
