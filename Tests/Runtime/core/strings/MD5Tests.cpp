/*
 * Checks the incremental MD5 class on known digests and on input delivered in pieces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Runtime/core/strings/MD5.h"

namespace md5_tests
{
// Starts a new digest for each call and feeds the text in one Update, which makes it the reference
// for the piecewise test.
std::string DigestOf(const std::string& text)
{
    MD5Digest digest;
    digest.Update(text.data(), text.size());
    return digest.FinishHex();
}

TEST(MD5Digest, MatchesTheReferenceVectors)
{
    EXPECT_EQ(DigestOf(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(DigestOf("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(DigestOf("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(DigestOf("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
              "57edf4a22be3c955ac49da2e2107b67a");
}

TEST(MD5Digest, PiecesGiveTheDigestOfTheWhole)
{
    const std::string text(200, 'x');
    MD5Digest pieces;
    // The 200 bytes arrive as 28 pieces of 7 and one of 4, so bytes left over from one Update must
    // be kept for the next.
    for (size_t at = 0; at < text.size(); at += 7)
        pieces.Update(text.data() + at, std::min<size_t>(7, text.size() - at));
    EXPECT_EQ(pieces.FinishHex(), DigestOf(text));
}
} // namespace md5_tests
