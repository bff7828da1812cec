// Automatic capture: at a fixed interval, a snapshot of every open live video
// into <capture folder>/<device name>_<channel from 1>/<time>.bmp.
#pragma once

#include <QObject>
#include <QString>

class CAutoCapture : public QObject {
  Q_OBJECT
public:
  static constexpr int kMinimumSeconds = 30;

  static CAutoCapture* instance();
  static void release();

  bool isRunning() const { return m_timerId != -1; }
  // The interval of the running timer in milliseconds, 0 when off.
  int intervalMs() const { return m_intervalMs; }

  // The device name as one path component: separators, control characters
  // and a leading "." become "_", so a snapshot stays under the capture folder.
  static QString folderNameOf(const QString& deviceName);
  // The snapshot file of a device channel taken at time.
  static QString snapshotPath(const QString& captureFolder, const QString& deviceName, int channel,
                              const QDateTime& time);

  // One round of snapshots, as on each tick of the timer.
  void captureOpenPreviews();

public slots:
  void onAutoCapture(bool on, int seconds);

protected:
  void timerEvent(QTimerEvent* event) override;

private:
  CAutoCapture() = default;
  ~CAutoCapture() override;
  void stopTimer();

  int m_timerId = -1;
  int m_intervalMs = 0;
  static CAutoCapture* s_instance;
};
