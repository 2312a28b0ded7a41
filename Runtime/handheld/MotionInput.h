// The motion values the host hands the engine for scripts: the acceleration samples of the
// current frame (any thread, under the input mutex; the newest sample is the current
// acceleration) and the gyroscope and device-motion values of the frame (main thread). Vectors
// arrive already turned into the interface orientation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/sync/Mutex.h"

struct AccelerationEvent
{
    Vector3f acceleration;
    // Seconds since the previous sample; 0 for the first sample ever.
    float deltaTime = 0.0f;
};

// The samples received since the input frame began. The process has one (the free functions
// below); every operation takes the input mutex.
class AccelerationInput
{
public:
    // A sample at timestamp seconds in input frame `frame`; the first sample of a new frame
    // empties the buffer first.
    void Add(const Vector3f& acceleration, double timestamp, uint32_t frame);
    // Empties the buffer and zeroes the current acceleration; the last sample time stays.
    void Clear();
    Vector3f GetCurrent();
    size_t GetEventCount();
    // A zero event past the end.
    AccelerationEvent GetEvent(size_t index);

private:
    Mutex m_InputMutex;
    std::vector<AccelerationEvent> m_Events;
    Vector3f m_Current;
    uint32_t m_FrameStamp = 0;
    double m_LastSampleTime = 0.0;
};
AccelerationInput& GetAccelerationInput();

// The process's buffer, stamped with the touch frame counter (TouchInput.h).
void AddAcceleration(const Vector3f& acceleration, double timestamp);
void ClearAccelerationEvents();
Vector3f GetAcceleration();

// Gyroscope and device motion; all zero at start except the attitude (identity).
struct GyroscopeValues
{
    Vector3f rotationRate;
    Vector3f rotationRateUnbiased;
    Vector3f gravity;
    Vector3f userAcceleration;
    Quaternionf attitude;
};
GyroscopeValues& GetGyroscopeValues();
Quaternionf GetGyroAttitude();
