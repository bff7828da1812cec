/*
 * Wraps libcrypto's digest context so that a null evp marks a digest that failed to start or has
 * ended, and later update or final calls return -1.
 */
#include "rtsp_md5.h"

#include <openssl/evp.h>

#include <stdlib.h>

int md5_init(Md5Context *ctx)
{
    ctx->evp = EVP_MD_CTX_new();
    if (!ctx->evp)
        return -1;
    if (EVP_DigestInit_ex(ctx->evp, EVP_md5(), nullptr) != 1) {
        EVP_MD_CTX_free(ctx->evp);
        ctx->evp = nullptr;
        return -1;
    }
    return 0;
}

int md5_update(Md5Context *ctx, const void *data, size_t len)
{
    if (!ctx->evp)
        return -1;
    return EVP_DigestUpdate(ctx->evp, data, len) == 1 ? 0 : -1;
}

int md5_final(Md5Context *ctx, unsigned char digest[16])
{
    if (!ctx->evp)
        return -1;
    unsigned int n = 0;
    const int ok = EVP_DigestFinal_ex(ctx->evp, digest, &n);
    // Freed even when finalising failed, so the caller has nothing left to release.
    EVP_MD_CTX_free(ctx->evp);
    ctx->evp = nullptr;
    return ok == 1 && n == 16 ? 0 : -1;
}

char *md5_final_hex(Md5Context *ctx, char *out)
{
    static const char digits[] = "0123456789abcdef";
    unsigned char digest[16] = {};
    const int rc = md5_final(ctx, digest);
    if (!out) {
        out = static_cast<char *>(malloc(33));
        if (!out)
            return nullptr;
    }
    // A failed digest gives an empty string, so a non-null result alone does not prove success.
    if (rc != 0) {
        out[0] = '\0';
        return out;
    }
    for (int i = 0; i < 16; ++i) {
        // High nibble first: 0x3f in byte 1 puts '3' at out[2] and 'f' at out[3].
        out[2 * i] = digits[digest[i] >> 4];
        out[2 * i + 1] = digits[digest[i] & 0xF];
    }
    out[32] = '\0';
    return out;
}

char *md5_hex(const void *data, size_t len, char *out)
{
    Md5Context ctx;
    // After a failed init evp is null, and md5_final_hex yields the empty string.
    if (md5_init(&ctx) == 0)
        md5_update(&ctx, data, len);
    return md5_final_hex(&ctx, out);
}
