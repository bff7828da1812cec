// Which extra-stream resolutions and frame rates of a channel still fit the
// encoding capacity the device has left, worked out from the encoding record
// alone: the device's total capacity less the load of every other channel
// and of the channel's own main stream, within the channel's limit and, when
// the device shares evenly, its share. The stream encoding page applies the
// result to its extra-stream lists after a change of resolution.
//
// Device data never reaches past a table or divides by zero: counts are
// clamped to the record's 32 channels, codes outside the table count as no
// pixels, loads are summed in 64 bits and what remains stops at 0.
#pragma once

#include "deviceconfig/framework/RecordBytes.h"

#include <QVector>

#include <array>

class CExtraStreamFit {
public:
  static constexpr int kCodes = 32;
  static constexpr int kMostFps = 60;  // the longest frame-rate list
  using Table = std::array<quint32, kCodes>;

  // A stream's video format, the seven int32 at the start of its block.
  struct SFormat {
    qint32 compression = 0;
    qint32 resolution = 0;
    qint32 control = 0;
    qint32 quality = 0;
    qint32 fps = 0;
    qint32 bitRate = 0;
    qint32 iFrameInterval = 0;
  };

  struct SResult {
    bool extraVideo = false;    // the extra stream's widgets are shown
    int lowerResolution = -1;   // the device's largest allowed code, to write as the extra resolution; -1: none
    SFormat settings;           // the extra stream's format with that code
    bool cuts = false;          // false: the settings name no code; the lists stay as they are
    QVector<int> codes;         // the extra resolutions that fit, in code order
    std::array<qint32, kCodes> offered{};  // the extra stream's offered words: 1 for those codes
    int fps = 0;                // the frame-rate list's length
    qint64 budget = 0;          // pixels per second left for the extra stream
  };

  // pixels: P[n], each code's pixel count; extraMasks: X[n], the extra
  // codes allowed with main code n.
  CExtraStreamFit(const Table& pixels, const Table& extraMasks);
  // The page's own tables (CEncodeResolutions).
  static CExtraStreamFit withPageTables();

  SResult fit(const CRecordBytes& record, int channel) const;

  static SFormat format(const CRecordBytes& record, int streamBlock);

private:
  quint32 pixelsOf(qint32 code) const;
  // The load of a stream in pixels per second: 0 with its video off.
  qint64 load(const CRecordBytes& record, int streamBlock) const;
  qint64 budgetFor(const CRecordBytes& record, int channel, int channels) const;
  // The lowest code of the largest pixel count among the codes whose bit is
  // set, or among all codes not above limit; -1 for none.
  int largestOf(quint32 mask) const;
  int largestNotAbove(qint64 limit) const;

  Table m_pixels;
  Table m_extraMasks;
};
