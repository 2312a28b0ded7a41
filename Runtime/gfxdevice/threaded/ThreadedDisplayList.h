// A recorded stretch of the threaded command stream that can be replayed any number of
// times. Values that come from shader properties are noted in a patch table while recording
// and refreshed from the global property sheet at every replay. Shared between the client's
// thread and the render thread, reference counted.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/threaded/GfxCommands.h"

class ThreadedStreamBuffer;
class GfxDeviceClient;
struct RecordingLevel;

// Recorded bytes and where their patchable values sit.
struct PatchableData
{
    // Appends bytes; answers the offset they landed at.
    size_t AppendBytes(const uint8_t* data, size_t size);
    // The current values, written into a stream in the order ReadPatchValues reads them.
    void WritePatchValues(ThreadedStreamBuffer& stream) const;
    void ReadPatchValues(ThreadedStreamBuffer& stream);
    // The current values, straight into the bytes.
    void ApplyPatches();

    std::vector<uint8_t> bytes;
    GfxPatchTable patches;
};

class ThreadedDisplayList
{
public:
    ThreadedDisplayList(const uint8_t* bytes, size_t size, const RecordingLevel& level);
    ThreadedDisplayList(const ThreadedDisplayList&) = delete;
    ThreadedDisplayList& operator=(const ThreadedDisplayList&) = delete;

    void Retain() { m_ReferenceCount.fetch_add(1, std::memory_order_relaxed); }
    // Drops one reference; the last one deletes the list, on whichever thread drops it.
    void Release();
    int32_t GetReferenceCount() const { return m_ReferenceCount.load(std::memory_order_acquire); }

    // Replays through the client's current stream, or at once without a render thread.
    void Call();
    // Worker side of the call command: the patch values that follow it, into the bytes.
    void Patch(ThreadedStreamBuffer& stream) { m_Commands.ReadPatchValues(stream); }

    const uint8_t* GetCommandBytes() const { return m_Commands.bytes.data(); }
    uint32_t GetCommandSize() const { return static_cast<uint32_t>(m_Commands.bytes.size()); }
    const PatchableData& GetCommands() const { return m_Commands; }
    int32_t GetFogState() const { return m_FogState; }

private:
    ~ThreadedDisplayList();
    size_t CopyFogParams(size_t offset, size_t length);
    void UpdateClientState(GfxDeviceClient& client);

    std::atomic<int32_t> m_ReferenceCount{1};
    PatchableData m_Commands;
    PatchableData m_FogCopy;
    bool m_HasShaderFlags = false;
    uint8_t m_ShaderFlags[kShaderTypeCount] = {};
    int32_t m_FogState = -1;
    // Lists this one calls: one reference each, held by the recorded calls.
    std::vector<ThreadedDisplayList*> m_CalledLists;
};
