#pragma once

#include <QThread>

#include <atomic>

// One search of the local network for devices, on a thread of its own so
// that the GUI stays responsive while the core waits for answers. The results
// travel as the gateway's search signals into the searched-devices model.
class CSearchDeviceThread : public QThread {
  Q_OBJECT

public:
  static constexpr int kDefaultTimeoutMs = 5000;

  explicit CSearchDeviceThread(QObject* parent = nullptr);
  // Waits for a running search to end: the core returns within the time-out,
  // and a thread cut off inside the core would leave its locks and buffers.
  ~CSearchDeviceThread() override;

  // Both are read when a search starts; set them before start().
  void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
  int timeout() const { return m_timeoutMs; }
  void setIncludeAdded(bool include) { m_includeAdded = include; }
  bool includeAdded() const { return m_includeAdded; }

signals:
  void searchStateChanged(bool searching);
  void searchStarted();
  void searchEnded();

protected:
  void run() override;

private:
  std::atomic<int> m_timeoutMs{kDefaultTimeoutMs};  // how long the search waits for answers
  std::atomic<bool> m_includeAdded{false};          // also report devices already in the device list
};
