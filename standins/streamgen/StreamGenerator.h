#pragma once
// Encodes a short loop of marked pictures into Annex-B access units, so that
// emulated devices and player tests have real H.264/H.265 to send and a way
// to tell from a decoded picture which source it came from.

#include "PictureMarker.h"

#include <cstdint>
#include <string>
#include <vector>

enum class EVideoCodec { H264, H265 };

// What the pictures show: the marker filling the picture (what tests read
// in any corner of a picture), or a scene with the device's name and the
// channel drawn in and the marker in its corner (CScenePicture).
enum class EPictureLook { Marker, Scene };

struct SStreamSettings {
    EVideoCodec codec = EVideoCodec::H264;
    int width = 352;          // multiple of 16 keeps the marker cells whole
    int height = 288;
    int fps = 25;
    int gop = 25;             // pictures per I-frame
    int frameCount = 50;      // length of the loop
    SPictureMarker marker;    // device, channel and stream drawn on every picture
    EPictureLook look = EPictureLook::Marker;
    std::string title;        // UTF-8, the name a scene shows
};

struct SAccessUnit {
    std::vector<uint8_t> bytes;   // Annex-B, parameter sets in front of each I-frame
    int64_t pts = 0;              // in 1/fps units, from 0
    bool keyFrame = false;
};

class CStreamGenerator {
public:
    // Encodes the whole loop; false (with a reason in error) when no encoder
    // for the codec exists or encoding fails.
    static bool Encode(const SStreamSettings& settings, std::vector<SAccessUnit>& units,
                       std::string* error = nullptr);
    // The name of the libavcodec encoder used for a codec, empty when none.
    static std::string EncoderName(EVideoCodec codec);
    // All units back to back, as a raw .h264/.h265 file holds them.
    static std::vector<uint8_t> Concatenate(const std::vector<SAccessUnit>& units);
};
