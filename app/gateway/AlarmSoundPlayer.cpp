/*
 * Finds or makes the sound effect of a path, starts it and then reports the request.
 */
#include "AlarmSoundPlayer.h"

#include <QSoundEffect>
#include <QUrl>

CAlarmSoundPlayer* CAlarmSoundPlayer::s_instance = nullptr;

CAlarmSoundPlayer* CAlarmSoundPlayer::instance()
{
  if (!s_instance)
    s_instance = new CAlarmSoundPlayer;
  return s_instance;
}

void CAlarmSoundPlayer::release()
{
  delete s_instance;
  s_instance = nullptr;
}

QSoundEffect* CAlarmSoundPlayer::effectFor(const QString& path)
{
  // A new path gets a null slot here, and the reference lets the new effect fill it.
  QSoundEffect*& effect = m_effects[path];
  if (!effect) {
    effect = new QSoundEffect(this);
    effect->setSource(QUrl::fromLocalFile(path));
  }
  return effect;
}

void CAlarmSoundPlayer::play(const QString& path)
{
  effectFor(path)->play();
  emit played(path);
}
