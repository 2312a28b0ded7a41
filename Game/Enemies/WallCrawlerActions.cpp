/*
 * Steers two surface walkers from the fixed step. In the first, OnEnter gathers the body,
 * collider, speed and side, snaps to a wall and stores a heading; each step then casts along that
 * heading, turns to the normal found and takes the next heading from the turned right axis, so
 * rotation must come before Travel. The second sets no velocity: it reads its pose once, casts its
 * rays, settles on one surface and writes rotation and position itself. Its runSpecialCase and
 * surfaceHit carry from one step to the next, and OnEnter resets neither.
 */
#include "Game/Enemies/WallCrawlerActions.h"

#include <cmath>
#include <limits>
#include <optional>

#include "Game/Characters/CharacterSheet.h"
#include "Game/Characters/NPCRigidbodyMovementController.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/NpcWithLeftRightParameter.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Time/GameTime.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void WallCrawlerWalkAction::OnEnter()
{
    Npc* npc = get_parent();
    CharacterSheet* sheet = npc != nullptr ? npc->get_characterSheet() : nullptr;
    speed = sheet != nullptr ? sheet->speed : 0.0f;
    MovementController* movement = get_movementController();
    rigid = movement != nullptr ? movement->GetComponent<SE::Rigidbody>() : nullptr;
    collide = rigid != nullptr ? ScriptViewAs<SE::SphereCollider>(rigid->GetComponent<SE::Collider>()) : nullptr;
    rigidMoveController = dynamic_cast<NPCRigidbodyMovementController*>(movement);
    startLeft = false;
    if (auto* sided = dynamic_cast<NpcWithLeftRightParameter*>(npc))
        startLeft = sided->get_left();
    // Travel and the snap use both pointers unchecked, so without either one the heading keeps its
    // former value and the fixed step does nothing.
    if (rigid == nullptr || collide == nullptr)
        return;
    // The snap may turn the right axis from which Travel takes the heading, so it has to run
    // first.
    SnapToNearestWall();
    direction = Travel();
}

// The heading is the local right axis, or its opposite for a left starter, with z dropped; it
// needs a non-null rigid.
SE::Vector2 WallCrawlerWalkAction::Travel()
{
    SE::Vector3 right = rigid->get_transform()->get_right();
    if (startLeft)
        right = right * -1.0f;
    return SE::Vector2(right.x, right.y);
}

// With forward along +z, a wall on the right with normal (-1, 0) makes that the new up and turns
// right to (0, 1), so a crawler heading right starts to climb.
void WallCrawlerWalkAction::UpdateRotation(SE::Vector3 normal)
{
    SE::Transform* transform = rigid->get_transform();
    transform->set_rotation(SE::Quaternion::LookRotation(transform->get_forward(), normal));
}

void WallCrawlerWalkAction::SnapToNearestWall()
{
    SE::Transform* transform = rigid->get_transform();
    const SE::Vector3 up = transform->get_up();
    const SE::Vector3 right = transform->get_right();
    const SE::Vector3 directions[] = {up, up * -1.0f, right, right * -1.0f};
    // Rays start at the centre, so a radius of 0.5 gives a reach of 0.55, just past the collider's
    // rim. The first direction to hit wins, even if a later one would find a closer surface.
    const float reach = collide->get_radius() * 1.1f;
    for (const SE::Vector3& ray : directions)
    {
        SE::RaycastHit hit;
        if (SE::Physics::Raycast(rigid->get_position(), ray, hit, reach, kTerrainMask))
        {
            UpdateRotation(hit.get_normal());
            return;
        }
    }
}

void WallCrawlerWalkAction::OnFixedUpdate()
{
    if (rigid == nullptr || collide == nullptr)
        return;
    if (GameplayManager::IsGameplayPaused())
    {
        // Velocity outlasts the step that set it, so a pause must clear it; direction is kept and
        // the walk resumes from it.
        rigid->set_velocity(SE::Vector3::get_zero());
        return;
    }
    const float radius = collide->get_radius();
    const SE::Vector3 from = rigid->get_position();
    SE::RaycastHit hit;
    // Looks ahead first, so that at an inner corner the wall wins over the floor. With radius 0.5,
    // a sphere of 0.25 travels up to 0.45 and so reaches 0.7 from the centre.
    bool found = SE::Physics::SphereCast(from, radius * 0.5f, SE::Vector3(direction.x, direction.y, 0.0f), hit,
                                         radius * 0.9f, kTerrainMask);
    // Nothing ahead: look below the feet at any distance, which also finds the surface again after
    // an edge.
    if (!found)
        found = SE::Physics::SphereCast(from, radius * 0.5f, rigid->get_transform()->get_up() * -1.0f, hit,
                                        std::numeric_limits<float>::infinity(), kTerrainMask);
    // With no surface at all, this step leaves rotation, heading and velocity as they were.
    if (!found)
        return;
    UpdateRotation(hit.get_normal());
    direction = Travel();
    rigid->set_velocity(SE::Vector3(direction.x * speed, direction.y * speed, 0.0f));
}

void WallCrawlerWalkAction::OnExit()
{
    if (rigid != nullptr)
        rigid->set_velocity(SE::Vector3::get_zero());
}

void NewWallCrawlerWalkAction::OnEnter()
{
    Npc* npc = get_parent();
    body = npc != nullptr ? npc->get_transform() : nullptr;
    halfWidth = width * 0.5f;
    halfHeight = height * 0.5f;
    platformLayerMask = WallCrawlerWalkAction::kTerrainMask;
}

// A miss comes back as an empty optional, which the caller tests in place of a flag. The mask is 0
// until OnEnter sets it, and a zero mask matches no layer.
std::optional<NewWallCrawlerWalkAction::SurfaceHit> NewWallCrawlerWalkAction::Cast(SE::Vector3 origin,
                                                                                  SE::Vector3 direction, float length)
{
    SE::RaycastHit hit;
    if (!SE::Physics::Raycast(origin, direction, hit, length, platformLayerMask))
        return std::nullopt;
    return SurfaceHit{hit.get_point(), hit.get_normal()};
}

void NewWallCrawlerWalkAction::RotateBasedOnNormal(SE::Vector3 normal)
{
    const SE::Quaternion target = SE::Quaternion::LookRotation(body->get_forward(), normal);
    // At a fixed step of 0.02 the fraction is 0.2, so each step closes about a fifth of the
    // remaining turn.
    body->set_rotation(SE::Quaternion::Lerp(body->get_rotation(), target, GameTime::get_fixedDeltaTime() * 10.0f));
}

// Projects the body's offset from the hit onto the normal and corrects only the missing height,
// leaving motion along the surface alone. With halfHeight 0.5 and the body 0.3 above, the error is
// 0.2; at speed 2 and a step of 0.02 it moves 0.04. An error of 0.01 is applied whole. halfHeight
// must not be zero, as the projection divides by its square.
void NewWallCrawlerWalkAction::ComputeDeltaMoveY(const SurfaceHit& hit, SE::Vector3& delta)
{
    const SE::Vector3 desired = hit.normal * halfHeight;
    const SE::Vector3 offset = body->get_position() - hit.point;
    const SE::Vector3 along = desired * (SE::Vector3::Dot(desired, offset) / desired.get_sqrMagnitude());
    const SE::Vector3 error = desired - along;
    const SE::Vector3 step = error.get_normalized() * verticalSpeed * GameTime::get_fixedDeltaTime();
    delta = error.get_sqrMagnitude() >= step.get_sqrMagnitude() ? step : error;
}

void NewWallCrawlerWalkAction::OnFixedUpdate()
{
    if (body == nullptr)
        return;
    const SE::Vector3 p = body->get_position();
    const SE::Vector3 r = body->get_right();
    const SE::Vector3 u = body->get_up();
    const SE::Vector3 down = u * -1.0f;
    const float dt = GameTime::get_fixedDeltaTime();
    // The down rays start halfHeight above the centre; with height 1 they are 2 long and end 1.5
    // below it.
    const std::optional<SurfaceHit> rear = Cast(p - r * halfWidth + u * halfHeight, down, 2.0f * height);
    std::optional<SurfaceHit> front = Cast(p + r * halfWidth + u * halfHeight, down, 2.0f * height);
    const std::optional<SurfaceHit> wall = Cast(p, r, halfWidth);
    // A wall within halfWidth of the centre replaces the ground ahead, so the body turns up onto
    // it.
    if (wall)
        front = wall;
    const std::optional<SurfaceHit> centre = Cast(p + u * halfHeight, down, 2.0f * height);
    const SE::Vector3 travel = r * horizontalSpeed * dt;
    SE::Vector3 correction = SE::Vector3::get_zero();
    if (!runSpecialCase)
    {
        if (rear && !centre && !front)
        {
            // Past an outer edge: turn about the corner as if the surface stood along the right.
            surfaceHit = SurfaceHit{p - u * halfHeight, r};
            // From the next step the stored hit stays fixed, so the turn keeps one target while
            // the rays sweep past the corner. It ends once the centre and front normals have a dot
            // product within 0.01 of 1, about 8 degrees apart.
            runSpecialCase = true;
        }
        else
            surfaceHit = wall ? wall : front;
    }
    else if (centre && front && std::fabs(1.0f - SE::Vector3::Dot(centre->normal, front->normal)) < 0.01f)
        runSpecialCase = false;
    // Outside the special case this is empty when neither wall nor front was hit; the body then
    // runs straight on, until the centre ray misses too and the edge case can begin.
    if (surfaceHit)
    {
        RotateBasedOnNormal(surfaceHit->normal);
        ComputeDeltaMoveY(*surfaceHit, correction);
    }
    body->set_position(p + travel + correction);
}
}

SCRIPT_MEMBERS(Corvane::Speck::WallCrawlerWalkAction)
{
    SCRIPT_FIELD(rigidMoveController).Private().NotSerialized();
    SCRIPT_FIELD(startLeft).Private().NotSerialized();
    SCRIPT_FIELD(direction).Private().NotSerialized();
    SCRIPT_FIELD(rigid).Private().NotSerialized();
    SCRIPT_FIELD(collide).Private().NotSerialized();
    SCRIPT_FIELD(speed).Private().NotSerialized();
}
// surfaceHit, a C++ optional, is not among the registered fields.
SCRIPT_MEMBERS(Corvane::Speck::NewWallCrawlerWalkAction)
{
    SCRIPT_FIELD(width).Private().NotSerialized();
    SCRIPT_FIELD(height).Private().NotSerialized();
    SCRIPT_FIELD(halfWidth).Private().NotSerialized();
    SCRIPT_FIELD(halfHeight).Private().NotSerialized();
    SCRIPT_FIELD(platformLayerMask).Private().NotSerialized();
    SCRIPT_FIELD(horizontalSpeed).Private().NotSerialized();
    SCRIPT_FIELD(verticalSpeed).Private().NotSerialized();
    SCRIPT_FIELD(body).Private().NotSerialized();
    SCRIPT_FIELD(runSpecialCase).Private().NotSerialized();
}
