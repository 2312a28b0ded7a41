/*
 * Shifts the object's x directly through its transform, with no physics or collision check here,
 * on each frame that has Right held and no hero pause.
 */
#include "Assets/Demos/Game/Probes/DevHeroRun.h"

#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Level/GameplayManager.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

void DevHeroRun::Update()
{
    using Corvane::Speck::ButtonInput;
    using Corvane::Speck::ButtonCode;
    if (!ButtonInput::GetButton(ButtonCode::Right) || Corvane::Speck::GameplayManager::IsTobbinPaused())
        return;
    RevazErevav::Transform* transform = get_transform();
    RevazErevav::Vector3 at = transform->get_position();
    // Scaling by the frame time keeps the speed independent of the frame rate: at 10 units per
    // second a 0.02 second frame moves 0.2 units.
    at.x += m_speed * RevazErevav::Time::get_deltaTime();
    transform->set_position(at);
}

SCRIPT_MEMBERS(DevHeroRun)
{
    SCRIPT_FIELD(m_speed);
    SCRIPT_METHOD(Update);
}
