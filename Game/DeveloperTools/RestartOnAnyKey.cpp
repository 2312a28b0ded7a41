/*
 * Waits for the first press, starts an optional fade, then holds the title back until a deadline
 * on the clock that starts with the scene. The press test keeps no state of its own, so the other
 * splash components call it too.
 */
#include "Game/DeveloperTools/RestartOnAnyKey.h"

#include <algorithm>

#include "Game/DeveloperTools/CheatSupport.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Input/ButtonInput.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Values/Quaternion.h"

namespace Corvane::Speck
{
bool AnyPressThisFrame()
{
    using RevazErevav::Input;
    if (ButtonInput::get_anyKeyDown())
        return true;
    for (int32_t button = 0; button < 3; ++button)
        if (Input::GetMouseButtonDown(button))
            return true;
    // Only a touch that has just begun counts, so a finger resting on the screen is not a new
    // press.
    for (int32_t i = 0; i < Input::get_touchCount(); ++i)
        if (Input::GetTouch(i).get_phase() == RevazErevav::TouchPhase::Began)
            return true;
    return false;
}

void RestartOnAnyKey::Update()
{
    const float sinceLoad = RevazErevav::Time::get_timeSinceLevelLoad();
    if (!m_buttonPressed)
    {
        if (!AnyPressThisFrame())
            return;
        // Set once, so the deadline is not moved and the fade is not created again by later
        // presses.
        m_buttonPressed = true;
        // With a minimum of 3, a press at 0.5 seconds gives max(1.5, 3) = 3, and a press at 2.5
        // gives 3.5.
        m_minTime = std::max(sinceLoad + 1.0f, m_minTime);
        // A splash without a fade still returns to the title.
        if (Framework::IsAlive(m_fadeOutEffect))
            Instantiate(m_fadeOutEffect, get_transform()->get_position(), RevazErevav::Quaternion::get_identity());
    }
    if (sinceLoad >= m_minTime)
        LoadTitle();
}
}

SCRIPT_MEMBERS(Corvane::Speck::RestartOnAnyKey)
{
    SCRIPT_FIELD(m_minTime);
    SCRIPT_FIELD(m_fadeOutEffect);
    SCRIPT_FIELD(m_buttonPressed).Private();
    SCRIPT_METHOD(Update);
}
