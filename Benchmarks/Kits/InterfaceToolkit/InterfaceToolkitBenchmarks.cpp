// The interface toolkit's event half against plain loops over the same calls: a list of 1,000
// resolved callbacks, each passing one argument read from its parameter, against invoking the
// same methods through the runtime with one reused argument array.
#include <benchmark/benchmark.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Kits/InterfaceToolkit/Controls/EventDelegate.h"
#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "ScriptEngine/EngineAssembly.h"

namespace SE = RevazErevav;

// What each callback calls.
class ToolkitBenchmarkTarget : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(ToolkitBenchmarkTarget, SE::ScriptBehaviour, kGameAssemblyName, "", "ToolkitBenchmarkTarget")
public:
    void Take(float value) { total += value; }
    float total = 0.0f;
};

SCRIPT_MEMBERS(ToolkitBenchmarkTarget)
{
    SCRIPT_FIELD(total);
    SCRIPT_METHOD(Take);
}

namespace ToolkitBenchmarks
{
namespace
{
constexpr int kEntries = 1000;

int SwallowWakeConsole(int, const char*, va_list)
{
    return 0;
}

struct CallbackList
{
    EventDelegate::List* list = nullptr;
    std::vector<ToolkitBenchmarkTarget*> targets;
    ScriptObject* argument = nullptr;
};

// Made once: the engine with the toolkit's module and 1,000 entries on 1,000 components, each
// resolved by a first run.
CallbackList& Callbacks()
{
    static CallbackList callbacks = [] {
        StartEngineForBenchmarks();
        ScriptClassManager& scripting = GetScriptClassManager();
        scripting.SetAssemblyNames({kEngineAssemblyName, kGameAssemblyName, kInterfaceToolkitAssemblyName});
        SetConsolePrinterHook(&SwallowWakeConsole);
        scripting.AwakeFromLoad(kAwakeDefault);
        SetConsolePrinterHook(nullptr);
        CallbackList made;
        float one = 1.0f;
        made.argument = ScriptRuntime::BoxValue(ScriptClassOf<float>(), &one);
        made.list = ScriptNew<EventDelegate::List>();
        ScriptString* name = ScriptRuntime::StringNewUTF8("Take");
        for (int i = 0; i < kEntries; ++i)
        {
            auto* holder = ScriptNew<SE::GameObject>(ScriptRuntime::StringNewUTF8("Target"));
            auto* target = holder->AddComponent<ToolkitBenchmarkTarget>();
            auto* entry = ScriptNew<EventDelegate>(target, name);
            (*entry->get_parameters())[0]->set_value(made.argument);
            made.list->Add(entry);
            made.targets.push_back(target);
        }
        EventDelegate::Execute(made.list);
        return made;
    }();
    return callbacks;
}
}

void BM_EventDelegateListExecute1000(benchmark::State& state)
{
    CallbackList& callbacks = Callbacks();
    for (auto _ : state)
        EventDelegate::Execute(callbacks.list);
}
BENCHMARK(BM_EventDelegateListExecute1000);

void BM_RuntimeInvokeWithArgumentArray1000(benchmark::State& state)
{
    CallbackList& callbacks = Callbacks();
    ScriptClass* klass = ScriptClassOf<ToolkitBenchmarkTarget>();
    const ScriptMethod* take = nullptr;
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i))) == "Take")
            take = ScriptRuntime::ClassGetMethod(klass, i);
    ScriptArrayOf<ScriptObject*>* args = ScriptNewArray<ScriptObject*>(1);
    for (auto _ : state)
        for (ToolkitBenchmarkTarget* target : callbacks.targets)
        {
            (*args)[0] = callbacks.argument;
            void* slots[1] = {ScriptRuntime::ObjectUnbox((*args)[0])};
            ScriptObject* exception = nullptr;
            ScriptRuntime::Invoke(take, target, slots, &exception);
            (*args)[0] = nullptr;
        }
}
BENCHMARK(BM_RuntimeInvokeWithArgumentArray1000);
}
