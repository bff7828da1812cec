/* Base64 with the alphabet and "=" padding of RFC 4648, for Basic
 * credentials and the parameter sets of a session description. */
#pragma once

#include <stddef.h>
#include <stdint.h>

/* Size of the text that base64_encode writes for len bytes, terminator included. */
size_t base64_encoded_size(size_t len);

/* Writes the text and a terminator to out, which holds base64_encoded_size(len)
 * bytes; returns the text length. */
size_t base64_encode(const uint8_t *data, size_t len, char *out);

/* Decodes text_len characters (padding optional) into out of out_size bytes.
 * Returns 0 with *out_len set, or -1 for a character outside the alphabet,
 * misplaced padding, a dangling single character or an output that would not fit. */
int base64_decode(const char *text, size_t text_len, uint8_t *out, size_t out_size,
                  size_t *out_len);
