/*
 * Runs one Qt timer and, on each tick, asks the core for a bitmap of every preview listed in the
 * global data. onAutoCapture() sets or clears the timer; the tick builds each file path from the
 * device name, channel and current time. Ticks arrive only while the thread that owns the object
 * runs an event loop.
 */
#include "AutoCapture.h"

#include "GlobalData.h"
#include "GlobalLogic.h"
#include "TarskClient.h"

#include <QDateTime>
#include <QTimerEvent>

CAutoCapture* CAutoCapture::s_instance = nullptr;

CAutoCapture* CAutoCapture::instance()
{
  if (!s_instance)
    s_instance = new CAutoCapture;
  return s_instance;
}

void CAutoCapture::release()
{
  delete s_instance;
  s_instance = nullptr;
}

CAutoCapture::~CAutoCapture()
{
  stopTimer();
}

void CAutoCapture::stopTimer()
{
  if (m_timerId != -1)
    killTimer(m_timerId);
  m_timerId = -1;
  m_intervalMs = 0;
}

void CAutoCapture::onAutoCapture(bool on, int seconds)
{
  // Stopping first means a repeated call replaces the interval instead of adding a second timer.
  stopTimer();
  if (!on)
    return;
  // A stored interval below the settings page's floor (0 would fire on every
  // pass of the event loop) runs at the floor.
  m_intervalMs = qMax(seconds, kMinimumSeconds) * 1000;
  m_timerId = startTimer(m_intervalMs);
}

void CAutoCapture::timerEvent(QTimerEvent* event)
{
  if (event->timerId() == m_timerId)
    captureOpenPreviews();
}

QString CAutoCapture::folderNameOf(const QString& deviceName)
{
  QString name = deviceName;
  for (QChar& c : name)
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
      c = QLatin1Char('_');
  // "../cam" is ".._cam" by now and leaves as "_._cam".
  if (name.startsWith(QLatin1Char('.')))
    name[0] = QLatin1Char('_');
  return name;
}

QString CAutoCapture::snapshotPath(const QString& captureFolder, const QString& deviceName, int channel,
                                   const QDateTime& time)
{
  // Channel 0 of "Gate" goes into "Gate_1". The arguments are filled in one pass, so a "%1" inside
  // a device name stays plain text.
  return QStringLiteral("%1/%2_%3/%4.bmp")
      .arg(captureFolder, folderNameOf(deviceName), QString::number(channel + 1),
           time.toString(QStringLiteral("yyyyMMddhhmmsszzz")));
}

void CAutoCapture::captureOpenPreviews()
{
  const QList<PreviewEntry> previews = CGlobalData::instance()->previews();
  CGlobalLogic* gateway = CGlobalLogic::instance();
  for (const PreviewEntry& entry : previews) {
    // Zeroed for each preview, so no name carries over from the one before.
    Tarsk_DeviceInfo info{};
    gateway->getDeviceInfo(entry.deviceId, &info);
    const QString name = QString::fromLocal8Bit(info.Name, static_cast<qsizetype>(qstrnlen(info.Name, sizeof(info.Name))));
    const QString path = snapshotPath(gateway->getCapturePath(), name, entry.channel, QDateTime::currentDateTime());
    Tarsk_Client_CaptureByWnd(entry.window, 0, path.toLocal8Bit().constData());
  }
}
