#include "Runtime/core/threads/ThreadedStreamBuffer.h"

#include <algorithm>
#include <chrono>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"

namespace
{
constexpr uint32_t kStreamingMarker = 1234;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ResetRecord(ThreadedStreamBuffer::PositionRecord& record)
{
    record.position = 0;
    record.end = 0;
    record.lap = 0;
    record.publishedPosition.store(0);
    record.publishedLap.store(0);
}

void LogStreamError(const std::string& message, int line)
{
    LogMessage(message, 0, "", line, kLogModeError, 0, 0);
}

// Publishes a side's position; the lap changes only together with the position, under the
// mutex, so that the other side never pairs a new lap with an old position.
void Publish(ThreadedStreamBuffer::PositionRecord& record, Mutex& mutex)
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (record.publishedLap.load(std::memory_order_relaxed) == record.lap)
    {
        record.publishedPosition.store(record.position, std::memory_order_release);
    }
    else
    {
        Mutex_AutoLock lock(mutex);
        record.publishedPosition.store(record.position, std::memory_order_release);
        record.publishedLap.store(record.lap, std::memory_order_release);
    }
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

bool WakeIfWaiting(std::atomic<int>& waiting, Semaphore& semaphore)
{
    int expected = 1;
    if (!waiting.compare_exchange_strong(expected, 0))
        return false;
    semaphore.Signal();
    return true;
}
}

void ThreadedStreamBuffer::Create(Mode mode, uint32_t size)
{
    Destroy();
    m_Mode = mode;
    if (size != 0)
    {
        m_Buffer = static_cast<uint8_t*>(AllocateWithLabel(size, 16, kMemUtility, 0, __FILE__, __LINE__));
        m_BufferSize = m_Buffer != nullptr ? size : 0;
    }
    ResetRecord(m_Reader);
    ResetRecord(m_Writer);
    m_Writer.end = m_BufferSize;
    if (mode == kModeThreaded)
    {
        m_WriterSemaphore.Create();
        m_ReaderSemaphore.Create();
    }
}

void ThreadedStreamBuffer::CreateOnMemory(const void* data, uint32_t size)
{
    Destroy();
    m_Mode = kModeReadOnly;
    // Nothing ever writes through a read-only buffer; the pointer is kept unqualified only
    // because the other modes write through it.
    m_Buffer = static_cast<uint8_t*>(const_cast<void*>(data));
    m_BufferSize = size;
    ResetRecord(m_Reader);
    ResetRecord(m_Writer);
    m_Reader.end = size;
}

void ThreadedStreamBuffer::Destroy()
{
    if (m_Buffer != nullptr && m_Mode != kModeReadOnly)
        FreeWithLabel(m_Buffer, kMemUtility);
    ResetRecord(m_Reader);
    ResetRecord(m_Writer);
    if (m_Mode == kModeThreaded)
    {
        m_WriterSemaphore.Destroy();
        m_ReaderSemaphore.Destroy();
    }
    m_Mode = kModeReadOnly;
    m_Buffer = nullptr;
    m_BufferSize = 0;
    m_GrowStep = 8192;
    m_WriterWaiting.store(0);
    m_ReaderWaiting.store(0);
    m_ReadWaitTime = 0.0;
    m_WriteWaitTime = 0.0;
}

void ThreadedStreamBuffer::ResetGrowable()
{
    ResetRecord(m_Reader);
    ResetRecord(m_Writer);
    m_Writer.end = m_BufferSize;
}

uint32_t ThreadedStreamBuffer::GetDebugSize() const
{
    return m_Mode == kModeGrowable ? m_Writer.position : m_BufferSize;
}

void ThreadedStreamBuffer::WakeReader()
{
    WakeIfWaiting(m_ReaderWaiting, m_ReaderSemaphore);
}

void ThreadedStreamBuffer::WakeWriter()
{
    WakeIfWaiting(m_WriterWaiting, m_WriterSemaphore);
}

void ThreadedStreamBuffer::WriteSubmitData()
{
    Publish(m_Writer, m_Mutex);
    WakeReader();
}

void ThreadedStreamBuffer::ReadReleaseData()
{
    Publish(m_Reader, m_Mutex);
    WakeWriter();
}

bool ThreadedStreamBuffer::GrowForWrite(uint32_t start, uint32_t end)
{
    const uint64_t recordSize = end - start;
    // The aligned start may lie a little past the old end, so the new size also covers it.
    const uint64_t newSize = std::max<uint64_t>(uint64_t(m_BufferSize) + std::max<uint64_t>(recordSize, m_GrowStep),
                                                uint64_t(start) + recordSize);
    void* grown = newSize <= UINT32_MAX ? ReallocateWithLabel(m_Buffer, newSize, 16, kMemUtility, 0, __FILE__,
                                                              __LINE__)
                                        : nullptr;
    if (grown == nullptr)
    {
        LogStreamError(FormatString("ThreadedStreamBuffer: cannot grow to hold a record of %u bytes",
                                    static_cast<uint32_t>(recordSize)),
                       __LINE__);
        return false;
    }
    m_Buffer = static_cast<uint8_t*>(grown);
    m_BufferSize = static_cast<uint32_t>(newSize);
    m_Writer.end = m_BufferSize;
    return true;
}

// A side would wait forever for room that the ring does not have.
bool ThreadedStreamBuffer::RecordFitsRing(uint32_t recordSize) const
{
    if (recordSize <= m_BufferSize)
        return true;
    LogStreamError(FormatString("ThreadedStreamBuffer: a record of %u bytes does not fit in a ring of %u bytes",
                                recordSize, m_BufferSize),
                   __LINE__);
    return false;
}

bool ThreadedStreamBuffer::HandleWriteOverflow(uint32_t& start, uint32_t& end)
{
    if (m_Mode == kModeGrowable)
        return GrowForWrite(start, end);
    if (m_Mode == kModeReadOnly)
    {
        LogStreamError("ThreadedStreamBuffer: cannot write into a read-only buffer", __LINE__);
        return false;
    }

    const uint32_t recordSize = end - start;
    if (!RecordFitsRing(recordSize))
        return false;

    m_Mutex.Lock();
    if (uint64_t(start) + recordSize > m_BufferSize)
    {
        start = 0;
        end = recordSize;
        m_Writer.position = 0;
        m_Writer.lap += 1;
    }
    for (;;)
    {
        const uint32_t readerPosition = m_Reader.publishedPosition.load(std::memory_order_acquire);
        const uint32_t readerLap = m_Reader.publishedLap.load(std::memory_order_acquire);
        if (readerLap == m_Writer.lap)
            m_Writer.end = m_BufferSize;
        else if (m_Writer.lap - readerLap == 1)
            m_Writer.end = readerPosition;
        else
            m_Writer.end = 0;
        if (m_Writer.end >= end)
            break;

        m_WriterWaiting.fetch_add(1);
        std::atomic_thread_fence(std::memory_order_seq_cst);
        m_Mutex.Unlock();
        // A release between the check above and the raised flag saw no waiter and signals
        // nobody: wake ourselves so that the wait below falls through to a fresh check.
        if (m_Reader.publishedPosition.load() != readerPosition || m_Reader.publishedLap.load() != readerLap)
            WakeWriter();
        WakeReader();
        const auto waitStart = std::chrono::steady_clock::now();
        m_WriterSemaphore.WaitForSignal();
        m_WriteWaitTime += SecondsSince(waitStart);
        m_Mutex.Lock();
    }
    m_Mutex.Unlock();
    return true;
}

bool ThreadedStreamBuffer::HandleReadOverflow(uint32_t& start, uint32_t& end)
{
    if (m_Mode != kModeThreaded)
    {
        // A recording holds nothing past its end, and no writer will ever add to it.
        LogStreamError("ThreadedStreamBuffer: read past the end of the recorded data", __LINE__);
        return false;
    }

    const uint32_t recordSize = end - start;
    if (!RecordFitsRing(recordSize))
        return false;

    m_Mutex.Lock();
    if (uint64_t(start) + recordSize > m_BufferSize)
    {
        start = 0;
        end = recordSize;
        m_Reader.position = 0;
        m_Reader.lap += 1;
    }
    for (;;)
    {
        const uint32_t writerPosition = m_Writer.publishedPosition.load(std::memory_order_acquire);
        const uint32_t writerLap = m_Writer.publishedLap.load(std::memory_order_acquire);
        if (writerLap == m_Reader.lap)
            m_Reader.end = writerPosition;
        else if (writerLap - m_Reader.lap == 1)
            m_Reader.end = m_BufferSize;
        else
            m_Reader.end = 0;
        if (m_Reader.end >= end)
            break;

        m_ReaderWaiting.fetch_add(1);
        std::atomic_thread_fence(std::memory_order_seq_cst);
        m_Mutex.Unlock();
        if (m_Writer.publishedPosition.load() != writerPosition || m_Writer.publishedLap.load() != writerLap)
            WakeReader();
        WakeWriter();
        const auto waitStart = std::chrono::steady_clock::now();
        m_ReaderSemaphore.WaitForSignal();
        m_ReadWaitTime += SecondsSince(waitStart);
        m_Mutex.Lock();
    }
    m_Mutex.Unlock();
    return true;
}

bool ThreadedStreamBuffer::CheckStreamingLayout(uint32_t size, uint32_t alignment, uint32_t chunkSize) const
{
    if (alignment == 0 || (alignment & (alignment - 1)) != 0 || chunkSize == 0)
    {
        LogStreamError(FormatString("ThreadedStreamBuffer: invalid streaming alignment %u or chunk size %u",
                                    alignment, chunkSize),
                       __LINE__);
        return false;
    }
    // A chunk is published only together with its marker, so both must fit in the ring.
    const uint64_t chunkWithMarker = uint64_t(AlignUp(std::min(chunkSize, size), alignment)) + sizeof(uint32_t);
    if (m_Mode == kModeThreaded && size != 0 && chunkWithMarker > m_BufferSize)
    {
        LogStreamError(FormatString("ThreadedStreamBuffer: a record of %u bytes does not fit in a ring of %u bytes",
                                    static_cast<uint32_t>(chunkWithMarker), m_BufferSize),
                       __LINE__);
        return false;
    }
    return true;
}

bool ThreadedStreamBuffer::WriteStreamingData(const void* data, uint32_t size, uint32_t alignment,
                                              uint32_t chunkSize)
{
    if (!CheckStreamingLayout(size, alignment, chunkSize))
        return false;
    const uint8_t* source = static_cast<const uint8_t*>(data);
    WriteValueType<uint32_t>(size);
    for (uint32_t offset = 0; offset < size; offset += chunkSize)
    {
        const uint32_t count = std::min(chunkSize, size - offset);
        uint32_t start = AlignUp(m_Writer.position, alignment);
        uint32_t end = AlignUp(start + count, alignment);
        if (end > m_Writer.end && !HandleWriteOverflow(start, end))
            return false;
        m_Writer.position = end;
        memcpy(m_Buffer + start, source + offset, count);
        WriteValueType<uint32_t>(kStreamingMarker);
        WriteSubmitData();
        if (size - offset <= chunkSize)
            break;
    }
    WriteSubmitData();
    return true;
}

bool ThreadedStreamBuffer::ReadStreamingData(void* data, uint32_t size, uint32_t alignment, uint32_t chunkSize)
{
    if (!CheckStreamingLayout(size, alignment, chunkSize))
        return false;
    uint8_t* target = static_cast<uint8_t*>(data);
    // The length is the writer's record of the block; the caller already knows it.
    ReadValueType<uint32_t>();
    for (uint32_t offset = 0; offset < size; offset += chunkSize)
    {
        const uint32_t count = std::min(chunkSize, size - offset);
        uint32_t start = AlignUp(m_Reader.position, alignment);
        uint32_t end = AlignUp(start + count, alignment);
        if (end > m_Reader.end && !HandleReadOverflow(start, end))
            return false;
        m_Reader.position = end;
        if (target != nullptr)
            memcpy(target + offset, m_Buffer + start, count);
        ReadValueType<uint32_t>();
        ReadReleaseData();
        if (size - offset <= chunkSize)
            break;
    }
    return true;
}
