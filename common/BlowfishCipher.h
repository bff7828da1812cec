// Blowfish over whole 8-byte blocks in ECB, CBC or CFB mode, the cipher under
// the password codecs. The key schedule and block function are libcrypto's.
#pragma once

#include <cstddef>
#include <cstdint>

#include <memory>

class CBlowfishCipher {
public:
  enum Mode { ModeEcb = 0, ModeCbc = 1, ModeCfb = 2 };
  static const size_t kBlockSize = 8;

  CBlowfishCipher();
  ~CBlowfishCipher();
  CBlowfishCipher(const CBlowfishCipher&) = delete;
  CBlowfishCipher& operator=(const CBlowfishCipher&) = delete;
  CBlowfishCipher(CBlowfishCipher&&) noexcept;
  CBlowfishCipher& operator=(CBlowfishCipher&&) noexcept;

  // Keys the cipher with 1 to 56 key bytes (the codecs use 8) and keeps the
  // 8-byte initial vector for the chaining modes; a null vector means zeros.
  // False (and the cipher stays unkeyed) for a null key or a bad length.
  bool SetKey(const unsigned char* key, size_t length, const unsigned char* initialVector = nullptr);
  bool IsKeyed() const { return m_keyed; }

  // Enciphers or deciphers the buffer in place, block by block; a remainder
  // shorter than a block is left as it is. Every call starts its chain from
  // the initial vector, so calls do not depend on each other. False when the
  // cipher is unkeyed, the buffer is null or the mode is unknown.
  bool Encipher(unsigned char* buffer, size_t length, int mode) const;
  bool Decipher(unsigned char* buffer, size_t length, int mode) const;

private:
  bool Run(unsigned char* buffer, size_t length, int mode, bool encipher) const;

  struct Schedule;
  std::unique_ptr<Schedule> m_schedule;  // P-array and S-boxes of the current key; null once moved from
  unsigned char m_initialVector[kBlockSize] = {};  // start of the CBC and CFB chains
  bool m_keyed = false;                            // SetKey succeeded
};
