// What the worker's command handlers share: reading the stream's items and finding the real
// objects behind the client's records.
#pragma once

#include <cstdint>

#include "Runtime/core/threads/ThreadedStreamBuffer.h"
#include "Runtime/gfxdevice/threaded/GfxDeviceClient.h"

namespace WorkerReads
{
// Stands in for an item the stream refused (already logged), so a handler reads zeros.
alignas(16) inline constexpr uint8_t kZeroItem[512] = {};

template <class T> const T& ReadItem(ThreadedStreamBuffer& stream)
{
    static_assert(sizeof(T) <= sizeof(kZeroItem));
    const void* item = stream.GetReadPointer(sizeof(T), alignof(T) >= 8 ? 8 : 4);
    return *static_cast<const T*>(item != nullptr ? item : kZeroItem);
}

template <class T> T ReadPointer(ThreadedStreamBuffer& stream)
{
    return reinterpret_cast<T>(ReadItem<uintptr_t>(stream));
}

inline const uint8_t* ReadItemBytes(ThreadedStreamBuffer& stream, uint32_t size, uint32_t alignment)
{
    return static_cast<const uint8_t*>(stream.GetReadPointer(size, alignment));
}

inline RenderSurfaceHandle RealSurface(const void* clientRecord)
{
    const ClientRenderSurface* surface = static_cast<const ClientRenderSurface*>(clientRecord);
    return RenderSurfaceHandle{surface != nullptr ? surface->realSurface : nullptr};
}

inline VBO* CellBuffer(VBO** cell)
{
    return cell != nullptr ? *cell : nullptr;
}
} // namespace WorkerReads
