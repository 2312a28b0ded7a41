/*
 * Ties a progress bar to the stored opacity of the on-screen gamepad. Start fills the bar from the
 * preference; from then on Update carries changes the other way, from the bar to the preference
 * and the live gamepad.
 */
#include "Game/Input/VirtualControllerOpacityBar.h"

#include <algorithm>
#include <cmath>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/UI/CvUIProgBar.h"
#include "Game/Input/VirtualGamepad.h"
#include "ScriptEngine/PlayerPrefs.h"

namespace Corvane::Speck
{
void VirtualControllerOpacityBar::Awake()
{
    m_opacityBar = get_gameObject()->GetComponent<CvUIProgBar>();
}

void VirtualControllerOpacityBar::Start()
{
    // The bar is required: without one the slider raises the null-reference error, as a script
    // would, rather than crashing.
    Framework::Required(m_opacityBar)->set_pctFull(VirtualGamepad::get_GamepadOpacityPercent());
}

void VirtualControllerOpacityBar::Update()
{
    const float stored = VirtualGamepad::get_GamepadOpacityPercent();
    if (!get_gameObject()->get_activeInHierarchy())
        return;
    const float fill = Framework::Required(m_opacityBar)->get_pctFull();
    // With 0.5 stored, a fill of 0.55 is left alone, while 0.7 is stored and becomes the value
    // later fills are compared with.
    if (std::fabs(fill - stored) <= 0.1f)
        return;
    // Stored directly because there may be no gamepad to do it; a live one stores the same value
    // again and updates its panel.
    RevazErevav::PlayerPrefs::SetFloat(Framework::Text(VirtualGamepad::kGamepadOpacityKey), fill);
    if (VirtualGamepad::instance != nullptr && Framework::IsAlive(VirtualGamepad::instance))
        VirtualGamepad::instance->set_GamepadOpacityPercent(fill);
}
}

SCRIPT_MEMBERS(Corvane::Speck::VirtualControllerOpacityBar)
{
    SCRIPT_FIELD(m_opacityBar).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
