#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Platform/UrlConnection/DownloadBuffer.h"

namespace download_buffer_tests
{
// Bytes that tell their position, so a lost or moved piece shows.
std::string PatternBytes(size_t start, size_t length)
{
    std::string bytes(length, '\0');
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<char>((start + i) * 131 % 251);
    return bytes;
}

TEST(DownloadBuffer, KeepsEveryByteWhileGrowingFromSmallToMapped)
{
    const struct
    {
        size_t reserved;
        size_t piece;
        size_t total;
    } cases[] = {
        {0, 1000, 10000},                    // small, grown by doubling
        {0, 300 * 1024, 9 << 20},            // grows from the heap into mapped memory and on
        {64 << 20, 16 * 1024, 64 << 20},     // mapped at once for an announced length
        {3 << 20, 1 << 20, 7 << 20},         // an announced length that was too small
    };
    for (const auto& c : cases)
    {
        DownloadBuffer buffer;
        EXPECT_EQ(buffer.Data(), nullptr);
        buffer.Reserve(c.reserved);
        for (size_t at = 0; at < c.total; at += c.piece)
        {
            const std::string piece = PatternBytes(at, std::min(c.piece, c.total - at));
            buffer.Append(piece.data(), piece.size());
        }
        ASSERT_EQ(buffer.Size(), c.total);
        ASSERT_NE(buffer.Data(), nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.Data()), buffer.Size()), PatternBytes(0, c.total))
            << c.total;
        buffer.Clear();
        EXPECT_EQ(buffer.Data(), nullptr);
        EXPECT_EQ(buffer.Size(), 0u);
    }
}
} // namespace download_buffer_tests
