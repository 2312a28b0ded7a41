// What the engine hands the physics kit: its allocator (every block on the "Physics"
// label, 16-byte aligned) and its output stream (ErrorStream: kit errors and assertions
// into the engine log, kit warnings dropped).
#pragma once

#include "Runtime/dynamics/kit/KitTypes.h"

class PhysicsMemoryAllocator final : public KitAllocator
{
public:
    void* Allocate(size_t size, size_t alignment) override;
    void Free(void* memory) override;
};

class ErrorStream final : public KitOutputStream
{
public:
    void ReportError(int code, const char* message, const char* file, int line) override;
    void ReportAssertViolation(const char* message, const char* file, int line) override;
    void Print(const char* message) override;
};
