#include "Game/Enemies/Bosses/LavaBossActions.h"

#include "Game/Characters/Npc.h"
#include "Game/Doodads/FallingMeteor.h"
#include "Game/Doodads/PushBlock.h"
#include "Game/Framework/RoutineState.h"
#include "Game/Presentation/PrefabPool.h"
#include "Game/Time/GameTime.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
enum ShowerStep : int32_t
{
    kStart = 0,
    kDelaying = 1,
    kSpawning = 2,
};

// The shower: the delay, then the spawn loop; `time` is the elapsed game time of the running part
// and `count` the meteors spawned. The action's fields are read as it goes, so every shower of one
// action follows its current settings.
bool ShowerStepOf(FrameworkRoutine& routine)
{
    auto* action = static_cast<LavaBossMeteorAttackAction*>(routine.self);
    RoutineState* shower = Framework::StateOf(routine);
    if (routine.state == kStart)
        shower->time = 0.0f;
    else
        shower->time += GameTime::get_deltaTime();

    if (routine.state != kSpawning)
    {
        if (shower->time < action->delay)
            return routine.Yield(kDelaying, nullptr);
        shower->time = 0.0f;
        shower->count = 0;
        if (action->duration <= 0.0f)
            return false;
        action->Spawn();
        shower->count = 1;
        return routine.Yield(kSpawning, nullptr);
    }
    if (shower->time < action->interval * static_cast<float>(shower->count) && shower->time < action->duration)
        return routine.Yield(kSpawning, nullptr);
    if (shower->time >= action->duration)
        return false;
    action->Spawn();
    ++shower->count;
    return routine.Yield(kSpawning, nullptr);
}

// The boss's z at the spawn height, `x` across.
SE::Vector3 SpawnPosition(Npc* boss, float x, SE::Transform* spawnHeight)
{
    return SE::Vector3(x, spawnHeight->get_position().y, boss->get_transform()->get_position().z);
}
}

void LavaBossMeteorAttackAction::OnEnter()
{
    NpcAction::OnEnter();
    if (Npc* boss = get_parent())
        boss->StartCoroutine(DelayThenSpawnLoop());
    Finish();
}

ScriptObject* LavaBossMeteorAttackAction::DelayThenSpawnLoop()
{
    return FrameworkRoutine::Make(&ShowerStepOf, this, ScriptNew<RoutineState>());
}

void LavaBossMeteorAttackAction::Spawn()
{
    Npc* boss = get_parent();
    if (!Framework::IsAlive(boss))
        return;
    const float x = SE::Random::Range(Framework::Required(leftBound)->get_position().x,
                                      Framework::Required(rightBound)->get_position().x);
    auto* meteor = ScriptCastTo<FallingMeteor>(PrefabPool::Get(
        Framework::Required(meteorPrefab), SpawnPosition(boss, x, Framework::Required(spawnHeight)),
        SE::Quaternion::get_identity()));
    Framework::Required(meteor)->get_transform()->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
    meteor->targetLayerMask.set_value(kTargetLayerMask);
    meteor->OnInit(nullptr);
}

void LavaBossSpawnPushBlockAction::OnEnter()
{
    NpcAction::OnEnter();
    Spawn();
    Finish();
}

void LavaBossSpawnPushBlockAction::Spawn()
{
    Npc* boss = Framework::Required(get_parent());
    SE::Transform* side = SE::Random::Range(0, 2) == 1 ? rightBound : leftBound;
    auto* block = ScriptCastTo<PushBlock>(PrefabPool::Get(
        Framework::Required(pushBlockPrefab),
        SpawnPosition(boss, Framework::Required(side)->get_position().x, Framework::Required(spawnHeight)),
        SE::Quaternion::get_identity()));
    Framework::Required(block)->get_transform()->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
    block->OnInit(nullptr);
}
}

SCRIPT_MEMBERS(Corvane::Speck::CheckLavaBossPhaseAction) {}
SCRIPT_MEMBERS(Corvane::Speck::LavaBossMeteorAttackAction)
{
    SCRIPT_FIELD(meteorPrefab);
    SCRIPT_FIELD(delay);
    SCRIPT_FIELD(interval);
    SCRIPT_FIELD(duration);
    SCRIPT_FIELD(leftBound);
    SCRIPT_FIELD(rightBound);
    SCRIPT_FIELD(spawnHeight);
}
SCRIPT_MEMBERS(Corvane::Speck::LavaBossSpawnPushBlockAction)
{
    SCRIPT_FIELD(pushBlockPrefab);
    SCRIPT_FIELD(leftBound);
    SCRIPT_FIELD(rightBound);
    SCRIPT_FIELD(spawnHeight);
}
