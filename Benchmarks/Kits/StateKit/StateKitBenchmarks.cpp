// A frame of 1,000 machines with three no-op active actions each against a plain loop making
// the same 3,000 virtual calls; a broadcast to 1,000 machines against 1,000 direct ProcessEvent
// calls on the same machines; loading 1,000 states of five actions with six parameters each by
// position against making the same actions and assigning the same values; a property read through
// a two-link member path against the direct getter.
#include <benchmark/benchmark.h>

#include <vector>

#include <gc/gc_allocator.h>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Kits/StateKit/ActionData.h"
#include "Kits/StateKit/FsmState.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/FsmVariables.h"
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

class ParameterAction : public FsmStateAction
{
    SCRIPT_CLASS(ParameterAction, FsmStateAction, kGameAssemblyName, "StateKitBenchmarks", "ParameterAction")
public:
    float speed;
    int32_t count;
    bool loop;
    FsmFloat* health;
    FsmInt* score;
    ScriptString* label;
};

SCRIPT_MEMBERS(ParameterAction)
{
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(count);
    SCRIPT_FIELD(loop);
    SCRIPT_FIELD(health);
    SCRIPT_FIELD(score);
    SCRIPT_FIELD(label);
}

// Its position is reached only through a property.
class PositionHolder : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(PositionHolder, RevazErevav::ScriptBehaviour, kGameAssemblyName, "StateKitBenchmarks",
                 "PositionHolder")
public:
    RevazErevav::Vector3 get_pos() const { return m_Pos; }
    void set_pos(RevazErevav::Vector3 value) { m_Pos = value; }

private:
    RevazErevav::Vector3 m_Pos;
};

SCRIPT_MEMBERS(PositionHolder)
{
    SCRIPT_FIELD(m_Pos).Private();
    SCRIPT_METHOD(get_pos);
    SCRIPT_METHOD(set_pos);
}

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

namespace
{
constexpr int kBenchmarkStates = 1000;
constexpr int kActionsPerState = 5;

ParameterAction* NewParameterAction(int index)
{
    auto* action = ScriptNew<ParameterAction>();
    action->speed = 1.5f * index;
    action->count = index;
    action->loop = (index & 1) != 0;
    action->health = ScriptNew<FsmFloat>();
    action->health->value = 10.0f;
    action->score = ScriptNew<FsmInt>(ScriptRuntime::StringNewUTF8("score"));
    action->label = ScriptRuntime::StringNewUTF8("step");
    return action;
}

// 1,000 states of one machine, each storing five parameter actions as the writer writes them
// (held where the collector sees them).
using StoredStateList = std::vector<FsmState*, traceable_allocator<FsmState*>>;

StoredStateList& StoredStates()
{
    static StoredStateList states = [] {
        Machines();
        auto* machine = ScriptNew<Fsm>();
        machine->variables->intVariables = ScriptNewArray<FsmInt*>(1);
        (*machine->variables->intVariables)[0] = ScriptNew<FsmInt>(ScriptRuntime::StringNewUTF8("score"));
        auto* actions = ScriptNewArray<FsmStateAction*>(kActionsPerState);
        for (int i = 0; i < kActionsPerState; ++i)
            (*actions)[i] = NewParameterAction(i);
        StoredStateList made;
        for (int i = 0; i < kBenchmarkStates; ++i)
        {
            auto* state = ScriptNew<FsmState>(machine);
            state->actionData->SaveActions(actions);
            made.push_back(state);
        }
        return made;
    }();
    return states;
}

PositionHolder* Holder()
{
    static PositionHolder* holder = [] {
        Machines();
        ::GameObject* gameObject = CreateGameObjectWithHideFlags("Holder", true, 0, "Transform", nullptr);
        std::string error;
        Component* added =
            AddComponent(*gameObject, ScriptBehaviour::kClassID, ScriptClassOf<PositionHolder>(), &error);
        return static_cast<PositionHolder*>(static_cast<ScriptBehaviour*>(added)->GetInstance());
    }();
    return holder;
}
}

void BM_StateKitLoadActions1000States(benchmark::State& state)
{
    StoredStateList& states = StoredStates();
    for (auto _ : state)
        for (FsmState* stored : states)
            benchmark::DoNotOptimize(stored->actionData->LoadActions(stored));
}
BENCHMARK(BM_StateKitLoadActions1000States);

void BM_ConstructActions5000(benchmark::State& state)
{
    Machines();
    for (auto _ : state)
        for (int i = 0; i < kBenchmarkStates * kActionsPerState; ++i)
            benchmark::DoNotOptimize(NewParameterAction(i % kActionsPerState));
}
BENCHMARK(BM_ConstructActions5000);

void BM_StateKitPropertyGetTwoLinks(benchmark::State& state)
{
    PositionHolder* holder = Holder();
    auto* property = ScriptNew<FsmProperty>();
    property->TargetObject->value = holder;
    property->SetPropertyName(ScriptRuntime::StringNewUTF8("pos.y"));
    for (auto _ : state)
    {
        property->GetValue();
        benchmark::DoNotOptimize(property->FloatParameter->value);
    }
}
BENCHMARK(BM_StateKitPropertyGetTwoLinks);

void BM_DirectGetterChain(benchmark::State& state)
{
    PositionHolder* holder = Holder();
    FsmFloat* parameter = ScriptNew<FsmFloat>();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(holder);
        parameter->value = holder->get_pos().y;
        benchmark::DoNotOptimize(parameter->value);
    }
}
BENCHMARK(BM_DirectGetterChain);
}
