/*
 * Gathers appended bytes in one contiguous block that starts on the heap and moves to mapped pages
 * once it is large. Append asks Reserve for room, and Clear releases the block by whichever means
 * it was obtained. Growth may move the block, so pointers from Data last only until the next
 * Append or Reserve.
 */
#include "Platform/UrlConnection/DownloadBuffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace download_buffer
{
// From this size on a buffer is mapped memory in whole huge pages.
constexpr size_t kMappedFrom = size_t(2) << 20;
constexpr size_t kHugePage = size_t(2) << 20;
constexpr size_t kSmallest = 1024;

[[noreturn]] void OutOfMemory(size_t capacity)
{
    std::fprintf(stderr, "Download buffer: could not allocate %zu bytes\n", capacity);
    std::abort();
}
} // namespace download_buffer

DownloadBuffer::~DownloadBuffer()
{
    Clear();
}

void DownloadBuffer::Clear()
{
    if (m_Mapped)
        munmap(m_Data, m_Capacity);
    else
        std::free(m_Data);
    m_Data = nullptr;
    m_Size = 0;
    m_Capacity = 0;
    m_Mapped = false;
}

void DownloadBuffer::Reserve(size_t capacity)
{
    using namespace download_buffer;
    if (capacity <= m_Capacity)
        return;
    // A mapped buffer already has at least this capacity, so realloc never sees mapped memory.
    if (capacity < kMappedFrom)
    {
        auto* grown = static_cast<uint8_t*>(std::realloc(m_Data, capacity));
        if (grown == nullptr)
            OutOfMemory(capacity);
        m_Data = grown;
        m_Capacity = capacity;
        return;
    }
    // Rounded up to whole huge pages: 3 MiB becomes 4 MiB.
    const size_t mappedCapacity = (capacity + kHugePage - 1) / kHugePage * kHugePage;
    void* mapped = m_Mapped ? mremap(m_Data, m_Capacity, mappedCapacity, MREMAP_MAYMOVE)
                            : mmap(nullptr, mappedCapacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        OutOfMemory(mappedCapacity);
    // Only a hint: without huge pages the buffer works the same.
    madvise(mapped, mappedCapacity, MADV_HUGEPAGE);
    if (!m_Mapped)
    {
        // With no bytes stored m_Data may be null, which memcpy must not be given.
        if (m_Size != 0)
            std::memcpy(mapped, m_Data, m_Size);
        std::free(m_Data);
        m_Mapped = true;
    }
    m_Data = static_cast<uint8_t*>(mapped);
    m_Capacity = mappedCapacity;
}

void DownloadBuffer::Append(const void* bytes, size_t length)
{
    if (length == 0)
        return;
    // Doubling keeps repeated appends cheap: 10 first bytes reserve 1024, and 1500 more need 1510
    // but reserve 2048.
    if (m_Size + length > m_Capacity)
        Reserve(std::max({m_Size + length, m_Capacity * 2, download_buffer::kSmallest}));
    std::memcpy(m_Data + m_Size, bytes, length);
    m_Size += length;
}
