/*
 * Resizes the hero's controller in three steps: check the input, probe the level around the new
 * shape, then write position, height and width together. Awake finds the controller that Resize
 * works on. Both probes cast their rays from the left and right side of the new shape through
 * AnyRayHits, and one hit is enough to refuse. Nothing is written before all checks have passed.
 */
#include "Game/Characters/TobbinCharacterControllerResizer.h"

#include <cmath>

#include "Game/Characters/controllers/BaseController.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;

void TobbinCharacterControllerResizer::Awake()
{
    // Without a BaseController on the same object characterControl stays null, and Resize then
    // refuses every call.
    BaseController* controller = get_gameObject()->GetComponent<BaseController>();
    characterControl = controller;
    layersToCheck = kLayersToCheck;
}

bool TobbinCharacterControllerResizer::Resize(float newHeight, float newWidth)
{
    // The sizes come from machine data: a NaN, infinite or non-positive one would leave the hero's
    // box without a shape the rays or the physics can meet, so it is refused like a blocked one.
    const auto usable = [](float size) { return std::isfinite(size) && size > 0.0f; };
    ICharacterController* controller = characterControl;
    if (controller == nullptr || !usable(newHeight) || !usable(newWidth))
    {
        Framework::LogError(Framework::RealTimeInBraces() + "Cannot resize the character controller of " +
                            Framework::Utf8(get_gameObject()->get_name()) + " to a height of " +
                            ScriptRuntime::FormatFloat(newHeight, "") + " and a width of " +
                            ScriptRuntime::FormatFloat(newWidth, "") + ".");
        return false;
    }
    const float height = controller->get_height();
    // The centre moves along the controller's up by half the change in height, which keeps the
    // bottom in place. Growing from 2 to 3 moves it by 0.5: the bottom was 1 below the old centre
    // and is 1.5 below the new one, the same point. Shrinking gives a negative shift.
    const Vector2 center = controller->get_position() + controller->get_up() * ((newHeight - height) * 0.5f);
    if (!CheckHeight(center, newHeight, newWidth) || !CheckWidth(center, newHeight, newWidth))
        return false;
    controller->set_position(center);
    controller->set_height(newHeight);
    controller->set_width(newWidth);
    return true;
}

bool TobbinCharacterControllerResizer::AnyRayHits(Vector2 center, float newWidth, Vector2 direction, float length)
{
    // Both rays start at the height of the centre, one at each side: for a centre at x = 0 and a
    // width of 2, at -1 and 1.
    const Vector2 left = center - Vector2(newWidth / 2.0f, 0.0f);
    const Vector2 right = left + Vector2(newWidth, 0.0f);
    const SE::Vector3 towards(direction.x, direction.y, 0.0f);
    return SE::Physics::Raycast(SE::Vector3(left.x, left.y, 0.0f), towards, length, kLayersToCheck) ||
           SE::Physics::Raycast(SE::Vector3(right.x, right.y, 0.0f), towards, length, kLayersToCheck);
}

bool TobbinCharacterControllerResizer::CheckHeight(Vector2 center, float newHeight, float newWidth)
{
    // Half the height takes the rays from the centre line exactly to the top and the bottom of the
    // new shape.
    const float length = newHeight / 2.0f;
    return !AnyRayHits(center, newWidth, Vector2(0.0f, 1.0f), length) && !AnyRayHits(center, newWidth, Vector2(0.0f, -1.0f), length);
}

bool TobbinCharacterControllerResizer::CheckWidth(Vector2 center, float, float newWidth)
{
    // The rays start at the sides, so they reach inwards to the centre and as far outwards. With a
    // width of 2 around x = 0 they cover -2 to 2, which asks for half a width of free space beyond
    // each side.
    const float length = newWidth / 2.0f;
    return !AnyRayHits(center, newWidth, Vector2(1.0f, 0.0f), length) && !AnyRayHits(center, newWidth, Vector2(-1.0f, 0.0f), length);
}
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinCharacterControllerResizer)
{
    SCRIPT_FIELD(characterControl).Private().NotSerialized();
    SCRIPT_FIELD(layersToCheck).Private().NotSerialized();
    SCRIPT_FIELD(failed).Private().NotSerialized();
    SCRIPT_FIELD(circleCenterBottom).Private().NotSerialized();
    SCRIPT_FIELD(circleCenterTop).Private().NotSerialized();
    SCRIPT_FIELD(radius).Private().NotSerialized();
    SCRIPT_STATIC_FIELD(lastYDiff);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Resize);
}
