/* MD5 (RFC 1321) of the RTSP client, for its Digest answers; a thin layer over
 * libcrypto so that the library carries no digest code of its own. */
#pragma once

#include <stddef.h>

struct evp_md_ctx_st;

/* A running digest; md5_init before use, md5_final or md5_final_hex ends it. */
struct Md5Context {
    evp_md_ctx_st *evp;
};

int md5_init(Md5Context *ctx);
int md5_update(Md5Context *ctx, const void *data, size_t len);
/* Writes the 16-byte digest and releases the context. */
int md5_final(Md5Context *ctx, unsigned char digest[16]);

/* Ends the digest as 32 lower-case hex digits and a terminator, written to out
 * (33 bytes) or, when out is NULL, to a new buffer that the caller frees with
 * free(). Returns the text, or NULL when out was NULL and allocation failed. */
char *md5_final_hex(Md5Context *ctx, char *out);
char *md5_hex(const void *data, size_t len, char *out);
