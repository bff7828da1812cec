// The alarm sounds: short tones synthesised as 16-bit mono PCM WAV files, one
// pattern per alarm kind.
#pragma once

#include <QByteArray>
#include <QString>

class CWavWriter {
public:
  static const int kSampleRate = 22050;
  // The samples of the named pattern ("motion", "cover", "lost", "outalarm");
  // empty for an unknown name.
  static QByteArray tone(const QString& pattern);
  // A complete WAV file around 16-bit mono samples.
  static QByteArray wav(const QByteArray& samples);
  static bool write(const QString& file, const QString& pattern);
};
