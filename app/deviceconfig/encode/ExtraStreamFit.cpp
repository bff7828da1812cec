/*
 * Works out what a channel's extra stream may still use, reading the record and changing nothing
 * in it. fit first caps the extra resolution by the device's mask, then has budgetFor subtract the
 * other loads from the capacity, and turns that budget into a frame-rate limit and a list of
 * sizes. The caller applies the result. Both the pixel counts and the page's masks come from the
 * tables given to the constructor.
 */
#include "ExtraStreamFit.h"

#include "EncodeRecordLayout.h"
#include "EncodeResolutions.h"

#include <algorithm>

namespace extra_stream_fit {

using L = CEncodeRecordLayout;

// Upper limits for the computed frame rate, chosen by the record's video standard: 0 takes 25,
// anything else 30.
constexpr int kPalFps = 25;
constexpr int kNtscFps = 30;

}  // namespace extra_stream_fit

CExtraStreamFit::CExtraStreamFit(const Table& pixels, const Table& extraMasks)
    : m_pixels(pixels), m_extraMasks(extraMasks)
{
}

CExtraStreamFit CExtraStreamFit::withPageTables()
{
  Table pixels{};
  Table masks{};
  for (int code = 0; code < kCodes; ++code) {
    pixels[code] = CEncodeResolutions::pixels(code);
    masks[code] = CEncodeResolutions::extraMask(code);
  }
  return CExtraStreamFit(pixels, masks);
}

// Copies the fields unchecked; users of the resolution must test its range, as pixelsOf does.
CExtraStreamFit::SFormat CExtraStreamFit::format(const CRecordBytes& record, int streamBlock)
{
  using extra_stream_fit::L;
  SFormat f;
  f.compression = record.int32(streamBlock + L::kCompression);
  f.resolution = record.int32(streamBlock + L::kResolution);
  f.control = record.int32(streamBlock + L::kControl);
  f.quality = record.int32(streamBlock + L::kQuality);
  f.fps = record.int32(streamBlock + L::kFps);
  f.bitRate = record.int32(streamBlock + L::kBitRate);
  f.iFrameInterval = record.int32(streamBlock + L::kIFrameInterval);
  return f;
}

quint32 CExtraStreamFit::pixelsOf(qint32 code) const
{
  return code >= 0 && code < kCodes ? m_pixels[size_t(code)] : 0;
}

// D1 at 25 frames loads 405504 * 25 = 10137600 pixels a second. A negative frame rate counts as 0,
// as it would otherwise add capacity instead of using it.
qint64 CExtraStreamFit::load(const CRecordBytes& record, int streamBlock) const
{
  using extra_stream_fit::L;
  if (record.byte(streamBlock + L::kVideo) == 0)
    return 0;
  const qint64 fps = std::max<qint32>(record.int32(streamBlock + L::kFps), 0);
  return fps * pixelsOf(record.int32(streamBlock + L::kResolution));
}

int CExtraStreamFit::largestOf(quint32 mask) const
{
  int best = -1;
  for (int code = 0; code < kCodes; ++code) {
    // The strict comparison keeps the lower code on a tie: with HD1 and BCIF both at 202752
    // pixels, code 1 wins.
    if ((mask >> code & 1u) && (best < 0 || m_pixels[size_t(code)] > m_pixels[size_t(best)]))
      best = code;
  }
  return best;
}

// A limit of 100000 gives QVGA (76800) with the page's tables, since CIF needs 101376. A negative
// limit gives -1.
int CExtraStreamFit::largestNotAbove(qint64 limit) const
{
  int best = -1;
  for (int code = 0; code < kCodes; ++code) {
    if (m_pixels[size_t(code)] <= limit && (best < 0 || m_pixels[size_t(code)] > m_pixels[size_t(best)]))
      best = code;
  }
  return best;
}

// The result may be negative when the main stream alone exceeds what is left; fit treats that like
// 0.
qint64 CExtraStreamFit::budgetFor(const CRecordBytes& record, int channel, int channels) const
{
  using extra_stream_fit::L;
  const qint64 total = record.uint32(L::kTotalCapacity);
  qint64 remaining = total;
  for (int other = 0; other < channels; ++other) {
    if (other == channel)
      continue;
    remaining -= load(record, L::streamBlock(other, L::kMainStream));
    remaining -= load(record, L::streamBlock(other, L::kExtraStream));
  }
  // The other channels may claim more than the device has: nothing is left.
  remaining = std::max<qint64>(remaining, 0);
  const qint64 limit = record.uint32(L::kChannelLimits + 4 * channel);
  // A channel limit of 0 means no limit; otherwise the smaller of the limit and the remainder
  // applies.
  const qint64 cap = limit != 0 && remaining >= limit ? limit : remaining;
  // The main stream is subtracted after the cap because the limit covers both streams of the
  // channel.
  qint64 budget = cap - load(record, L::streamBlock(channel, L::kMainStream));
  if (record.int32(L::kEvenSharing) != 0 && channels > 0) {
    qint64 extras = 0;
    if (record.byte(L::kCountExtraStreams) != 0) {
      for (int each = 0; each < channels; ++each)
        extras += load(record, L::streamBlock(each, L::kExtraStream));
    }
    // Even sharing can only lower the budget. A total of 100 with extra loads of 20 over 4
    // channels makes a share of 20; the test above keeps the divisor from being 0.
    budget = std::min(budget, (total - extras) / channels);
  }
  return budget;
}

// The channel must be a valid block number, since the offsets are computed from it unchecked.
CExtraStreamFit::SResult CExtraStreamFit::fit(const CRecordBytes& record, int channel) const
{
  using extra_stream_fit::L;
  SResult result;
  const int channels = std::clamp(record.int32(L::kChannelCount), 0, L::kChannels);
  const int mainBlock = L::streamBlock(channel, L::kMainStream);
  const int extraBlock = L::streamBlock(channel, L::kExtraStream);
  const qint32 mainResolution = record.int32(mainBlock + L::kResolution);
  SFormat extra = format(record, extraBlock);

  // The device's own list of extra sizes for this main size caps the extra
  // stream at the largest of them.
  const bool mainIsCode = mainResolution >= 0 && mainResolution < kCodes;
  const quint32 deviceMask =
      mainIsCode ? record.uint32(L::kDeviceExtraMasks + L::kDeviceMaskStride * channel + 4 * mainResolution) : 0;
  const int largestAllowed = largestOf(deviceMask);
  // An extra code outside the table counts as 0 pixels, so it is never replaced here.
  if (largestAllowed >= 0 && m_pixels[size_t(largestAllowed)] < pixelsOf(extra.resolution)) {
    result.lowerResolution = largestAllowed;
    extra.resolution = largestAllowed;
  }
  // A size must be allowed by both the device's mask and the page's own table.
  const quint32 allowed = deviceMask & (mainIsCode ? m_extraMasks[size_t(mainResolution)] : 0);

  result.budget = budgetFor(record, channel, channels);
  const qint64 fpsLimit = record.int32(L::kVideoStandard) != 0 ? extra_stream_fit::kNtscFps : extra_stream_fit::kPalFps;
  // With nothing left, or not even the current size left, the extra stream
  // keeps its size and frame rate.
  qint64 largestPixels = pixelsOf(extra.resolution);
  qint64 fps = extra.fps;
  // Comparing one frame's pixels with a budget per second asks whether at least one frame a second
  // fits. A budget of 4055040 at CIF gives 4055040 / 101376 = 40 frames, cut to 25 under PAL.
  // Sizes are likewise offered up to what one frame a second allows, here 4M (3939840) before the
  // masks apply.
  if (result.budget > 0 && pixelsOf(extra.resolution) <= result.budget) {
    const quint32 current = pixelsOf(extra.resolution);
    // The size can be 0 for a code without pixels, which must not become a divisor.
    fps = current != 0 ? std::min(result.budget / current, fpsLimit) : fpsLimit;
    const int largest = largestNotAbove(result.budget);
    if (largest >= 0 && m_pixels[size_t(largest)] > current)
      largestPixels = m_pixels[size_t(largest)];
  }
  // The stored frame rate may have come through unchanged, so it is bounded here as well.
  result.fps = int(std::clamp<qint64>(fps, 0, kMostFps));

  result.extraVideo = record.byte(extraBlock + L::kVideo) != 0;
  result.settings = extra;
  result.cuts = extra.resolution >= 0 && extra.resolution < kCodes;
  // For an unknown extra code, codes and offered stay empty, while fps and budget are already
  // filled in.
  if (!result.cuts)
    return result;
  for (int code = 0; code < kCodes; ++code) {
    const bool fits = m_pixels[size_t(code)] <= largestPixels && (allowed >> code & 1u);
    result.offered[size_t(code)] = fits ? 1 : 0;
    if (fits)
      result.codes.append(code);
  }
  return result;
}
