// State-machine actions of level objects: DoodadStateAction skips its steps while the game is paused
// and can feel the terrain around its owner's collider (on each Side); DoodadMoveAction walks the
// doodad under its owner a set distance in its Direction on the game clock.
#pragma once

#include "Kits/StateKit/FsmStateAction.h"

namespace RevazErevav
{
class Collider;
struct Vector3;
}

namespace Corvane::Speck
{
class Doodad;

class DoodadStateAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(DoodadStateAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "DoodadStateAction")
public:
    // Rays this long from the collider's corners feel the terrain.
    static constexpr float kBoundaryRayLength = 0.1f;

    // Asks the machine for fixed steps.
    void Awake() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    virtual void DoOnUpdate() {}
    virtual void DoOnFixedUpdate() {}

    RevazErevav::Collider* get_collider();
    bool get_gameIsPaused();
    // False without a collider; otherwise above, below, left and right in turn.
    bool HitBoundary();
    bool HitAbove();
    bool HitBelow();
    bool HitLeft();
    bool HitRight();

private:
    enum class Side
    {
        Above,
        Below,
        Left,
        Right
    };
    bool HitSide(Side side);
};

class DoodadMoveAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(DoodadMoveAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "DoodadMoveAction")
public:
    enum class Direction : int32_t
    {
        left = 0,
        right = 1
    };

    void OnEnter() override;
    void OnUpdate() override;

    Direction direction = Direction::left;
    float distance = 3.0f;
    float speed = 1.0f;
    bool preserveDistanceCovered = true;

    Doodad* doodad = nullptr;
    float distanceCovered = 0.0f;

private:
    Doodad* FindDoodad();
};
}

SCRIPT_ENUM(Corvane::Speck::DoodadMoveAction::Direction, kGameAssemblyName, "Corvane.Speck", "DoodadMoveAction/Direction");
