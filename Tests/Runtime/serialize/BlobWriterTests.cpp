/*
 * Drives a writer that builds one relocatable byte array out of nested blocks, and reads the raw
 * bytes back to check the layout. Pushing a block reserves its bytes at the end of the array,
 * writes then fill the innermost open block in order, and popping it returns to the block around
 * it. An offset pointer stores the distance from its own slot to a block that is pushed
 * afterwards, so the array can be moved as a whole. A reduce record remembers such a pointer and
 * its target, and once the target block is closed it lets the writer cut that block off again if
 * equal bytes stand earlier in the array.
 */
#include "Runtime/serialize/BlobWriter.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Tests/Support/ConsoleCapture.h"

namespace
{
// Copies the bytes out with memcpy, so position need not be aligned for the type. Nothing checks
// the range: position + 8 has to lie within the blob. The value is read in the host's byte order.
int64_t ReadInt64(const DynamicArray<uint8_t>& blob, uint32_t position)
{
    int64_t value = 0;
    std::memcpy(&value, blob.data() + position, 8);
    return value;
}

int32_t ReadInt32(const DynamicArray<uint8_t>& blob, uint32_t position)
{
    int32_t value = 0;
    std::memcpy(&value, blob.data() + position, 4);
    return value;
}
}

// The stored number is target minus slot position, whatever the slot width. The first pointer sits
// at 0 and its target starts at 32, so it holds 32; the null pointer after it holds 0.
TEST(BlobWriter, OffsetPointersAreSelfRelativeInEveryLayout)
{
    // Own layout: 16-byte slots (distance, then room for the resolved address).
    DynamicArray<uint8_t> own;
    BlobWriter writer(own, 0, BlobWriter::kOwnLayout);
    EXPECT_TRUE(writer.Has64BitPointers());
    writer.PushBlock(32, nullptr, 8);
    BlobReduceRecord record;
    writer.WriteOffsetPtr(true, &record, 8);
    EXPECT_TRUE(writer.IsPushPending());
    // A second pointer may be written between a pointer and the block it announces. The target is
    // still the end of the blob, at 32, because that block is only pushed afterwards.
    writer.WriteOffsetPtr(false, nullptr, 8);
    EXPECT_EQ(writer.GetTopPosition(), 32u);
    EXPECT_EQ(record.pointerPosition, 0u);
    EXPECT_EQ(record.target, 32u);
    // The blob length is noted before the target is pushed, so it equals the target's start here:
    // the 32 bytes of the open block and nothing more.
    EXPECT_EQ(record.blobLength, 32u);
    writer.PushBlock(4, nullptr, 8);
    const int32_t payload = 0x1234;
    writer.WriteBytes(&payload, 4);
    writer.PopBlock();
    writer.PopBlock();
    EXPECT_EQ(own.size(), 36u);
    EXPECT_EQ(ReadInt64(own, 0), 32);
    EXPECT_EQ(ReadInt64(own, 8), 0);
    EXPECT_EQ(ReadInt64(own, 16), 0);
    EXPECT_EQ(ReadInt32(own, 32), 0x1234);

    // A 32-bit target: 4-byte slots; two in a row take 8 bytes. Byte swapping on request.
    DynamicArray<uint8_t> narrow;
    BlobWriter narrowWriter(narrow, 0x200, 9);
    EXPECT_FALSE(narrowWriter.Has64BitPointers());
    narrowWriter.PushBlock(8, nullptr, 4);
    narrowWriter.WriteOffsetPtr(true, nullptr, 4);
    narrowWriter.WriteOffsetPtr(false, nullptr, 4);
    EXPECT_EQ(narrowWriter.GetTopPosition(), 8u);
    // The distance 8 is stored with its high byte first, as 00 00 00 08, so the last byte of the
    // slot carries the value.
    EXPECT_EQ(narrow[0], 0x00);
    EXPECT_EQ(narrow[3], 0x08);

    // A 64-bit target other than this platform: 8-byte slots.
    DynamicArray<uint8_t> wide;
    BlobWriter wideWriter(wide, 0, 19);
    wideWriter.PushBlock(16, nullptr, 8);
    wideWriter.WriteOffsetPtr(true, nullptr, 8);
    EXPECT_EQ(wideWriter.GetTopPosition(), 8u);
    EXPECT_EQ(ReadInt64(wide, 0), 16);
}

// A block's start is rounded up to its alignment and the gap stays in the blob. The first block
// ends at 20, the next multiple of 16 is 32, and 8 bytes from there give 40.
TEST(BlobWriter, BlocksAlignAndNullRecordsReduceNothing)
{
    DynamicArray<uint8_t> blob;
    BlobWriter writer(blob, 0, BlobWriter::kOwnLayout);
    writer.PushBlock(20, nullptr, 4);
    writer.PushBlock(8, nullptr, 16);
    EXPECT_EQ(blob.size(), 40u); // block starts at 32
    writer.PopBlock();

    BlobReduceRecord record;
    // The record was never filled by a real pointer. All three of its fields must come out as
    // kNull, since that is how ReduceCopy below can tell that there is no copy to cut.
    writer.WriteOffsetPtr(false, &record, 8);
    EXPECT_EQ(record.pointerPosition, BlobReduceRecord::kNull);
    EXPECT_EQ(record.target, BlobReduceRecord::kNull);
    EXPECT_EQ(record.blobLength, BlobReduceRecord::kNull);
    EXPECT_EQ(ReadInt64(blob, 0), 0);
    writer.SetSharing(true);
    writer.ReduceCopy(record, 8);
    EXPECT_EQ(blob.size(), 40u);
}

// Equal data is removed after the fact: the copy is first written in full at 16 to 24, then
// ReduceCopy finds the same 8 bytes at 0, shortens the blob to 16 and rewrites the pointer. The
// new distance is 0 - 8 = -8, so distances have to be signed.
TEST(BlobWriter, SharingPointsAtAnEarlierEqualCopyThatIsKept)
{
    DynamicArray<uint8_t> blob;
    BlobWriter writer(blob, 0, 9);
    writer.SetSharing(true);
    const int32_t values[2] = {7, 9};
    writer.PushBlock(16, nullptr, 4);
    writer.WriteBytes(values, 8);
    BlobReduceRecord record;
    writer.WriteOffsetPtr(true, &record, 4);
    writer.PushBlock(8, nullptr, 4);
    writer.WriteBytes(values, 8);
    // The copy's block is closed before ReduceCopy may cut it away, while the block that holds the
    // pointer is still open.
    writer.PopBlock();
    EXPECT_EQ(blob.size(), 24u);
    writer.ReduceCopy(record, 4);
    EXPECT_EQ(blob.size(), 16u);
    EXPECT_EQ(ReadInt32(blob, 8), -8); // the pointer at 8 now names the copy at 0

    // A match that would reach into the bytes being cut is not taken.
    DynamicArray<uint8_t> overlap;
    BlobWriter overlapWriter(overlap, 0, 9);
    overlapWriter.SetSharing(true);
    const int32_t same[3] = {5, 5, 5};
    overlapWriter.PushBlock(8, nullptr, 4);
    overlapWriter.WriteBytes(same, 4);
    BlobReduceRecord overlapRecord;
    overlapWriter.WriteOffsetPtr(true, &overlapRecord, 4);
    overlapWriter.PushBlock(12, nullptr, 4);
    overlapWriter.WriteBytes(same, 12);
    overlapWriter.PopBlock();
    overlapWriter.ReduceCopy(overlapRecord, 4);
    // Nothing was cut: 8 bytes of the outer block plus 12 of the copy. The pointer at 4 keeps its
    // distance to the copy at 8, which is 4.
    EXPECT_EQ(overlap.size(), 20u);
    EXPECT_EQ(ReadInt32(overlap, 4), 4);
}

TEST(BlobWriter, WritesOutsideTheTopBlockAreRefusedAndLogged)
{
    struct Case
    {
        const char* name;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*write)(BlobWriter& writer);
    };
    // After a closed 8-byte head, each case opens (or does not open) a 4-byte block as the last
    // of the blob, so that a write let through would land past the blob's bytes.
    const Case cases[] = {
        {"a field longer than the block",
         [](BlobWriter& writer) {
             writer.PushBlock(4, nullptr, 4);
             const int64_t value = 1;
             writer.WriteBytes(&value, 8);
         }},
        {"a field after the block's end",
         [](BlobWriter& writer) {
             writer.PushBlock(4, nullptr, 4);
             const int32_t value = 1;
             writer.WriteBytes(&value, 4);
             writer.WriteBytes(&value, 4);
         }},
        {"an offset pointer wider than the block",
         [](BlobWriter& writer) {
             writer.PushBlock(4, nullptr, 4);
             BlobReduceRecord record;
             writer.WriteOffsetPtr(true, &record, 4);
             // The own layout needs 16 bytes for a slot and the block has 4. A refused pointer
             // must leave the record null, or a later ReduceCopy would act on a pointer that was
             // not written.
             EXPECT_EQ(record.target, BlobReduceRecord::kNull);
         }},
        {"a field with no block open",
         [](BlobWriter& writer) {
             const int32_t value = 1;
             writer.WriteBytes(&value, 4);
         }},
        {"a pointer with no block open", [](BlobWriter& writer) { writer.WriteOffsetPtr(false, nullptr, 4); }},
        {"a close with no block open", [](BlobWriter& writer) { writer.PopBlock(); }},
        {"a pointer value past the blob", [](BlobWriter& writer) { writer.WritePointerValue(100, 1); }},
    };
    for (const Case& c : cases)
    {
        DynamicArray<uint8_t> blob;
        BlobWriter writer(blob, 0, BlobWriter::kOwnLayout);
        writer.PushBlock(8, nullptr, 8);
        const int64_t head = 0x0102030405060708;
        writer.WriteBytes(&head, 8);
        writer.PopBlock();
        // Capturing starts only after the valid head is written, so the message found below comes
        // from the case itself.
        ConsoleCapture console;
        c.write(writer);
        EXPECT_NE(console.Text().find("BlobWriter: "), std::string::npos) << c.name;
        EXPECT_EQ(ReadInt64(blob, 0), head) << c.name;
        // At most the 8-byte head and one 4-byte block. The bound is not an exact size because
        // some cases open no block and stay at 8.
        EXPECT_LE(blob.size(), 12u) << c.name;
    }
}

// A refused block still counts as open. The write after it goes to that block and is dropped, and
// its PopBlock only closes the refused block, so callers can keep their pushes and pops paired
// without testing for failure.
TEST(BlobWriter, ABlockPastTheOffsetRangeGetsNoBytes)
{
    DynamicArray<uint8_t> blob;
    BlobWriter writer(blob, 0, 9);
    writer.PushBlock(8, nullptr, 4);
    ConsoleCapture console;
    // 8 + 0xfffffffc wraps to 4 in 32 bits: the block would overlap the first one.
    writer.PushBlock(0xfffffffcu, nullptr, 4);
    EXPECT_NE(console.Text().find("does not fit a blob"), std::string::npos);
    EXPECT_EQ(blob.size(), 8u);
    const int32_t value = 7;
    writer.WriteBytes(&value, 4);
    writer.PopBlock();
    EXPECT_EQ(blob.size(), 8u);
    EXPECT_EQ(ReadInt32(blob, 0), 0);
    // The enclosing block takes its fields again after the refused one is closed.
    writer.WriteBytes(&value, 4);
    // The value lands at 0, which shows that the dropped write did not move the outer block's
    // write position.
    EXPECT_EQ(ReadInt32(blob, 0), 7);
}
