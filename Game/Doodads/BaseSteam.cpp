/*
 * Drives a steam column each frame: the box is resized first, then tested against the hero's
 * controller box, and the result is handed to the setter.
 */
#include "Game/Doodads/BaseSteam.h"

#include "Game/Characters/MovementController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Math/BoundsUtility.h"
#include "ScriptEngine/Values/Bounds.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Bounds;
using SE::Vector2;

namespace
{
BaseController* ColumnHeroController()
{
    // Each link from hero to controller may be absent, and a gap anywhere yields null.
    Tobbin* hero = Tobbin::get_instance();
    MovementController* movement = hero != nullptr ? hero->get_movementController() : nullptr;
    return movement != nullptr ? movement->get_controller() : nullptr;
}
}

void BaseSteam::Update()
{
    Resize();
    BaseController* controller = ColumnHeroController();
    // Without a controller this reports false, which also ends a contact that was under way.
    set_isTriggeringTobbin(controller != nullptr && BoundsUtility::Intersect2D(get_bounds(), controller->get_bounds()));
}
}

SCRIPT_MEMBERS(Corvane::Speck::BaseSteam)
{
    builder.Abstract();
    SCRIPT_FIELD(blockingLayers);
    SCRIPT_METHOD(Update);
}
