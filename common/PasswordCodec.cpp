/*
 * Turns passwords into hex cipher text and back with three ciphers that are keyed once in the
 * constructor. The public methods pick the cipher and apply the limits of their codec, then share
 * Encode and Decode, which work on a temporary block and wipe it before returning. The free
 * functions forward to the one shared instance, whose first use also fixes the key settings.
 */
#include "common/PasswordCodec.h"

#include "common/CoreKeySettings.h"
#include "common/HexText.h"

#include <cstring>

namespace {

// Plain texts of this length or more encode to more than the user codec's
// 100 decoded bytes.
const int kUserPlainLimit = 96;

// The volatile pointer keeps the compiler from dropping writes to a buffer that is about to be
// freed. data() detaches a shared array first, so another QByteArray sharing the bytes keeps them.
void wipe(QByteArray& bytes)
{
  volatile char* data = bytes.data();
  for (qsizetype i = 0; i < bytes.size(); ++i)
    data[i] = 0;
}

}  // namespace

const CPasswordCodec& CPasswordCodec::GetInstance()
{
  static const CPasswordCodec instance(CCoreKeySettings::GetInstance());
  return instance;
}

CPasswordCodec::CPasswordCodec(const CCoreKeySettings& keys)
{
  m_deviceA.SetKey(keys.DeviceKeyA().data(), keys.DeviceKeyA().size());
  m_deviceB.SetKey(keys.DeviceKeyB().data(), keys.DeviceKeyB().size());
  m_user.SetKey(keys.UserKey().data(), keys.UserKey().size());
}

const CBlowfishCipher* CPasswordCodec::DeviceCipher(int flag) const
{
  if (flag == 1)
    return &m_deviceA;
  if (flag == 0)
    return &m_deviceB;
  // Any other flag has no cipher; both device methods turn this null into false.
  return nullptr;
}

bool CPasswordCodec::EncodeDevicePassword(const QByteArray& plain, QByteArray& cipherText, int flag) const
{
  const CBlowfishCipher* cipher = DeviceCipher(flag);
  return cipher && Encode(*cipher, plain, cipherText);
}

bool CPasswordCodec::DecodeDevicePassword(const QByteArray& cipherText, QByteArray& plain, int flag) const
{
  // Cleared before the flag is checked, so a bad flag also leaves no earlier password in plain.
  plain.clear();
  const CBlowfishCipher* cipher = DeviceCipher(flag);
  return cipher && Decode(*cipher, cipherText, plain);
}

bool CPasswordCodec::EncodeUserPassword(const QByteArray& plain, QByteArray& cipherText) const
{
  // Measures the text as Encode does, up to the first zero byte. A length of 95 pads to 96 bytes
  // or 192 digits, which the decoder takes; 96 pads to 104 bytes or 208 digits, above its limit of
  // 200.
  const qsizetype end = plain.indexOf('\0');
  if ((end < 0 ? plain.size() : end) >= kUserPlainLimit)
    return false;
  return Encode(m_user, plain, cipherText);
}

bool CPasswordCodec::DecodeUserPassword(const QByteArray& cipherText, QByteArray& plain) const
{
  plain.clear();
  if (cipherText.size() > kUserCipherTextLimit)
    return false;
  return Decode(m_user, cipherText, plain);
}

bool CPasswordCodec::Encode(const CBlowfishCipher& cipher, const QByteArray& plain, QByteArray& cipherText)
{
  const qsizetype end = plain.indexOf('\0');
  const qsizetype length = end < 0 ? plain.size() : end;
  // Always at least one zero byte of padding, so the decoder finds the end.
  const qsizetype padded = length - length % 8 + 8;
  QByteArray block(padded, '\0');
  std::memcpy(block.data(), plain.constData(), static_cast<size_t>(length));
  const bool enciphered = cipher.Encipher(reinterpret_cast<unsigned char*>(block.data()), static_cast<size_t>(padded),
                                          CBlowfishCipher::ModeEcb);
  // cipherText is assigned only on success, so a failed call leaves the caller's value as it was.
  if (enciphered) {
    cipherText = QByteArray(2 * padded, '\0');
    toHexText(reinterpret_cast<const unsigned char*>(block.constData()), cipherText.data(), static_cast<size_t>(padded));
  }
  wipe(block);
  return enciphered;
}

bool CPasswordCodec::Decode(const CBlowfishCipher& cipher, const QByteArray& cipherText, QByteArray& plain)
{
  // fromHexText reads up to a zero byte; one inside the text would hide the rest.
  if (cipherText.isEmpty() || cipherText.contains('\0'))
    return false;
  const size_t capacity = static_cast<size_t>(cipherText.size() / 2);
  QByteArray block(static_cast<qsizetype>(capacity), '\0');
  size_t length = 0;
  // The order matters: the hex text must parse and fill whole 8-byte blocks before Decipher works
  // on the block in place. An odd number of digits rounds down in capacity but is refused by
  // fromHexText.
  bool decoded = fromHexText(cipherText.constData(), reinterpret_cast<unsigned char*>(block.data()), capacity, &length)
                 && length == capacity && length % 8 == 0
                 && cipher.Decipher(reinterpret_cast<unsigned char*>(block.data()), length, CBlowfishCipher::ModeEcb);
  if (decoded) {
    // Cuts off the zero padding; a block without any zero byte is returned whole.
    const qsizetype end = block.indexOf('\0');
    plain = block.left(end < 0 ? block.size() : end);
  }
  wipe(block);
  return decoded;
}

bool EncodeDevicePassword(const QByteArray& plain, QByteArray& cipherText, int flag)
{
  return CPasswordCodec::GetInstance().EncodeDevicePassword(plain, cipherText, flag);
}

bool DecodeDevicePassword(const QByteArray& cipherText, QByteArray& plain, int flag)
{
  return CPasswordCodec::GetInstance().DecodeDevicePassword(cipherText, plain, flag);
}

bool EncodeUserPassword(const QByteArray& plain, QByteArray& cipherText)
{
  return CPasswordCodec::GetInstance().EncodeUserPassword(plain, cipherText);
}

bool DecodeUserPassword(const QByteArray& cipherText, QByteArray& plain)
{
  return CPasswordCodec::GetInstance().DecodeUserPassword(cipherText, plain);
}
