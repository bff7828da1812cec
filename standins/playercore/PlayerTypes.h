#pragma once
// Plain records shared by the player core and the player libraries over it.

#include "PictureMarker.h"

#include <cstdint>
#include <functional>

// How a stream port renders: on arrival dropping to the newest picture when
// late, or paced by frame rate and speed like a file.
enum class EPlayMode { RealTime, Paced };

// What one InputData call carries. The video byte stream may be cut anywhere;
// the port finds the access units itself.
enum class EInputKind { Video, AudioAlaw, AudioUlaw };

struct SInputInfo {
    EInputKind kind = EInputKind::Video;
    int64_t absoluteTimeMs = 0;   // picture time (ms since 1970) of the unit that starts here; 0 = unknown
    int frameRate = 0;            // frames per second when the framing tells it; 0 = unknown
    bool completeUnit = false;    // the data ends a picture (framed input): decode it without waiting for the next
};

// Colour adjustment, each 0..255 with 128 neutral.
struct SColour {
    int brightness = 128;
    int contrast = 128;
    int saturation = 128;
    int hue = 128;
};

// Part of the picture shown in the window (digital zoom), in picture pixels.
struct SDisplayRegion {
    bool enabled = false;
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct SPortCounters {
    uint64_t picturesDecoded = 0;   // pictures out of the decoder
    uint64_t picturesDropped = 0;   // decoded but skipped to catch up in real-time mode
    uint64_t picturesShown = 0;     // became the current picture (drawn when a window is set)
    uint64_t inputRefused = 0;      // InputData calls refused because the queue was full
    uint64_t audioSamplesPlayed = 0;// samples handed to the sound output (or the counting null sink)
    bool markerValid = false;       // the last decoded picture carried a readable marker
    SPictureMarker lastMarker;      // its marker
};

// Talk capture: each captured block of PCM, on a thread of the player core.
using AudioCaptureCallback = std::function<void(const uint8_t* data, int length)>;
// Called once when a paced file reaches its end, on the port's thread.
using FileEndCallback = std::function<void()>;

enum class ECaptureSource { ToneGenerator, Microphone };
