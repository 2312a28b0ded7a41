// The stream interfaces under the cached reader and writer: a stream cut into
// fixed-size blocks that the windows lock one at a time. Implemented by the file and
// memory cachers (FileCacherRead.h, MemoryCacher.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CacheReaderBase
{
public:
    virtual ~CacheReaderBase() = default;
    // Copies bytes at an absolute stream position, bypassing the windows.
    virtual void ReadDirect(void* buffer, size_t position, size_t size) = 0;
    // End is the end of the valid bytes of the block; both are null for a block past the data.
    virtual void LockBlock(size_t blockIndex, uint8_t** start, uint8_t** end) = 0;
    virtual void UnlockBlock(size_t blockIndex) = 0;
    virtual size_t GetBlockSize() const = 0;
    virtual std::string GetName() const = 0;
    virtual size_t GetLength() const = 0;
    // The whole stream when it lies in one piece, else null.
    virtual const uint8_t* GetAddressOfMemory() = 0;
};

class CacheWriterBase
{
public:
    virtual ~CacheWriterBase() = default;
    virtual bool Finish(size_t finalLength) = 0;
    virtual void LockBlock(size_t blockIndex, uint8_t** start, uint8_t** end) = 0;
    virtual void UnlockBlock(size_t blockIndex) = 0;
    virtual size_t GetBlockSize() const = 0;
    virtual std::string GetName() const = 0;
    virtual size_t GetLength() const = 0;
    virtual uint8_t* GetAddressOfMemory() = 0;
};

// Reads any range of a stream by locking, copying and unlocking each block it touches.
void ReadFromCacher(CacheReaderBase& cacher, void* buffer, size_t position, size_t size);
