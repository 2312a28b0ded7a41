// The allocator of an animator's runtime records. While a build is open the records are carved
// one after another from a chain of blocks, so that one animator's records lie together, in the
// order they were built, instead of wherever the heap puts each one; a pass can then ask for all
// of them at once (Prefetch) before it walks them. Outside a build, and when the chain gives
// nothing, the engine heap serves. A record inside the chain is not freed on its own: its memory
// goes back when the chain is released, after every record was destroyed. Records a pass reads
// only now and then (a transition's snapshot, the loop-blend values) can be left out of that
// prefetch: the chain's lines then come as spans around them, worked out when the build ends.
// Uses the animation runtime's allocators.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/dozidad/memory/Allocator.h"
#include "Runtime/dozidad/memory/ChainedAllocator.h"

class RuntimeDataAllocator : public dozidad::memory::Allocator
{
public:
    explicit RuntimeDataAllocator(MemLabel label);
    RuntimeDataAllocator(const RuntimeDataAllocator&) = delete;
    RuntimeDataAllocator& operator=(const RuntimeDataAllocator&) = delete;

    void* Allocate(size_t size, size_t alignment) override;
    // A pointer into the chain is left for ReleaseChain; null is ignored.
    void Deallocate(void* pointer) override;

    void BeginBuild() { m_Building = true; }
    // Closes the build and works out the spans Prefetch asks for.
    void EndBuild();
    // Frees the chain's blocks: every record carved from them must be destroyed already.
    void ReleaseChain();
    bool IsInChain(const void* pointer) const;

    // During a build: the whole lines of [begin, begin + size) stay out of Prefetch (a line shared
    // with a record kept in stays in). Ranges outside the chain, of size 0, or past the room for
    // them are ignored.
    void LeaveOutOfPrefetch(const void* begin, size_t size);
    // Asks for every line of the chain's records, less the ones left out, to be brought into
    // the cache.
    void Prefetch() const;
    // Whether the line holding pointer is one Prefetch asks for.
    bool IsPrefetched(const void* pointer) const;

private:
    struct Range
    {
        const uint8_t* begin;
        const uint8_t* end;
    };
    static constexpr int kMaxLeftOut = 48;
    static constexpr int kMaxSpans = 32;

    void ComputeSpans();
    // Where a block's records end: the allocation position in the last block.
    const uint8_t* BlockEnd(const dozidad::memory::ChainedAllocator::Block& block) const;

    dozidad::memory::DozidadAllocator m_Heap;
    dozidad::memory::ChainedAllocator m_Chain;
    bool m_Building = false;
    int m_LeftOutCount = 0;
    Range m_LeftOut[kMaxLeftOut];
    // Line-aligned spans of the chain; a count of -1 asks for every block whole.
    int m_SpanCount = -1;
    Range m_Spans[kMaxSpans];
};
