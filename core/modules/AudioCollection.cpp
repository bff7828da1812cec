/*
 * Opens the default microphone into m_sink and closes it again, each through a signal whose slot
 * runs in the emitting thread. m_input doubles as the open flag, and the destructor closes
 * whatever is still open.
 */
#include "modules/AudioCollection.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>
#include <QMutex>

namespace {
QMutex g_audioCollectionMutex;  // the first use may come from several threads
}  // namespace

CAudioCollection* CAudioCollection::s_instance = nullptr;

CAudioCollection* CAudioCollection::GetInstance()
{
  QMutexLocker lock(&g_audioCollectionMutex);
  if (!s_instance)
    s_instance = new CAudioCollection;
  return s_instance;
}

void CAudioCollection::Release()
{
  QMutexLocker lock(&g_audioCollectionMutex);
  delete s_instance;
  s_instance = nullptr;
}

CAudioCollection::CAudioCollection()
{
  connect(this, &CAudioCollection::sig_OpenAudioRecord, this, &CAudioCollection::slot_OpenAudioRecord,
          Qt::DirectConnection);
  connect(this, &CAudioCollection::sig_CloseAudioRecord, this, &CAudioCollection::slot_CloseAudioRecord,
          Qt::DirectConnection);
}

CAudioCollection::~CAudioCollection()
{
  bool closed = false;
  slot_CloseAudioRecord(&closed);
}

void CAudioCollection::slot_OpenAudioRecord(void* receiver, long, long, long, long, long user, bool* opened)
{
  // An open capture answers true and keeps its first receiver; the new receiver and user value are
  // ignored.
  bool result = IsOpen();
  if (!result) {
    QAudioFormat format;
    format.setSampleRate(kSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (!device.isNull() && device.isFormatSupported(format)) {
      // The receiver is set and the sink opened before the start, because the source writes into
      // the sink from then on.
      m_sink.SetReceiver(reinterpret_cast<MyIODeviceReceiver>(receiver), static_cast<intptr_t>(user));
      m_sink.open(QIODevice::WriteOnly);
      m_input = new QAudioSource(device, format, this);
      m_input->start(&m_sink);
      result = true;
    }
  }
  if (opened)
    *opened = result;
}

void CAudioCollection::slot_CloseAudioRecord(bool* closed)
{
  m_sink.SetReceiver(nullptr, 0);
  if (m_input) {
    // The source goes before the sink is closed, as it may write into the sink until it is
    // stopped.
    m_input->stop();
    delete m_input;
    m_input = nullptr;
  }
  if (m_sink.isOpen())
    m_sink.close();
  if (closed)
    *closed = true;
}

void CAudioCollection::slot_ReadBuffer()
{
}
