// CachedWriter: the writing window over a cache writer. Fixed-size values are stored
// inline while they fit strictly inside the current block; the rest goes through the
// out-of-line path that moves to the next block. Uses CacheWriterBase.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/serialize/CacheReaderBase.h"

class CachedWriter
{
public:
    CachedWriter() = default;
    CachedWriter(const CachedWriter&) = delete;
    CachedWriter& operator=(const CachedWriter&) = delete;

    // Locks block 0; writing starts at its first byte.
    void InitWrite(CacheWriterBase& cacher);

    template <class T>
    void Write(const T& data)
    {
        if (m_BlockEnd - m_WritePointer > static_cast<ptrdiff_t>(sizeof(T)))
        {
            std::memcpy(m_WritePointer, &data, sizeof(T));
            m_WritePointer += sizeof(T);
        }
        else
        {
            WriteAcrossBlocks(&data, sizeof(T));
        }
    }

    void Write(const void* data, size_t size);
    // At most one block, which may end in the next block.
    void WriteAcrossBlocks(const void* data, size_t size);
    void WriteByte(uint8_t value) { Write(value); }
    // Zero bytes until the position is a multiple of 4.
    void Align4();
    void MoveToPosition(size_t position);
    size_t GetPosition() const
    {
        return static_cast<size_t>(m_WritePointer - m_BlockStart) + m_BlockIndex * m_BlockSize;
    }
    // Unlocks the window and finishes the stream at the position reached.
    bool Finish();
    CacheWriterBase* GetCacher() const { return m_Cacher; }

private:
    uint8_t* m_WritePointer = nullptr;
    uint8_t* m_BlockStart = nullptr;
    uint8_t* m_BlockEnd = nullptr;
    size_t m_BlockIndex = 0;
    size_t m_BlockSize = 0;
    CacheWriterBase* m_Cacher = nullptr;
};
