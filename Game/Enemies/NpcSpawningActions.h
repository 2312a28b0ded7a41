// What enemies make from their machines: more enemies, placed objects (from the pool or copied),
// plain objects once or on a timer of game time, one attachment under a point, and the skeleton
// guard's row of fire pillars (`FirePillarAttack`), which walks away from the guard along the
// ground, a pillar per spacing, and stops at the first gap.
//
// Holds NpcSpawnAction, NpcSpawnDoodadAction, NpcSpawnGameObjectAction,
// NpcRepeatingSpawnGameObjectAction, SpawnDoodadAction, AttachPrefabAction, FirePillarAttack,
// SkelGuardAttackAction and SkelGuardCanSpawnFirePillarAction.
#pragma once

#include "Game/Enemies/NpcSensingActions.h"
#include "Game/Framework/CvCallback.h"

namespace Corvane::Speck
{
class Doodad;

class NpcSpawnAction : public NpcAction
{
    SCRIPT_CLASS(NpcSpawnAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "NpcSpawnAction")
public:
    void OnEnter() override;

    Npc* npcPrefab = nullptr;
    // Spelled so in the data.
    RevazErevav::Transform* spawnSpoint = nullptr;
    RevazErevav::Transform* parentTo = nullptr;
    bool randomizePositionInCircle = false;
    bool doNotRandomizeRadius = false;
    float radius = 0.0f;
};

class NpcSpawnDoodadAction : public NpcAction
{
    SCRIPT_CLASS(NpcSpawnDoodadAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "NpcSpawnDoodadAction")
public:
    void Reset() override;
    void OnEnter() override;

    Doodad* prefab = nullptr;
    RevazErevav::Transform* spawnPoint = nullptr;
    // A note for the level designer; not read.
    ScriptString* m_objectDescription = nullptr;
    StateWorks::StateKit::FsmBool* m_useObjectPool = nullptr;
};

// A copy under the spawn point (the enemy's parent without one), placed at the enemy.
class NpcSpawnGameObjectAction : public NpcAction
{
    SCRIPT_CLASS(NpcSpawnGameObjectAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "NpcSpawnGameObjectAction")
public:
    void OnEnter() override;

    RevazErevav::GameObject* prefab = nullptr;
    RevazErevav::Transform* spawnPoint = nullptr;
};

// Copies from entry to exit: the first after `delay`, then one per `interval` of game time. The
// routine runs on the enemy, and leaving the state stops every routine of the enemy.
class NpcRepeatingSpawnGameObjectAction : public NpcAction
{
    SCRIPT_CLASS(NpcRepeatingSpawnGameObjectAction, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "NpcRepeatingSpawnGameObjectAction")
public:
    void OnEnter() override;
    void OnExit() override;
    void Spawn();

    RevazErevav::GameObject* prefab = nullptr;
    RevazErevav::Transform* spawnPoint = nullptr;
    float delay = 0.0f;
    float interval = 0.1f;
    bool parentToNpc = false;

    // The routine's clocks: the wait before the first copy, then the time since the last.
    float m_waited = 0.0f;
    float m_timer = 0.0f;
};

class SpawnDoodadAction : public NpcAction
{
    SCRIPT_CLASS(SpawnDoodadAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "SpawnDoodadAction")
public:
    void OnEnter() override;

    Doodad* prefab = nullptr;
    RevazErevav::Transform* spawnPoint = nullptr;
};

// At most one live attachment under the point.
class AttachPrefabAction : public NpcAction
{
    SCRIPT_CLASS(AttachPrefabAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "AttachPrefabAction")
public:
    void OnEnter() override;

    RevazErevav::GameObject* prefab = nullptr;
    RevazErevav::Transform* attachPoint = nullptr;
};

class FirePillarAttack : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FirePillarAttack, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "FirePillarAttack")
public:
    // Terrain (10) only: what a pillar stands on.
    static constexpr int32_t kGroundMask = 1024;
    // How far below a pillar's place the ground must be.
    static constexpr float kGroundReach = 0.2f;

    void StartAttack();
    // Where pillar number n goes: along world x the way the component's right points.
    RevazErevav::Vector3 PillarPosition(int32_t n);
    static bool HasGroundBelow(RevazErevav::Vector3 position);
    void SpawnPillar(RevazErevav::Vector3 position);

    void add_AttackFinished(CvCallback* callback) { AttackFinished.push_back(callback); }
    void remove_AttackFinished(CvCallback* callback) { RemoveLastSame(AttackFinished, callback); }
    void RaiseAttackFinished() { RaiseEvent(AttackFinished); }

    RevazErevav::GameObject* firePillarPrefab = nullptr;
    int32_t maxPillarCount = 6;
    float inBetweenDistance = 1.0f;
    float timeInterval = 0.3f;
    CvCallbackList AttackFinished;
    // Never reset: each attack uses a fresh instance.
    int32_t pillarCount = 0;
    // Game time waited since the last pillar.
    float m_waited = 0.0f;
};

class SkelGuardAttackAction : public NpcAction
{
    SCRIPT_CLASS(SkelGuardAttackAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "SkelGuardAttackAction")
public:
    void OnEnter() override;
    void OnExit() override;
    void OnAttackFinished();

    FirePillarAttack* firePillarPrefab = nullptr;
    RevazErevav::Transform* spawnPointOrigin = nullptr;
    StateWorks::StateKit::FsmEvent* finishEvent = nullptr;

private:
    FirePillarAttack* firePillarInstance = nullptr;
};

// The hero in sight and ground under the first pillar's place.
class SkelGuardCanSpawnFirePillarAction : public TobbinRaycastWithHeightAction
{
    SCRIPT_CLASS(SkelGuardCanSpawnFirePillarAction, TobbinRaycastWithHeightAction, kGameAssemblyName,
                 "Corvane.Speck", "SkelGuardCanSpawnFirePillarAction")
public:
    bool IsRaycastSuccessful() override;

    RevazErevav::Transform* firePillarSpawnPoint = nullptr;
};
}
