// Idle enemies: 200 enemies, each with its behaviour machine in an idle state holding one enemy
// action, run for one frame through the machine (the pause rule: the physics controller's flag
// kept, the art paused or resumed, the action's empty DoUpdate), against a loop asking the pause
// and writing the same flags on the same controllers and art.
// A room of families: the same 200 enemies on their family machines, as scene data holds them
// (beetle walkers, Nox bubbles and falling hoppers, 50 of them also sensing the hero with a fan of
// three rays), against a loop doing the same per-enemy work by hand: the pause rule's flags, the
// bubble's four contact queries, the hopper's ground query, the velocity writes, the art calls and
// the rays.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "Benchmarks/Game/GameScripts.h"
#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Benchmarks/Runtime/dynamics/PhysicsBenchManagers.h"
#include "Game/Characters/CharacterAnimationController.h"
#include "Game/Characters/CharacterSheet.h"
#include "Game/Characters/NPCRigidbodyMovementController.h"
#include "Game/Characters/controllers/RigidbodySkinnedBoxController.h"
#include "Game/Enemies/BeetleBrowActions.h"
#include "Game/Enemies/HoppingEnemyActions.h"
#include "Game/Enemies/NoxBubbleAction.h"
#include "Game/Enemies/NpcLifeActions.h"
#include "Game/Enemies/NpcSensingActions.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Presentation/CvStubAnim.h"
#include "Kits/StateKit/ActionData.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmState.h"
#include "Kits/StateKit/FsmTransition.h"
#include "Kits/StateKit/FsmVariables.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/time/TimeManager.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace EnemyBenchmarks
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;

constexpr int kEnemies = 200;

void StartGameScriptsWithClock()
{
    StartGameScripts();
    static const bool started = [] {
        // Components that start schedule it through the delayed calls, on the engine's clock.
        if (GetManagerFromContext(kTimeManagerSlot) == nullptr)
            SetManagerInContext(kTimeManagerSlot, CreateObjectOfType<TimeManager>(kMemManager));
        if (GetManagerFromContext(kDelayedCallManagerSlot) == nullptr)
            SetManagerInContext(kDelayedCallManagerSlot, CreateObjectOfType<DelayedCallManager>(kMemManager));
        return true;
    }();
    (void)started;
}

// A machine whose one state holds the actions, stored as scene data holds them.
Fsm* MachineOf(std::initializer_list<FsmStateAction*> held)
{
    auto* machine = ScriptNew<Fsm>();
    machine->name = ScriptRuntime::StringNewUTF8("movement");
    auto* state = ScriptNew<FsmState>(machine);
    state->name = ScriptRuntime::StringNewUTF8("idle");
    state->transitions = ScriptNewArray<FsmTransition*>(0);
    auto* actions = ScriptNewArray<FsmStateAction*>(static_cast<int32_t>(held.size()));
    int32_t index = 0;
    for (FsmStateAction* action : held)
        (*actions)[index++] = action;
    state->actionData = ScriptNew<ActionData>();
    state->actionData->SaveActions(actions);
    machine->states = ScriptNewArray<FsmState*>(1);
    (*machine->states)[0] = state;
    machine->globalTransitions = ScriptNewArray<FsmTransition*>(0);
    machine->events = ScriptNewArray<FsmEvent*>(0);
    machine->startState = ScriptRuntime::StringNewUTF8("idle");
    return machine;
}

// An idle enemy action alone.
Fsm* IdleMachine(int)
{
    return MachineOf({ScriptNew<NpcGetHitAction>()});
}

// The enemies in a row, each with its art, its box controller and the machine made for its place
// started; a sheet of speed 1.5.
class IdleEnemies
{
public:
    explicit IdleEnemies(const std::function<Fsm*(int)>& machineFor = &IdleMachine)
    {
        for (int i = 0; i < kEnemies; ++i)
        {
            SE::GameObject* root = Made("Beetle", 2.0f * static_cast<float>(i), 0.0f, 0);
            m_Roots.push_back(root);
            auto* npc = root->AddComponent<Npc>();
            npc->m_characterSheet = ScriptNew<CharacterSheet>();
            npc->m_characterSheet->speed = 1.5f;
            SE::GameObject* art = Made("Art", 0.0f, 0.0f, 0);
            art->get_transform()->SetParent(root->get_transform(), false);
            npc->animationController = art->AddComponent<CharacterAnimationController>();
            npc->animationController->m_characterAnimation = art->AddComponent<CvStubAnim>();

            SE::GameObject* body = Made("Body", 2.0f * static_cast<float>(i), 0.0f, 23);
            body->get_transform()->SetParent(root->get_transform(), true);
            body->AddComponent<SE::BoxCollider>();
            auto* rigidbody = body->AddComponent<SE::Rigidbody>();
            rigidbody->set_useGravity(false);
            rigidbody->set_isKinematic(true);
            auto* box = body->AddComponent<RigidbodySkinnedBoxController>();

            SE::GameObject* movement = Made("Movement", 0.0f, 0.0f, 23);
            movement->get_transform()->SetParent(root->get_transform(), false);
            movement->SetActive(false);
            auto* machine = movement->AddComponent<StateKitFSM>();
            machine->fsm = machineFor(i);
            auto* controller = movement->AddComponent<NPCRigidbodyMovementController>();
            controller->m_rigidbodyController = box;
            movement->SetActive(true);
            npc->m_movementController = controller;
            controller->Init();

            m_Machines.push_back(machine);
            m_Controllers.push_back(box);
            m_Casters.push_back(movement->get_transform());
            m_Art.push_back(npc->animationController->get_characterAnimation());
        }
    }
    ~IdleEnemies()
    {
        // Each enemy goes with its children.
        for (SE::GameObject* root : m_Roots)
            SE::Object::DestroyImmediate(root);
    }
    IdleEnemies(const IdleEnemies&) = delete;
    IdleEnemies& operator=(const IdleEnemies&) = delete;

    std::vector<StateKitFSM*, traceable_allocator<StateKitFSM*>> m_Machines;
    std::vector<BaseController*, traceable_allocator<BaseController*>> m_Controllers;
    std::vector<SE::Transform*, traceable_allocator<SE::Transform*>> m_Casters;
    std::vector<Anim*> m_Art;

private:
    SE::GameObject* Made(const char* name, float x, float y, int32_t layer)
    {
        auto* object = ScriptNew<SE::GameObject>(ScriptRuntime::StringNewUTF8(name));
        object->set_layer(layer);
        object->get_transform()->set_position(SE::Vector3(x, y, 0.0f));
        return object;
    }
    std::vector<SE::GameObject*, traceable_allocator<SE::GameObject*>> m_Roots;
};

void BM_IdleEnemyMachinesFrame200(benchmark::State& state)
{
    StartGameScriptsWithClock();
    PhysicsBenchManagers managers;
    IdleEnemies enemies;
    for (auto _ : state)
        for (StateKitFSM* machine : enemies.m_Machines)
            machine->Update();
    for (StateKitFSM* machine : enemies.m_Machines)
        if (machine->get_Fsm()->get_ActiveState() == nullptr)
            state.SkipWithError("a machine is not running");
}
BENCHMARK(BM_IdleEnemyMachinesFrame200);

void BM_PlainPauseFlagWrites200(benchmark::State& state)
{
    StartGameScriptsWithClock();
    PhysicsBenchManagers managers;
    IdleEnemies enemies;
    for (auto _ : state)
        for (int i = 0; i < kEnemies; ++i)
        {
            const bool paused = GameplayManager::IsGameplayPaused();
            BaseController* controller = enemies.m_Controllers[i];
            if (controller->get_enabled() == paused)
                controller->set_enabled(!paused);
            enemies.m_Art[i]->Pause(paused);
        }
}
BENCHMARK(BM_PlainPauseFlagWrites200);

// The first 50 enemies also sense the hero.
constexpr int kSensing = 50;

enum class Family
{
    Beetle,
    Bubble,
    Hopper,
};

Family FamilyOf(int i)
{
    return static_cast<Family>(i % 3);
}

TobbinRaycastWithHeightAction* Fan()
{
    auto* fan = ScriptNew<TobbinRaycastWithHeightAction>();
    fan->direction = RaycastDirection::right;
    fan->useTransformOrientation = false;
    fan->height = 2.0f;
    fan->rayCount = 3;
    return fan;
}

// The family's action for an enemy at that place (and a fan when it senses).
Fsm* FamilyMachine(int place)
{
    FsmStateAction* action = nullptr;
    if (FamilyOf(place) == Family::Beetle)
    {
        auto* walk = ScriptNew<BeetleBrowMoveAction>();
        walk->m_clipName = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8("walk"));
        action = walk;
    }
    else if (FamilyOf(place) == Family::Bubble)
        action = ScriptNew<NoxBubbleAction>();
    else
        action = ScriptNew<SlimeBlobbleFallAction>();
    Fsm* machine = place < kSensing ? MachineOf({action, Fan()}) : MachineOf({action});
    machine->variables->vector2Variables = ScriptNewArray<FsmVector2*>(1);
    (*machine->variables->vector2Variables)[0] = ScriptNew<FsmVector2>(ScriptRuntime::StringNewUTF8("jumpVelocity"));
    return machine;
}

void BM_FamilyMachinesFrame200(benchmark::State& state)
{
    StartGameScriptsWithClock();
    PhysicsBenchManagers managers;
    IdleEnemies room(&FamilyMachine);
    for (auto _ : state)
        for (StateKitFSM* machine : room.m_Machines)
            machine->Update();
    for (StateKitFSM* machine : room.m_Machines)
        if (machine->get_Fsm()->get_ActiveState() == nullptr)
            state.SkipWithError("a machine is not running");
}
BENCHMARK(BM_FamilyMachinesFrame200);

void BM_PlainFamilyQueriesAndWrites200(benchmark::State& state)
{
    StartGameScriptsWithClock();
    PhysicsBenchManagers managers;
    IdleEnemies room(&FamilyMachine);
    ScriptString* walk = ScriptRuntime::StringNewUTF8("walk");
    const SE::Vector2 diagonal = SE::Vector2(1.0f, -1.0f).get_normalized() * 1.5f;
    SE::Vector2 fall(0.0f, 0.0f);
    for (auto _ : state)
        for (int i = 0; i < kEnemies; ++i)
        {
            const bool paused = GameplayManager::IsGameplayPaused();
            BaseController* controller = room.m_Controllers[i];
            if (controller->get_enabled() == paused)
                controller->set_enabled(!paused);
            room.m_Art[i]->Pause(paused);
            switch (FamilyOf(i))
            {
            case Family::Beetle:
                room.m_Art[i]->PlayIfNotPlaying(walk);
                break;
            case Family::Bubble:
            {
                const bool any = controller->get_hitRight() | controller->get_hitLeft() | controller->get_hitAbove() |
                                 controller->get_hitBelow();
                controller->set_velocity(any ? diagonal * -1.0f : diagonal);
                room.m_Art[i]->get_isPlaying();
                break;
            }
            case Family::Hopper:
                fall.y += SE::Physics::get_gravity().y * SE::Time::get_deltaTime();
                controller->set_velocity(fall);
                if (controller->get_hitBelow())
                    fall.y = 0.0f;
                break;
            }
            if (i < kSensing)
            {
                const SE::Vector3 at = room.m_Casters[i]->get_position();
                for (int ray = 0; ray < 3; ++ray)
                    if (SE::Physics::Raycast(SE::Vector3(at.x, at.y - 1.0f + static_cast<float>(ray), at.z),
                                             SE::Vector3::get_right(), 8.0f, TobbinRaycastWithHeightAction::kMask))
                        break;
            }
        }
}
BENCHMARK(BM_PlainFamilyQueriesAndWrites200);
}
