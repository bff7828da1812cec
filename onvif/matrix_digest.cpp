// The MD5 and SHA-1 digest exports, kept under their old names for callers
// that bind them; the digests themselves are libcrypto's.
#define OPENSSL_SUPPRESS_DEPRECATED // the one-shot-context API fits a caller-owned record
#include <openssl/md5.h>
#include <openssl/sha.h>

#include "quillon.h"

static_assert(sizeof(MD5_CTX) <= sizeof(matrixDigestContext_t), "MD5 state fits the context");
static_assert(sizeof(SHA_CTX) <= sizeof(matrixDigestContext_t), "SHA-1 state fits the context");
static_assert(alignof(MD5_CTX) <= alignof(matrixDigestContext_t), "MD5 state alignment");
static_assert(alignof(SHA_CTX) <= alignof(matrixDigestContext_t), "SHA-1 state alignment");

namespace {

MD5_CTX *md5_state(matrixDigestContext_t *ctx)
{
    return reinterpret_cast<MD5_CTX *>(ctx->opaque);
}

SHA_CTX *sha1_state(matrixDigestContext_t *ctx)
{
    return reinterpret_cast<SHA_CTX *>(ctx->opaque);
}

} // namespace

extern "C" {

QUILLON_API void matrixMd5Init(matrixDigestContext_t *ctx)
{
    if (ctx)
        MD5_Init(md5_state(ctx));
}

QUILLON_API void matrixMd5Update(matrixDigestContext_t *ctx, const unsigned char *data,
                                 uint32_t length)
{
    if (ctx && data)
        MD5_Update(md5_state(ctx), data, length);
}

QUILLON_API int32_t matrixMd5Final(matrixDigestContext_t *ctx, unsigned char *hash)
{
    if (!ctx || !hash)
        return -1;
    MD5_Final(hash, md5_state(ctx));
    return MATRIX_MD5_HASH_SIZE;
}

QUILLON_API void matrixSha1Init(matrixDigestContext_t *ctx)
{
    if (ctx)
        SHA1_Init(sha1_state(ctx));
}

QUILLON_API void matrixSha1Update(matrixDigestContext_t *ctx, const unsigned char *data,
                                  uint32_t length)
{
    if (ctx && data)
        SHA1_Update(sha1_state(ctx), data, length);
}

QUILLON_API int32_t matrixSha1Final(matrixDigestContext_t *ctx, unsigned char *hash)
{
    if (!ctx || !hash)
        return -1;
    SHA1_Final(hash, sha1_state(ctx));
    return MATRIX_SHA1_HASH_SIZE;
}

} // extern "C"
