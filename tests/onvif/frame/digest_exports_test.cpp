// Known digests through the names the shared library exports.
#include "quillon.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DigestRow {
    const char *what;
    std::string input;
    const char *hex;
};

// Each byte gives two digits, high half first, so 0xd4 becomes "d4". The digits are lower case
// because the rows are compared as exact text. A length of 0 gives an empty string.
std::string to_hex(const unsigned char *bytes, int length)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < length; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

using InitFn = void (*)(matrixDigestContext_t *);
using UpdateFn = void (*)(matrixDigestContext_t *, const unsigned char *, uint32_t);
using FinalFn = int32_t (*)(matrixDigestContext_t *, unsigned char *);

// Feeds input in pieces of chunk bytes (0: all at once).
std::string digest(InitFn init, UpdateFn update, FinalFn final_fn, const std::string &input,
                   size_t chunk, int expected_length)
{
    // The context starts uninitialised, so init has to run before the first update.
    matrixDigestContext_t ctx;
    init(&ctx);
    const auto *data = reinterpret_cast<const unsigned char *>(input.data());
    if (chunk == 0) {
        update(&ctx, data, static_cast<uint32_t>(input.size()));
    } else {
        // The last piece is cut to what remains: 80 bytes in pieces of 64 are fed as 64 and then
        // 16. An empty input with a nonzero chunk makes no update call at all, so its digest must
        // come from init and final alone.
        for (size_t at = 0; at < input.size(); at += chunk) {
            const size_t n = std::min(chunk, input.size() - at);
            update(&ctx, data + at, static_cast<uint32_t>(n));
        }
    }
    // Room for either digest, 16 bytes for MD5 or 20 for SHA-1.
    unsigned char hash[32] = {};
    const int32_t length = final_fn(&ctx, hash);
    EXPECT_EQ(length, expected_length);
    // A final that returns -1 yields an empty string here, which matches no row, so the caller's
    // comparison fails as well as the length check.
    return to_hex(hash, length > 0 ? length : 0);
}

// RFC 1321, appendix A.5.
const DigestRow kMd5Rows[] = {
    {"empty", "", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"alphabet", "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"alphanumerics", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"eight times 1234567890",
     "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

// FIPS 180 examples.
const DigestRow kSha1Rows[] = {
    {"empty", "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    {"abc", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {"two blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
    {"a million a", std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
};

// Both digests work on 64-byte blocks. Pieces of 64 end exactly on a block, 65 run one byte over,
// and 1 and 7 make a block build up over several updates; with 7, the tenth piece starts at byte
// 63 and straddles the boundary.
const size_t kChunks[] = {0, 1, 7, 64, 65};

TEST(DigestExports, Md5KnownVectorsInAnySplit)
{
    for (const DigestRow &row : kMd5Rows) {
        for (size_t chunk : kChunks)
            EXPECT_EQ(digest(matrixMd5Init, matrixMd5Update, matrixMd5Final, row.input, chunk,
                             MATRIX_MD5_HASH_SIZE),
                      row.hex)
                << row.what << ", pieces of " << chunk;
    }
}

TEST(DigestExports, Sha1KnownVectorsInAnySplit)
{
    for (const DigestRow &row : kSha1Rows) {
        for (size_t chunk : kChunks) {
            // Only the million-byte row is over this limit. It still runs with the other sizes,
            // down to pieces of 7, which take 142858 updates.
            if (chunk == 1 && row.input.size() > 100000)
                continue; // a million calls add nothing over the shorter rows
            EXPECT_EQ(digest(matrixSha1Init, matrixSha1Update, matrixSha1Final, row.input, chunk,
                             MATRIX_SHA1_HASH_SIZE),
                      row.hex)
                << row.what << ", pieces of " << chunk;
        }
    }
}

TEST(DigestExports, NullArgumentsAreRefusedWithoutWriting)
{
    matrixDigestContext_t ctx;
    unsigned char hash[20] = {};
    // These four calls return nothing, so the check is simply that they come back without touching
    // the null context.
    matrixMd5Init(nullptr);
    matrixMd5Update(nullptr, hash, 4);
    matrixSha1Init(nullptr);
    matrixSha1Update(nullptr, hash, 4);
    EXPECT_EQ(matrixMd5Final(nullptr, hash), -1);
    EXPECT_EQ(matrixSha1Final(nullptr, hash), -1);

    matrixMd5Init(&ctx);
    // MD5 mixes the message length into its result, so even counting these 10 bytes without
    // reading them would change the digest expected below.
    matrixMd5Update(&ctx, nullptr, 10); // ignored
    // The refused final must leave the context as it was. The next final on the same context still
    // has to give the digest of empty input.
    EXPECT_EQ(matrixMd5Final(&ctx, nullptr), -1);
    EXPECT_EQ(matrixMd5Final(&ctx, hash), MATRIX_MD5_HASH_SIZE);
    EXPECT_EQ(to_hex(hash, 16), "d41d8cd98f00b204e9800998ecf8427e");
}

} // namespace
