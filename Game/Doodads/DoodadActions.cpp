/*
 * Gives state machine actions a pause test and terrain probes around their owner's collider, and
 * walks a doodad a set distance. DoodadStateAction passes updates on to DoOnUpdate and
 * DoOnFixedUpdate only while the gameplay runs. DoodadMoveAction finds its doodad in OnEnter, then
 * moves it a step per update and sums the steps in distanceCovered until the distance is reached
 * and it calls Finish.
 */
#include "Game/Doodads/DoodadActions.h"

#include <cmath>
#include <string>

#include "Game/DoodadBase/Doodad.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Time/GameTime.h"
#include "Kits/StateKit/Fsm.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
void DoodadStateAction::Awake()
{
    // Asks the state machine for fixed updates, which OnFixedUpdate relies on.
    get_Fsm()->set_HandleFixedUpdate(true);
}

void DoodadStateAction::OnUpdate()
{
    if (!get_gameIsPaused())
        DoOnUpdate();
}

void DoodadStateAction::OnFixedUpdate()
{
    if (!get_gameIsPaused())
        DoOnFixedUpdate();
}

RevazErevav::Collider* DoodadStateAction::get_collider()
{
    RevazErevav::GameObject* owner = get_Owner();
    // Looked up on each call and not cached, so a collider added or replaced later is found.
    return owner != nullptr ? owner->GetComponent<RevazErevav::Collider>() : nullptr;
}

bool DoodadStateAction::get_gameIsPaused()
{
    return GameplayManager::IsGameplayPaused();
}

bool DoodadStateAction::HitBoundary()
{
    if (get_collider() == nullptr)
        return false;
    // Stops at the first side that hits; with no terrain near, it costs eight rays.
    return HitAbove() || HitBelow() || HitLeft() || HitRight();
}

bool DoodadStateAction::HitAbove() { return HitSide(Side::Above); }
bool DoodadStateAction::HitBelow() { return HitSide(Side::Below); }
bool DoodadStateAction::HitLeft() { return HitSide(Side::Left); }
bool DoodadStateAction::HitRight() { return HitSide(Side::Right); }

// Two rays from the corners of the side, at the box centre's depth, against the terrain only.
bool DoodadStateAction::HitSide(Side side)
{
    using RevazErevav::Vector3;
    RevazErevav::Collider* own = get_collider();
    if (own == nullptr)
        return false;
    // For a box from (0, 0) to (2, 1), Above casts up from (0, 1) and (2, 1), and Left casts left
    // from (0, 1) and (0, 0).
    const RevazErevav::Bounds bounds = own->get_bounds();
    const Vector3 min = bounds.get_min();
    const Vector3 max = bounds.get_max();
    const float z = bounds.get_center().z;
    Vector3 first, second, direction;
    switch (side)
    {
    case Side::Above:
        first = Vector3(min.x, max.y, z), second = Vector3(max.x, max.y, z), direction = Vector3(0.0f, 1.0f, 0.0f);
        break;
    case Side::Below:
        first = Vector3(min.x, min.y, z), second = Vector3(max.x, min.y, z), direction = Vector3(0.0f, -1.0f, 0.0f);
        break;
    case Side::Left:
        first = Vector3(min.x, max.y, z), second = Vector3(min.x, min.y, z), direction = Vector3(-1.0f, 0.0f, 0.0f);
        break;
    case Side::Right:
        first = Vector3(max.x, max.y, z), second = Vector3(max.x, min.y, z), direction = Vector3(1.0f, 0.0f, 0.0f);
        break;
    }
    constexpr int32_t terrainMask = 1 << TobbinLayers::_terrain;
    // The second ray is cast only when the first finds nothing; one hit is enough.
    return RevazErevav::Physics::Raycast(first, direction, kBoundaryRayLength, terrainMask) ||
           RevazErevav::Physics::Raycast(second, direction, kBoundaryRayLength, terrainMask);
}

Doodad* DoodadMoveAction::FindDoodad()
{
    RevazErevav::GameObject* owner = get_Owner();
    // Children are searched too, so the state machine may sit on a parent of the doodad.
    return owner != nullptr ? owner->GetComponentInChildren<Doodad>() : nullptr;
}

void DoodadMoveAction::OnEnter()
{
    FsmStateAction::OnEnter();
    doodad = FindDoodad();
    // With preserveDistanceCovered an interrupted walk resumes: after 3 of 5 units, the next entry
    // walks the remaining 2.
    if (!preserveDistanceCovered)
        distanceCovered = 0.0f;
}

void DoodadMoveAction::OnUpdate()
{
    // A stored speed or distance that is no finite number would walk the doodad to NaN or
    // infinity and never finish: the action ends at once instead.
    if (!std::isfinite(speed) || !std::isfinite(distance))
    {
        RevazErevav::GameObject* owner = get_Owner();
        Framework::LogError(Framework::EngineTimePrefix() + "DoodadMoveAction on " +
                            (owner != nullptr ? Framework::Utf8(owner->get_name()) : std::string("null")) +
                            " has a speed or distance that is not a number; it ends at once.");
        distanceCovered = 0.0f;
        Finish();
        return;
    }
    // A doodad destroyed meanwhile is absent too.
    if (!Framework::IsAlive(doodad))
        doodad = FindDoodad();
    // Without a doodad the action does not finish; it stays active and searches again on the next
    // update.
    if (!Framework::IsAlive(doodad))
        return;
    RevazErevav::Transform* moved = doodad->get_transform();
    const bool right = direction == Direction::right;
    // The sign of the x scale turns the doodad to face its way. The whole scale is overwritten, so
    // any other size it had becomes 1.
    moved->set_localScale(RevazErevav::Vector3(right ? 1.0f : -1.0f, 1.0f, 1.0f));
    // Measured on the game clock, not engine time: at speed 2, a frame of 0.02 s moves 0.04 units.
    const float step = speed * GameTime::get_deltaTime();
    RevazErevav::Vector3 at = moved->get_position();
    at.x += right ? step : -step;
    moved->set_position(at);
    distanceCovered += step;
    // The last step is not shortened, so the walk can pass its goal by less than one step: with
    // distance 1 and steps of 0.3 it ends at 1.2.
    if (distanceCovered >= distance)
    {
        // Cleared before Finish, because OnEnter keeps the sum when preserveDistanceCovered is
        // set; the next walk would otherwise end after one step.
        distanceCovered = 0.0f;
        Finish();
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::DoodadStateAction)
{
    builder.Abstract();
    SCRIPT_METHOD(get_collider);
    SCRIPT_METHOD(get_gameIsPaused);
    SCRIPT_METHOD(HitBoundary);
    SCRIPT_METHOD(HitAbove);
    SCRIPT_METHOD(HitBelow);
    SCRIPT_METHOD(HitLeft);
    SCRIPT_METHOD(HitRight);
}

SCRIPT_MEMBERS(Corvane::Speck::DoodadMoveAction)
{
    SCRIPT_FIELD(direction);
    SCRIPT_FIELD(distance);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(preserveDistanceCovered);
    // The doodad and the sum are run-time state: OnEnter finds the one, and the updates build up
    // the other.
    SCRIPT_FIELD(doodad).Private().NotSerialized();
    SCRIPT_FIELD(distanceCovered).Private().NotSerialized();
}
