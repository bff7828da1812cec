// The frame that carries one captured talk block to a device: a start code
// that tells the audio kind apart, the encoding, the payload length and the
// payload (8-bit samples moved to signed, or G.711 of 16-bit samples).
#pragma once

#include <cstdint>

class CTalkUploadFrame {
public:
  static constexpr int kHeaderSize = 8;
  static constexpr int kBufferSize = 4096;  // the session's send buffer

  // Audio kinds of a talk request.
  static constexpr int32_t kKindPcm8 = 0;
  static constexpr int32_t kKindPcm8Alt = 1;
  static constexpr int32_t kKindALaw = 2;
  static constexpr int32_t kKindMuLaw = 4;

  // Writes the frame of a captured block of length bytes into out, which
  // holds capacity bytes; returns the frame's length, 0 when not even the
  // header fits. A block whose payload would not fit is cut to whole samples
  // that do, so that a large capture block never runs past the buffer.
  static int Build(int32_t audioKind, int32_t bitsPerSample, const uint8_t* block, int length, uint8_t* out,
                   int capacity);

private:
  static uint8_t Encoding(int32_t audioKind, int32_t bitsPerSample);
  static int Payload(int32_t audioKind, const uint8_t* block, int length, uint8_t* out, int room);
};
