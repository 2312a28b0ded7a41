// The allocator of an animator's runtime records. While a build is open the records are carved
// one after another from a chain of blocks, so that one animator's records lie together, in the
// order they were built, instead of wherever the heap puts each one. Outside a build, and when
// the chain gives nothing, the engine heap serves. A record inside the chain is not freed on its
// own: its memory goes back when the chain is released, after every record was destroyed. Uses
// the animation runtime's allocators.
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
    void EndBuild() { m_Building = false; }
    // Frees the chain's blocks: every record carved from them must be destroyed already.
    void ReleaseChain() { m_Chain.Reset(); }
    bool IsInChain(const void* pointer) const;

private:
    dozidad::memory::DozidadAllocator m_Heap;
    dozidad::memory::ChainedAllocator m_Chain;
    bool m_Building = false;
};
