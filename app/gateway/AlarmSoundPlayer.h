// Plays the alarm sounds: one sound effect per file, made on its first alarm
// and kept, so a repeated alarm does not load the file again. GUI thread only.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QSoundEffect;

class CAlarmSoundPlayer : public QObject {
  Q_OBJECT
public:
  static CAlarmSoundPlayer* instance();
  static void release();

  // Starts the file once, without waiting for it to end.
  void play(const QString& path);

signals:
  // Every play request, after it was handed to the sound effect.
  void played(const QString& path);

private:
  CAlarmSoundPlayer() = default;
  QSoundEffect* effectFor(const QString& path);

  QHash<QString, QSoundEffect*> m_effects;  // children of this object
  static CAlarmSoundPlayer* s_instance;
};
