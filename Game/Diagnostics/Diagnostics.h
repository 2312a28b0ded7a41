// Diagnostics developers attach to objects or call from code: the start-up stopwatch (which
// records nothing in the shipped game) and the state action asking for its report, the frame-rate
// display of debug builds, the editor outline of the television-safe area, a contact logger for
// physics, and two small test components (window-mode toggling and message order).
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
class DebugStopwatch : public ScriptObject
{
    SCRIPT_CLASS(DebugStopwatch, ScriptObject, kGameAssemblyName, "Corvane.Speck", "DebugStopwatch")
public:
    class TimestampedString : public ScriptObject
    {
        SCRIPT_CLASS_WITH_CONSTRUCTORS(TimestampedString, ScriptObject, kGameAssemblyName, "Corvane.Speck",
                                       "DebugStopwatch/TimestampedString")
    public:
        TimestampedString() = default;
        TimestampedString(ScriptString* description, float timestamp)
            : m_description(description), m_timestamp(timestamp)
        {
        }
        float get_timestamp() const { return m_timestamp; }
        void set_timestamp(float value) { m_timestamp = value; }
        ScriptString* get_description() const { return m_description; }
        void set_description(ScriptString* value) { m_description = value; }

    private:
        ScriptString* m_description = nullptr;
        float m_timestamp = 0.0f;
    };

    // Recording is turned off in the shipped game: marks are not kept and the report is empty.
    static void Mark(ScriptString*) {}
    static void Report() {}
    static void Clear() { m_stringTimestamps.clear(); }
    static int32_t get_count() { return static_cast<int32_t>(m_stringTimestamps.size()); }

private:
    static inline ScriptVector<TimestampedString*> m_stringTimestamps;
};

// Asks the stopwatch for its report and finishes at once.
class DebugStopwatchReportAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(DebugStopwatchReportAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "DebugStopwatchReportAction")
public:
    void OnEnter() override;
};

// Exists in debug builds only: in any other build it removes its whole object on waking.
class FrameRateDisplay : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FrameRateDisplay, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "FrameRateDisplay")
public:
    void Awake();

    CvUITxt* m_debugText = nullptr;
    CvUIBtn* m_resetButton = nullptr;
};

// Outlines, in the scene editor, the middle 85% of what its orthographic camera sees.
class ShowOverscanBoundary : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ShowOverscanBoundary, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "ShowOverscanBoundary")
public:
    void OnDrawGizmosSelected();
};
}

// Logs each trigger and collision message of its object with the fixed-step count and both
// layers, and marks the contact points of a collision that stays.
class DisplayContacts : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DisplayContacts, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DisplayContacts")
public:
    void OnTriggerEnter(RevazErevav::Collider* other) { LogTrigger(".OnTriggerEnter(", other); }
    void OnTriggerStay(RevazErevav::Collider* other) { LogTrigger(".OnTriggerStay(", other); }
    void OnTriggerExit(RevazErevav::Collider* other) { LogTrigger(".OnTriggerExit(", other); }
    void OnCollisionEnter(RevazErevav::Collision* collision) { LogCollision(".OnCollisionEnter(", collision); }
    void OnCollisionStay(RevazErevav::Collision* collision);
    void OnCollisionExit(RevazErevav::Collision* collision) { LogCollision(".OnCollisionExit(", collision); }

    // A red cross with arms of 0.1 world units at the point, as debug lines lasting `duration`
    // seconds (seen in the editor only).
    static void DrawPoint(RevazErevav::Vector3 position, float duration);

private:
    void LogTrigger(const char* message, RevazErevav::Collider* other);
    void LogCollision(const char* message, RevazErevav::Collision* collision);
    void LogContact(const char* message, ScriptString* otherName, int32_t otherLayer);
};

namespace Corvane::Speck::Tests
{
// Toggles full screen on F11 and keeps a dragged window at 16:9 whichever side moved.
class FullScreenWindowedTest : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FullScreenWindowedTest, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck.Tests",
                 "FullScreenWindowedTest")
public:
    void Awake();
    void Start();
    void Update();

    // The windowed size that keeps 16:9 after a resize from the last frame's size, or none when
    // the size did not change.
    static std::optional<std::pair<int32_t, int32_t>> KeepSixteenByNine(int32_t lastWidth, int32_t lastHeight,
                                                                         int32_t width, int32_t height);

    int32_t m_widthLastFrame = 0;
    int32_t m_heightLastFrame = 0;
};
}

namespace Corvane::Speck
{
// Logs the real time of each Start, FixedUpdate and Update it receives.
class FunctionOrderTest : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FunctionOrderTest, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "FunctionOrderTest")
public:
    void Start() { LogCall(" Start on "); }
    void FixedUpdate() { LogCall(" FixedUpdate on "); }
    void Update() { LogCall(" Update on "); }

private:
    void LogCall(const char* what);
};
}
