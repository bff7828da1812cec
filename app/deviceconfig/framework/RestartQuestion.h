// The hub's question after a save that takes effect only once the device
// restarts: whether to restart it now. One box at a time: results that come
// while a box is open wait their turn, once per device. "Yes" restarts the
// device named in the save result, and only while it is still in the device
// list; "No", Escape and closing the box do nothing.
#pragma once

#include <QList>
#include <QObject>

class CRestartQuestion : public QObject {
  Q_OBJECT

public:
  explicit CRestartQuestion(QObject* parent = nullptr);

  // Asks about the device now, or after the box that is open.
  void ask(long device);
  bool isAsking() const { return m_asking; }
  // Devices waiting for their box.
  QList<long> waiting() const { return m_waiting; }

signals:
  // A reboot was asked of the core for the device.
  void rebootSent(long device);

private:
  void askOne(long device);
  static bool isListed(long device, QString* name);

  QList<long> m_waiting;
  long m_asked = 0;       // the device of the open box
  bool m_asking = false;
};
