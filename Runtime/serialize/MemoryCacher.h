// The memory streams under the cached reader and writer: MemoryCacherReadBlocks over an
// array of memory blocks (as a download leaves them), and MemoryCacheReader /
// MemoryCacheWriter over a DynamicArray<uint8_t> for in-memory copies of objects.
#pragma once

#include "Runtime/serialize/CacheReaderBase.h"
#include "Runtime/serialize/DynamicArray.h"

class MemoryCacherReadBlocks : public CacheReaderBase
{
public:
    // The blocks stay the caller's; every block but the last holds blockSize bytes.
    MemoryCacherReadBlocks(uint8_t** blocks, size_t totalLength, size_t blockSize);

    void ReadDirect(void* buffer, size_t position, size_t size) override;
    void LockBlock(size_t blockIndex, uint8_t** start, uint8_t** end) override;
    void UnlockBlock(size_t) override {}
    size_t GetBlockSize() const override { return m_BlockSize; }
    std::string GetName() const override { return "none"; }
    size_t GetLength() const override { return m_TotalLength; }
    const uint8_t* GetAddressOfMemory() override { return m_Blocks != nullptr ? m_Blocks[0] : nullptr; }

private:
    uint8_t** m_Blocks;
    size_t m_TotalLength;
    size_t m_BlockSize;
};

constexpr size_t kMemoryCacheBlockSize = 256;

class MemoryCacheReader : public CacheReaderBase
{
public:
    explicit MemoryCacheReader(DynamicArray<uint8_t>& array) : m_Array(array) {}

    void ReadDirect(void* buffer, size_t position, size_t size) override;
    void LockBlock(size_t blockIndex, uint8_t** start, uint8_t** end) override;
    void UnlockBlock(size_t) override { --m_LockCount; }
    size_t GetBlockSize() const override { return kMemoryCacheBlockSize; }
    std::string GetName() const override { return "MemoryStream"; }
    size_t GetLength() const override { return m_Array.size(); }
    const uint8_t* GetAddressOfMemory() override { return m_Array.data(); }
    int GetLockCount() const { return m_LockCount; }

private:
    DynamicArray<uint8_t>& m_Array;
    int m_LockCount = 0;
};

class MemoryCacheWriter : public CacheWriterBase
{
public:
    explicit MemoryCacheWriter(DynamicArray<uint8_t>& array) : m_Array(array) {}

    // The array becomes exactly finalLength bytes long.
    bool Finish(size_t finalLength) override;
    // Grows the array to cover the block.
    void LockBlock(size_t blockIndex, uint8_t** start, uint8_t** end) override;
    void UnlockBlock(size_t) override { --m_LockCount; }
    size_t GetBlockSize() const override { return kMemoryCacheBlockSize; }
    std::string GetName() const override { return "MemoryStream"; }
    size_t GetLength() const override { return m_Array.size(); }
    uint8_t* GetAddressOfMemory() override;
    int GetLockCount() const { return m_LockCount; }

private:
    DynamicArray<uint8_t>& m_Array;
    int m_LockCount = 0;
};
