// A small GIF89a writer (Qt reads GIF but does not write it): opaque frames
// of one size share a global palette of up to 256 colours, chosen by
// popularity over all frames, and loop for ever.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

class CGifWriter {
public:
  // Writes the frames, delay in hundredths of a second; false when the frames
  // are empty, differ in size or the file cannot be written.
  static bool write(const QString& file, const QList<QImage>& frames, int delay);
  // The encoded file in memory.
  static QByteArray encode(const QList<QImage>& frames, int delay);
};
