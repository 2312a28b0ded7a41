// A frame of 1,000 machines whose state runs FloatAdd (per second), FloatCompare, IntAdd and
// BoolTest every frame, against a plain loop over 1,000 records doing the same work: the reads
// through a pointer per variable, the multiply by the frame time, the tolerance compare and the
// test of the event each branch would send.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Benchmarks/Kits/StateActions/StateActionsBenchmarkEngine.h"
#include "Kits/StateActions/Logic/BoolActions.h"
#include "Kits/StateActions/Logic/FloatActions.h"
#include "Kits/StateActions/Logic/IntActions.h"
#include "Kits/StateKit/FsmState.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "ScriptEngine/Time.h"

using namespace StateWorks::StateKit;
using namespace StateWorks::StateKit::Actions;

namespace StateActionsBenchmarks
{
namespace
{
constexpr int kMachines = 1000;

ScriptString* Name(const char* text)
{
    return ScriptRuntime::StringNewUTF8(text);
}

template <class Variable, class Value>
ScriptArrayOf<Variable*>* OneVariable(const char* name, Value value)
{
    auto* variables = ScriptNewArray<Variable*>(1);
    (*variables)[0] = ScriptNew<Variable>(Name(name));
    (*variables)[0]->value = value;
    return variables;
}

// The machine as stored: its variables and one state of the four actions, every frame, bound by
// name; the events are left empty, so each branch is taken and sends nothing.
Fsm* CountingMachine(int index)
{
    auto* machine = ScriptNew<Fsm>();
    machine->variables->floatVariables = ScriptNewArray<FsmFloat*>(3);
    const char* floatNames[] = {"hp", "speed", "limit"};
    const float floatValues[] = {0.0f, 1.0f + static_cast<float>(index % 7), 100.0f};
    for (int i = 0; i < 3; ++i)
    {
        (*machine->variables->floatVariables)[i] = ScriptNew<FsmFloat>(Name(floatNames[i]));
        (*machine->variables->floatVariables)[i]->value = floatValues[i];
    }
    machine->variables->intVariables = OneVariable<FsmInt>("count", 0);
    machine->variables->boolVariables = OneVariable<FsmBool>("flag", (index & 1) != 0);

    auto* add = ScriptNew<FloatAdd>();
    add->Reset();
    add->floatVariable = ScriptNew<FsmFloat>(Name("hp"));
    add->add = ScriptNew<FsmFloat>(Name("speed"));
    add->everyFrame = true;
    add->perSecond = true;
    auto* compare = ScriptNew<FloatCompare>();
    compare->Reset();
    compare->float1 = ScriptNew<FsmFloat>(Name("hp"));
    compare->float2 = ScriptNew<FsmFloat>(Name("limit"));
    compare->tolerance = FsmFloat::op_Implicit(0.01f);
    compare->everyFrame = true;
    auto* count = ScriptNew<IntAdd>();
    count->Reset();
    count->intVariable = ScriptNew<FsmInt>(Name("count"));
    count->add = FsmInt::op_Implicit(1);
    count->everyFrame = true;
    auto* test = ScriptNew<BoolTest>();
    test->Reset();
    test->boolVariable = ScriptNew<FsmBool>(Name("flag"));
    test->everyFrame = true;
    auto* actions = ScriptNewArray<FsmStateAction*>(4);
    (*actions)[0] = add;
    (*actions)[1] = compare;
    (*actions)[2] = count;
    (*actions)[3] = test;

    auto* state = ScriptNew<FsmState>(machine);
    state->name = Name("Count");
    state->actionData->SaveActions(actions);
    (*machine->states)[0] = state;
    machine->startState = state->name;
    return machine;
}

// Made once: the engine, the kit's module and 1,000 started machines.
std::vector<StateKitFSM*>& Machines()
{
    static std::vector<StateKitFSM*> machines = [] {
        StartStateKitForBenchmarks();
        std::vector<StateKitFSM*> made;
        for (int i = 0; i < kMachines; ++i)
        {
            ::GameObject* gameObject = CreateGameObjectWithHideFlags("Counter", false, 0, "Transform", nullptr);
            std::string error;
            Component* added =
                AddComponent(*gameObject, ScriptBehaviour::kClassID, ScriptClassOf<StateKitFSM>(), &error);
            auto* component = static_cast<StateKitFSM*>(static_cast<ScriptBehaviour*>(added)->GetInstance());
            component->fsm = CountingMachine(i);
            gameObject->SetActive(true);
            component->Start();
            made.push_back(component);
        }
        return made;
    }();
    return machines;
}

// The same variables as plain values, each reached through a pointer of its own.
struct PlainRecord
{
    float* hp;
    const float* speed;
    const float* limit;
    const float* tolerance;
    int32_t* count;
    const bool* flag;
    const void* equalEvent;
    const void* lessEvent;
    const void* greaterEvent;
    const void* trueEvent;
    const void* falseEvent;
};

struct PlainValues
{
    float hp, speed, limit, tolerance;
    int32_t count;
    bool flag;
};
}

void BM_StateActionsFrame1000Machines(benchmark::State& state)
{
    std::vector<StateKitFSM*>& machines = Machines();
    for (auto _ : state)
        for (StateKitFSM* component : machines)
            component->Update();
}
BENCHMARK(BM_StateActionsFrame1000Machines);

void BM_PlainRecordLoop1000(benchmark::State& state)
{
    Machines();
    std::vector<std::unique_ptr<PlainValues>> values;
    std::vector<PlainRecord> records;
    for (int i = 0; i < kMachines; ++i)
    {
        values.push_back(std::make_unique<PlainValues>(
            PlainValues{0.0f, 1.0f + static_cast<float>(i % 7), 100.0f, 0.01f, 0, (i & 1) != 0}));
        PlainValues& v = *values.back();
        records.push_back({&v.hp, &v.speed, &v.limit, &v.tolerance, &v.count, &v.flag, nullptr, nullptr, nullptr,
                           nullptr, nullptr});
    }
    for (auto _ : state)
        for (PlainRecord& record : records)
        {
            *record.hp += *record.speed * RevazErevav::Time::get_deltaTime();
            const float a = *record.hp;
            const float b = *record.limit;
            const void* sent = std::fabs(a - b) <= *record.tolerance ? record.equalEvent
                               : a < b                               ? record.lessEvent
                               : a > b                               ? record.greaterEvent
                                                                     : nullptr;
            benchmark::DoNotOptimize(sent);
            *record.count += 1;
            const void* tested = *record.flag ? record.trueEvent : record.falseEvent;
            benchmark::DoNotOptimize(tested);
        }
}
BENCHMARK(BM_PlainRecordLoop1000);
}
