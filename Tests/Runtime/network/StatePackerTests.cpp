/*
 * Pins down the bits that NetworkViewID and StatePacker write and how they read them back.
 * StatePacker is tested in two modes: plain, where each value is written whole, and delta, where a
 * value is compared with a previous state and a new state is built alongside the stream. The new
 * state of one step becomes the previous state of the next, so writer and reader must serialize
 * the same values in the same order from equal states.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Platform/NetworkPeer/BitStream.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/network/NetworkViewID.h"
#include "Runtime/network/StatePacker.h"

namespace StatePackerTests
{
std::vector<uint8_t> WrittenBytes(const BitStream& stream)
{
    // A partly filled last byte counts as used, so 33 bits give five bytes.
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}
}

using StatePackerTests::WrittenBytes;

TEST(NetworkViewID, CompactFormsTextAndShortReads)
{
    const struct
    {
        // The cases sit on both sides of the size limit: 16383 is fourteen one bits and still fits
        // in 16 bits, while 16384 needs one bit more and takes 32.
        NetworkViewID id;
        std::vector<uint8_t> bytes;
        uint32_t bits;
    } cases[] = {
        {NetworkViewID::Scene(3, 1000), {0x0F, 0xA3}, 16},
        {NetworkViewID::Scene(16, 5), {0x82, 0x00, 0x01, 0x40}, 32},
        {NetworkViewID::Allocated(16383), {0x7F, 0xFF}, 16},
        {NetworkViewID::Allocated(16384), {0xA0, 0x08, 0x00, 0x00}, 32},
        {NetworkViewID::Allocated(NetworkViewID::kMaxAllocatedID), {0xBF, 0xFF, 0xFF, 0xFF}, 32},
    };
    for (const auto& c : cases)
    {
        BitStream stream;
        ASSERT_TRUE(c.id.Write(stream)) << c.id.ToString();
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), c.bits) << c.id.ToString();
        EXPECT_EQ(WrittenBytes(stream), c.bytes) << c.id.ToString();
        NetworkViewID back;
        ASSERT_TRUE(back.Read(stream));
        EXPECT_EQ(back, c.id);
    }
    EXPECT_EQ(NetworkViewID::Scene(3, 1000).ToString(), "SceneID: 1000 Level Prefix: 3");
    EXPECT_EQ(NetworkViewID::Allocated(42).ToString(), "AllocatedID: 42");

    // Ids the compact form cannot hold write nothing.
    for (const NetworkViewID& tooBig : {NetworkViewID::Scene(0, 16384), NetworkViewID::Scene(32768, 1),
                                         NetworkViewID::Allocated(NetworkViewID::kMaxAllocatedID + 1)})
    {
        BitStream stream;
        // Each value is one past its limit: 16384 for a scene id, 32768 for a level prefix,
        // 536870912 for an allocated id. The empty stream shows that the check comes before the
        // first bit is written.
        EXPECT_FALSE(tooBig.Write(stream));
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), 0u);
    }

    // Under 16 bits, a cut 32-bit form, and the 64-bit form: failure and the zero id.
    BitStream shortStream;
    // One bit short of the smallest form.
    const uint16_t fifteen = 0x7FFF;
    shortStream.WriteBits(reinterpret_cast<const uint8_t*>(&fifteen), 15);
    BitStream cutLongForm;
    cutLongForm.WriteBytes("\xA0\x08", 2);
    BitStream widest;
    widest.WriteBytes("\xC0\0\0\0\0\0\0\0", 8);
    for (BitStream* stream : {&shortStream, &cutLongForm, &widest})
    {
        // Starts as a valid id, so a zero id afterwards proves that a failed Read resets its
        // target.
        NetworkViewID id = NetworkViewID::Allocated(7);
        EXPECT_FALSE(id.Read(*stream));
        EXPECT_TRUE(id.IsZero());
    }
}

TEST(StatePacker, PlainModeWritesBitsAndReadsThemBack)
{
    BitStream stream;
    {
        StatePacker packer(stream, false);
        bool flag = true;
        int32_t value = 0x01020304;
        packer.Serialize(flag);
        packer.Serialize(value);
        EXPECT_TRUE(packer.HasChanged());
    }
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 33u);
    // The flag is one bit and pushes the int, written low byte first, along by one: 1 followed by
    // 00000100 makes 10000010, or 0x82. The last byte holds a single bit of data.
    EXPECT_EQ(WrittenBytes(stream), (std::vector<uint8_t>{0x82, 0x01, 0x81, 0x00, 0x80}));

    StatePacker reader(stream, true);
    bool flag = false;
    int32_t value = 0;
    reader.Serialize(flag);
    reader.Serialize(value);
    EXPECT_TRUE(flag);
    EXPECT_EQ(value, 0x01020304);
    EXPECT_TRUE(reader.NoErrors());
    // Past the end: the error flag, and the target as it was.
    float untouched = 2.5f;
    // The flag and the int have used up all 33 bits, so no float is left to read.
    reader.Serialize(untouched, 0.0f);
    EXPECT_FALSE(reader.NoErrors());
    EXPECT_EQ(untouched, 2.5f);

    BitStream refused;
    StatePacker writer(refused, false);
    NetworkViewID tooBig = NetworkViewID::Allocated(NetworkViewID::kMaxAllocatedID + 1);
    writer.Serialize(tooBig);
    EXPECT_FALSE(writer.NoErrors());
}

TEST(StatePacker, DeltaFloatsStayAtTheLastValueSentUntilTheyMoveEnough)
{
    std::vector<uint8_t> state;
    float sent = 10.0f;
    {
        BitStream stream;
        std::vector<uint8_t> next;
        // There is no previous state, so the value counts as changed: one change bit and 32 bits
        // of float.
        StatePacker packer(stream, &next, nullptr, 0, false);
        packer.Serialize(sent, 0.5f);
        EXPECT_TRUE(packer.HasChanged());
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), 33u);
        state = next;
    }
    // Three small moves, each under the maximum delta from the value last sent.
    for (float moved : {10.2f, 10.4f, 10.3f})
    {
        BitStream stream;
        std::vector<uint8_t> next;
        // The moves differ from 10.0 by 0.2, 0.4 and 0.3, all below 0.5, so a single clear bit is
        // written. The new state keeps 10.0 and not the moved value. If it took the moved value, a
        // slow drift would be compared with itself each time and never be sent.
        StatePacker packer(stream, &next, state.data(), static_cast<int32_t>(state.size()), false);
        packer.Serialize(moved, 0.5f);
        EXPECT_FALSE(packer.HasChanged());
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), 1u);
        EXPECT_EQ(WrittenBytes(stream), std::vector<uint8_t>{0x00});
        float stored = 0.0f;
        std::memcpy(&stored, next.data(), 4);
        EXPECT_EQ(stored, 10.0f);
        state = next;
    }
    // A negative maximum delta sends even an unchanged value.
    BitStream stream;
    std::vector<uint8_t> next;
    StatePacker packer(stream, &next, state.data(), static_cast<int32_t>(state.size()), false);
    float same = 10.0f;
    // The difference is 0, which is still more than -1, so the change bit and the value are
    // written.
    packer.Serialize(same, -1.0f);
    EXPECT_TRUE(packer.HasChanged());
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 33u);

    // The reader mirrors it: a change bit then the value, into its own copy of the state.
    std::vector<uint8_t> readerState;
    StatePacker reader(stream, &readerState, nullptr, 0, true);
    float received = 0.0f;
    reader.Serialize(received, -1.0f);
    EXPECT_EQ(received, 10.0f);
    EXPECT_TRUE(reader.NoErrors());
    EXPECT_EQ(readerState.size(), 4u);
}

TEST(StatePacker, DeltaOfMixedValuesRoundTripsThroughAReader)
{
    // Previous state: bool 0, int 5, view id zero, vector (1,2,3), block "ab\0x" (4 + 4 bytes).
    std::vector<uint8_t> previous;
    {
        BitStream stream;
        StatePacker packer(stream, &previous, nullptr, 0, false);
        bool flag = false;
        int32_t number = 5;
        NetworkViewID id;
        Vector3f position(1, 2, 3);
        char block[] = {'a', 'b', '\0', 'x'};
        packer.Serialize(flag);
        packer.Serialize(number);
        packer.Serialize(id);
        packer.Serialize(position, 0.1f);
        packer.Serialize(block, 4);
    }
    // In the state a view id takes 12 bytes, unlike its compact form in the stream, and the block
    // is stored behind a 4-byte length.
    ASSERT_EQ(previous.size(), 1u + 4u + 12u + 12u + 8u);

    BitStream stream;
    std::vector<uint8_t> next;
    StatePacker packer(stream, &next, previous.data(), static_cast<int32_t>(previous.size()), false);
    bool flag = false;
    int32_t number = 5;
    NetworkViewID id = NetworkViewID::Allocated(9);
    Vector3f position(1, 2.5f, 3);
    // Differs only after the zero byte: still a change.
    char block[] = {'a', 'b', '\0', 'y'};
    packer.Serialize(flag);
    packer.Serialize(number);
    // Two bits are in the stream by now, but neither value differs from the previous state, so
    // nothing counts as changed.
    EXPECT_FALSE(packer.HasChanged());
    packer.Serialize(id);
    // The components are compared one by one. Only y moved, by 0.5 against a limit of 0.1, so x
    // and z cost one bit each.
    packer.Serialize(position, 0.1f);
    packer.Serialize(block, 4);
    EXPECT_TRUE(packer.HasChanged());
    // bool 1 bit, int 0, id 1+16, x 0, y 1+32, z 0, block 1+32.
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 1u + 1u + 17u + 1u + 33u + 1u + 33u);

    std::vector<uint8_t> readerNext;
    StatePacker reader(stream, &readerNext, previous.data(), static_cast<int32_t>(previous.size()), true);
    // The targets start with values that differ from the expected ones, so the unchanged flag and
    // number must be filled in from the previous state.
    bool flagBack = true;
    int32_t numberBack = 0;
    NetworkViewID idBack;
    Vector3f positionBack;
    char blockBack[4] = {};
    reader.Serialize(flagBack);
    reader.Serialize(numberBack);
    reader.Serialize(idBack);
    reader.Serialize(positionBack, 0.1f);
    reader.Serialize(blockBack, 4);
    EXPECT_TRUE(reader.NoErrors());
    EXPECT_FALSE(flagBack);
    EXPECT_EQ(numberBack, 5);
    EXPECT_EQ(idBack, id);
    EXPECT_EQ(positionBack.y, 2.5f);
    EXPECT_EQ(positionBack.x, 1.0f);
    EXPECT_EQ(std::memcmp(blockBack, block, 4), 0);
    // Equal states on both sides are what allows the next delta to be read correctly.
    EXPECT_EQ(readerNext, next);

    // A reader that runs out keeps the previous value and reports it.
    BitStream empty;
    std::vector<uint8_t> unused;
    StatePacker starved(empty, &unused, previous.data(), static_cast<int32_t>(previous.size()), true);
    bool starvedFlag = true;
    int32_t starvedNumber = 0;
    starved.Serialize(starvedFlag);
    starved.Serialize(starvedNumber);
    EXPECT_FALSE(starved.NoErrors());
    // Plain mode left the target alone on a failed read. Delta mode overwrites it with the
    // previous value, here false and 5.
    EXPECT_FALSE(starvedFlag);
    EXPECT_EQ(starvedNumber, 5);
}
