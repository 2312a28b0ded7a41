// ChunkAllocator: a bump allocator over chunks of 8192 bytes taken under one memory label.
// Requests are carved from the newest chunk in order; one that does not fit opens a new chunk
// (a larger one for a request beyond the chunk size). Nothing is freed alone: ReleaseAll
// returns every chunk at once. For many small objects that live and die together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/core/memory/MemLabel.h"

class ChunkAllocator
{
public:
    static constexpr size_t kChunkSize = 8192;

    explicit ChunkAllocator(MemLabel label) : m_Label(label) {}
    ~ChunkAllocator() { ReleaseAll(); }
    ChunkAllocator(const ChunkAllocator&) = delete;
    ChunkAllocator& operator=(const ChunkAllocator&) = delete;

    // Memory for size bytes at the alignment (a power of two); null only when no chunk can be had.
    void* Allocate(size_t size, size_t alignment);
    void ReleaseAll();

    size_t GetChunkCount() const { return m_Chunks.size(); }
    MemLabel GetLabel() const { return m_Label; }

private:
    MemLabel m_Label;
    std::vector<uint8_t*> m_Chunks;
    uint8_t* m_Top = nullptr;
    uint8_t* m_End = nullptr;
};
