// The enemy's senses: rays toward the hero's hit boxes (one, or a vertical fan stopping at its
// first hit), rays against terrain, the hero within a radius on one side, the hero above or to the
// right, and the hero riding the platform the enemy carries. Each answers its machine with an
// event; the ray and radius actions run every frame, paused or not, from the machine's own object.
//
// Holds RaycastDirection, RadiusCastDirection, TobbinRaycastAction, TobbinRaycastWithHeightAction,
// TerrainAndCollideDoodadRaycastWithHeightAction, NpcTobbinRadiusCastAction,
// NpcIsTobbinAboveAction, NpcIsTobbinOnTheRightAction, CheckForTobbinOnPlatformAction and
// CheckForVaderTobbinOnPlatformAction.
#pragma once

#include "Game/Characters/NpcAction.h"

namespace Corvane::Speck
{
class MovingPlatform;

// The cast directions of the ray actions: world axes, or the casting object's own.
enum class RaycastDirection : int32_t
{
    up = 0,
    down = 1,
    left = 2,
    right = 3,
};

// The radius action's directions: `none` accepts the hero on any side.
enum class RadiusCastDirection : int32_t
{
    up = 0,
    down = 1,
    left = 2,
    right = 3,
    none = 4,
};

// The axis of a direction, world or of the transform.
RevazErevav::Vector3 CastDirectionVector(int32_t direction, bool useTransformOrientation,
                                         RevazErevav::Transform* caster);
// The ray's length: infinite, or the distance.
float CastLength(bool isDistanceInfinite, float distance);

class TobbinRaycastAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(TobbinRaycastAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "TobbinRaycastAction")
public:
    using Direction = RaycastDirection;
    // Layers 0 and 3, as the data has always had it (not the hero's hit boxes of the fans).
    static constexpr int32_t kMask = 9;

    void OnUpdate() override;

    float distance = 8.0f;
    Direction direction = Direction::up;
    bool useTransformOrientation = true;
    bool isDistanceInfinite = false;
    StateWorks::StateKit::FsmEvent* successEvent = nullptr;
    StateWorks::StateKit::FsmEvent* failEvent = nullptr;
};

class TobbinRaycastWithHeightAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(TobbinRaycastWithHeightAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName,
                 "Corvane.Speck", "TobbinRaycastWithHeightAction")
public:
    using Direction = RaycastDirection;
    // friendlyHitBoxes (9): the hero's hit boxes.
    static constexpr int32_t kMask = 512;

    void OnUpdate() override;
    // One ray with no height, else a fan from y - height / 2 up to y + height / 2, stopping at
    // the first hit; no ray at all below one.
    virtual bool IsRaycastSuccessful();

    float distance = 8.0f;
    Direction direction = Direction::up;
    bool useTransformOrientation = true;
    bool isDistanceInfinite = false;
    float height = 0.0f;
    int32_t rayCount = 1;
    RevazErevav::Transform* raycastOrigin = nullptr;
    StateWorks::StateKit::FsmEvent* successEvent = nullptr;
    StateWorks::StateKit::FsmEvent* failEvent = nullptr;
};

class TerrainAndCollideDoodadRaycastWithHeightAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(TerrainAndCollideDoodadRaycastWithHeightAction, StateWorks::StateKit::FsmStateAction,
                 kGameAssemblyName, "Corvane.Speck", "TerrainAndCollideDoodadRaycastWithHeightAction")
public:
    using Direction = RaycastDirection;
    // terrain (10) and doodadsCollide (16).
    static constexpr int32_t kMask = 66560;

    void OnUpdate() override;

    float distance = 8.0f;
    Direction direction = Direction::up;
    bool useTransformOrientation = true;
    bool isDistanceInfinite = false;
    float height = 0.0f;
    int32_t rayCount = 1;
    StateWorks::StateKit::FsmEvent* successEvent = nullptr;
    StateWorks::StateKit::FsmEvent* failEvent = nullptr;
};

class NpcTobbinRadiusCastAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(NpcTobbinRadiusCastAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName,
                 "Corvane.Speck", "NpcTobbinRadiusCastAction")
public:
    using Direction = RadiusCastDirection;

    void OnUpdate() override;

    float radius = 8.0f;
    Direction direction = Direction::up;
    bool useTransformOrientation = true;
    StateWorks::StateKit::FsmEvent* successEvent = nullptr;
    StateWorks::StateKit::FsmEvent* failEvent = nullptr;
};

// Equal heights count as above.
class NpcIsTobbinAboveAction : public NpcAction
{
    SCRIPT_CLASS(NpcIsTobbinAboveAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "NpcIsTobbinAboveAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmEvent* tobbinIsAboveEvent = nullptr;
    StateWorks::StateKit::FsmEvent* tobbinIsBelowEvent = nullptr;
};

// Equal x counts as not on the right.
class NpcIsTobbinOnTheRightAction : public NpcAction
{
    SCRIPT_CLASS(NpcIsTobbinOnTheRightAction, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "NpcIsTobbinOnTheRightAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmEvent* yesEvent = nullptr;
    StateWorks::StateKit::FsmEvent* noEvent = nullptr;
};

// "tobbinOn" every frame while a hero of level 2 or more stands across the enemy's platform.
class CheckForTobbinOnPlatformAction : public NpcAction
{
    SCRIPT_CLASS(CheckForTobbinOnPlatformAction, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "CheckForTobbinOnPlatformAction")
public:
    void Reset() override;
    void OnEnter() override;
    void DoUpdate() override;

    ScriptString* m_description = nullptr;

private:
    MovingPlatform* m_movingPlatform = nullptr;
};

// "vaderTobbinOn" every frame while the smallest hero rides the enemy's platform.
class CheckForVaderTobbinOnPlatformAction : public NpcAction
{
    SCRIPT_CLASS(CheckForVaderTobbinOnPlatformAction, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "CheckForVaderTobbinOnPlatformAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

private:
    MovingPlatform* m_movingPlatform = nullptr;
};
}

SCRIPT_ENUM(Corvane::Speck::RaycastDirection, kGameAssemblyName, "Corvane.Speck", "TobbinRaycastAction/Direction");
SCRIPT_ENUM(Corvane::Speck::RadiusCastDirection, kGameAssemblyName, "Corvane.Speck",
            "NpcTobbinRadiusCastAction/Direction");
