/*
 * Awake writes the text and the game time to one decimal, so the text must be set before the
 * object wakes.
 */
#include "Assets/Demos/Game/Probes/SpawnLog.h"

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Time/GameTime.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"

void SpawnLog::Awake()
{
    Framework::LogInfo(Framework::Utf8(m_text) + " at " +
                       ScriptRuntime::FormatFloat(Corvane::Speck::GameTime::get_gameTime(), "F1"));
}

SCRIPT_MEMBERS(SpawnLog)
{
    SCRIPT_FIELD(m_text);
    SCRIPT_METHOD(Awake);
}
