// The calling thread's temporary stack as the allocation entry points see it: its
// StackAllocator while the hub routes by label, else null. Inlined into every caller so
// that a temporary request that fits in the stack costs no call.
#pragma once

#include <atomic>

#include "Runtime/core/memory/StackAllocator.h"
#include "Runtime/core/memory/TLSAllocator.h"

// Set by the hub from set-up to teardown; after teardown every request goes to the
// fallback heap, even on threads that still hold a stack.
inline std::atomic<bool> gTemporaryStacksRouted{false};

inline StackAllocator* GetRoutedTemporaryStack()
{
    StackAllocator* stack = static_cast<StackAllocator*>(TLSAllocatorSlot::s_Current);
    return stack != nullptr && gTemporaryStacksRouted.load(std::memory_order_acquire) ? stack : nullptr;
}
