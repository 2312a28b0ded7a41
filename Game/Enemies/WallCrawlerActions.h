// Wall crawlers move along the terrain in any orientation (floors, walls, ceilings, round
// corners), turning so that their local up points away from the surface they cling to. The
// first drives its rigid body by velocity and turns in one step to each normal its sphere casts
// find; the second moves its transform by four rays, turns smoothly and has a mode for running
// over an outer edge. Both cast against terrain only.
//
// Holds WallCrawlerWalkAction and NewWallCrawlerWalkAction (with its SurfaceHit).
#pragma once

#include <optional>

#include "Game/Characters/NpcAction.h"

namespace RevazErevav
{
class Rigidbody;
class SphereCollider;
}

namespace Corvane::Speck
{
class NPCRigidbodyMovementController;
}

namespace Corvane::Speck
{
class WallCrawlerWalkAction : public NpcAction
{
    SCRIPT_CLASS(WallCrawlerWalkAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "WallCrawlerWalkAction")
public:
    // Terrain (10).
    static constexpr int32_t kTerrainMask = 1024;

    void OnEnter() override;
    void OnFixedUpdate() override;
    void OnExit() override;
    // Up, down, right, left: the first surface within 1.1 radii turns the body onto it.
    void SnapToNearestWall();
    // Keeps the forward axis and turns up onto the normal, in one step.
    void UpdateRotation(RevazErevav::Vector3 normal);

    NPCRigidbodyMovementController* get_rigidMoveController() const { return rigidMoveController; }
    bool get_startLeft() const { return startLeft; }
    RevazErevav::Vector2 get_direction() const { return direction; }
    RevazErevav::Rigidbody* get_rigid() const { return rigid; }
    RevazErevav::SphereCollider* get_collide() const { return collide; }
    float get_speed() const { return speed; }

private:
    RevazErevav::Vector2 Travel();

    NPCRigidbodyMovementController* rigidMoveController = nullptr;
    bool startLeft = false;
    RevazErevav::Vector2 direction;
    RevazErevav::Rigidbody* rigid = nullptr;
    RevazErevav::SphereCollider* collide = nullptr;
    float speed = 0.0f;
};

class NewWallCrawlerWalkAction : public NpcAction
{
    SCRIPT_CLASS(NewWallCrawlerWalkAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "NewWallCrawlerWalkAction")
public:
    struct SurfaceHit
    {
        RevazErevav::Vector3 point;
        RevazErevav::Vector3 normal;
    };

    void OnEnter() override;
    void OnFixedUpdate() override;
    // Turns the body part of the way toward up along the normal (10 x the fixed step).
    void RotateBasedOnNormal(RevazErevav::Vector3 normal);
    // The correction toward halfHeight above the surface, never faster than verticalSpeed and
    // never past the mark.
    void ComputeDeltaMoveY(const SurfaceHit& hit, RevazErevav::Vector3& delta);
    bool get_runSpecialCase() const { return runSpecialCase; }

private:
    std::optional<SurfaceHit> Cast(RevazErevav::Vector3 origin, RevazErevav::Vector3 direction, float length);

    float width = 1.0f;
    float height = 1.0f;
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    int32_t platformLayerMask = 0;
    float horizontalSpeed = 2.0f;
    float verticalSpeed = 2.0f;
    RevazErevav::Transform* body = nullptr;
    // Kept through leaving and entering the state again.
    bool runSpecialCase = false;
    std::optional<SurfaceHit> surfaceHit;
};
}
