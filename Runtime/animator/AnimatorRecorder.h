// AvatarPlayback: an animator's recorder. A list of snapshots of its AvatarMemory, each stamped
// with a time, kept unbounded or as a ring of a fixed number of frames, and found again by time
// for playback. The animator decides when to record and what to do with a found frame; this
// file only stores, drops and finds snapshots. Uses the runtime memory snapshots and allocators.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/dozidad/memory/Allocator.h"

namespace dozidad
{
struct AvatarMemory;
}

enum RecorderMode : int32_t
{
    kRecorderModeOff = 0,
    kRecorderModePlayback = 1,
    kRecorderModeRecord = 2,
};

class AvatarPlayback
{
public:
    struct Frame
    {
        void* snapshot = nullptr;
        size_t size = 0;
        float time = 0.0f;
    };

    // -1: no frame storage (recording logs and stores nothing); n > 0: a ring of n frames;
    // any other value: unbounded.
    static constexpr int32_t kNoFrameStorage = -1;

    explicit AvatarPlayback(MemLabel label = dozidad::memory::kAnimationMemLabel);
    ~AvatarPlayback();
    AvatarPlayback(const AvatarPlayback&) = delete;
    AvatarPlayback& operator=(const AvatarPlayback&) = delete;

    // Any change of the capacity drops every frame; a ring gets its whole frame array at once,
    // so a recorded frame always lands inside it.
    void SetFrameCapacity(int32_t capacity);
    int32_t GetFrameCapacity() const { return m_FrameCapacity; }

    // Appends a snapshot of the memory; the first frame's time is 0, each later one the current
    // frame's time plus the delta time. A full ring drops its oldest frame.
    void RecordFrame(const dozidad::AvatarMemory& memory, float deltaTime);
    // The frame to use for a time (the last one not later than it, clamped to the first and the
    // last), made current; null when nothing is recorded.
    const Frame* FindFrame(float time);
    // Time of the current frame, -1 when there is none.
    float GetCurrentTime() const;
    // Time of the newest frame, -1 when there is no current frame.
    float GetStopTime() const;
    void Clear();

    int32_t GetStartIndex() const { return m_StartIndex; }
    int32_t GetEndIndex() const { return m_EndIndex; }
    int32_t GetCurrentIndex() const { return m_CurrentIndex; }
    const std::vector<Frame>& GetFrames() const { return m_Frames; }

private:
    int32_t Next(int32_t index) const { return m_FrameCapacity > 0 ? (index + 1) % m_FrameCapacity : index + 1; }

    std::vector<Frame> m_Frames;
    int32_t m_FrameCapacity = kNoFrameStorage;
    int32_t m_StartIndex = -1;
    int32_t m_EndIndex = -1;
    int32_t m_CurrentIndex = -1;
    dozidad::memory::DozidadAllocator m_Allocator;
};
