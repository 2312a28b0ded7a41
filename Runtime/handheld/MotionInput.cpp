/*
 * Buffers the acceleration samples of one input frame and holds the latest gyroscope values, both
 * in function-local statics. AddAcceleration stamps a sample with the touch frame counter, and a
 * changed stamp is what empties the buffer, so old samples stay readable until a new one arrives
 * or Clear runs.
 */
#include "Runtime/handheld/MotionInput.h"

#include "Runtime/handheld/TouchInput.h"

void AccelerationInput::Add(const Vector3f& acceleration, double timestamp, uint32_t frame)
{
    ScopedLock lock(m_InputMutex);
    if (m_FrameStamp != frame)
    {
        m_Events.clear();
        m_Current = Vector3f();
    }
    // A last time of 0.0 means no sample yet. Samples at 10.00 and 10.02 give about 0.02, also
    // across frames, because emptying the buffer keeps the last time.
    const float deltaTime = m_LastSampleTime > 0.0 ? static_cast<float>(timestamp - m_LastSampleTime) : 0.0f;
    m_Events.push_back({acceleration, deltaTime});
    m_Current = acceleration;
    m_LastSampleTime = timestamp;
    m_FrameStamp = frame;
}

void AccelerationInput::Clear()
{
    ScopedLock lock(m_InputMutex);
    m_Events.clear();
    m_Current = Vector3f();
}

Vector3f AccelerationInput::GetCurrent()
{
    ScopedLock lock(m_InputMutex);
    return m_Current;
}

size_t AccelerationInput::GetEventCount()
{
    ScopedLock lock(m_InputMutex);
    return m_Events.size();
}

AccelerationEvent AccelerationInput::GetEvent(size_t index)
{
    // The event is copied out under the lock, so another thread's Add cannot disturb it.
    ScopedLock lock(m_InputMutex);
    return index < m_Events.size() ? m_Events[index] : AccelerationEvent();
}

AccelerationInput& GetAccelerationInput()
{
    static AccelerationInput input;
    return input;
}

void AddAcceleration(const Vector3f& acceleration, double timestamp)
{
    GetAccelerationInput().Add(acceleration, timestamp, GetTouchFrameCounter());
}

void ClearAccelerationEvents()
{
    GetAccelerationInput().Clear();
}

Vector3f GetAcceleration()
{
    return GetAccelerationInput().GetCurrent();
}

GyroscopeValues& GetGyroscopeValues()
{
    static GyroscopeValues values;
    return values;
}

Quaternionf GetGyroAttitude()
{
    return GetGyroscopeValues().attitude;
}
