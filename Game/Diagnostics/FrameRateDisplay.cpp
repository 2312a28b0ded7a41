/*
 * Decides once, on waking, whether the display stays: outside a debug build its whole object is
 * destroyed.
 */
#include "Game/Diagnostics/FrameRateDisplay.h"

#include "ScriptEngine/Debug.h"

namespace Corvane::Speck
{
void FrameRateDisplay::Awake()
{
    if (!RevazErevav::Debug::get_isDebugBuild())
        Destroy(get_gameObject());
}
}

SCRIPT_MEMBERS(Corvane::Speck::FrameRateDisplay)
{
    SCRIPT_FIELD(m_debugText);
    SCRIPT_FIELD(m_resetButton);
    SCRIPT_METHOD(Awake);
}
