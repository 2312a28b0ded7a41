/*
 * Turns repeated touch calls into a held action and a single release on the shared gamepad.
 * OnButtonTouched marks the frame and presses, while Update looks for a frame without a mark.
 */
#include "Game/Interface/AdvanceDialogTouchButton.h"

#include "Game/Framework/FrameworkObjects.h"
#include "Game/Input/VirtualGamepad.h"

namespace Corvane::Speck
{
void AdvanceDialogTouchButton::OnButtonTouched()
{
    VirtualGamepad* gamepad = VirtualGamepad::instance;
    if (!Framework::IsAlive(gamepad))
        return;
    m_touchedThisFrame = true;
    m_released = false;
    gamepad->OnActionPressed();
}

void AdvanceDialogTouchButton::Update()
{
    VirtualGamepad* gamepad = VirtualGamepad::instance;
    if (!m_touchedThisFrame && !m_released && Framework::IsAlive(gamepad))
    {
        // Set only with a live gamepad, so a release that falls due without one waits until a
        // gamepad exists.
        m_released = true;
        gamepad->OnActionReleased();
    }
    // Cleared after the test, so each touch call covers one Update.
    m_touchedThisFrame = false;
}
}

SCRIPT_MEMBERS(Corvane::Speck::AdvanceDialogTouchButton)
{
    SCRIPT_FIELD(m_touchedThisFrame).Private().NotSerialized();
    SCRIPT_FIELD(m_released).Private().NotSerialized();
    SCRIPT_METHOD(OnButtonTouched);
    SCRIPT_METHOD(Update);
}
