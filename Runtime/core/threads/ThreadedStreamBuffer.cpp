#include "Runtime/core/threads/ThreadedStreamBuffer.h"

#include <algorithm>
#include <chrono>

#include <sched.h>
#if defined(__aarch64__) || defined(__arm__)
#include <arm_acle.h>
#endif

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

// Called after a fence that follows the store being announced (Publish ends with one): the
// waiter raises its flag and fences before it looks again, so one of the two sees the other.
bool WakeIfWaiting(std::atomic<int>& waiting, Semaphore& semaphore)
{
    // Most calls find nobody waiting: a plain load spares them the locked exchange.
    if (waiting.load(std::memory_order_relaxed) == 0)
        return false;
    int expected = 1;
    if (!waiting.compare_exchange_strong(expected, 0))
        return false;
    semaphore.Signal();
    return true;
}

void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
    __yield();
#endif
}

bool HasMoved(const ThreadedStreamBuffer::PositionRecord& other, uint32_t position, uint32_t lap)
{
    return other.publishedPosition.load(std::memory_order_acquire) != position ||
           other.publishedLap.load(std::memory_order_acquire) != lap;
}

// The other side stores a new lap after the position that goes with it; loading the lap first
// then pairs it with that position or a later one of the same lap, and an old lap with a newer
// position claims less room than there is, never more: good enough without the lock, and
// a fresh look follows before anyone waits on it.
void LoadPublished(const ThreadedStreamBuffer::PositionRecord& record, uint32_t& position, uint32_t& lap)
{
    lap = record.publishedLap.load(std::memory_order_acquire);
    position = record.publishedPosition.load(std::memory_order_acquire);
}

// How long a side watches the other before it sleeps. A hand-over through the semaphores
// costs both threads a system call and the sleeper a wake-up of several microseconds; a
// block streamed through a full ring would pay that for every chunk, while the other side
// frees or fills a chunk in well under this.
constexpr double kSpinSeconds = 200e-6;

// With one processor to run on, the other side cannot move while this one spins.
bool MaySpin()
{
    static const bool maySpin = []
    {
        cpu_set_t processors;
        CPU_ZERO(&processors);
        return sched_getaffinity(0, sizeof(processors), &processors) != 0 || CPU_COUNT(&processors) > 1;
    }();
    return maySpin;
}

bool SpinUntilMoved(const ThreadedStreamBuffer::PositionRecord& other, uint32_t position, uint32_t lap)
{
    if (!MaySpin())
        return HasMoved(other, position, lap);
    const auto spinStart = std::chrono::steady_clock::now();
    for (uint32_t round = 1;; ++round)
    {
        if (HasMoved(other, position, lap))
            return true;
        CpuRelax();
        if (round % 64 == 0 && SecondsSince(spinStart) >= kSpinSeconds)
            return false;
    }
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

uint32_t ThreadedStreamBuffer::RefreshWriterEnd(uint32_t& readerPosition, uint32_t& readerLap)
{
    LoadPublished(m_Reader, readerPosition, readerLap);
    if (readerLap == m_Writer.lap)
        m_Writer.end = m_BufferSize;
    else if (m_Writer.lap - readerLap == 1)
        m_Writer.end = readerPosition;
    else
        m_Writer.end = 0;
    return m_Writer.end;
}

uint32_t ThreadedStreamBuffer::RefreshReaderEnd(uint32_t& writerPosition, uint32_t& writerLap)
{
    LoadPublished(m_Writer, writerPosition, writerLap);
    if (writerLap == m_Reader.lap)
        m_Reader.end = writerPosition;
    else if (writerLap - m_Reader.lap == 1)
        m_Reader.end = m_BufferSize;
    else
        m_Reader.end = 0;
    return m_Reader.end;
}

double ThreadedStreamBuffer::WaitForOtherSide(const PositionRecord& other, uint32_t seenPosition, uint32_t seenLap,
                                              std::atomic<int>& waiting, Semaphore& semaphore)
{
    const auto waitStart = std::chrono::steady_clock::now();
    if (!SpinUntilMoved(other, seenPosition, seenLap))
    {
        waiting.fetch_add(1);
        std::atomic_thread_fence(std::memory_order_seq_cst);
        // A publication between the last look and the raised flag saw no waiter and signals
        // nobody: wake ourselves so that the wait below falls through to a fresh check.
        if (HasMoved(other, seenPosition, seenLap))
            WakeIfWaiting(waiting, semaphore);
        semaphore.WaitForSignal();
    }
    return SecondsSince(waitStart);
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

    // The reader frees only room it has seen: what is written goes out before any wait, or
    // a reader waiting for these records and this writer would wait for each other. It goes
    // out before a wrap: the new lap means nothing until its first record is written.
    if (m_Writer.publishedPosition.load(std::memory_order_relaxed) != m_Writer.position ||
        m_Writer.publishedLap.load(std::memory_order_relaxed) != m_Writer.lap)
        Publish(m_Writer, m_Mutex);
    if (uint64_t(start) + recordSize > m_BufferSize)
    {
        start = 0;
        end = recordSize;
        m_Writer.position = 0;
        m_Writer.lap += 1;
    }
    uint32_t readerPosition, readerLap;
    // Most overflows only find the reader further on than last seen: no lock for those.
    if (RefreshWriterEnd(readerPosition, readerLap) >= end)
        return true;
    m_Mutex.Lock();
    while (RefreshWriterEnd(readerPosition, readerLap) < end)
    {
        m_Mutex.Unlock();
        WakeReader();
        m_WriteWaitTime += WaitForOtherSide(m_Reader, readerPosition, readerLap, m_WriterWaiting, m_WriterSemaphore);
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

    if (uint64_t(start) + recordSize > m_BufferSize)
    {
        start = 0;
        end = recordSize;
        m_Reader.position = 0;
        m_Reader.lap += 1;
    }
    uint32_t writerPosition, writerLap;
    if (RefreshReaderEnd(writerPosition, writerLap) >= end)
        return true;
    m_Mutex.Lock();
    while (RefreshReaderEnd(writerPosition, writerLap) < end)
    {
        m_Mutex.Unlock();
        WakeWriter();
        m_ReadWaitTime += WaitForOtherSide(m_Writer, writerPosition, writerLap, m_ReaderWaiting, m_ReaderSemaphore);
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
