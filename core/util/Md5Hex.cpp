/*
 * Digests the text with libcrypto's one-shot MD5, then cuts and cases the hex digits by form.
 */
#include "util/Md5Hex.h"

#include <openssl/evp.h>

QByteArray md5Hex(const QByteArray& text, int form)
{
  if (form < Md5HexMiddleLower || form > Md5HexFullUpper)
    return QByteArray();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.constData(), static_cast<size_t>(text.size()), digest, &size, EVP_md5(), nullptr) != 1 || size != 16)
    return QByteArray();
  const bool middle = form == Md5HexMiddleLower || form == Md5HexMiddleUpper;
  // Eight bytes from offset 4 give digits 9 to 24 of the full form's 32, so both forms come from
  // one digest.
  const QByteArray bytes = middle ? QByteArray(reinterpret_cast<const char*>(digest) + 4, 8)
                                  : QByteArray(reinterpret_cast<const char*>(digest), 16);
  const QByteArray hex = bytes.toHex();
  const bool upper = form == Md5HexMiddleUpper || form == Md5HexFullUpper;
  return upper ? hex.toUpper() : hex;
}
