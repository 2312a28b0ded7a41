// The animation runtime's allocator interface and its two simple allocators. Every record of
// the animator runtime (constants, memories, workspaces, snapshots) is carved through one of
// these, so the same construction code can use the engine heap, a buffer given beforehand, or
// a chain of blocks freed at once (ChainedAllocator.h). Uses the engine's labelled heap.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/core/memory/MemLabel.h"

namespace dozidad
{
namespace memory
{
// Every block of the animation runtime's allocators is allocated under this label.
constexpr MemLabel kAnimationMemLabel = 18;

class Allocator
{
public:
    virtual ~Allocator() = default;
    // Aligned memory, or null; alignments are powers of two.
    virtual void* Allocate(size_t size, size_t alignment) = 0;
    virtual void Deallocate(void* pointer) = 0;
};

// The engine heap under one memory label.
class DozidadAllocator : public Allocator
{
public:
    explicit DozidadAllocator(MemLabel label = kAnimationMemLabel) : m_Label(label) {}
    void* Allocate(size_t size, size_t alignment) override;
    // Null is ignored.
    void Deallocate(void* pointer) override;

private:
    MemLabel m_Label;
};

// Bump allocation inside a caller's buffer, without headers; nothing is ever freed.
class InPlaceAllocator : public Allocator
{
public:
    InPlaceAllocator(void* buffer, size_t size)
        : m_Cursor(static_cast<uint8_t*>(buffer)), m_Buffer(static_cast<uint8_t*>(buffer)), m_Size(size)
    {
    }
    // Null, with the cursor kept, when the block would end past the buffer.
    void* Allocate(size_t size, size_t alignment) override;
    void Deallocate(void*) override {}

    uint8_t* GetCursor() const { return m_Cursor; }

private:
    uint8_t* m_Cursor;
    uint8_t* m_Buffer;
    size_t m_Size;
};
}
}
