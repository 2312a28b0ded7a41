// The start-up stopwatch, which records nothing in the shipped game.
#pragma once

#include "Game/Framework/ScriptVector.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::Speck
{
// All state and calls are static, so there is one stopwatch for the whole program and no instance
// is needed to use it.
class DebugStopwatch : public ScriptObject
{
    SCRIPT_CLASS(DebugStopwatch, ScriptObject, kGameAssemblyName, "Corvane.Speck", "DebugStopwatch")
public:
    // One mark: a description and the time that belongs to it. The default constructor leaves the
    // description null and the time at 0.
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
    // Callers need no check for a shipped build, since the call simply returns.
    static void Report() {}
    static void Clear() { m_stringTimestamps.clear(); }
    // No method of this class adds to the list, so the count is 0. The cast narrows the
    // container's size to a 32-bit integer.
    static int32_t get_count() { return static_cast<int32_t>(m_stringTimestamps.size()); }

private:
    // Inline, so the header can define the list without a separate definition in a source file.
    static inline ScriptVector<TimestampedString*> m_stringTimestamps;
};
}
