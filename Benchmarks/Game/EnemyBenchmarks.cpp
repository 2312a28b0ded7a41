// Idle enemies: 200 enemies, each with its behaviour machine in an idle state holding one enemy
// action, run for one frame through the machine (the pause rule: the physics controller's flag
// kept, the art paused or resumed, the action's empty DoUpdate), against a loop asking the pause
// and writing the same flags on the same controllers and art.
#include <benchmark/benchmark.h>

#include <vector>

#include "Benchmarks/Game/GameScripts.h"
#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Benchmarks/Runtime/dynamics/PhysicsBenchManagers.h"
#include "Game/Characters/CharacterAnimationController.h"
#include "Game/Characters/controllers/RigidbodySkinnedBoxController.h"
#include "Game/Enemies/NpcLifeActions.h"
#include "Game/Enemies/NpcMovementControllers.h"
#include "Game/Presentation/CvStubAnim.h"
#include "Game/Time/GameplayManager.h"
#include "Kits/StateKit/ActionData.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmState.h"
#include "Kits/StateKit/FsmTransition.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/time/TimeManager.h"
#include "ScriptEngine/PhysicsTypes.h"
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

// A machine whose one state "idle" holds an idle enemy action, stored as scene data holds it.
Fsm* IdleMachine()
{
    auto* machine = ScriptNew<Fsm>();
    machine->name = ScriptRuntime::StringNewUTF8("movement");
    auto* state = ScriptNew<FsmState>(machine);
    state->name = ScriptRuntime::StringNewUTF8("idle");
    state->transitions = ScriptNewArray<FsmTransition*>(0);
    auto* actions = ScriptNewArray<FsmStateAction*>(1);
    (*actions)[0] = ScriptNew<NpcGetHitAction>();
    state->actionData = ScriptNew<ActionData>();
    state->actionData->SaveActions(actions);
    machine->states = ScriptNewArray<FsmState*>(1);
    (*machine->states)[0] = state;
    machine->globalTransitions = ScriptNewArray<FsmTransition*>(0);
    machine->events = ScriptNewArray<FsmEvent*>(0);
    machine->startState = ScriptRuntime::StringNewUTF8("idle");
    return machine;
}

// The enemies in a row, each with its art, its box controller and its machine started.
class IdleEnemies
{
public:
    IdleEnemies()
    {
        for (int i = 0; i < kEnemies; ++i)
        {
            SE::GameObject* root = Made("Beetle", 2.0f * static_cast<float>(i), 0.0f, 0);
            m_Roots.push_back(root);
            auto* npc = root->AddComponent<Npc>();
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
            machine->fsm = IdleMachine();
            auto* controller = movement->AddComponent<NPCRigidbodyMovementController>();
            controller->m_rigidbodyController = box;
            movement->SetActive(true);
            npc->m_movementController = controller;
            controller->Init();

            m_Machines.push_back(machine);
            m_Controllers.push_back(box);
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
}
