// The growing buffer a download's bytes are gathered in and read from in place. Large buffers are
// mapped memory that asks for huge pages, so a download of many megabytes costs tens of page
// faults instead of thousands, and they grow in place without copying what already arrived.
#pragma once

#include <cstddef>
#include <cstdint>

class DownloadBuffer
{
public:
    DownloadBuffer() = default;
    ~DownloadBuffer();
    DownloadBuffer(const DownloadBuffer&) = delete;
    DownloadBuffer& operator=(const DownloadBuffer&) = delete;

    // Room for at least capacity bytes.
    void Reserve(size_t capacity);
    void Append(const void* bytes, size_t length);
    // Null before any byte.
    const uint8_t* Data() const { return m_Size != 0 ? m_Data : nullptr; }
    size_t Size() const { return m_Size; }
    // Frees the memory.
    void Clear();

private:
    uint8_t* m_Data = nullptr;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
    bool m_Mapped = false;
};
