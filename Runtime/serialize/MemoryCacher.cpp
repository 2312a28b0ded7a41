#include "Runtime/serialize/MemoryCacher.h"

#include <algorithm>
#include <cstring>

#include "Runtime/core/logging/Log.h"

void ReadFromCacher(CacheReaderBase& cacher, void* buffer, size_t position, size_t size)
{
    if (size == 0)
        return;
    const size_t blockSize = cacher.GetBlockSize();
    uint8_t* output = static_cast<uint8_t*>(buffer);
    const size_t end = position + size;
    for (size_t block = position / blockSize; block <= (end - 1) / blockSize; ++block)
    {
        uint8_t* start = nullptr;
        uint8_t* blockEnd = nullptr;
        cacher.LockBlock(block, &start, &blockEnd);
        const size_t blockBegin = block * blockSize;
        const size_t validEnd = blockBegin + static_cast<size_t>(blockEnd - start);
        const size_t from = std::max(position, blockBegin);
        const size_t to = std::min(end, validEnd);
        if (from < to)
            std::memcpy(output + (from - position), start + (from - blockBegin), to - from);
        cacher.UnlockBlock(block);
    }
}

MemoryCacherReadBlocks::MemoryCacherReadBlocks(uint8_t** blocks, size_t totalLength, size_t blockSize)
    : m_Blocks(blocks), m_TotalLength(totalLength), m_BlockSize(blockSize)
{
}

void MemoryCacherReadBlocks::ReadDirect(void* buffer, size_t position, size_t size)
{
    ReadFromCacher(*this, buffer, position, size);
}

void MemoryCacherReadBlocks::LockBlock(size_t blockIndex, uint8_t** start, uint8_t** end)
{
    const size_t offset = blockIndex * m_BlockSize;
    if (m_Blocks == nullptr || offset >= m_TotalLength)
    {
        *start = *end = nullptr;
        return;
    }
    *start = m_Blocks[blockIndex];
    *end = *start + std::min(m_BlockSize, m_TotalLength - offset);
}

void MemoryCacheReader::ReadDirect(void* buffer, size_t position, size_t size)
{
    if (size != 0)
        std::memcpy(buffer, m_Array.data() + position, size);
}

void MemoryCacheReader::LockBlock(size_t blockIndex, uint8_t** start, uint8_t** end)
{
    ++m_LockCount;
    const size_t offset = blockIndex * kMemoryCacheBlockSize;
    if (offset >= m_Array.size())
    {
        *start = *end = nullptr;
        return;
    }
    *start = m_Array.data() + offset;
    *end = *start + std::min(kMemoryCacheBlockSize, m_Array.size() - offset);
}

bool MemoryCacheWriter::Finish(size_t finalLength)
{
    if (finalLength > m_Array.capacity())
        m_Array.reserve(finalLength);
    m_Array.resize_uninitialized(finalLength);
    m_Array.shrink_to_fit();
    return true;
}

void MemoryCacheWriter::LockBlock(size_t blockIndex, uint8_t** start, uint8_t** end)
{
    ++m_LockCount;
    const size_t needed = (blockIndex + 1) * kMemoryCacheBlockSize;
    if (needed > m_Array.size())
    {
        if (needed > m_Array.capacity() || !m_Array.OwnsData())
            m_Array.reserve(std::max(needed, m_Array.capacity() * 2));
        m_Array.resize_uninitialized(needed);
    }
    *start = m_Array.data() + blockIndex * kMemoryCacheBlockSize;
    *end = *start + kMemoryCacheBlockSize;
}

uint8_t* MemoryCacheWriter::GetAddressOfMemory()
{
    LogError("GetAddressOfMemory called on CacheWriterBase which does not support it");
    return nullptr;
}
