#include "media/StreamBlockKind.h"

#include <cstddef>

namespace {

// The kind byte after the private header's start code 00 00 01.
constexpr uint8_t kPrivateKeyFrame = 0xFC;
constexpr uint8_t kPrivateDependentFrame = 0xFD;

enum class EUnitKind { Key, Dependent, Other };

// One unit header read as H.264 (one byte) and as H.265 (two bytes): the
// codec is not told, but the two never disagree on the units the encoders
// write. An H.265 header has a zero layer and a temporal id above zero in
// its second byte (01 to 07), which no first slice of an H.264 picture has
// there; and an H.265 first byte is even, so it never reads as an H.264
// IDR slice (5) or sequence parameter set (7).
EUnitKind UnitKind(const uint8_t* unit, size_t left)
{
  const uint8_t first = unit[0];
  if (first & 0x80)
    return EUnitKind::Other;
  const int avcType = first & 0x1F;
  if (avcType == 5 || avcType == 7)
    return EUnitKind::Key;
  const bool hevcHeader = left >= 2 && (first & 0x01) == 0 && unit[1] >= 0x01 && unit[1] <= 0x07;
  const int hevcType = first >> 1;
  // Random access pictures (16 to 21) and the video and sequence parameter sets.
  if (hevcHeader && ((hevcType >= 16 && hevcType <= 21) || hevcType == 32 || hevcType == 33))
    return EUnitKind::Key;
  // H.264 non-IDR slices and their partitions; H.265 trailing and leading pictures.
  if ((avcType >= 1 && avcType <= 4) || (hevcHeader && hevcType <= 9))
    return EUnitKind::Dependent;
  return EUnitKind::Other;
}

// The first unit that tells decides: parameter sets come before the slices
// of an I-frame, and the slices of one picture are all of one kind.
EStreamBlockKind AnnexBKind(const uint8_t* data, size_t length)
{
  for (size_t i = 0; i + 3 < length; ++i) {
    if (data[i] != 0 || data[i + 1] != 0 || data[i + 2] != 1)
      continue;
    const size_t unit = i + 3;
    const EUnitKind kind = UnitKind(data + unit, length - unit);
    if (kind == EUnitKind::Key)
      return EStreamBlockKind::KeyFrame;
    if (kind == EUnitKind::Dependent)
      return EStreamBlockKind::DependentFrame;
    i = unit;
  }
  return EStreamBlockKind::Other;
}

}  // namespace

EStreamBlockKind StreamBlockKind(bool privateFrames, const uint8_t* data, int length)
{
  if (data == nullptr || length < 4)
    return EStreamBlockKind::Other;
  if (!privateFrames)
    return AnnexBKind(data, static_cast<size_t>(length));
  if (data[0] != 0 || data[1] != 0 || data[2] != 1)
    return EStreamBlockKind::Other;
  if (data[3] == kPrivateKeyFrame)
    return EStreamBlockKind::KeyFrame;
  if (data[3] == kPrivateDependentFrame)
    return EStreamBlockKind::DependentFrame;
  return EStreamBlockKind::Other;
}
