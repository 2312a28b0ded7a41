// The animation runtime's bump allocator over a chain of blocks: constant data (an animation
// clip's muscle clip, an avatar's or a controller's constant) is carved from it and freed all
// at once by Reset. Blocks come from the engine heap under the animation memory label.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/dozidad/memory/Allocator.h"

namespace dozidad
{
namespace memory
{
class ChainedAllocator : public Allocator
{
public:
    // A block: this header, then data from the first 16-byte boundary at least 24 bytes in.
    struct Block
    {
        Block* next;
        uint8_t* dataStart;
        size_t capacity;
    };
    static_assert(sizeof(Block) == 24);
    // Header plus the worst-case padding to a 16-byte data start.
    static constexpr size_t kBlockOverhead = 39;

    explicit ChainedAllocator(size_t defaultBlockSize) : m_DefaultBlockSize(defaultBlockSize) {}
    ~ChainedAllocator() override { Reset(); }
    ChainedAllocator(const ChainedAllocator&) = delete;
    ChainedAllocator& operator=(const ChainedAllocator&) = delete;

    // Aligned memory from the last block, or from a new block when it does not fit there;
    // null when the heap gives none. Alignments are powers of two.
    void* Allocate(size_t size, size_t alignment) override;
    // Nothing: memory goes back only through Reset.
    void Deallocate(void*) override {}
    // Prepares for a run of allocations of known total size: appends one block that holds
    // them all (exactly the size on an empty chain, at least the default block size after other
    // blocks) and makes its data start the allocation position. Size 0, or a failed
    // allocation, changes nothing.
    void Reserve(size_t size);
    // Frees every block and empties the chain; the default block size is kept.
    void Reset();

    Block* GetFirstBlock() const { return m_FirstBlock; }
    Block* GetLastBlock() const { return m_LastBlock; }
    uint8_t* GetPosition() const { return m_Position; }
    size_t GetDefaultBlockSize() const { return m_DefaultBlockSize; }

private:
    // A new block linked after the last one, the position at its data start; false on failure.
    bool AppendBlock(size_t capacity);

    Block* m_FirstBlock = nullptr;
    Block* m_LastBlock = nullptr;
    uint8_t* m_Position = nullptr;
    size_t m_DefaultBlockSize;
};
}
}
