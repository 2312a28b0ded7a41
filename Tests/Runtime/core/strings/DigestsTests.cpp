/*
 * Checks MD5 and SHA-1 against known digests, through the one-call helpers and through the
 * incremental classes. Both classes are fed with Update and closed with one Finish or FinishHex,
 * and cutting the input into pieces must not change the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Runtime/core/strings/Digests.h"

namespace digests_tests
{
TEST(Digests, MatchTheReferenceVectors)
{
    // The empty text exercises padding alone. The 80-digit text is longer than the 64-byte block
    // of both algorithms, so it needs a second one.
    const struct
    {
        std::string text;
        const char* md5;
        const char* sha1;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0", "c12252ceda8be8994d5fa0290a47231c1d16aae3"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a", "50abf5706a150990a08b2c5ea40fa0e585554732"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(MD5Hex(c.text.data(), c.text.size()), c.md5) << c.text;
        EXPECT_EQ(SHA1Hex(c.text.data(), c.text.size()), c.sha1) << c.text;
    }
}

TEST(Digests, PiecesGiveTheDigestOfTheWhole)
{
    const std::string text(200, 'x');
    MD5Digest md5;
    SHA1Digest sha1;
    // Pieces of 7 do not divide 64, so some straddle a block boundary: the tenth covers bytes 63
    // to 69. The last piece has 4 bytes, as 28 * 7 = 196.
    for (size_t at = 0; at < text.size(); at += 7)
    {
        const size_t length = std::min<size_t>(7, text.size() - at);
        md5.Update(text.data() + at, length);
        sha1.Update(text.data() + at, length);
    }
    EXPECT_EQ(md5.FinishHex(), MD5Hex(text.data(), text.size()));
    EXPECT_EQ(sha1.FinishHex(), SHA1Hex(text.data(), text.size()));
}

TEST(Digests, RawDigestHasTheKindsSize)
{
    MD5Digest md5;
    SHA1Digest sha1;
    EXPECT_EQ(md5.DigestSize(), MD5Digest::kSize);
    EXPECT_EQ(sha1.DigestSize(), SHA1Digest::kSize);
    // Finish writes the raw bytes into the caller's buffer, which needs room for kSize of them.
    uint8_t raw[MD5Digest::kSize];
    md5.Update("abc", 3);
    md5.Finish(raw);
    // First and last byte of the digest of "abc", whose hex text starts with 90 and ends with 72.
    EXPECT_EQ(raw[0], 0x90);
    EXPECT_EQ(raw[15], 0x72);
}
} // namespace digests_tests
