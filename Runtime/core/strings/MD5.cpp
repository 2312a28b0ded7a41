/*
 * Computes an MD5 digest over a message that arrives in pieces of any size. Update collects bytes
 * in m_Buffer and hands each full 64-byte block to ProcessBlock, which folds it into m_State.
 * Finish pads the message through Update itself, so the last block takes the same path, and then
 * writes m_State out as the digest. m_Length counts the bytes fed and also tells how full the
 * buffer is.
 */
#include "Runtime/core/strings/MD5.h"

#include <algorithm>
#include <cstring>

namespace md5_digest
{
const uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
const int kShifts[64] = {7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
                         14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
                         4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21};

// bits must be 1 to 31, as a shift by 32 would be undefined; the values in kShifts stay within 4
// to 23.
uint32_t RotateLeft(uint32_t value, int bits)
{
    return (value << bits) | (value >> (32 - bits));
}
} // namespace md5_digest

MD5Digest::MD5Digest() : m_State{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}, m_Buffer{} {}

void MD5Digest::ProcessBlock(const uint8_t block[64])
{
    uint32_t words[16];
    // Assembled byte by byte, so the words are little-endian on any host.
    for (int i = 0; i < 16; ++i)
        words[i] = static_cast<uint32_t>(block[i * 4]) | static_cast<uint32_t>(block[i * 4 + 1]) << 8 |
                   static_cast<uint32_t>(block[i * 4 + 2]) << 16 | static_cast<uint32_t>(block[i * 4 + 3]) << 24;
    uint32_t a = m_State[0], b = m_State[1], c = m_State[2], d = m_State[3];
    for (int i = 0; i < 64; ++i)
    {
        uint32_t f;
        int g;
        if (i < 16)
        {
            f = (b & c) | (~b & d);
            g = i;
        }
        else if (i < 32)
        {
            f = (d & b) | (~d & c);
            // Each round of 16 steps uses every word once, in its own order: here i = 16, 17, 18
            // picks words 1, 6, 11.
            g = (5 * i + 1) % 16;
        }
        else if (i < 48)
        {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        }
        else
        {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        const uint32_t rotated =
            md5_digest::RotateLeft(a + f + md5_digest::kSines[i] + words[g], md5_digest::kShifts[i]);
        // The order matters: each value is copied onward before it is overwritten, and b changes
        // last.
        a = d;
        d = c;
        c = b;
        b = b + rotated;
    }
    m_State[0] += a;
    m_State[1] += b;
    m_State[2] += c;
    m_State[3] += d;
}

void MD5Digest::Update(const void* data, size_t length)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    // Read before m_Length grows, as it is the fill level left by earlier calls. With 60 bytes
    // held, a 10-byte piece first adds 4, which completes a block, and then leaves 6 in the
    // buffer.
    size_t used = static_cast<size_t>(m_Length % 64);
    m_Length += length;
    while (length > 0)
    {
        const size_t take = std::min(length, 64 - used);
        std::memcpy(m_Buffer + used, bytes, take);
        used += take;
        bytes += take;
        length -= take;
        if (used == 64)
        {
            ProcessBlock(m_Buffer);
            used = 0;
        }
    }
}

void MD5Digest::Finish(uint8_t digest[16])
{
    // Taken first, because the padding below goes through Update and raises m_Length.
    const uint64_t bitLength = m_Length * 8;
    const uint8_t padStart = 0x80;
    Update(&padStart, 1);
    const uint8_t zero = 0;
    // Leaves exactly 8 bytes of the block for the length. A 3-byte message gets 0x80 and 52 zeros
    // and fits one block; a 56-byte message gets 63 zeros and needs a second block.
    while (m_Length % 64 != 56)
        Update(&zero, 1);
    uint8_t lengthBytes[8];
    for (int i = 0; i < 8; ++i)
        lengthBytes[i] = static_cast<uint8_t>(bitLength >> (8 * i));
    Update(lengthBytes, 8);
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            digest[i * 4 + k] = static_cast<uint8_t>(m_State[i] >> (8 * k));
}

std::string MD5Digest::FinishHex()
{
    uint8_t digest[16];
    Finish(digest);
    static const char kHexDigits[] = "0123456789abcdef";
    std::string hex(32, '0');
    for (int i = 0; i < 16; ++i)
    {
        hex[i * 2] = kHexDigits[digest[i] >> 4];
        hex[i * 2 + 1] = kHexDigits[digest[i] & 15];
    }
    return hex;
}
