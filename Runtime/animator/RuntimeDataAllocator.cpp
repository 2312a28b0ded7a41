#include "Runtime/animator/RuntimeDataAllocator.h"

#include <algorithm>

#include <xmmintrin.h>

namespace
{
// A few blocks hold a character's records; an animator without a controller keeps one.
constexpr size_t kChainBlockSize = 8 * 1024;
constexpr uintptr_t kCacheLine = 64;
// Records carved one after another lie apart by no more than their alignment's padding.
constexpr ptrdiff_t kRecordPadding = 16;

const uint8_t* LineDown(const uint8_t* pointer)
{
    return reinterpret_cast<const uint8_t*>(reinterpret_cast<uintptr_t>(pointer) & ~(kCacheLine - 1));
}

const uint8_t* LineUp(const uint8_t* pointer)
{
    return LineDown(pointer + kCacheLine - 1);
}

void PrefetchLines(const uint8_t* begin, const uint8_t* end)
{
    for (const uint8_t* line = begin; line < end; line += kCacheLine)
        _mm_prefetch(reinterpret_cast<const char*>(line), _MM_HINT_T0);
}
}

RuntimeDataAllocator::RuntimeDataAllocator(MemLabel label) : m_Heap(label), m_Chain(kChainBlockSize) {}

void* RuntimeDataAllocator::Allocate(size_t size, size_t alignment)
{
    if (m_Building)
    {
        if (void* pointer = m_Chain.Allocate(size, alignment))
            return pointer;
    }
    return m_Heap.Allocate(size, alignment);
}

void RuntimeDataAllocator::Deallocate(void* pointer)
{
    if (pointer == nullptr || IsInChain(pointer))
        return;
    m_Heap.Deallocate(pointer);
}

void RuntimeDataAllocator::EndBuild()
{
    m_Building = false;
    ComputeSpans();
}

void RuntimeDataAllocator::ReleaseChain()
{
    m_Chain.Reset();
    m_LeftOutCount = 0;
    m_SpanCount = -1;
}

bool RuntimeDataAllocator::IsInChain(const void* pointer) const
{
    const uint8_t* p = static_cast<const uint8_t*>(pointer);
    for (const auto* block = m_Chain.GetFirstBlock(); block != nullptr; block = block->next)
    {
        if (p >= block->dataStart && p < block->dataStart + block->capacity)
            return true;
    }
    return false;
}

const uint8_t* RuntimeDataAllocator::BlockEnd(const dozidad::memory::ChainedAllocator::Block& block) const
{
    return &block == m_Chain.GetLastBlock() ? m_Chain.GetPosition() : block.dataStart + block.capacity;
}

void RuntimeDataAllocator::LeaveOutOfPrefetch(const void* begin, size_t size)
{
    if (!m_Building || size == 0 || m_LeftOutCount == kMaxLeftOut || !IsInChain(begin))
        return;
    const uint8_t* first = static_cast<const uint8_t*>(begin);
    if (!IsInChain(first + size - 1))
        return;
    m_LeftOut[m_LeftOutCount++] = Range{first, first + size};
}

void RuntimeDataAllocator::ComputeSpans()
{
    m_SpanCount = -1;
    if (m_LeftOutCount == 0)
        return;
    // Neighbouring ranges (apart by padding only) are read as one, so that the lines they
    // share go out too.
    std::sort(m_LeftOut, m_LeftOut + m_LeftOutCount, [](const Range& a, const Range& b) { return a.begin < b.begin; });
    int merged = 0;
    for (int i = 0; i < m_LeftOutCount; ++i)
    {
        if (merged != 0 && m_LeftOut[i].begin - m_LeftOut[merged - 1].end < kRecordPadding)
            m_LeftOut[merged - 1].end = std::max(m_LeftOut[merged - 1].end, m_LeftOut[i].end);
        else
            m_LeftOut[merged++] = m_LeftOut[i];
    }
    int spans = 0;
    for (const auto* block = m_Chain.GetFirstBlock(); block != nullptr; block = block->next)
    {
        const uint8_t* end = BlockEnd(*block);
        const uint8_t* from = LineDown(block->dataStart);
        const uint8_t* blockLinesEnd = LineUp(end);
        // Each range of this block ends a span at its first whole line; the last span runs to
        // the block's end.
        for (int r = 0; r <= merged; ++r)
        {
            const uint8_t* skipBegin = blockLinesEnd;
            const uint8_t* skipEnd = blockLinesEnd;
            if (r < merged)
            {
                if (m_LeftOut[r].begin < block->dataStart || m_LeftOut[r].begin >= end)
                    continue;
                skipBegin = LineUp(m_LeftOut[r].begin);
                skipEnd = LineDown(m_LeftOut[r].end);
                if (skipBegin >= skipEnd)
                    continue;
            }
            if (from < skipBegin)
            {
                if (spans == kMaxSpans)
                {
                    // Too scattered: every line is asked for.
                    m_SpanCount = -1;
                    return;
                }
                m_Spans[spans++] = Range{from, skipBegin};
            }
            from = std::max(from, skipEnd);
        }
    }
    m_SpanCount = spans;
}

void RuntimeDataAllocator::Prefetch() const
{
    if (m_SpanCount >= 0)
    {
        for (int i = 0; i < m_SpanCount; ++i)
            PrefetchLines(m_Spans[i].begin, m_Spans[i].end);
        return;
    }
    for (const auto* block = m_Chain.GetFirstBlock(); block != nullptr; block = block->next)
        PrefetchLines(LineDown(block->dataStart), BlockEnd(*block));
}

bool RuntimeDataAllocator::IsPrefetched(const void* pointer) const
{
    const uint8_t* p = static_cast<const uint8_t*>(pointer);
    if (m_SpanCount >= 0)
    {
        for (int i = 0; i < m_SpanCount; ++i)
        {
            if (p >= m_Spans[i].begin && p < m_Spans[i].end)
                return true;
        }
        return false;
    }
    for (const auto* block = m_Chain.GetFirstBlock(); block != nullptr; block = block->next)
    {
        if (p >= LineDown(block->dataStart) && p < LineUp(BlockEnd(*block)))
            return true;
    }
    return false;
}
