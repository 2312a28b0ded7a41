// The script side's core calls against the engine work they stand for: GetComponent(Type) on a
// game object of 8 components through the script member, its internal call and the binding,
// against the component query and the wrapper lookup called directly; and SendMessage to 4
// script components against invoking their resolved methods one by one.
#include <benchmark/benchmark.h>

#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/EngineAssembly.h"

namespace CoreBindingBenchmarks
{
class CoreBindingReceiver : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CoreBindingReceiver, RevazErevav::ScriptBehaviour, kGameAssemblyName, "CoreBindingBenchmarks",
                 "CoreBindingReceiver")
public:
    int32_t total;

    // Both message benchmarks reach this by its name and single int argument, so a change to the
    // signature has to be carried over to the boxed argument and to the method lookup below.
    void OnHit(int32_t amount) { total += amount; }
};

SCRIPT_MEMBERS(CoreBindingReceiver)
{
    SCRIPT_FIELD(total);
    SCRIPT_METHOD(OnHit);
}

// A game object with a Transform and `behaviours` receivers.
GameObject& MakeReceiverObject(int behaviours)
{
    // The Transform comes first, so the object ends up with behaviours + 1 components: 5 for four
    // receivers, 7 for six.
    GameObject* gameObject = CreateGameObjectWithTransform("receivers");
    for (int i = 0; i < behaviours; ++i)
        AddComponent(*gameObject, ScriptBehaviour::kClassID, ScriptClassOf<CoreBindingReceiver>(), nullptr);
    return *gameObject;
}

// Fetches the System.Type that a script would pass for Camera. It needs scripting to be running,
// so the benchmark calls it after the start.
System::Type* CameraType()
{
    ScriptingClassPtr klass = ScriptingFindEngineClass("Camera");
    return static_cast<System::Type*>(ScriptRuntime::TypeGetSystemType(ScriptRuntime::ClassGetType(klass)));
}

// The camera is the last of 8 components: both sides walk every entry and hand out its wrapper.
GameObject& MakeObjectWithCameraLast()
{
    // Six receivers and the Transform make 7 components, and the camera becomes the eighth. Adding
    // it after them is what puts it last.
    GameObject& gameObject = MakeReceiverObject(6);
    AddComponent(gameObject, ClassIDs::kCamera, nullptr, nullptr);
    return gameObject;
}
}

static void BM_ScriptGetComponentByType8(benchmark::State& state)
{
    StartScriptingForBenchmarks();
    GameObject& gameObject = CoreBindingBenchmarks::MakeObjectWithCameraLast();
    // The wrapper of the game object is fetched once, untimed; the loop then measures only the
    // call made on it.
    auto* script = static_cast<RevazErevav::GameObject*>(GetScriptingWrapper(&gameObject));
    System::Type* type = CoreBindingBenchmarks::CameraType();
    for (auto _ : state)
        benchmark::DoNotOptimize(script->GetComponent(type));
    DestroyObjectImmediate(&gameObject, true);
}
BENCHMARK(BM_ScriptGetComponentByType8);

static void BM_QueryComponentAndWrapper8(benchmark::State& state)
{
    StartScriptingForBenchmarks();
    GameObject& gameObject = CoreBindingBenchmarks::MakeObjectWithCameraLast();
    // Finds the camera by class ID instead of by script type. The wrapper lookup stays inside the
    // loop, because GetComponent on the script side also has to hand out a wrapper.
    for (auto _ : state)
        benchmark::DoNotOptimize(GetScriptingWrapper(gameObject.QueryComponentDerivedFrom(ClassIDs::kCamera)));
    DestroyObjectImmediate(&gameObject, true);
}
BENCHMARK(BM_QueryComponentAndWrapper8);

static void BM_ScriptSendMessage4(benchmark::State& state)
{
    StartScriptingForBenchmarks();
    GameObject& gameObject = CoreBindingBenchmarks::MakeReceiverObject(4);
    auto* script = static_cast<RevazErevav::GameObject*>(GetScriptingWrapper(&gameObject));
    ScriptString* name = ScriptRuntime::StringNewUTF8("OnHit");
    const int32_t one = 1;
    // SendMessage takes its argument as an object, so the int is boxed. This happens once before
    // the loop, which keeps the boxing out of the timing.
    ScriptObject* argument = ScriptRuntime::BoxValue(ScriptClassOf<int32_t>(), &one);
    // Each of the four receivers has an OnHit, so the required receiver is always found and the
    // loop measures plain delivery.
    for (auto _ : state)
        script->SendMessage(name, argument, RevazErevav::SendMessageOptions::RequireReceiver);
    DestroyObjectImmediate(&gameObject, true);
}
BENCHMARK(BM_ScriptSendMessage4);

static void BM_InvokeResolvedMethods4(benchmark::State& state)
{
    StartScriptingForBenchmarks();
    GameObject& gameObject = CoreBindingBenchmarks::MakeReceiverObject(4);
    std::vector<ScriptObject*> receivers;
    // Collects the script objects of the 4 receivers among the 5 components. The class ID test
    // skips the Transform and is also what makes the cast to ScriptBehaviour valid.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (gameObject.GetComponentClassIDAtIndex(i) == ScriptBehaviour::kClassID)
            receivers.push_back(static_cast<ScriptBehaviour*>(gameObject.GetComponentAtIndex(i))->GetInstance());
    // Resolved once by name and argument count, so the loop has none of the lookup work that
    // SendMessage has to do from a name.
    ScriptingMethodHandle method = ScriptingFindMethod(ScriptClassOf<CoreBindingBenchmarks::CoreBindingReceiver>(), "OnHit", 1, 0);
    int32_t one = 1;
    // Here the int is passed by its address, without a box, in contrast to SendMessage above. The
    // array points at the local, which therefore has to live as long as the loop.
    void* arguments[1] = {&one};
    for (auto _ : state)
    {
        for (ScriptObject* receiver : receivers)
        {
            // Set to null for each call, so an exception from one receiver does not carry over to
            // the next.
            ScriptObject* thrown = nullptr;
            benchmark::DoNotOptimize(ScriptRuntime::Invoke(method.method, receiver, arguments, &thrown));
        }
    }
    DestroyObjectImmediate(&gameObject, true);
}
BENCHMARK(BM_InvokeResolvedMethods4);
