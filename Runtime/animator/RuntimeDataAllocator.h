// The allocator of an animator's runtime records. While a build is open the records are carved
// one after another from a chain of blocks, so that one animator's records lie together, in the
// order they were built, instead of wherever the heap puts each one; a pass can then ask for all
// of them at once (Prefetch) before it walks them. Records a builder marks cold (SetCold), those
// the frame's state-machine pass does not read every frame, go to a second chain, so that the
// hot records stay one contiguous run. Outside a build, and when the chain gives
// nothing, the engine heap serves. A record inside the chain is not freed on its own: its memory
// goes back when the chain is released, after every record was destroyed. Uses the animation
// runtime's allocators.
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
    // While true (and a build is open) records are carved from the cold chain.
    bool SetCold(bool cold) override;

    void BeginBuild() { m_Building = true; }
    void EndBuild()
    {
        m_Building = false;
        m_Cold = false;
    }
    // Frees both chains' blocks: every record carved from them must be destroyed already.
    void ReleaseChain()
    {
        m_Chain.Reset();
        m_ColdChain.Reset();
    }
    // Whether the pointer lies in either chain.
    bool IsInChain(const void* pointer) const;
    bool IsInColdChain(const void* pointer) const;

    // Asks for every line of the hot chain's records to be brought into the cache.
    void Prefetch() const;

private:
    dozidad::memory::DozidadAllocator m_Heap;
    dozidad::memory::ChainedAllocator m_Chain;
    dozidad::memory::ChainedAllocator m_ColdChain;
    bool m_Building = false;
    bool m_Cold = false;
};
