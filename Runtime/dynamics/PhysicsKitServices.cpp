/*
 * Passes the kit's memory requests to the labelled engine allocator and its errors, assertions and
 * prints to the engine log.
 */
#include "Runtime/dynamics/PhysicsKitServices.h"

#include <algorithm>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/memory/MemLabel.h"

void* PhysicsMemoryAllocator::Allocate(size_t size, size_t alignment)
{
    // Smaller alignments are raised: a request for 4 gets 16, one for 64 keeps 64.
    return AllocateWithLabel(size, static_cast<uint32_t>(std::max<size_t>(alignment, 16)), kMemPhysics, 0, __FILE__,
                             __LINE__);
}

void PhysicsMemoryAllocator::Free(void* memory)
{
    // Must name the same label as Allocate.
    FreeWithLabel(memory, kMemPhysics);
}

void ErrorStream::ReportError(int code, const char* message, const char* file, int line)
{
    // Debug warnings are the one code dropped.
    if (code == kKitDebugWarning)
        return;
    if (code == kKitWarning)
    {
        LogMessage(message, 0, file, line, kLogWarning, 0, 0);
        return;
    }
    LogMessage(message, 0, file, line, kLogError, 0, 0);
}

void ErrorStream::ReportAssertViolation(const char* message, const char* file, int line)
{
    LogMessage(message, 0, file, line, kLogAssert, 0, 0);
}

void ErrorStream::Print(const char* message)
{
    LogMessage(message, 0, "", 0, kLogNotice, 0, 0);
}
