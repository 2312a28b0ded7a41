/*
 * Checks the exact bits that BitStream writes, then the string encoding built on it and the
 * address type used by the peers. Most tests write values, compare the raw bytes or bit count, and
 * read the values back through the same stream, whose read position moves apart from its write
 * position. Failed reads matter as much as good ones: they must leave both the target and the read
 * position as they were.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Platform/NetworkPeer/BitStream.h"
#include "Platform/NetworkPeer/NetworkString.h"
#include "Platform/NetworkPeer/SystemAddress.h"

namespace BitStreamTests
{
// Includes the last partial byte, whose unused low bits the expected values below take as zero.
std::vector<uint8_t> Bytes(const BitStream& stream)
{
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}
}

using BitStreamTests::Bytes;

TEST(BitStream, BitsGoMostSignificantFirstAndPartialBytesKeepTheirLowBits)
{
    BitStream stream;
    stream.Write1();
    const uint32_t value = 0x01020304;
    // In little-endian memory the value is 04 03 02 01. Behind the single 1 bit, every byte moves
    // right by one: 1 followed by 0000010 gives 0x82, and the final bit of 01 ends up alone as
    // 0x80.
    stream.WriteBits(reinterpret_cast<const uint8_t*>(&value), 32);
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 33u);
    EXPECT_EQ(Bytes(stream), (std::vector<uint8_t>{0x82, 0x01, 0x81, 0x00, 0x80}));

    // 10 bits of 1000 (E8 03): the whole first byte, then the two low bits of 03.
    BitStream tenBits;
    const uint16_t id = 1000;
    tenBits.WriteBits(reinterpret_cast<const uint8_t*>(&id), 10);
    EXPECT_EQ(Bytes(tenBits), (std::vector<uint8_t>{0xE8, 0xC0}));
    // Left-aligned, the partial byte gives its high bits instead.
    BitStream leftAligned;
    const uint8_t high = 0xA0;
    // The top three bits of 0xA0 are 101. Taking the low bits instead would write 000.
    leftAligned.WriteBits(&high, 3, false);
    EXPECT_EQ(Bytes(leftAligned), (std::vector<uint8_t>{0xA0}));

    bool bit = false;
    ASSERT_TRUE(stream.ReadBit(bit));
    EXPECT_TRUE(bit);
    uint32_t readBack = 0;
    ASSERT_TRUE(stream.ReadBits(reinterpret_cast<uint8_t*>(&readBack), 32));
    EXPECT_EQ(readBack, value);
    // Starts with all bits set, so the result is 1000 only if the read also clears the six bits
    // above the ten it fills.
    uint16_t idBack = 0xFFFF;
    ASSERT_TRUE(tenBits.ReadBits(reinterpret_cast<uint8_t*>(&idBack), 10));
    EXPECT_EQ(idBack, 1000);
}

TEST(BitStream, ShortReadsFailAndLeaveTheirTarget)
{
    BitStream stream;
    stream.WriteBytes("abc", 3);
    // The stream now holds 25 bits, so reads of 32 bits and of 4 bytes both ask for too much.
    stream.Write0();
    uint32_t word = 0x5A5A5A5A;
    EXPECT_FALSE(stream.ReadBits(reinterpret_cast<uint8_t*>(&word), 32));
    EXPECT_EQ(word, 0x5A5A5A5Au);
    EXPECT_EQ(stream.GetReadOffset(), 0u);
    char text[4] = "xyz";
    EXPECT_FALSE(stream.ReadBytes(text, 4));
    EXPECT_STREQ(text, "xyz");
    ASSERT_TRUE(stream.ReadBytes(text, 3));
    bool bit = true;
    ASSERT_TRUE(stream.ReadBit(bit));
    EXPECT_FALSE(bit);
    EXPECT_FALSE(stream.ReadBit(bit));
    EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0u);

    // Rewinds reading only and keeps the 25 bits, whereas Reset below drops the contents.
    stream.ResetReadPointer();
    EXPECT_EQ(stream.GetNumberOfUnreadBits(), 25u);
    stream.Reset();
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 0u);
    EXPECT_FALSE(BitStream::DoEndianSwap());
}

TEST(BitStream, GrowsPastItsInlineBufferAndCopiesGivenBytes)
{
    BitStream stream;
    std::vector<uint8_t> written;
    // Unaligned, so every byte goes through the bit path across the move to the heap.
    stream.Write1();
    for (int i = 0; i < 1000; ++i)
    {
        // The factor 7 makes neighbouring bytes differ, so a lost or shifted byte shows up in the
        // comparison.
        const uint8_t byte = static_cast<uint8_t>(i * 7);
        stream.WriteBits(&byte, 8);
        written.push_back(byte);
    }
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 8001u);
    bool bit = false;
    ASSERT_TRUE(stream.ReadBit(bit));
    std::vector<uint8_t> read(1000);
    ASSERT_TRUE(stream.ReadBytes(read.data(), 1000));
    EXPECT_EQ(read, written);

    const uint8_t source[] = {0xF0, 0x0F, 0xFF};
    // Only 12 bits of the three bytes count: F0 and the high half of 0F, which is zero. Those four
    // bits land in the low half of the second byte, giving 0x00F0.
    BitStream copy(source, 3, 12);
    EXPECT_EQ(copy.GetNumberOfBitsUsed(), 12u);
    uint16_t value = 0;
    ASSERT_TRUE(copy.ReadBits(reinterpret_cast<uint8_t*>(&value), 12));
    EXPECT_EQ(value, 0x00F0);
}

TEST(NetworkString, RoundTripsAndRefusesWhatDoesNotFit)
{
    BitStream stream;
    // One leading bit puts both strings off the byte boundary.
    stream.Write1();
    EncodeString("Tobbin", stream);
    EncodeString("", stream);
    bool bit = false;
    stream.ReadBit(bit);
    char text[16];
    ASSERT_TRUE(DecodeString(text, sizeof(text), stream, 0));
    EXPECT_STREQ(text, "Tobbin");
    ASSERT_TRUE(DecodeString(text, sizeof(text), stream, 0));
    EXPECT_STREQ(text, "");

    // The terminator must fit too: 6 bytes need a capacity of 7.
    BitStream tight;
    EncodeString("Tobbin", tight);
    char small[6] = "....";
    EXPECT_FALSE(DecodeString(small, sizeof(small), tight, 0));
    EXPECT_STREQ(small, "....");
    EXPECT_EQ(tight.GetReadOffset(), 0u);

    // A length past the bits left, and a length past the largest capacity.
    for (uint32_t length : {10u, 5000u})
    {
        BitStream forged;
        // Writes the length field by hand. A length of 10 asks for 80 bits where only the 24 of
        // "abc" follow.
        forged.WriteBits(reinterpret_cast<const uint8_t*>(&length), 32);
        forged.WriteBytes("abc", 3);
        std::vector<char> out(kMaxEncodedStringCapacity);
        EXPECT_FALSE(DecodeString(out.data(), kMaxEncodedStringCapacity, forged, 0)) << length;
        EXPECT_EQ(forged.GetReadOffset(), 0u);
    }
}

TEST(SystemAddress, EqualityTextAndClock)
{
    const SystemAddress local = SystemAddress::FromText("127.0.0.1", 25000);
    SystemAddress sameElsewhere = local;
    // The index is not part of an address's identity, so the two must still compare equal.
    sameElsewhere.systemIndex = 7;
    EXPECT_EQ(local, sameElsewhere);
    EXPECT_FALSE(local == SystemAddress::FromText("127.0.0.1", 25001));
    EXPECT_EQ(local.ToString(), "127.0.0.1:25000");
    EXPECT_EQ(SystemAddress().ToString(), "UNASSIGNED_SYSTEM_ADDRESS");
    EXPECT_EQ(kUnassignedSystemAddress.binaryAddress, 0xFFFFFFFFu);
    EXPECT_EQ(kUnassignedSystemAddress.port, 0xFFFF);
    // Text that is no address gives the unassigned value, so callers can test for that.
    EXPECT_TRUE(SystemAddress::FromText("not an address", 1).IsUnassigned());

    const uint64_t before = GetNetworkTime();
    // Two readings may fall on the same tick, so equal times are allowed.
    EXPECT_GE(GetNetworkTime(), before);
}
