/*
 * Update polls the buttons while keys are ignored, shows the label on a press and hides it when
 * its time is up or keys count again. The label's own active flag is the shown state, so no second
 * flag can disagree with it.
 */
#include "Game/Interface/IgnoredKeyHint.h"

#include <initializer_list>

#include "Game/Framework/FrameworkObjects.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace
{
// Every button a player presses to get on: the menus' and the hero's.
bool AnyButtonWentDown()
{
    // The poll stands left of ||, so each button is asked even after one was found down.
    bool down = false;
    for (ButtonCode code : {ButtonCode::Ok, ButtonCode::Cancel, ButtonCode::Start, ButtonCode::Option, ButtonCode::Up,
                            ButtonCode::Down, ButtonCode::Left, ButtonCode::Right, ButtonCode::Jump, ButtonCode::Action,
                            ButtonCode::Devo})
        down = ButtonInput::GetButtonDown(code) || down;
    return down;
}
}

void IgnoredKeyHint::Awake()
{
    if (Framework::IsAlive(m_label))
        m_label->SetActive(false);
}

bool IgnoredKeyHint::get_shown() const
{
    return Framework::IsAlive(m_label) && m_label->get_activeSelf();
}

void IgnoredKeyHint::Update()
{
    if (!Framework::IsAlive(m_label))
        return;
    // Real time keeps running when game time is stopped. With 2 seconds, a press at 10.0 hides the
    // label on the first frame past 12.0; another press at 11.5 moves that to 13.5.
    const float now = RevazErevav::Time::get_realtimeSinceStartup();
    if (m_keysIgnored && AnyButtonWentDown())
    {
        m_label->SetActive(true);
        m_shownAt = now;
    }
    else if (get_shown() && (!m_keysIgnored || now - m_shownAt > m_showSeconds))
        m_label->SetActive(false);
}
}

SCRIPT_MEMBERS(Corvane::Speck::IgnoredKeyHint)
{
    SCRIPT_FIELD(m_label);
    SCRIPT_FIELD(m_showSeconds);
    SCRIPT_FIELD(m_keysIgnored).Private().NotSerialized();
    SCRIPT_FIELD(m_shownAt).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
}
