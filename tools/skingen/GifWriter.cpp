/*
 * Encodes equally sized images as an endlessly looping GIF with one palette for all frames. The
 * palette comes from colour counts over the whole clip; each frame is then mapped to palette
 * indexes, compressed by LZW and stored as a full picture. An empty array is the error result of
 * encode, and write relies on that.
 */
#include "GifWriter.h"

#include <QFile>
#include <QHash>
#include <QVector>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// 5 bits per channel: the bins the palette is chosen from.
int binOf(QRgb c)
{
  // The result lies in 0..32767; pure red gives 31 << 10 = 31744.
  return ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3);
}

// Takes the 256 fullest bins and uses the mean of the pixels in each, so a flat colour alone in
// its bin is kept exactly.
QVector<QRgb> choosePalette(const QList<QImage>& frames)
{
  QHash<int, qint64> count;
  QHash<int, qint64> sumR, sumG, sumB;
  for (const QImage& f : frames) {
    for (int y = 0; y < f.height(); ++y) {
      const QRgb* line = reinterpret_cast<const QRgb*>(f.constScanLine(y));
      for (int x = 0; x < f.width(); ++x) {
        const int b = binOf(line[x]);
        ++count[b];
        sumR[b] += qRed(line[x]);
        sumG[b] += qGreen(line[x]);
        sumB[b] += qBlue(line[x]);
      }
    }
  }
  QList<int> bins = count.keys();
  // Hash order is not stable, so equal counts are ordered by bin number to give the same palette
  // on each run.
  std::sort(bins.begin(), bins.end(), [&](int a, int b) { return count[a] > count[b] || (count[a] == count[b] && a < b); });
  QVector<QRgb> palette;
  for (int i = 0; i < bins.size() && i < 256; ++i) {
    const int b = bins[i];
    const qint64 n = count[b];
    palette << qRgb(int(sumR[b] / n), int(sumG[b] / n), int(sumB[b] / n));
  }
  // The file header announces 256 entries, so a short palette is filled up.
  while (palette.size() < 256)
    palette << qRgb(0, 0, 0);
  return palette;
}

// Squared distance with green weighted most and blue least. On a tie the lower index wins.
int nearest(const QVector<QRgb>& palette, QRgb c)
{
  int best = 0;
  int bestDistance = INT32_MAX;
  for (int i = 0; i < palette.size(); ++i) {
    const int dr = qRed(palette[i]) - qRed(c);
    const int dg = qGreen(palette[i]) - qGreen(c);
    const int db = qBlue(palette[i]) - qBlue(c);
    const int d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

// Packs variable-width codes least significant bit first into sub-blocks.
class CodeWriter {
public:
  // At most 7 bits stay behind between calls, so a 12-bit code needs no more than 19 of the 32
  // bits.
  void put(int code, int width)
  {
    m_buffer |= quint32(code) << m_bits;
    m_bits += width;
    while (m_bits >= 8) {
      m_bytes.append(char(m_buffer & 0xFF));
      m_buffer >>= 8;
      m_bits -= 8;
    }
  }
  // Flushes the last partial byte, then puts a length byte before each run of up to 255 bytes; a
  // zero length ends the data. 300 bytes become blocks of 255 and 45.
  QByteArray finish()
  {
    if (m_bits > 0)
      m_bytes.append(char(m_buffer & 0xFF));
    QByteArray blocks;
    for (int i = 0; i < m_bytes.size(); i += 255) {
      const QByteArray part = m_bytes.mid(i, 255);
      blocks.append(char(part.size()));
      blocks.append(part);
    }
    blocks.append('\0');
    return blocks;
  }

private:
  QByteArray m_bytes;
  quint32 m_buffer = 0;
  int m_bits = 0;
};

// LZW with 8-bit symbols; the table restarts with a clear code when full.
QByteArray lzw(const std::vector<quint8>& pixels)
{
  const int minCodeSize = 8;
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  CodeWriter out;
  std::unordered_map<quint32, int> table;
  int codeSize = minCodeSize + 1;
  int last = end;  // highest code in use
  out.put(clear, codeSize);
  int prefix = pixels.empty() ? 0 : pixels[0];
  for (size_t i = 1; i < pixels.size(); ++i) {
    // Codes stay below 4096, so prefix and symbol fit in 20 bits and each pair has its own key.
    const quint32 key = (quint32(prefix) << 8) | pixels[i];
    const auto found = table.find(key);
    if (found != table.end()) {
      prefix = found->second;
      continue;
    }
    out.put(prefix, codeSize);
    table.emplace(key, ++last);
    // Entry 512 is the first to need 10 bits. A decoder runs one entry behind and widens after its
    // entry 511, which is at the same code.
    if (last >= (1 << codeSize) && codeSize < 12)
      ++codeSize;
    if (last == 4095) {
      // The clear code still goes out at the old width, since the decoder resets only after
      // reading it. The pending pixel then starts a new string in the empty table.
      out.put(clear, codeSize);
      table.clear();
      codeSize = minCodeSize + 1;
      last = end;
    }
    prefix = pixels[i];
  }
  out.put(prefix, codeSize);
  out.put(end, codeSize);
  QByteArray data;
  data.append(char(minCodeSize));
  data.append(out.finish());
  return data;
}

void gifPut16(QByteArray& a, int v)
{
  a.append(char(v & 0xFF));
  a.append(char((v >> 8) & 0xFF));
}

}  // namespace

QByteArray CGifWriter::encode(const QList<QImage>& input, int delay)
{
  if (input.isEmpty())
    return QByteArray();
  QList<QImage> frames;
  for (const QImage& f : input) {
    if (f.size() != input.first().size())
      return QByteArray();
    frames << f.convertToFormat(QImage::Format_RGB32);
  }
  const QVector<QRgb> palette = choosePalette(frames);
  const int w = frames.first().width();
  const int h = frames.first().height();
  QByteArray gif("GIF89a");
  gifPut16(gif, w);
  gifPut16(gif, h);
  gif.append(char(0xF7));  // global table of 256 entries
  gif.append('\0');
  gif.append('\0');
  for (QRgb c : palette) {
    gif.append(char(qRed(c)));
    gif.append(char(qGreen(c)));
    gif.append(char(qBlue(c)));
  }
  gif.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);  // loop for ever
  gifPut16(gif, 0);
  gif.append('\0');
  // Shared by all frames, as the palette is: each distinct colour is searched for once.
  QHash<QRgb, int> cache;
  for (const QImage& f : frames) {
    gif.append("\x21\xF9\x04\x04", 4);  // graphic control: keep frame, no transparency
    // GIF counts the delay in hundredths of a second, so 4 means 25 frames a second.
    gifPut16(gif, delay);
    gif.append('\0');
    gif.append('\0');
    gif.append(',');
    gifPut16(gif, 0);
    gifPut16(gif, 0);
    gifPut16(gif, w);
    gifPut16(gif, h);
    gif.append('\0');
    std::vector<quint8> pixels;
    pixels.reserve(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
      const QRgb* line = reinterpret_cast<const QRgb*>(f.constScanLine(y));
      for (int x = 0; x < w; ++x) {
        // RGB32 does not use its top byte; setting it gives equal colours one cache key.
        const QRgb c = line[x] | 0xFF000000u;
        auto it = cache.find(c);
        if (it == cache.end())
          it = cache.insert(c, nearest(palette, c));
        pixels.push_back(quint8(it.value()));
      }
    }
    gif.append(lzw(pixels));
  }
  gif.append(';');
  return gif;
}

bool CGifWriter::write(const QString& file, const QList<QImage>& frames, int delay)
{
  // With no frames or unequal sizes this returns before the file is opened, so an existing file is
  // left as it was.
  const QByteArray data = encode(frames, delay);
  if (data.isEmpty())
    return false;
  QFile out(file);
  return out.open(QIODevice::WriteOnly) && out.write(data) == data.size();
}
