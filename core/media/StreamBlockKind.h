// What one block of a live stream holds, as far as a player needs to know
// when it has to start again: a picture that decodes alone (an I-frame with
// its parameter sets), a picture that needs the ones before it, or anything
// else (sound, a stream header). Connectors hand over one frame a block: the
// maker's and the ONVIF connectors in the private frame format, the
// Hikvision and Dahua connectors as H.264 or H.265 access units.
#pragma once

#include <cstdint>

enum class EStreamBlockKind { KeyFrame, DependentFrame, Other };

// privateFrames: the block begins with a private frame header; else it is
// Annex-B (start codes before each unit), of either codec.
EStreamBlockKind StreamBlockKind(bool privateFrames, const uint8_t* data, int length);
