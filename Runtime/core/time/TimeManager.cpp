#include "Runtime/core/time/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/time/TimeSinceStartup.h"
#include "Runtime/persistence/GlobalManagerLoading.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
constexpr float kMinimumFixedTimestep = 0.0001f;
constexpr float kMaximumFixedTimestep = 10.0f;
constexpr float kNominalFirstDelta = 0.02f;
// The smallest step a frame may take; compared in double as the single-precision value.
constexpr float kMinimumDeltaTime = 0.00001f;
constexpr uint32_t kFieldMetaFlags = 0x800;

// NaN becomes the smallest step: a NaN step would make every comparison false and the fixed
// steps run for ever.
float ClampFixedTimestep(float seconds)
{
    if (!(seconds >= kMinimumFixedTimestep))
        return kMinimumFixedTimestep;
    if (seconds > kMaximumFixedTimestep)
        return kMaximumFixedTimestep;
    return seconds;
}

// The maximum allowed timestep never below the fixed timestep. Written so that a NaN maximum
// takes the fixed timestep too: with NaN no frame would be clamped, and a stall would run
// every fixed step it covers in one frame.
float MaximumTimestepFor(float maximum, float fixedTimestep)
{
    return maximum > fixedTimestep ? maximum : fixedTimestep;
}

// Exponential smoothing whose first value equals the delta itself (the weight starts at 0).
void UpdateSmoothing(TimeManager::TimeHolder& time)
{
    time.m_SmoothingWeight = time.m_SmoothingWeight * 0.8f + 0.2f;
    const float blend = 0.2f / time.m_SmoothingWeight;
    time.m_SmoothDeltaTime = (1.0f - blend) * time.m_SmoothDeltaTime + blend * time.m_DeltaTime;
}
}

float CalcInvDeltaTime(float deltaTime)
{
    return deltaTime > kMinimumDeltaTime ? 1.0f / deltaTime : 1.0f;
}

TimeManager::TimeManager(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    m_FixedTime.m_DeltaTime = 0.02f;
    ResetTime();
}

void TimeManager::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

// "Fixed Timestep", "Maximum Allowed Timestep", "m_TimeScale": 4-byte floats, meta flag 0x800.
template <class TransferFunction>
void TimeManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_FixedTime.m_DeltaTime, "Fixed Timestep", kFieldMetaFlags);
    transfer.Transfer(m_MaximumTimestep, "Maximum Allowed Timestep", kFieldMetaFlags);
    transfer.Transfer(m_TimeScale, "m_TimeScale", kFieldMetaFlags);
}

IMPLEMENT_OBJECT_SERIALIZE(TimeManager)

// Values read from data get the checks the script setters apply: a fixed timestep at or below
// 0 (or NaN) would make every frame run fixed steps for ever, a NaN or huge time scale too.
void TimeManager::CheckLoadedValues()
{
    const float fixedTimestep = m_FixedTime.m_DeltaTime;
    const bool fixedTimestepInvalid = !(fixedTimestep > 0.0f) || !std::isfinite(fixedTimestep);
    const bool timeScaleInvalid = !(m_TimeScale >= 0.0f && m_TimeScale <= 100.0f);
    const bool maximumInvalid = std::isnan(m_MaximumTimestep);
    if (!fixedTimestepInvalid && !timeScaleInvalid && !maximumInvalid &&
        fixedTimestep == ClampFixedTimestep(fixedTimestep))
        return;

    std::string fileName;
    if (PersistentManager* persistentManager = GetPersistentManagerPtr())
        fileName = persistentManager->GetPathNameOfInstanceID(GetInstanceID());
    const std::string source = fileName.empty() ? std::string("TimeManager") : "TimeManager in " + fileName;
    m_FixedTime.m_DeltaTime = ClampFixedTimestep(fixedTimestep);
    if (fixedTimestepInvalid)
        LogError(FormatString("%s: \"Fixed Timestep\" is %g; clamped to %g", source.c_str(),
                              static_cast<double>(fixedTimestep), static_cast<double>(m_FixedTime.m_DeltaTime)));
    if (timeScaleInvalid)
    {
        LogError(FormatString("%s: \"m_TimeScale\" is %g; kept at 1", source.c_str(), static_cast<double>(m_TimeScale)));
        m_TimeScale = 1.0f;
    }
    m_MaximumTimestep = MaximumTimestepFor(m_MaximumTimestep, m_FixedTime.m_DeltaTime);
    if (maximumInvalid)
        LogError(FormatString("%s: \"Maximum Allowed Timestep\" is nan; raised to %g", source.c_str(),
                              static_cast<double>(m_MaximumTimestep)));
}

void TimeManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    GlobalGameManager::AwakeFromLoad(mode);
    CheckLoadedValues();
    m_FixedTime.m_InvDeltaTime = 1.0f / m_FixedTime.m_DeltaTime;
    m_FixedTime.m_SmoothDeltaTime = m_FixedTime.m_DeltaTime;
}

// A file's objects are checked before they wake, so this is where a damaged value read from one
// is first seen: it is mended here with its message, not silently.
void TimeManager::CheckConsistency()
{
    GlobalGameManager::CheckConsistency();
    CheckLoadedValues();
    m_MaximumTimestep = MaximumTimestepFor(m_MaximumTimestep, m_FixedTime.m_DeltaTime);
}

void TimeManager::SetTime(double time)
{
    TimeHolder& frame = m_DynamicTime;
    frame.m_LastFrameTime = frame.m_CurFrameTime;
    frame.m_CurFrameTime = time;
    frame.m_DeltaTime = static_cast<float>(frame.m_CurFrameTime - frame.m_LastFrameTime);
    frame.m_InvDeltaTime = CalcInvDeltaTime(frame.m_DeltaTime);
    UpdateSmoothing(frame);
    m_ActiveTime = frame;
    m_ZeroTime = Clock() - frame.m_CurFrameTime;
}

double TimeManager::Clock() const
{
    return m_FrameTimeStep > 0.0f ? m_SteppedClock : GetTimeSinceStartup();
}

void TimeManager::Update()
{
    ++m_FrameCount;
    ++m_UpdateCount;

    TimeHolder& frame = m_DynamicTime;
    if (m_FrameTimeStep > 0.0f)
    {
        // No clock to measure and no load or pause to hide: the rules for the frames after a
        // reset would only shift every later time by a frame.
        m_FirstFrameAfterReset = false;
        m_SecondFrameAfterReset = false;
        m_SteppedClock += m_FrameTimeStep;
        const double realtime = m_SteppedClock - m_StartupTime;
        m_UnscaledDeltaTime = realtime - m_UnscaledTime;
        m_UnscaledTime = realtime;
        SetTime(frame.m_CurFrameTime + m_FrameTimeStep * m_TimeScale);
        return;
    }

    if (m_FirstFrameAfterReset)
    {
        m_FirstFrameAfterReset = false;
        return;
    }

    if (m_SecondFrameAfterReset)
    {
        m_SecondFrameAfterReset = false;
        SetTime(frame.m_CurFrameTime + m_TimeScale * kNominalFirstDelta);
        frame.m_SmoothingWeight = 0.0f;
        m_ActiveTime.m_SmoothingWeight = 0.0f;
        return;
    }

    const double now = GetTimeSinceStartup();
    const double candidate = now - m_ZeroTime;
    const double realtime = now - m_StartupTime;
    m_UnscaledDeltaTime = realtime - m_UnscaledTime;
    m_UnscaledTime = realtime;

    const double elapsed = candidate - frame.m_CurFrameTime;
    if (elapsed > m_MaximumTimestep)
    {
        SetTime(frame.m_CurFrameTime + m_MaximumTimestep * m_TimeScale);
    }
    else if (elapsed < kMinimumDeltaTime)
    {
        SetTime(frame.m_CurFrameTime + kMinimumDeltaTime * m_TimeScale);
    }
    else if (std::fabs(m_TimeScale - 1.0f) < 0.000001f)
    {
        // At scale 1 the frame time follows the clock itself: no re-anchoring, so no drift.
        frame.m_LastFrameTime = frame.m_CurFrameTime;
        frame.m_CurFrameTime = candidate;
        frame.m_DeltaTime = static_cast<float>(elapsed);
        frame.m_InvDeltaTime = CalcInvDeltaTime(frame.m_DeltaTime);
        UpdateSmoothing(frame);
        m_ActiveTime = frame;
    }
    else
    {
        SetTime(frame.m_CurFrameTime + static_cast<float>(elapsed) * m_TimeScale);
    }
}

bool TimeManager::StepFixedTime()
{
    const double next = m_FixedTime.m_CurFrameTime + m_FixedTime.m_DeltaTime;
    if (next > m_DynamicTime.m_CurFrameTime && !m_FirstFixedFrameAfterReset)
    {
        m_ActiveTime = m_DynamicTime;
        m_IsInFixedTimeStep = false;
        return false;
    }

    m_FixedTime.m_LastFrameTime = m_FixedTime.m_CurFrameTime;
    if (!m_FirstFixedFrameAfterReset)
        m_FixedTime.m_CurFrameTime = next;
    m_ActiveTime = m_FixedTime;
    m_IsInFixedTimeStep = true;
    m_FirstFixedFrameAfterReset = false;
    return true;
}

void TimeManager::ResetTime()
{
    TimeHolder& frame = m_DynamicTime;
    frame.m_CurFrameTime = 0.0;
    frame.m_LastFrameTime = 0.0;
    if (IsPlayModeActive())
    {
        frame.m_DeltaTime = kNominalFirstDelta;
        frame.m_InvDeltaTime = 50.0f;
    }
    else
    {
        frame.m_DeltaTime = 0.0f;
        frame.m_InvDeltaTime = 0.0f;
    }
    frame.m_SmoothDeltaTime = 0.0f;
    frame.m_SmoothingWeight = 0.0f;

    m_FixedTime.m_CurFrameTime = 0.0;
    m_FixedTime.m_LastFrameTime = 0.0;
    m_FixedTime.m_InvDeltaTime = 1.0f / m_FixedTime.m_DeltaTime;

    m_ActiveTime = frame;

    m_FirstFrameAfterReset = true;
    m_SecondFrameAfterReset = true;
    m_FirstFixedFrameAfterReset = true;
    m_FrameCount = 0;
    m_UpdateCount = 0;

    // A stepped clock restarts at 0, so real time since start-up is a plain sum of steps.
    if (m_FrameTimeStep > 0.0f)
        m_SteppedClock = 0.0;
    m_ZeroTime = Clock();
    m_StartupTime = m_ZeroTime;
    m_UnscaledTime = 0.0;
    m_UnscaledDeltaTime = 0.0;
    m_LevelLoadOffset = 0.0;
}

void TimeManager::DidLoadLevel()
{
    m_LevelLoadOffset = -m_DynamicTime.m_CurFrameTime;
    m_FirstFrameAfterReset = true;
    m_SecondFrameAfterReset = true;
}

void TimeManager::NotifyPauseChanged(bool)
{
    m_SecondFrameAfterReset = true;
}

void TimeManager::SetFixedTimestep(float seconds)
{
    seconds = ClampFixedTimestep(seconds);
    m_FixedTime.m_DeltaTime = seconds;
    m_FixedTime.m_InvDeltaTime = 1.0f / seconds;
    m_FixedTime.m_SmoothDeltaTime = seconds;
    m_MaximumTimestep = MaximumTimestepFor(m_MaximumTimestep, seconds);
}

void TimeManager::SetMaximumDeltaTime(float seconds)
{
    m_MaximumTimestep = MaximumTimestepFor(seconds, m_FixedTime.m_DeltaTime);
}

void TimeManager::SetTimeScale(float scale)
{
    // Written so that NaN fails the range test too.
    if (scale >= 0.0f && scale <= 100.0f)
        m_TimeScale = scale;
    else
        LogMessage("Time.timeScale is out of range. Needs to be between 0 and 100.", 0,
                   "Runtime/core/time/TimeManager.cpp", 364, kLogModeError, 0, 0);
}

void TimeManager::SetFrameTimeStep(float seconds)
{
    const bool stepping = m_FrameTimeStep > 0.0f;
    m_FrameTimeStep = seconds > 0.0f ? seconds : 0.0f;
    // The stepped clock goes on from the last frame's real time (0 right after a reset), so the
    // real time read so far stays and every later reading is a plain sum of steps.
    if (!stepping && m_FrameTimeStep > 0.0f)
        m_SteppedClock = m_StartupTime + m_UnscaledTime;
}

double TimeManager::GetRealtimeSinceStartup() const
{
    return Clock() - m_StartupTime;
}

