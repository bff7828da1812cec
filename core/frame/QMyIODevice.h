// A write-only device that hands everything written into it to a callback, so
// that captured audio reaches its consumer without a buffer of its own.
#pragma once

#include <QIODevice>

#include "TarskClient.h"

using MyIODeviceReceiver = void(TARSK_CALL*)(const char* data, int32_t length, intptr_t user);

class QMyIODevice : public QIODevice {
public:
  explicit QMyIODevice(QObject* parent = nullptr);
  ~QMyIODevice() override;

  void SetReceiver(MyIODeviceReceiver receiver, intptr_t user);

protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 size) override;

private:
  MyIODeviceReceiver m_receiver = nullptr;  // called on the writer's thread
  intptr_t m_user = 0;                      // 0 discards what is written
};
