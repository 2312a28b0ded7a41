/*
 * Grows one byte array block by block and keeps the open blocks on a stack, so that a nested
 * structure ends up contiguous. A pointer slot is written into the parent first and predicts where
 * the next block will start; the caller then pushes that block with the same alignment, fills it,
 * pops it and may have it replaced by equal earlier bytes. Blocks are remembered as offsets, since
 * growing the array can move its memory. Writes that do not fit are logged and dropped, and the
 * caller gets no error result.
 */
#include "Runtime/serialize/BlobWriter.h"

#include <cstring>
#include <utility>

#include "Runtime/core/logging/Log.h"

namespace
{
constexpr uint32_t kTransferSwapEndian = 0x200;
}

bool IsPlatform64Bit(int32_t targetPlatform)
{
    switch (targetPlatform)
    {
    case -2:
    case 19:
    case 22:
    case 24:
    case 25:
        return true;
    // A platform not listed gets 4-byte pointers.
    default:
        return false;
    }
}

BlobWriter::BlobWriter(DynamicArray<uint8_t>& output, uint32_t transferFlags, int32_t targetPlatform)
    : m_Output(output)
    , m_TargetPlatform(targetPlatform)
    , m_64BitLayout(IsPlatform64Bit(targetPlatform))
    , m_SwapBytes((transferFlags & kTransferSwapEndian) != 0)
{
}

// The sum is 64-bit so that rounding up near the top of the 32-bit range cannot wrap. For 20 at
// alignment 8 it gives (20 + 7) / 8 * 8 = 24; alignments 0 and 1 leave the value as it is.
uint64_t BlobWriter::AlignUp(uint32_t value, uint32_t alignment)
{
    if (alignment <= 1)
        return value;
    return (uint64_t{value} + alignment - 1) / alignment * alignment;
}

void BlobWriter::PushBlock(uint32_t size, const void* source, uint32_t alignment)
{
    const uint32_t length = static_cast<uint32_t>(m_Output.size());
    const uint64_t offset = AlignUp(length, alignment);
    m_PushPending = false;
    // Offsets are 32-bit: a block that would end past them gets no bytes, so that the fields
    // written into it are refused instead of landing on a wrapped position.
    if (offset + size > UINT32_MAX)
    {
        LogError(FormatString("BlobWriter: a block of %u bytes after %u does not fit a blob", size, length));
        // The empty block still goes on the stack, so that the caller's matching PopBlock closes
        // it and not its parent.
        m_Blocks.push_back(Block{length, 0, source, 0});
        return;
    }
    m_Blocks.push_back(Block{static_cast<uint32_t>(offset), 0, source, size});
    // Padding and block are both zeroed, so fields that are never written have fixed bytes and do
    // not upset the comparison in ReduceCopy.
    m_Output.resize_initialized(static_cast<size_t>(offset) + size, 0);
}

void BlobWriter::PopBlock()
{
    if (m_Blocks.empty())
    {
        LogError("BlobWriter: a block was closed that was never opened");
        return;
    }
    m_Blocks.pop_back();
}

bool BlobWriter::TopBlockHolds(uint64_t size, const char* what) const
{
    if (m_Blocks.empty())
    {
        LogError(FormatString("BlobWriter: %s written with no block open", what));
        return false;
    }
    const Block& top = m_Blocks.back();
    if (top.position + size > top.size)
    {
        LogError(FormatString("BlobWriter: %s of %u bytes at %u passes the end of its %u-byte block", what,
                              static_cast<uint32_t>(size), top.position, top.size));
        return false;
    }
    return true;
}

void BlobWriter::WriteBytes(const void* data, uint32_t size)
{
    if (!TopBlockHolds(size, "a field"))
        return;
    Block& top = m_Blocks.back();
    std::memcpy(m_Output.data() + top.offset + top.position, data, size);
    top.position += size;
}

void BlobWriter::WritePointerValue(uint32_t position, int64_t value)
{
    uint8_t bytes[8];
    const int width = m_64BitLayout ? 8 : 4;
    if (uint64_t{position} + static_cast<uint64_t>(width) > m_Output.size())
    {
        LogError(FormatString("BlobWriter: a pointer at %u lies past the %u-byte blob", position,
                              static_cast<uint32_t>(m_Output.size())));
        return;
    }
    // The bytes are laid out low byte first on any host, then reversed for a swapped target: -24
    // in four bytes is E8 FF FF FF, or FF FF FF E8 swapped.
    for (int i = 0; i < width; ++i)
        bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
    if (m_SwapBytes)
    {
        for (int i = 0; i < width / 2; ++i)
            std::swap(bytes[i], bytes[width - 1 - i]);
    }
    std::memcpy(m_Output.data() + position, bytes, static_cast<size_t>(width));
}

void BlobWriter::WriteOffsetPtr(bool notNull, BlobReduceRecord* record, uint32_t alignment)
{
    m_PushPending = notNull;
    // In this platform's own layout the slot also holds the resolved address, left zero here.
    const uint32_t slotSize = (m_64BitLayout ? 8u : 4u) + (m_TargetPlatform == kOwnLayout ? 8u : 0u);
    if (!TopBlockHolds(slotSize, "an offset pointer"))
    {
        // The pointed-to block may still be pushed; with nothing pointing at it, nothing shares it.
        if (record != nullptr)
            *record = BlobReduceRecord{};
        return;
    }
    // Must agree with the offset PushBlock computes, so no other block may be pushed in between.
    // With a 32-byte blob, a slot at 8 and alignment 16, the target is 32 and the stored value 24.
    const uint32_t target = static_cast<uint32_t>(AlignUp(static_cast<uint32_t>(m_Output.size()), alignment));
    Block& top = m_Blocks.back();
    const uint32_t pointerPosition = top.offset + top.position;
    // Zero stands for null; a real target starts behind its own slot, so its distance is above
    // zero here.
    const int64_t value = notNull ? int64_t{target} - int64_t{pointerPosition} : 0;
    WritePointerValue(pointerPosition, value);
    if (record != nullptr)
    {
        if (notNull)
            *record = BlobReduceRecord{pointerPosition, target, static_cast<uint32_t>(m_Output.size())};
        else
            *record = BlobReduceRecord{};
    }
    top.position += slotSize;
}

void BlobWriter::ReduceCopy(const BlobReduceRecord& record, uint32_t alignment)
{
    if (!m_Sharing || record.target == BlobReduceRecord::kNull || record.target == 0)
        return;
    // Everything from the target to the end of the blob counts as the copy, nested blocks
    // included, so this has to run before anything else is appended.
    const uint32_t length = static_cast<uint32_t>(m_Output.size()) - record.target;
    const uint32_t step = alignment == 0 ? 1 : alignment;
    // Only a copy that lies wholly in what is kept: the blob is cut back to where it was
    // before the pointed-to data, and a match reaching past that would point at lost bytes.
    for (uint32_t position = 0; position < record.target; position += step)
    {
        // Later positions reach further still, so the search ends. With 20 bytes kept, a target of
        // 24 and 8 bytes of data, positions 0 and 8 are compared, while 16 would reach 24.
        if (uint64_t{position} + length > record.blobLength)
            break;
        if (std::memcmp(m_Output.data() + position, m_Output.data() + record.target, length) == 0)
        {
            // The slot was written before the kept length was recorded, so it survives the cut
            // below.
            WritePointerValue(record.pointerPosition, int64_t{position} - int64_t{record.pointerPosition});
            m_Output.resize_uninitialized(record.blobLength);
            return;
        }
    }
}
