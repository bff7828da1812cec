/*
 * Turns a named alarm into a list of notes, each note into 16-bit samples, and puts a 44-byte RIFF
 * header in front. tone() gives the bare samples, wav() wraps them, and write() does both and
 * saves the file. Samples and header fields are appended low byte first, whatever the machine's
 * own byte order.
 */
#include "WavWriter.h"

#include <QFile>
#include <QVector>

#include <cmath>

namespace {

struct Note {
  double frequency;  // Hz, 0 for silence
  double seconds;
};

// Sine with a soft overtone, faded in and out so that a note never clicks.
void appendNote(QByteArray& out, const Note& note)
{
  const int count = int(note.seconds * CWavWriter::kSampleRate);
  // About 10 ms, or a quarter of the note when that is shorter, so the two ramps cannot overlap. A
  // note of 0.16 s has 3528 samples and fades over 220.
  const int fade = std::min(count / 4, CWavWriter::kSampleRate / 100);
  for (int i = 0; i < count; ++i) {
    double v = 0.0;
    if (note.frequency > 0) {
      const double t = double(i) / CWavWriter::kSampleRate;
      v = 0.8 * std::sin(2 * M_PI * note.frequency * t) + 0.2 * std::sin(4 * M_PI * note.frequency * t);
      // Rises from 0 to 1 over the first fade samples and falls again over the last; max(1, fade)
      // avoids a division by zero in a tiny note.
      const double edge = std::min({1.0, double(i) / std::max(1, fade), double(count - i) / std::max(1, fade)});
      // The two sines sum to at most 1.0, so a sample stays within 0.45 * 32767, about 14745, and
      // fits a qint16.
      v *= edge * 0.45;
    }
    const qint16 s = qint16(std::lround(v * 32767));
    out.append(char(s & 0xFF));
    out.append(char((s >> 8) & 0xFF));
  }
}

QVector<Note> pattern(const QString& name)
{
  if (name == QLatin1String("motion"))
    return {{880, 0.16}, {0, 0.05}, {1318.5, 0.24}, {0, 0.25}, {880, 0.16}, {0, 0.05}, {1318.5, 0.24}};
  if (name == QLatin1String("cover"))
    return {{987.8, 0.18}, {783.99, 0.18}, {659.26, 0.3}, {0, 0.2}, {987.8, 0.18}, {783.99, 0.18}, {659.26, 0.3}};
  if (name == QLatin1String("lost"))
    return {{440, 0.22}, {0, 0.12}, {440, 0.22}, {0, 0.12}, {329.63, 0.45}};
  if (name == QLatin1String("outalarm"))
    return {{1046.5, 0.14}, {783.99, 0.14}, {1046.5, 0.14}, {783.99, 0.14}, {1046.5, 0.14}, {783.99, 0.14},
            {0, 0.15}, {1046.5, 0.14}, {783.99, 0.14}, {1046.5, 0.14}, {783.99, 0.14}};
  // No notes means no samples, which callers treat as failure.
  return {};
}

void put32(QByteArray& a, quint32 v)
{
  for (int i = 0; i < 4; ++i)
    a.append(char((v >> (8 * i)) & 0xFF));
}

void wavPut16(QByteArray& a, quint16 v)
{
  a.append(char(v & 0xFF));
  a.append(char(v >> 8));
}

}  // namespace

QByteArray CWavWriter::tone(const QString& name)
{
  QByteArray samples;
  for (const Note& note : pattern(name))
    appendNote(samples, note);
  return samples;
}

QByteArray CWavWriter::wav(const QByteArray& samples)
{
  QByteArray out("RIFF");
  // The RIFF size leaves out its own first 8 bytes: 36 remaining header bytes plus the samples.
  put32(out, quint32(36 + samples.size()));
  out.append("WAVEfmt ");
  put32(out, 16);
  wavPut16(out, 1);  // PCM
  wavPut16(out, 1);  // mono
  put32(out, kSampleRate);
  // Bytes per second, 44100, from one channel of 2 bytes per sample.
  put32(out, kSampleRate * 2);
  wavPut16(out, 2);
  wavPut16(out, 16);
  out.append("data");
  put32(out, quint32(samples.size()));
  out.append(samples);
  return out;
}

bool CWavWriter::write(const QString& file, const QString& name)
{
  const QByteArray samples = tone(name);
  if (samples.isEmpty())
    return false;
  const QByteArray data = wav(samples);
  QFile out(file);
  return out.open(QIODevice::WriteOnly) && out.write(data) == data.size();
}
