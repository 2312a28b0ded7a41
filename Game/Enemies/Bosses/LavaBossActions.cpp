#include "Game/Enemies/Bosses/LavaBossActions.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "Game/Characters/Npc.h"
#include "Game/Doodads/FallingMeteor.h"
#include "Game/Doodads/PushBlock.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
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

// The first of the named fields that is absent, or null when all are there.
const char* FirstAbsent(std::initializer_list<std::pair<SE::Object*, const char*>> fields)
{
    for (const auto& [value, name] : fields)
        if (!Framework::IsAlive(value))
            return name;
    return nullptr;
}

// A drop whose level data lacks what it needs says which field and makes nothing, named on the
// boss when it lives, else on the machine's owner.
SE::Object* ReportedOwner(Npc* boss, SE::Object* machineOwner)
{
    return Framework::IsAlive(boss) ? static_cast<SE::Object*>(boss) : machineOwner;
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
    Npc* boss = get_parent();
    // A duration that is not a number is never reached: such a shower would drop a meteor every
    // frame for good, so it is refused as a missing one is.
    const char* missing = FirstAbsent({{boss, "enemy"},
                                       {meteorPrefab, "meteorPrefab"},
                                       {leftBound, "leftBound"},
                                       {rightBound, "rightBound"},
                                       {spawnHeight, "spawnHeight"}});
    if (missing == nullptr && std::isnan(duration))
        missing = "duration";
    if (missing != nullptr)
        ReportMissingField("LavaBossMeteorAttackAction", ReportedOwner(boss, get_Owner()), missing);
    else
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
    // What went with the room since the shower began drops nothing more.
    if (FirstAbsent({{boss, "enemy"}, {meteorPrefab, ""}, {leftBound, ""}, {rightBound, ""}, {spawnHeight, ""}}) !=
        nullptr)
        return;
    const float x = SE::Random::Range(leftBound->get_position().x, rightBound->get_position().x);
    auto* meteor = ScriptCastTo<FallingMeteor>(
        PrefabPool::Get(meteorPrefab, SpawnPosition(boss, x, spawnHeight), SE::Quaternion::get_identity()));
    Framework::Required(meteor)->get_transform()->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
    meteor->targetLayerMask.set_value(kTargetLayerMask);
    meteor->OnInit(nullptr);
}

void LavaBossSpawnPushBlockAction::OnEnter()
{
    NpcAction::OnEnter();
    Npc* boss = get_parent();
    const char* missing = FirstAbsent({{boss, "enemy"},
                                       {pushBlockPrefab, "pushBlockPrefab"},
                                       {leftBound, "leftBound"},
                                       {rightBound, "rightBound"},
                                       {spawnHeight, "spawnHeight"}});
    if (missing != nullptr)
        ReportMissingField("LavaBossSpawnPushBlockAction", ReportedOwner(boss, get_Owner()), missing);
    else
        Spawn();
    Finish();
}

void LavaBossSpawnPushBlockAction::Spawn()
{
    Npc* boss = Framework::Required(get_parent());
    SE::Transform* side = SE::Random::Range(0, 2) == 1 ? rightBound : leftBound;
    auto* block = ScriptCastTo<PushBlock>(PrefabPool::Get(
        pushBlockPrefab, SpawnPosition(boss, side->get_position().x, spawnHeight), SE::Quaternion::get_identity()));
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
