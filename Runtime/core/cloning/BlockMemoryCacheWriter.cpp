/*
 * Hands out fixed-size blocks through LockBlock, which grows the list on demand; Finish then
 * records the length and trims the list to it. The blocks are owned here and freed by
 * ResizeBlocks, which the destructor calls with 0.
 */
#include "Runtime/core/cloning/BlockMemoryCacheWriter.h"

#include <algorithm>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"

BlockMemoryCacheWriter::BlockMemoryCacheWriter(MemLabel label) : m_Label(label)
{
    // This reserves room for 256 pointers, not 256 blocks: enough for 64 KB of stream before the
    // array has to grow.
    m_Blocks.reserve(256);
}

BlockMemoryCacheWriter::~BlockMemoryCacheWriter()
{
    ResizeBlocks(0);
}

void BlockMemoryCacheWriter::ResizeBlocks(size_t count)
{
    while (m_Blocks.size() > count)
    {
        FreeWithLabel(m_Blocks.back(), m_Label);
        m_Blocks.pop_back();
    }
    // Growth at least doubles the pointer array. Only the array moves, never the blocks, so
    // addresses given out by earlier locks stay valid.
    if (m_Blocks.capacity() < count)
        m_Blocks.reserve(std::max(count, m_Blocks.capacity() * 2));
    while (m_Blocks.size() < count)
        m_Blocks.push_back(static_cast<uint8_t*>(
            AllocateWithLabel(kBlockMemoryCacheBlockSize, 16, m_Label, 0, __FILE__, __LINE__)));
}

bool BlockMemoryCacheWriter::Finish(size_t size)
{
    m_Size = size;
    // A size of 600 keeps 600 / 256 + 1 = 3 blocks. A size of 0 keeps one.
    ResizeBlocks(size / kBlockMemoryCacheBlockSize + 1);
    return true;
}

void BlockMemoryCacheWriter::LockBlock(size_t blockIndex, uint8_t** start, uint8_t** end)
{
    if (m_Blocks.size() < blockIndex + 1)
        ResizeBlocks(blockIndex + 1);
    *start = m_Blocks[blockIndex];
    *end = *start + kBlockMemoryCacheBlockSize;
    ++m_LockCount;
}

void BlockMemoryCacheWriter::UnlockBlock(size_t)
{
    --m_LockCount;
}

uint8_t* BlockMemoryCacheWriter::GetAddressOfMemory()
{
    LogError("GetAddressOfMemory called on CacheWriterBase which does not support it");
    return nullptr;
}
