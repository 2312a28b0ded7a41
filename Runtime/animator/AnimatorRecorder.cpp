/*
 * Stores snapshots of an animator's memory in m_Frames and finds them again by time. The start and
 * end index bound the recorded span, which may wrap around in a ring, and the current index is the
 * frame last recorded or found, after which recording goes on. All three are -1 while nothing is
 * recorded. The snapshots belong to this object and go back to its allocator.
 */
#include "Runtime/animator/AnimatorRecorder.h"

#include "Runtime/core/logging/Log.h"
#include "Runtime/dozidad/runtime/AnimatorMemory.h"

AvatarPlayback::AvatarPlayback(MemLabel label) : m_Allocator(label) {}

AvatarPlayback::~AvatarPlayback()
{
    Clear();
}

void AvatarPlayback::Clear()
{
    for (Frame& frame : m_Frames)
        m_Allocator.Deallocate(frame.snapshot);
    m_Frames.clear();
    if (m_FrameCapacity > 0)
        m_Frames.resize(static_cast<size_t>(m_FrameCapacity));
    m_StartIndex = -1;
    m_EndIndex = -1;
    m_CurrentIndex = -1;
}

void AvatarPlayback::SetFrameCapacity(int32_t capacity)
{
    if (capacity == m_FrameCapacity)
        return;
    // Frames first, while the indices still describe the old array.
    for (Frame& frame : m_Frames)
        m_Allocator.Deallocate(frame.snapshot);
    m_Frames.clear();
    m_FrameCapacity = capacity;
    Clear();
}

void AvatarPlayback::RecordFrame(const dozidad::AvatarMemory& memory, float deltaTime)
{
    if (m_FrameCapacity == kNoFrameStorage)
    {
        LogWarning("Could not record Animator. Frame allocation has failed.");
        return;
    }
    const float time = m_StartIndex == -1 ? 0.0f : m_Frames[m_CurrentIndex].time + deltaTime;
    const dozidad::AvatarMemorySnapshot snapshot = dozidad::SnapshotAvatarMemory(memory, m_Allocator);
    if (snapshot.block == nullptr)
    {
        LogWarning("Could not record Animator. Frame allocation has failed.");
        return;
    }

    // The indices move only once the snapshot exists, so a failure leaves the recording as it was.
    // In a full ring of 3 with its start at 0, the next frame goes to slot 0, the start moves to 1
    // and the end becomes 0.
    m_CurrentIndex = Next(m_CurrentIndex);
    if (m_CurrentIndex == m_StartIndex || m_StartIndex == -1)
        m_StartIndex = Next(m_StartIndex);
    m_EndIndex = m_CurrentIndex;

    const Frame frame{snapshot.block, snapshot.size, time};
    if (m_FrameCapacity > 0)
    {
        Frame& slot = m_Frames[m_CurrentIndex];
        m_Allocator.Deallocate(slot.snapshot);
        slot = frame;
    }
    else
    {
        // Recording continues after the last frame found, dropping the frames past it.
        for (size_t i = static_cast<size_t>(m_CurrentIndex); i < m_Frames.size(); ++i)
            m_Allocator.Deallocate(m_Frames[i].snapshot);
        m_Frames.resize(static_cast<size_t>(m_CurrentIndex));
        m_Frames.push_back(frame);
    }
}

const AvatarPlayback::Frame* AvatarPlayback::FindFrame(float time)
{
    if (m_StartIndex == -1)
        return nullptr;
    int32_t chosen = m_EndIndex;
    int32_t previous = m_StartIndex;
    for (int32_t index = m_StartIndex;; index = Next(index))
    {
        // With frames at 0, 0.5 and 1, time 0.7 stops at the third and picks the second. A time
        // before the first frame picks the first; one past the last leaves the end frame chosen.
        if (m_Frames[index].time > time)
        {
            chosen = previous;
            break;
        }
        previous = index;
        if (index == m_EndIndex)
            break;
    }
    m_CurrentIndex = chosen;
    return &m_Frames[chosen];
}

float AvatarPlayback::GetCurrentTime() const
{
    return m_CurrentIndex == -1 ? -1.0f : m_Frames[m_CurrentIndex].time;
}

float AvatarPlayback::GetStopTime() const
{
    return m_CurrentIndex == -1 ? -1.0f : m_Frames[m_EndIndex].time;
}
