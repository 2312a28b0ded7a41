/*
 * Four short moves for the hero's and other characters' state machines. The warp walk takes the
 * player's input away under a key, drives the hero until the warp point or a distance limit is
 * passed, and gives the input back under the same key on exit. The speed and gravity actions work
 * on entry and finish there; the gravity one keeps its resolved key so that the exit can set the
 * same modifier back to 0. The ground move waits for an update before it calls its controller.
 */
#include "Game/Characters/actions/WalkingActions.h"

#include <cmath>

#include "Game/Characters/DoodadFaces.h"
#include "Game/Characters/StatusEffectController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Kits/StateKit/ActionAnnotations.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;

// ---------------------------------------------------------------------------------------------
// Walk to the warp point

void WalkToWarpAction::OnEnter()
{
    // Cleared before the search, so that an entry that finds no warp point leaves OnExit nothing
    // to give back.
    m_inputTaken = false;
    IWarpPoint* warp = IWarpPoint::Find();
    if (warp == nullptr)
    {
        Framework::LogWarning(Framework::EngineTimePrefix() + "Could not find a WarpPoint to walk to!");
        Finish();
        return;
    }
    get_tobbinMovementController()->InputActive(Framework::Text(_warpInputKey), false);
    m_inputTaken = true;
    m_warpXPosition = warp->get_warpTransform()->get_position().x;
    m_tobbinStartXPosition = get_position().x;
    // The side is fixed once here, and DoUpdate takes both the walking direction and the passing
    // test from it. Start 4 and warp 10 give a walk to the right; equal positions count as left.
    set_facingRight(m_warpXPosition > m_tobbinStartXPosition);
    PlayAnimation(Framework::Text("walk"));
}

void WalkToWarpAction::DoUpdate()
{
    // With the input off the walking speed would be the shift alone: the walk goes at the form's
    // speed toward the warp, whatever is held.
    TobbinMovementController* movement = get_tobbinMovementController();
    const float speed = movement->get_movementSpeed();
    // The shift has its own sign and is added after the direction is chosen: at speed 5, facing
    // left with a shift of 1, the hero walks at -4.
    const float walk = (get_facingRight() ? speed : -speed) + movement->horizontalVelocityShift;
    // On the ground the old vertical speed is dropped, so the fall does not build up from frame to
    // frame; this frame's gravity is still added below.
    const float vy = get_controller()->get_hitBelow() ? 0.0f : get_velocity().y;
    const SE::Vector3 fall = SE::Physics::get_gravity() * SE::Time::get_deltaTime();
    set_velocity(Vector2(walk + fall.x, vy + fall.y));

    const float x = get_position().x;
    const bool passed = get_facingRight() ? x > m_warpXPosition : x < m_warpXPosition;
    // A distance that is missing, none or 0 means no limit. With start 4, warp 10 and a distance
    // of 3, the walk ends once x is beyond 7, short of the warp.
    const float limit = m_walkDistance != nullptr && !m_walkDistance->get_IsNone() ? m_walkDistance->get_Value() : 0.0f;
    if (passed || (limit > 0.0f && std::fabs(x - m_tobbinStartXPosition) > limit))
        Finish();
}

void WalkToWarpAction::OnExit()
{
    // The input taken on entry comes back with the walk's end, else it would never return.
    if (m_inputTaken)
        get_tobbinMovementController()->InputActive(Framework::Text(_warpInputKey), true);
    m_inputTaken = false;
}

// ---------------------------------------------------------------------------------------------
// Movement speed

void UpdateMovementSpeedAction::Reset()
{
    m_desription = Framework::Text("Even if Tobbin evolves or devolves, he should not change speed until touching ground or a wall. "
                                   "This action will change his speed to match his level.");
}

void UpdateMovementSpeedAction::OnEnter()
{
    get_tobbinMovementController()->UpdateMovementSpeed();
    Finish();
}

// ---------------------------------------------------------------------------------------------
// Gravity modifier

void SetTobbinGravityModifier::Reset()
{
    m_keyDescription = Framework::Text(
        "If you adjust gravity with this key, you MUST set it back using this key or else gravity will be permamently wack.");
    m_gravityDescription = Framework::Text("0 is standard gravity. -1 removes 100% of gravity. -2 (minus 200%) makes gravity "
                                           "reverse. 1 adds 100% (doubles) gravity. 5 adds 500% gravity.");
}

// Without the hero or his effects controller nothing is set, and the action still finishes.
void SetTobbinGravityModifier::SetModifier(float value)
{
    Tobbin* hero = get_tobbin();
    if (StatusEffectController* effects = hero != nullptr ? hero->get_statusEffectController() : nullptr)
        effects->SetGravityModifier(key, value);
}

void SetTobbinGravityModifier::OnEnter()
{
    ScriptString* given = m_key != nullptr && !m_key->get_IsNone() ? m_key->get_Value() : nullptr;
    // The key is kept in the field because OnExit must set the modifier under the very key used
    // here.
    key = given != nullptr && !Framework::Utf8(given).empty() ? given : Framework::Text("");
    SetModifier(m_gravityModifier != nullptr && !m_gravityModifier->get_IsNone() ? m_gravityModifier->get_Value() : 0.0f);
    Finish();
}

void SetTobbinGravityModifier::OnExit()
{
    // Only a flag that is set and true undoes the modifier; otherwise this action leaves it in
    // force under its key.
    if (m_restoreGravityOnExit != nullptr && !m_restoreGravityOnExit->get_IsNone() && m_restoreGravityOnExit->get_Value())
        SetModifier(0.0f);
}

// ---------------------------------------------------------------------------------------------
// Ground

void GoToGroundAction::OnUpdate()
{
    // Overriding OnUpdate itself means this runs without the pause check of TobbinMovementAction,
    // and it finishes with or without a controller.
    if (BaseController* controller = get_controller())
        controller->GoToGround();
    Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::WalkToWarpAction)
{
    builder.Attribute<StateWorks::StateKit::ActionCategoryAttribute>("TobbinMovement");
    builder.Attribute<StateWorks::StateKit::TooltipAttribute>("Walk to a WarpPoint in the room.");
    SCRIPT_FIELD(m_walkDistance);
    SCRIPT_FIELD(m_warpXPosition).Private().NotSerialized();
    SCRIPT_FIELD(m_tobbinStartXPosition).Private().NotSerialized();
    SCRIPT_FIELD(m_inputTaken).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::UpdateMovementSpeedAction)
{
    builder.Attribute<StateWorks::StateKit::ActionCategoryAttribute>("TobbinMovement");
    builder.Attribute<StateWorks::StateKit::TooltipAttribute>("Tobbin updates his movement speed to match his level.");
    SCRIPT_FIELD(m_desription);
}

SCRIPT_MEMBERS(Corvane::Speck::SetTobbinGravityModifier)
{
    builder.Attribute<StateWorks::StateKit::ActionCategoryAttribute>("TobbinMovement");
    builder.Attribute<StateWorks::StateKit::TooltipAttribute>("Set's a gravity modifier and finishes immediately.");
    SCRIPT_FIELD(m_keyDescription);
    SCRIPT_FIELD(m_key);
    SCRIPT_FIELD(m_gravityDescription);
    SCRIPT_FIELD(m_gravityModifier);
    SCRIPT_FIELD(m_restoreGravityOnExit);
    SCRIPT_FIELD(key).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::GoToGroundAction) {}
