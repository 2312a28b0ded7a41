#include "Tests/Kits/StateKit/StateKitTestSupport.h"

#include <cstdarg>

#include "Kits/StateKit/StateKitProcessState.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/behaviours/BehaviourManager.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/player/EngineLifecycle.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "Runtime/scripting/ScriptableObjectCreation.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

using namespace StateWorks::StateKit;

namespace StateKitTests
{
namespace
{
std::vector<ConsoleLine> s_StateKitConsole;
float s_StateKitFrameTime = 0.0f;
float s_StateKitRealtime = 0.0f;
int32_t s_StateKitFrame = 0;

void RecordStateKitConsole(const std::string& message, std::string&, std::string&, int, std::string&, int&,
                           LogMode mode, int)
{
    char level = (mode & 0x100) != 0 || (mode & kLogError) != 0 ? 'E' : (mode & kLogWarning) != 0 ? 'W' : 'I';
    s_StateKitConsole.push_back({level, message});
}

int SwallowStateKitStartConsole(int, const char*, va_list)
{
    return 0;
}

// Engine sides of the script members the kit calls that the engine does not register yet.
bool StandInGetEnabled(ScriptingObjectPtr self)
{
    Behaviour* behaviour = ScriptingObjectToObject<Behaviour>(self);
    return behaviour != nullptr && behaviour->GetEnabled();
}

void StandInSetEnabled(ScriptingObjectPtr self, bool enabled)
{
    if (Behaviour* behaviour = ScriptingObjectToObject<Behaviour>(self))
        behaviour->SetEnabled(enabled);
}

int32_t StandInChildCount(ScriptingObjectPtr self)
{
    Transform* transform = ScriptingObjectToObject<Transform>(self);
    return transform != nullptr ? transform->GetChildrenCount() : 0;
}

ScriptingObjectPtr StandInGetChild(ScriptingObjectPtr self, int32_t index)
{
    return GetScriptingWrapper(&ScriptingObjectToObject<Transform>(self)->GetChild(index));
}

ScriptingObjectPtr StandInLoadResource(ScriptingObjectPtr, ScriptingObjectPtr)
{
    return nullptr; // the tests ship no resources
}

ScriptingObjectPtr StandInCreateScriptableObject(ScriptingObjectPtr systemType)
{
    return CreateScriptableObjectFromType(ScriptingClassFromSystemType(systemType));
}

// The clock the tests drive.
float TestClockDeltaTime() { return s_StateKitFrameTime; }
float TestClockRealtime() { return s_StateKitRealtime; }
int32_t TestClockFrameCount() { return s_StateKitFrame; }

void RegisterStandInUnlessBound(const char* name, const void* function)
{
    if (ScriptRuntime::FindInternalCallExact(name) == nullptr)
        ScriptRuntime::AddInternalCall(name, function);
}

class StateKitTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        StartEngine(EngineStartOptions());
        ScriptClassManager& scripting = GetScriptClassManager();
        SetConsolePrinterHook(&SwallowStateKitStartConsole);
        scripting.SetAssemblyNames({kEngineAssemblyName, kGameAssemblyName, kStateKitAssemblyName});
        scripting.AwakeFromLoad(kAwakeDefault);
        SetConsolePrinterHook(nullptr);
        SetManagerInContext(kTimeManagerSlot, CreateObjectOfType<TimeManager>(kMemManager));
        SetManagerInContext(kDelayedCallManagerSlot, CreateObjectOfType<DelayedCallManager>(kMemManager));
        RegisterStandInUnlessBound("RevazErevav.Behaviour::get_enabled", reinterpret_cast<const void*>(&StandInGetEnabled));
        RegisterStandInUnlessBound("RevazErevav.Behaviour::set_enabled", reinterpret_cast<const void*>(&StandInSetEnabled));
        RegisterStandInUnlessBound("RevazErevav.Transform::get_childCount",
                                   reinterpret_cast<const void*>(&StandInChildCount));
        RegisterStandInUnlessBound("RevazErevav.Transform::GetChild", reinterpret_cast<const void*>(&StandInGetChild));
        RegisterStandInUnlessBound("RevazErevav.Resources::Load", reinterpret_cast<const void*>(&StandInLoadResource));
        RegisterStandInUnlessBound("RevazErevav.ScriptableObject::CreateInstanceFromType",
                                   reinterpret_cast<const void*>(&StandInCreateScriptableObject));
        // The frame clock is the tests' own, bound or not, so frame times are exact.
        ScriptRuntime::AddInternalCall("RevazErevav.Time::get_deltaTime", reinterpret_cast<const void*>(&TestClockDeltaTime));
        ScriptRuntime::AddInternalCall("RevazErevav.Time::get_realtimeSinceStartup",
                                       reinterpret_cast<const void*>(&TestClockRealtime));
        ScriptRuntime::AddInternalCall("RevazErevav.Time::get_frameCount",
                                       reinterpret_cast<const void*>(&TestClockFrameCount));
    }

    void TearDown() override
    {
        for (int slot : {kTimeManagerSlot, kDelayedCallManagerSlot})
        {
            DestroySingleObject(GetManagerFromContext(slot));
            SetManagerInContext(slot, nullptr);
        }
        ShutdownEngine();
    }
};

testing::Environment* const gStateKitEnvironment = testing::AddGlobalTestEnvironment(new StateKitTestEnvironment);

ScriptArrayOf<FsmTransition*>* MakeTransitions(const std::vector<TransitionSpec>& specs, KitList<FsmEvent*>* events)
{
    ScriptArrayOf<FsmTransition*>* transitions = ScriptNewArray<FsmTransition*>(static_cast<int32_t>(specs.size()));
    for (size_t i = 0; i < specs.size(); ++i)
    {
        auto* transition = ScriptNew<FsmTransition>();
        // Stored events are plain records until the machine resolves them.
        auto* stored = ScriptNew<FsmEvent>();
        stored->name = Text(specs[i].eventName);
        transition->fsmEvent = stored;
        transition->toState = Text(specs[i].toState);
        (*transitions)[static_cast<int32_t>(i)] = transition;
        events->Add(ScriptNew<FsmEvent>(stored));
    }
    return transitions;
}
}

void SetTestFrameTime(float seconds)
{
    s_StateKitFrameTime = seconds;
}

ScriptString* Text(const char* text)
{
    return ScriptRuntime::StringNewUTF8(text);
}

std::string UTF8(const ScriptString* text)
{
    return text != nullptr ? ScriptRuntime::StringToUTF8(text) : std::string();
}

Fsm* BuildMachine(const char* machineName, std::initializer_list<StateSpec> states,
                  std::initializer_list<TransitionSpec> globalTransitions)
{
    auto* machine = ScriptNew<Fsm>();
    machine->name = Text(machineName);
    auto* events = ScriptNew<KitList<FsmEvent*>>();
    machine->states = ScriptNewArray<FsmState*>(static_cast<int32_t>(states.size()));
    int32_t index = 0;
    for (const StateSpec& spec : states)
    {
        auto* state = ScriptNew<FsmState>(machine);
        state->name = Text(spec.name);
        for (const char* actionName : spec.actions)
        {
            state->actionData->actionNames->Add(Text(actionName));
            state->actionData->customNames->Add(KitEmptyString());
            state->actionData->actionEnabled->Add(true);
            state->actionData->actionIsOpen->Add(true);
            state->actionData->actionStartIndex->Add(0);
            state->actionData->actionHashCodes->Add(0);
        }
        state->transitions = MakeTransitions(spec.transitions, events);
        (*machine->states)[index++] = state;
    }
    machine->globalTransitions = MakeTransitions(globalTransitions, events);
    machine->events = KitListToArray(events);
    machine->startState = (*machine->states)[0]->name;
    return machine;
}

void StateKitTest::SetUp()
{
    ResetStateKitProcessState();
    s_StateKitConsole.clear();
    s_StateKitFrameTime = 0.02f;
    SetStackTraceHook(&RecordStateKitConsole);
}

void StateKitTest::TearDown()
{
    for (::GameObject* gameObject : m_GameObjects)
        DestroyObjectImmediate(gameObject, false);
    m_GameObjects.clear();
    SetStackTraceHook(nullptr);
    ResetStateKitProcessState();
    s_StateKitConsole.clear();
}

::GameObject* StateKitTest::NewGameObject(const char* name)
{
    ::GameObject* gameObject = CreateGameObjectWithHideFlags(name, true, 0, "Transform", nullptr);
    m_GameObjects.push_back(gameObject);
    return gameObject;
}

StateKitFSM* StateKitTest::AddMachine(::GameObject* gameObject, Fsm* machine)
{
    // Inactive while the machine is put in, so Awake sees it as loaded data.
    gameObject->SetActive(false);
    std::string error;
    Component* added = AddComponent(*gameObject, ScriptBehaviour::kClassID, ScriptClassOf<StateKitFSM>(), &error);
    EXPECT_EQ(error, "");
    auto* component = static_cast<StateKitFSM*>(static_cast<ScriptBehaviour*>(added)->GetInstance());
    component->fsm = machine;
    gameObject->SetActive(true);
    return component;
}

void StateKitTest::RunFrame()
{
    ++s_StateKitFrame;
    s_StateKitRealtime += s_StateKitFrameTime;
    GetBehaviourManager().Update();
    GetLateBehaviourManager().Update();
}

std::vector<std::string> StateKitTest::ConsoleTexts(char level) const
{
    std::vector<std::string> texts;
    for (const ConsoleLine& line : s_StateKitConsole)
        if (line.level == level)
            texts.push_back(line.text);
    return texts;
}

const std::vector<ConsoleLine>& CapturedConsole()
{
    return s_StateKitConsole;
}
}
