// A frame of 1,000 machines with three no-op active actions each against a plain loop making
// the same 3,000 virtual calls; a broadcast to 1,000 machines against 1,000 direct ProcessEvent
// calls on the same machines.
#include <benchmark/benchmark.h>

#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptClassManager.h"

using namespace StateWorks::StateKit;

namespace StateKitBenchmarks
{
class NoOpAction : public FsmStateAction
{
    SCRIPT_CLASS(NoOpAction, FsmStateAction, kGameAssemblyName, "StateKitBenchmarks", "NoOpAction")
public:
    void OnUpdate() override { benchmark::ClobberMemory(); }
};

SCRIPT_MEMBERS(NoOpAction) {}

namespace
{
constexpr int kBenchmarkMachines = 1000;

struct BenchmarkMachines
{
    std::vector<StateKitFSM*> components;
    std::vector<FsmStateAction*> actions;
    FsmEvent* ping = nullptr;
};

Fsm* NoOpMachine()
{
    auto* machine = ScriptNew<Fsm>();
    auto* state = ScriptNew<FsmState>(machine);
    state->name = ScriptRuntime::StringNewUTF8("Busy");
    for (int i = 0; i < 3; ++i)
    {
        state->actionData->actionNames->Add(ScriptRuntime::StringNewUTF8("StateKitBenchmarks.NoOpAction"));
        state->actionData->actionEnabled->Add(true);
        state->actionData->actionStartIndex->Add(0);
        // No parameter fields: the structure hash of no type names.
        state->actionData->actionHashCodes->Add(0);
    }
    (*machine->states)[0] = state;
    machine->startState = state->name;
    return machine;
}

// Made once: the engine, the kit's module and 1,000 started machines.
BenchmarkMachines& Machines()
{
    static BenchmarkMachines machines = [] {
        StartEngineForBenchmarks();
        ScriptClassManager& scripting = GetScriptClassManager();
        scripting.SetAssemblyNames({kEngineAssemblyName, kGameAssemblyName, kStateKitAssemblyName});
        scripting.AwakeFromLoad(kAwakeDefault);
        SetManagerInContext(kTimeManagerSlot, CreateObjectOfType<TimeManager>(kMemManager));
        SetManagerInContext(kDelayedCallManagerSlot, CreateObjectOfType<DelayedCallManager>(kMemManager));
        BenchmarkMachines made;
        for (int i = 0; i < kBenchmarkMachines; ++i)
        {
            ::GameObject* gameObject = CreateGameObjectWithHideFlags("Busy", false, 0, "Transform", nullptr);
            std::string error;
            Component* added =
                AddComponent(*gameObject, ScriptBehaviour::kClassID, ScriptClassOf<StateKitFSM>(), &error);
            auto* component = static_cast<StateKitFSM*>(static_cast<ScriptBehaviour*>(added)->GetInstance());
            component->fsm = NoOpMachine();
            gameObject->SetActive(true);
            component->Start();
            for (FsmStateAction* action : *component->fsm->activeState->get_Actions())
                made.actions.push_back(action);
            made.components.push_back(component);
        }
        made.ping = FsmEvent::GetFsmEvent("PING");
        return made;
    }();
    return machines;
}
}

void BM_StateKitFrame1000Machines(benchmark::State& state)
{
    BenchmarkMachines& machines = Machines();
    for (auto _ : state)
        for (StateKitFSM* component : machines.components)
            component->Update();
}
BENCHMARK(BM_StateKitFrame1000Machines);

void BM_PlainVirtualCalls3000(benchmark::State& state)
{
    BenchmarkMachines& machines = Machines();
    for (auto _ : state)
        for (FsmStateAction* action : machines.actions)
            action->OnUpdate();
}
BENCHMARK(BM_PlainVirtualCalls3000);

void BM_StateKitBroadcastAll1000(benchmark::State& state)
{
    BenchmarkMachines& machines = Machines();
    Fsm* sender = machines.components.front()->fsm;
    for (auto _ : state)
        sender->BroadcastEvent(machines.ping, false);
}
BENCHMARK(BM_StateKitBroadcastAll1000);

void BM_DirectProcessEvent1000(benchmark::State& state)
{
    BenchmarkMachines& machines = Machines();
    for (auto _ : state)
        for (StateKitFSM* component : machines.components)
            component->fsm->ProcessEvent(machines.ping, nullptr);
}
BENCHMARK(BM_DirectProcessEvent1000);
}
