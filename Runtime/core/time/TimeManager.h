// TimeManager: the project-wide owner of game time. Advances the frame time once per
// frame from the engine clock (scaled, clamped by the maximum step), or by an exact frame
// step for scripted runs, hands out fixed steps, and exposes the "current" record that
// every reader of time sees.
#pragma once

#include "Runtime/core/objects/GameManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/serialize/SerializeMacros.h"

// 1 / delta when delta > 0.00001, else 1.
float CalcInvDeltaTime(float deltaTime);

class TimeManager : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(TimeManager, GlobalGameManager, 5, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    // One clock of game time: frame, fixed, or the copy readers see.
    struct TimeHolder
    {
        double m_CurFrameTime = 0.0;
        double m_LastFrameTime = 0.0;
        float m_DeltaTime = 0.0f;
        float m_SmoothDeltaTime = 0.0f;
        float m_SmoothingWeight = 0.0f;
        float m_InvDeltaTime = 0.0f;
    };

    TimeManager(MemLabel label, ObjectCreationMode mode);
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;

    // The frame update: once per frame, before the fixed steps.
    virtual void Update();
    // True while another fixed step is due; the current record then holds the fixed time.
    bool StepFixedTime();
    void ResetTime();
    void DidLoadLevel();
    void NotifyPauseChanged(bool paused);

    void SetFixedTimestep(float seconds);
    void SetMaximumDeltaTime(float seconds);
    void SetTimeScale(float scale);

    // Scripted runs: above 0, every frame update advances the frame time by exactly this step
    // times the time scale (no frame stands still, none is clamped), and the real-time readers
    // (unscaled time, real time since start-up) follow a clock that advances by the step once a
    // frame, so a run reads the same times on every machine. 0 (the default) goes back to the
    // engine clock. Not stored with the manager; a reset keeps it.
    void SetFrameTimeStep(float seconds);
    float GetFrameTimeStep() const { return m_FrameTimeStep; }

    double GetCurTime() const { return m_ActiveTime.m_CurFrameTime; }
    float GetDeltaTime() const { return m_ActiveTime.m_DeltaTime; }
    float GetSmoothDeltaTime() const { return m_ActiveTime.m_SmoothDeltaTime; }
    float GetInvDeltaTime() const { return m_ActiveTime.m_InvDeltaTime; }
    double GetTimeSinceLevelLoad() const { return m_ActiveTime.m_CurFrameTime + m_LevelLoadOffset; }
    double GetUnscaledTime() const { return m_UnscaledTime; }
    double GetUnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
    float GetFixedDeltaTime() const { return m_FixedTime.m_DeltaTime; }
    float GetMaximumDeltaTime() const { return m_MaximumTimestep; }
    float GetTimeScale() const { return m_TimeScale; }
    int GetFrameCount() const { return m_FrameCount; }
    int GetUpdateCount() const { return m_UpdateCount; }
    bool IsUsingFixedTimeStep() const { return m_IsInFixedTimeStep; }
    double GetRealtimeSinceStartup() const;

    const TimeHolder& GetActiveTime() const { return m_ActiveTime; }
    const TimeHolder& GetFixedTime() const { return m_FixedTime; }
    const TimeHolder& GetDynamicTime() const { return m_DynamicTime; }

private:
    // Clamps a fixed timestep or time scale read from data that would stall the frame loop,
    // with a logged error naming the file and the field.
    void CheckLoadedValues();
    // Advances the frame time to the given value and re-anchors the clock to it.
    void SetTime(double time);
    // The engine clock, or the stepped clock while a frame step is set.
    double Clock() const;

    TimeHolder m_FixedTime;
    TimeHolder m_DynamicTime;
    TimeHolder m_ActiveTime;
    bool m_FirstFrameAfterReset = false;
    bool m_SecondFrameAfterReset = false;
    bool m_FirstFixedFrameAfterReset = false;
    int m_FrameCount = 0;
    int m_UpdateCount = 0;
    double m_ZeroTime = 0.0;
    double m_StartupTime = 0.0;
    double m_LevelLoadOffset = 0.0;
    double m_UnscaledTime = 0.0;
    double m_UnscaledDeltaTime = 0.0;
    bool m_IsInFixedTimeStep = false;
    float m_TimeScale = 1.0f;
    float m_MaximumTimestep = 1.0f / 3.0f;
    float m_FrameTimeStep = 0.0f;
    double m_SteppedClock = 0.0;
};

// Slot 7 of the manager context; null before the global managers are loaded.
// Inline: scripts read the frame's times many times a frame.
inline TimeManager* GetTimeManagerPointer() { return static_cast<TimeManager*>(GetManagerFromContext(kTimeManagerSlot)); }
inline TimeManager& GetTimeManager() { return *GetTimeManagerPointer(); }
