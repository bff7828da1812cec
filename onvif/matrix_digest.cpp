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

template <typename State>
State *state_of(matrixDigestContext_t *ctx)
{
    return reinterpret_cast<State *>(ctx->opaque);
}

// Both digests have libcrypto's init / update / final shape; these give them
// the exports' null checks and results.
template <typename State>
void digest_init(matrixDigestContext_t *ctx, int (*init)(State *))
{
    if (ctx)
        init(state_of<State>(ctx));
}

template <typename State>
void digest_update(matrixDigestContext_t *ctx, const unsigned char *data, uint32_t length,
                   int (*update)(State *, const void *, size_t))
{
    if (ctx && data)
        update(state_of<State>(ctx), data, length);
}

template <typename State>
int32_t digest_final(matrixDigestContext_t *ctx, unsigned char *hash,
                     int (*final)(unsigned char *, State *), int32_t hash_size)
{
    if (!ctx || !hash)
        return -1;
    final(hash, state_of<State>(ctx));
    return hash_size;
}

} // namespace

extern "C" {

QUILLON_API void matrixMd5Init(matrixDigestContext_t *ctx)
{
    digest_init(ctx, MD5_Init);
}

QUILLON_API void matrixMd5Update(matrixDigestContext_t *ctx, const unsigned char *data,
                                 uint32_t length)
{
    digest_update(ctx, data, length, MD5_Update);
}

QUILLON_API int32_t matrixMd5Final(matrixDigestContext_t *ctx, unsigned char *hash)
{
    return digest_final(ctx, hash, MD5_Final, MATRIX_MD5_HASH_SIZE);
}

QUILLON_API void matrixSha1Init(matrixDigestContext_t *ctx)
{
    digest_init(ctx, SHA1_Init);
}

QUILLON_API void matrixSha1Update(matrixDigestContext_t *ctx, const unsigned char *data,
                                  uint32_t length)
{
    digest_update(ctx, data, length, SHA1_Update);
}

QUILLON_API int32_t matrixSha1Final(matrixDigestContext_t *ctx, unsigned char *hash)
{
    return digest_final(ctx, hash, SHA1_Final, MATRIX_SHA1_HASH_SIZE);
}

} // extern "C"
