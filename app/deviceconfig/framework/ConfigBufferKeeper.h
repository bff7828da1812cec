// Keeps the record buffer of a page that goes while the core still has a read
// into it in flight: the core writes the answer on its own thread whether or
// not the page lives. The keeper is a child of the gateway, whose destructor
// stops the core (which answers every open read first) before its children
// go; a kept buffer is freed when its answer arrives, or with the keeper.
#pragma once

#include <QList>
#include <QObject>

class CConfigBufferKeeper : public QObject {
  Q_OBJECT

public:
  // Takes the buffer (allocated with malloc or calloc) into the keeper of
  // the running gateway.
  static void keep(char* buffer);
  // Makes the keeper of the running gateway before a buffer goes to the
  // core: an answer the core sends before the buffer's owner goes (and
  // hands the buffer over) then reaches the keeper too.
  static void prepare();
  // Buffers kept by the running gateway's keeper.
  static int keptCount();

  ~CConfigBufferKeeper() override;

private slots:
  void onDeviceConfigUpdated(long device, int channel, int type, const char* record, int length, int result);

private:
  explicit CConfigBufferKeeper(QObject* gateway);
  static CConfigBufferKeeper* existing();

  QList<char*> m_buffers;  // owned
};
