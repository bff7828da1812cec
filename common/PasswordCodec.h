// The password codecs: a password, padded with zeros to whole blocks,
// enciphered with Blowfish (ECB) and written as upper-case hex digits. The
// device codec keeps device passwords (devices.db) under device key A (flag 1)
// or B (flag 0); the user codec keeps user passwords (users.db) under the user
// key. Decoding reports a text that is not such a cipher text as undecodable,
// so that a damaged value is never taken for an empty password.
#pragma once

#include "common/BlowfishCipher.h"

#include <QByteArray>

class CCoreKeySettings;

class CPasswordCodec {
public:
  // The user codec decodes at most 100 bytes: 200 hex digits.
  static const int kUserCipherTextLimit = 200;

  // The codec under the program's key settings, keyed at the first call.
  static const CPasswordCodec& GetInstance();
  explicit CPasswordCodec(const CCoreKeySettings& keys);

  // The plain text (up to its first zero byte, if any) as hex cipher text:
  // 16 digits per started 8 bytes, and 16 more when the length is a multiple
  // of 8 (the empty text gives 16). False for a flag other than 0 or 1.
  bool EncodeDevicePassword(const QByteArray& plain, QByteArray& cipherText, int flag) const;
  // The plain text of a cipher text; false (plain cleared) when the text is
  // empty, has an odd length or a character outside "0"-"9" and "A"-"F"
  // (lower case included), is not whole 8-byte blocks, or the flag is bad.
  bool DecodeDevicePassword(const QByteArray& cipherText, QByteArray& plain, int flag) const;

  // As the device codec under the user key. Encoding refuses a text of 96
  // bytes or more, whose cipher text would be longer than the decoder takes.
  bool EncodeUserPassword(const QByteArray& plain, QByteArray& cipherText) const;
  // As the device codec; also false above kUserCipherTextLimit digits.
  bool DecodeUserPassword(const QByteArray& cipherText, QByteArray& plain) const;

private:
  const CBlowfishCipher* DeviceCipher(int flag) const;
  static bool Encode(const CBlowfishCipher& cipher, const QByteArray& plain, QByteArray& cipherText);
  static bool Decode(const CBlowfishCipher& cipher, const QByteArray& cipherText, QByteArray& plain);

  CBlowfishCipher m_deviceA;  // device key A, flag 1
  CBlowfishCipher m_deviceB;  // device key B, flag 0
  CBlowfishCipher m_user;     // user key
};

// The codecs under the program's key settings (CPasswordCodec::GetInstance).
[[nodiscard]] bool EncodeDevicePassword(const QByteArray& plain, QByteArray& cipherText, int flag);
[[nodiscard]] bool DecodeDevicePassword(const QByteArray& cipherText, QByteArray& plain, int flag);
[[nodiscard]] bool EncodeUserPassword(const QByteArray& plain, QByteArray& cipherText);
[[nodiscard]] bool DecodeUserPassword(const QByteArray& cipherText, QByteArray& plain);
