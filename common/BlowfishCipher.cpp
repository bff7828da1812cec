#include "common/BlowfishCipher.h"

// The BF_* functions are deprecated in OpenSSL 3 in favour of EVP, but EVP
// reaches Blowfish only through the legacy provider, which a library should not
// load into its host's process. The low-level functions need no provider.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/blowfish.h>

#include <cstring>

struct CBlowfishCipher::Schedule {
  BF_KEY key;  // libcrypto's keyed P-array and S-boxes
};

CBlowfishCipher::CBlowfishCipher()
  : m_schedule(new Schedule)
{
  std::memset(&m_schedule->key, 0, sizeof m_schedule->key);
}

CBlowfishCipher::CBlowfishCipher(CBlowfishCipher&&) noexcept = default;
CBlowfishCipher& CBlowfishCipher::operator=(CBlowfishCipher&&) noexcept = default;

CBlowfishCipher::~CBlowfishCipher()
{
  if (!m_schedule)
    return;
  // The schedule is derived from a secret key; leave nothing of it in freed memory.
  volatile unsigned char* bytes = reinterpret_cast<volatile unsigned char*>(&m_schedule->key);
  for (size_t i = 0; i < sizeof m_schedule->key; ++i)
    bytes[i] = 0;
}

bool CBlowfishCipher::SetKey(const unsigned char* key, size_t length, const unsigned char* initialVector)
{
  m_keyed = false;
  if (!key || length == 0 || length > 56)
    return false;
  if (!m_schedule)
    m_schedule.reset(new Schedule);
  BF_set_key(&m_schedule->key, static_cast<int>(length), key);
  if (initialVector)
    std::memcpy(m_initialVector, initialVector, kBlockSize);
  else
    std::memset(m_initialVector, 0, kBlockSize);
  m_keyed = true;
  return true;
}

bool CBlowfishCipher::Encipher(unsigned char* buffer, size_t length, int mode) const
{
  return Run(buffer, length, mode, true);
}

bool CBlowfishCipher::Decipher(unsigned char* buffer, size_t length, int mode) const
{
  return Run(buffer, length, mode, false);
}

bool CBlowfishCipher::Run(unsigned char* buffer, size_t length, int mode, bool encipher) const
{
  if (!m_keyed || !m_schedule || (!buffer && length > 0))
    return false;
  const size_t whole = length - length % kBlockSize;
  const int direction = encipher ? BF_ENCRYPT : BF_DECRYPT;
  unsigned char chain[kBlockSize];
  std::memcpy(chain, m_initialVector, kBlockSize);
  switch (mode) {
  case ModeEcb:
    for (size_t at = 0; at < whole; at += kBlockSize)
      BF_ecb_encrypt(buffer + at, buffer + at, &m_schedule->key, direction);
    return true;
  case ModeCbc:
    if (whole > 0)
      BF_cbc_encrypt(buffer, buffer, static_cast<long>(whole), &m_schedule->key, chain, direction);
    return true;
  case ModeCfb: {
    // On whole blocks CFB64 XORs each plain block with the enciphered
    // previous cipher block (the vector for the first one).
    int used = 0;
    if (whole > 0)
      BF_cfb64_encrypt(buffer, buffer, static_cast<long>(whole), &m_schedule->key, chain, &used, direction);
    return true;
  }
  default:
    return false;
  }
}
