// ThreadedStreamBuffer: a stream of records (byte, 4- or 8-byte aligned) from one writer thread to one
// reader thread through a ring of bytes, locking only when a side wraps or must wait; also
// a growable recording buffer and a reader over a finished recording. Uses Mutex,
// Semaphore, the labelled allocator and the logging routine.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>

#include "Runtime/core/sync/Mutex.h"
#include "Runtime/core/threads/Semaphore.h"

class ThreadedStreamBuffer
{
public:
    enum Mode : int
    {
        kModeThreaded = 0, // a ring shared by a writer thread and a reader thread
        kModeReadOnly = 1, // reading over a caller's finished recording
        kModeGrowable = 2, // a recording that one thread writes and that grows to fit
    };

    // One side's progress. Position, end and lap are private to their side; only the
    // published pair crosses over, and changes together (under the mutex) when the lap does.
    struct PositionRecord
    {
        uint32_t position = 0;
        uint32_t end = 0; // how far this side may go without asking the other side
        uint32_t lap = 0;
        std::atomic<uint32_t> publishedPosition{0};
        std::atomic<uint32_t> publishedLap{0};
    };

    ThreadedStreamBuffer() = default;
    ~ThreadedStreamBuffer() { Destroy(); }
    ThreadedStreamBuffer(const ThreadedStreamBuffer&) = delete;
    ThreadedStreamBuffer& operator=(const ThreadedStreamBuffer&) = delete;

    // For kModeThreaded and kModeGrowable; size 0 allocates nothing.
    void Create(Mode mode, uint32_t size);
    // Reads over the caller's memory, which stays the caller's.
    void CreateOnMemory(const void* data, uint32_t size);
    // Back to the constructed state; reusable afterwards.
    void Destroy();
    void ResetGrowable();

    // Bytes written for a recording, the buffer size otherwise.
    uint32_t GetDebugSize() const;
    void* GetBuffer() const { return m_Buffer; }
    uint32_t GetBufferSize() const { return m_BufferSize; }
    double GetReadWaitTime() const { return m_ReadWaitTime; }
    double GetWriteWaitTime() const { return m_WriteWaitTime; }
    // Frame statistics count the waits of one frame at a time.
    void ResetReadWaitTime() { m_ReadWaitTime = 0.0; }
    void ResetWriteWaitTime() { m_WriteWaitTime = 0.0; }

    // Writer. A record starts at the write position rounded up to its alignment (1, 4 or 8;
    // 1 is the exact position). A record that can never be placed is logged and gives null.
    void* GetWritePointer(uint32_t size, uint32_t alignment = 4);
    template <class T> void WriteValueType(const T& value, uint32_t alignment = 4);
    // Makes everything written so far visible to the reader.
    void WriteSubmitData();
    // A block of any size, in chunks of at most chunkSize bytes each placed at the given
    // alignment (a power of two). False, logged, when a chunk can never be placed.
    bool WriteStreamingData(const void* data, uint32_t size, uint32_t alignment, uint32_t chunkSize);
    bool HandleWriteOverflow(uint32_t& start, uint32_t& end);

    // Reader: the same sequence of sizes and alignments as the writer used.
    const void* GetReadPointer(uint32_t size, uint32_t alignment = 4);
    template <class T> T ReadValueType(uint32_t alignment = 4);
    // Gives what was read back to the writer.
    void ReadReleaseData();
    // A null data skips the block.
    bool ReadStreamingData(void* data, uint32_t size, uint32_t alignment, uint32_t chunkSize);
    bool HandleReadOverflow(uint32_t& start, uint32_t& end);

private:
    bool RecordFitsRing(uint32_t recordSize) const;
    static uint32_t AlignUp(uint32_t value, uint32_t alignment) { return (value + alignment - 1) & ~(alignment - 1); }
    bool CheckStreamingLayout(uint32_t size, uint32_t alignment, uint32_t chunkSize) const;
    bool GrowForWrite(uint32_t start, uint32_t end);
    void WakeReader();
    void WakeWriter();
    // Recompute how far this side may go from the other side's published record, which
    // they also give back.
    uint32_t RefreshWriterEnd(uint32_t& readerPosition, uint32_t& readerLap);
    uint32_t RefreshReaderEnd(uint32_t& writerPosition, uint32_t& writerLap);
    // Waits until the other side publishes past what was seen: a short spin, then the
    // semaphore. Answers the seconds waited.
    double WaitForOtherSide(const PositionRecord& other, uint32_t seenPosition, uint32_t seenLap,
                            std::atomic<int>& waiting, Semaphore& semaphore);

    Mode m_Mode = kModeReadOnly;
    uint8_t* m_Buffer = nullptr;
    uint32_t m_BufferSize = 0;
    uint32_t m_GrowStep = 8192;
    // Each side's record on its own cache line, so the two threads do not share one.
    alignas(64) PositionRecord m_Reader;
    alignas(64) PositionRecord m_Writer;
    alignas(64) Mutex m_Mutex;
    Semaphore m_WriterSemaphore; // the writer waits on it
    Semaphore m_ReaderSemaphore; // the reader waits on it
    std::atomic<int> m_WriterWaiting{0};
    std::atomic<int> m_ReaderWaiting{0};
    double m_ReadWaitTime = 0.0;
    double m_WriteWaitTime = 0.0;
};

inline void* ThreadedStreamBuffer::GetWritePointer(uint32_t size, uint32_t alignment)
{
    uint32_t start = AlignUp(m_Writer.position, alignment);
    uint32_t end = start + size;
    if ((end > m_Writer.end || end < start) && !HandleWriteOverflow(start, end))
        return nullptr;
    m_Writer.position = end;
    return m_Buffer + start;
}

template <class T> void ThreadedStreamBuffer::WriteValueType(const T& value, uint32_t alignment)
{
    void* target = GetWritePointer(sizeof(T), alignment);
    if (target != nullptr)
        memcpy(target, &value, sizeof(T));
}

inline const void* ThreadedStreamBuffer::GetReadPointer(uint32_t size, uint32_t alignment)
{
    uint32_t start = AlignUp(m_Reader.position, alignment);
    uint32_t end = start + size;
    if ((end > m_Reader.end || end < start) && !HandleReadOverflow(start, end))
        return nullptr;
    m_Reader.position = end;
    return m_Buffer + start;
}

template <class T> T ThreadedStreamBuffer::ReadValueType(uint32_t alignment)
{
    T value{};
    const void* source = GetReadPointer(sizeof(T), alignment);
    if (source != nullptr)
        memcpy(&value, source, sizeof(T));
    return value;
}
