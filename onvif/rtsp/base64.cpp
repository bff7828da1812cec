/*
 * Converts between bytes and Base64 text in buffers the caller supplies. Encoding splits each
 * three bytes, joined as one 24-bit value, into four 6-bit alphabet indexes; decoding collects 6
 * bits per character and emits a byte once eight are ready. The encoder takes no output limit, so
 * its buffer is sized with base64_encoded_size first.
 */
#include "base64.h"

namespace {

const char k_alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int decode_char(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

size_t base64_encoded_size(size_t len)
{
    // Rounds up to whole groups: 4 bytes give 6 / 3 * 4 + 1 = 9.
    return (len + 2) / 3 * 4 + 1;
}

size_t base64_encode(const uint8_t *data, size_t len, char *out)
{
    size_t o = 0;
    size_t i = 0;
    for (; i + 2 < len; i += 3) {
        const uint32_t v = static_cast<uint32_t>(data[i]) << 16 | data[i + 1] << 8 | data[i + 2];
        out[o++] = k_alphabet[v >> 18];
        out[o++] = k_alphabet[(v >> 12) & 63];
        out[o++] = k_alphabet[(v >> 6) & 63];
        out[o++] = k_alphabet[v & 63];
    }
    if (i < len) {
        uint32_t v = static_cast<uint32_t>(data[i]) << 16;
        if (i + 1 < len)
            v |= static_cast<uint32_t>(data[i + 1]) << 8;
        out[o++] = k_alphabet[v >> 18];
        out[o++] = k_alphabet[(v >> 12) & 63];
        out[o++] = i + 1 < len ? k_alphabet[(v >> 6) & 63] : '=';
        out[o++] = '=';
    }
    out[o] = '\0';
    return o;
}

int base64_decode(const char *text, size_t text_len, uint8_t *out, size_t out_size,
                  size_t *out_len)
{
    while (text_len > 0 && text[text_len - 1] == '=')
        --text_len;
    // One leftover character carries only 6 bits, too few for a byte.
    if (text_len % 4 == 1)
        return -1;
    size_t o = 0;
    uint32_t acc = 0;
    int bits = 0;
    for (size_t i = 0; i < text_len; ++i) {
        const int v = decode_char(text[i]);
        if (v < 0)
            return -1;
        // At most 12 bits are pending here, so the mask drops only bits already written out.
        acc = (acc << 6 | static_cast<uint32_t>(v)) & 0xFFFFFFu;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // On failure out may be partly filled, while *out_len keeps its old value.
            if (o >= out_size)
                return -1;
            out[o++] = static_cast<uint8_t>(acc >> bits);
        }
    }
    *out_len = o;
    return 0;
}
