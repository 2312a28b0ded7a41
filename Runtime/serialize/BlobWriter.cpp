#include "Runtime/serialize/BlobWriter.h"

#include <cstring>
#include <utility>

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

uint32_t BlobWriter::AlignUp(uint32_t value, uint32_t alignment)
{
    if (alignment <= 1)
        return value;
    return (value + alignment - 1) / alignment * alignment;
}

void BlobWriter::PushBlock(uint32_t size, const void* source, uint32_t alignment)
{
    const uint32_t offset = AlignUp(static_cast<uint32_t>(m_Output.size()), alignment);
    m_Blocks.push_back(Block{offset, 0, source, size});
    m_Output.resize_initialized(offset + size, 0);
    m_PushPending = false;
}

void BlobWriter::PopBlock()
{
    m_Blocks.pop_back();
}

void BlobWriter::WriteBytes(const void* data, uint32_t size)
{
    Block& top = m_Blocks.back();
    std::memcpy(m_Output.data() + top.offset + top.position, data, size);
    top.position += size;
}

void BlobWriter::WritePointerValue(uint32_t position, int64_t value)
{
    uint8_t bytes[8];
    const int width = m_64BitLayout ? 8 : 4;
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
    const uint32_t target = AlignUp(static_cast<uint32_t>(m_Output.size()), alignment);
    Block& top = m_Blocks.back();
    const uint32_t pointerPosition = top.offset + top.position;
    const int64_t value = notNull ? int64_t{target} - int64_t{pointerPosition} : 0;
    WritePointerValue(pointerPosition, value);
    if (record != nullptr)
    {
        if (notNull)
            *record = BlobReduceRecord{pointerPosition, target, static_cast<uint32_t>(m_Output.size())};
        else
            *record = BlobReduceRecord{};
    }
    // In this platform's own layout the slot also holds the resolved address, left zero here.
    top.position += m_64BitLayout ? 8 : 4;
    if (m_TargetPlatform == kOwnLayout)
        top.position += 8;
}

void BlobWriter::ReduceCopy(const BlobReduceRecord& record, uint32_t alignment)
{
    if (!m_Sharing || record.target == BlobReduceRecord::kNull || record.target == 0)
        return;
    const uint32_t length = static_cast<uint32_t>(m_Output.size()) - record.target;
    const uint32_t step = alignment == 0 ? 1 : alignment;
    // Only a copy that lies wholly in what is kept: the blob is cut back to where it was
    // before the pointed-to data, and a match reaching past that would point at lost bytes.
    for (uint32_t position = 0; position < record.target; position += step)
    {
        if (uint64_t{position} + length > record.blobLength)
            break;
        if (std::memcmp(m_Output.data() + position, m_Output.data() + record.target, length) == 0)
        {
            WritePointerValue(record.pointerPosition, int64_t{position} - int64_t{record.pointerPosition});
            m_Output.resize_uninitialized(record.blobLength);
            return;
        }
    }
}
