// The lava boss: an ordinary enemy whose machine rains meteors on its arena, drops push blocks the
// hero can use and changes its pattern at half health. The shower runs as a routine of the boss,
// so it outlives the state that started it; a second start overlaps the first.
//
// Holds CheckLavaBossPhaseAction, LavaBossMeteorAttackAction and LavaBossSpawnPushBlockAction.
#pragma once

#include "Game/Enemies/Bosses/BossPhaseAction.h"

namespace Corvane::Speck
{
class FallingMeteor;
class PushBlock;

class CheckLavaBossPhaseAction : public BossPhaseAction
{
    SCRIPT_CLASS(CheckLavaBossPhaseAction, BossPhaseAction, kGameAssemblyName, "Corvane.Speck",
                 "CheckLavaBossPhaseAction")
};

// After `delay` game seconds, a meteor at once and one per `interval` until `duration` has run,
// each at a random x between the bounds at the spawn height.
class LavaBossMeteorAttackAction : public NpcAction
{
    SCRIPT_CLASS(LavaBossMeteorAttackAction, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "LavaBossMeteorAttackAction")
public:
    // Layer 9, the hero's hit boxes: what the meteors' blasts hurt.
    static constexpr int32_t kTargetLayerMask = 512;

    void OnEnter() override;
    // The shower as a routine for the boss to run.
    ScriptObject* DelayThenSpawnLoop();
    void Spawn();

    FallingMeteor* meteorPrefab = nullptr;
    float delay = 2.0f;
    float interval = 0.9f;
    float duration = 5.0f;
    RevazErevav::Transform* leftBound = nullptr;
    RevazErevav::Transform* rightBound = nullptr;
    RevazErevav::Transform* spawnHeight = nullptr;
};

// One push block at the left or the right bound, at the spawn height.
class LavaBossSpawnPushBlockAction : public NpcAction
{
    SCRIPT_CLASS(LavaBossSpawnPushBlockAction, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "LavaBossSpawnPushBlockAction")
public:
    void OnEnter() override;
    void Spawn();

    PushBlock* pushBlockPrefab = nullptr;
    RevazErevav::Transform* leftBound = nullptr;
    RevazErevav::Transform* rightBound = nullptr;
    RevazErevav::Transform* spawnHeight = nullptr;
};
}
