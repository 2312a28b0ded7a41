// The global allocation operators, sent through the hub under label 2 "NewDelete" so
// that every new and delete in the engine and its libraries is labelled. The throwing
// forms keep the language's contract and throw std::bad_alloc after the out-of-memory
// report: code compiled against them never checks for null.
#include <cstddef>
#include <new>

#include "Runtime/core/memory/Allocation.h"

#if !defined(BRAMBLETON_PLAIN_MALLOC)

namespace
{
// Serves the four forms that may throw. The file argument carries a fixed tag instead of a source
// path, so the line is passed as 0.
void* AllocateOrThrow(std::size_t size, std::size_t alignment, const char* file)
{
    // A zero-byte new must still yield a usable, non-null pointer, so 0 is raised to 4.
    void* block = AllocateWithLabel(size == 0 ? 4 : size, static_cast<uint32_t>(alignment), kMemNewDelete, 0, file, 0);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}
}

void* operator new(std::size_t size)
{
    return AllocateOrThrow(size, 16, "Overloaded New");
}

void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size, 16, "Overloaded New[]");
}

// Bypasses AllocateOrThrow because an exception leaving a noexcept function ends the program; null
// goes back to the new-expression, which then skips the constructor.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocateWithLabel(size, 16, kMemNewDelete, 0, "Overloaded New", 0);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocateWithLabel(size, 16, kMemNewDelete, 0, "Overloaded New[]", 0);
}

// Chosen by the compiler for over-aligned types: a type declared alignas(64) arrives here with 64,
// where the plain form would pass 16.
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment), "Overloaded New");
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment), "Overloaded New[]");
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateWithLabel(size, static_cast<uint32_t>(alignment), kMemNewDelete, 0, "Overloaded New", 0);
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateWithLabel(size, static_cast<uint32_t>(alignment), kMemNewDelete, 0, "Overloaded New[]", 0);
}

// Deleting null is legal and nothing filters it here, so FreeWithLabel has to accept null. The
// label must stay the one the allocating forms use.
void operator delete(void* pointer) noexcept
{
    FreeWithLabel(pointer, kMemNewDelete);
}

void operator delete[](void* pointer) noexcept
{
    FreeWithLabel(pointer, kMemNewDelete);
}

// A new-expression calls this form when a constructor throws after the matching nothrow new
// succeeded.
void operator delete(void* pointer, const std::nothrow_t&) noexcept
{
    FreeWithLabel(pointer, kMemNewDelete);
}

void operator delete[](void* pointer, const std::nothrow_t&) noexcept
{
    FreeWithLabel(pointer, kMemNewDelete);
}

// The size is dropped, as the pointer and label suffice to free; it can also differ from the
// request, since a zero-byte new asked for 4.
void operator delete(void* pointer, std::size_t) noexcept
{
    FreeWithLabel(pointer, kMemNewDelete);
}

void operator delete[](void* pointer, std::size_t) noexcept
{
    FreeWithLabel(pointer, kMemNewDelete);
}

// Aligned blocks need no separate release path, but these overloads must be replaced along with
// the aligned news, or the library's own versions would receive blocks they did not allocate.
void operator delete(void* pointer, std::align_val_t) noexcept
{
    FreeWithLabel(pointer, kMemNewDelete);
}

void operator delete[](void* pointer, std::align_val_t) noexcept
{
    FreeWithLabel(pointer, kMemNewDelete);
}

void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept
{
    FreeWithLabel(pointer, kMemNewDelete);
}

void operator delete[](void* pointer, std::size_t, std::align_val_t) noexcept
{
    FreeWithLabel(pointer, kMemNewDelete);
}

void operator delete(void* pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    FreeWithLabel(pointer, kMemNewDelete);
}

void operator delete[](void* pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    FreeWithLabel(pointer, kMemNewDelete);
}

#endif
