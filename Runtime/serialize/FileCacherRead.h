// FileCacherRead: a file on disk as a stream of fixed-size blocks, with a small cache of
// blocks evicted by least recent use among the unlocked ones. Uses core/files.
#pragma once

#include <map>

#include "Runtime/core/files/File.h"
#include "Runtime/serialize/CacheReaderBase.h"

class FileCacherRead : public CacheReaderBase
{
public:
    // A file that does not open still gives a cacher, of length 0.
    FileCacherRead(const std::string& path, size_t blockSize, size_t maximumBlockCount);
    ~FileCacherRead() override;
    FileCacherRead(const FileCacherRead&) = delete;
    FileCacherRead& operator=(const FileCacherRead&) = delete;

    void ReadDirect(void* buffer, size_t position, size_t size) override;
    void LockBlock(size_t blockIndex, uint8_t** start, uint8_t** end) override;
    void UnlockBlock(size_t blockIndex) override;
    size_t GetBlockSize() const override { return m_BlockSize; }
    std::string GetName() const override { return m_Path; }
    size_t GetLength() const override { return m_FileLength; }
    const uint8_t* GetAddressOfMemory() override;

    size_t GetCachedBlockCount() const { return m_Blocks.size(); }
    bool IsBlockCached(size_t blockIndex) const { return m_Blocks.count(blockIndex) != 0; }

private:
    struct CacheBlock
    {
        uint8_t* data;
        int lockCount;
        uint32_t lastUse;
    };

    size_t ValidBytesInBlock(size_t blockIndex) const;
    uint8_t* TakeLeastRecentlyUsed();

    std::map<size_t, CacheBlock> m_Blocks;
    size_t m_BlockSize;
    size_t m_MaximumBlockCount;
    std::string m_Path;
    size_t m_FileLength = 0;
    File m_File;
    uint32_t m_UseCounter = 0;
};
