/*
 * Decides whether a moving controller has come close enough to a point to count as arrived; with
 * zero velocity the limit is zero, so it must stand exactly on the point.
 */
#include "Game/Characters/controllers/CharacterControllerHelper.h"

#include "Game/Framework/FrameworkErrors.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;

bool CharacterControllerHelper::ControllerIsClose(ICharacterController* c, Vector2 targetPosition)
{
    Framework::Required(c);
    const float distance = (c->get_position() - targetPosition).get_sqrMagnitude();
    return distance <= c->get_velocity().get_sqrMagnitude() * SE::Time::get_deltaTime();
}
}

SCRIPT_MEMBERS(Corvane::Speck::CharacterControllerHelper)
{
    SCRIPT_METHOD(ControllerIsClose);
}
