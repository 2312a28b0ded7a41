// BlockMemoryCacheWriter: a memory stream of fixed 256-byte blocks for copying one object
// at a time. After each object only the blocks it needed are kept, so the stream holds at
// most what the largest single object needs. Uses the cache writer interface.
#pragma once

#include <vector>

#include "Runtime/core/memory/FixedLabelAllocator.h"
#include "Runtime/serialize/CacheReaderBase.h"

constexpr size_t kBlockMemoryCacheBlockSize = 256;

class BlockMemoryCacheWriter : public CacheWriterBase
{
public:
    explicit BlockMemoryCacheWriter(MemLabel label);
    ~BlockMemoryCacheWriter() override;
    BlockMemoryCacheWriter(const BlockMemoryCacheWriter&) = delete;
    BlockMemoryCacheWriter& operator=(const BlockMemoryCacheWriter&) = delete;

    // Records the size and keeps (size / 256) + 1 blocks.
    bool Finish(size_t size) override;
    void LockBlock(size_t blockIndex, uint8_t** start, uint8_t** end) override;
    void UnlockBlock(size_t blockIndex) override;
    size_t GetBlockSize() const override { return kBlockMemoryCacheBlockSize; }
    std::string GetName() const override { return "MemoryStream"; }
    size_t GetLength() const override { return m_Size; }
    // Not one piece of memory: reported and none.
    uint8_t* GetAddressOfMemory() override;

    size_t GetFileLength() const { return m_Size; }
    uint8_t** GetBlocks() { return m_Blocks.data(); }
    size_t GetBlockCount() const { return m_Blocks.size(); }
    int GetLockCount() const { return m_LockCount; }

private:
    void ResizeBlocks(size_t count);

    size_t m_Size = 0;
    int m_LockCount = 0;
    MemLabel m_Label;
    std::vector<uint8_t*, FixedLabelAllocator<uint8_t*, kMemFile>> m_Blocks;
};
