// Microphone capture for talk: the default input device's 8 kHz mono 16-bit
// samples written into a QMyIODevice, which hands them to a receiver. The
// signals are connected directly, so that the result is set when the emit
// returns.
#pragma once

#include <QObject>

#include "frame/QMyIODevice.h"

class QAudioSource;

class CAudioCollection : public QObject {
  Q_OBJECT

public:
  static constexpr int kSampleRate = 8000;

  // The one capture, made at the first call; it lives until Release.
  static CAudioCollection* GetInstance();
  static void Release();

  bool IsOpen() const { return m_input != nullptr; }

signals:
  // receiver (a MyIODeviceReceiver), four values not read, the receiver's
  // user value, out: whether the capture runs.
  void sig_OpenAudioRecord(void* receiver, long, long, long, long, long user, bool* opened);
  void sig_CloseAudioRecord(bool* closed);

public slots:
  void slot_OpenAudioRecord(void* receiver, long, long, long, long, long user, bool* opened);
  void slot_CloseAudioRecord(bool* closed);
  void slot_ReadBuffer();

private:
  CAudioCollection();
  ~CAudioCollection() override;

  static CAudioCollection* s_instance;

  QMyIODevice m_sink;              // what the input writes into
  QAudioSource* m_input = nullptr;  // runs while the capture is open
};
