/*
 * Runs the kit on a controlled engine: a fake clock feeds the time manager, a logging hook
 * collects console lines, and machines are put together in memory in their stored form. SetUp
 * brings the clock, the kit's process state and the hook to a known start, and TearDown undoes
 * this after destroying the game objects. In between, a test usually builds a machine, hands it to
 * AddMachine and steps it with RunFrame. Clock and console are statics of this source, so they are
 * shared by the tests and must be reset for each one.
 */
#include "Tests/Kits/StateKit/StateKitTestSupport.h"


#include "Kits/StateKit/StateKitProcessState.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Runtime/core/behaviours/BehaviourManager.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/time/TimeSinceStartup.h"
#include "Runtime/player/EngineLifecycle.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "Tests/Support/KitTestEnvironment.h"

using namespace StateWorks::StateKit;

namespace StateKitTests
{
namespace
{
std::vector<ConsoleLine> s_StateKitConsole;

// The engine clock while a test runs: it moves by the frame time once per frame only, so the
// time manager hands the kit exact frame times.
struct StateKitTestClock
{
    double now = 0.0;
    float frameTime = 0.02f;
};
StateKitTestClock s_StateKitClock;

double StateKitTestClockNow()
{
    return s_StateKitClock.now;
}

void RecordStateKitConsole(const std::string& message, std::string&, std::string&, int, std::string&, int&,
                           LogMode mode, int)
{
    // Error bits win over the warning bit, so a message carrying both is 'E'; one with none of
    // them is 'I'.
    char level = (mode & 0x100) != 0 || (mode & kLogError) != 0 ? 'E' : (mode & kLogWarning) != 0 ? 'W' : 'I';
    s_StateKitConsole.push_back({level, message});
}


// GoogleTest takes ownership of the environment. Static initialisation registers it before the
// tests are run.
testing::Environment* const gStateKitEnvironment =
    testing::AddGlobalTestEnvironment(new KitTestEnvironment(kStateKitAssemblyName, true));

// Adds one event per transition to the caller's list without looking for duplicates: two
// transitions on GO give two GO entries.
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
        // A new object made from the stored event, so the machine's list and the transition do not
        // share an instance.
        events->Add(ScriptNew<FsmEvent>(stored));
    }
    return transitions;
}
}

void SetTestFrameTime(float seconds)
{
    s_StateKitClock.frameTime = seconds;
}

ScriptString* Text(const char* text)
{
    return ScriptRuntime::StringNewUTF8(text);
}

// Null gives an empty string, so a test that must tell the two apart has to check the pointer.
std::string UTF8(const ScriptString* text)
{
    return text != nullptr ? ScriptRuntime::StringToUTF8(text) : std::string();
}

void AddStoredAction(ActionData* data, const char* fullName)
{
    // A known class is stored with its default values, as the writer stores it; any other name
    // as the name alone (no parameters).
    if (ScriptClass* type = ActionData::GetActionType(Text(fullName)))
    {
        auto* action = static_cast<FsmStateAction*>(ScriptRuntime::ObjectNew(type));
        ScriptObject* exception = nullptr;
        ScriptRuntime::ObjectRunConstructor(action, &exception);
        data->SaveAction(action);
        data->customNames->_items->begin()[data->customNames->Count() - 1] = KitEmptyString();
        return;
    }
    // These lists run in parallel, one slot per action. Each must grow by one here, or the entries
    // of later actions would shift against their names.
    data->actionNames->Add(Text(fullName));
    data->customNames->Add(KitEmptyString());
    data->actionEnabled->Add(true);
    data->actionIsOpen->Add(true);
    // Nothing is added to the parameters, so nextParamIndex stays put and the next action starts
    // at the same index.
    data->actionStartIndex->Add(data->nextParamIndex);
    data->actionHashCodes->Add(0);
}

// At least one state is required, since element 0 supplies the start state.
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
            AddStoredAction(state->actionData, actionName);
        state->transitions = MakeTransitions(spec.transitions, events);
        (*machine->states)[index++] = state;
    }
    machine->globalTransitions = MakeTransitions(globalTransitions, events);
    // Converted only after the last MakeTransitions call: a state with GO and a global STOP give
    // the array GO, STOP.
    machine->events = KitListToArray(events);
    machine->startState = (*machine->states)[0]->name;
    return machine;
}

void StateKitTest::SetUp()
{
    ResetStateKitProcessState();
    s_StateKitConsole.clear();
    s_StateKitClock = StateKitTestClock();
    // Installed before the reset and the two updates, so that they already read the test clock,
    // which stands at 0.
    SetTimeSinceStartupFunction(&StateKitTestClockNow);
    // The two frames after a reset have fixed steps of their own; after them a frame's delta is
    // the clock's step.
    TimeManager& time = GetTimeManager();
    time.ResetTime();
    time.Update();
    time.Update();
    // Hooked last, so lines logged by the steps above are not counted as the test's own.
    SetStackTraceHook(&RecordStateKitConsole);
}

void StateKitTest::TearDown()
{
    // By id: a child went with its parent when that was destroyed first.
    for (int32_t gameObjectID : m_GameObjectIDs)
        if (Object* gameObject = FindObjectInMap(gameObjectID))
            DestroyObjectImmediate(gameObject, false);
    m_GameObjectIDs.clear();
    // Lines logged while the objects were destroyed still reached the hook; they are dropped with
    // the others below.
    SetStackTraceHook(nullptr);
    GetTimeManager().ResetTime();
    SetTimeSinceStartupFunction(nullptr);
    ResetStateKitProcessState();
    s_StateKitConsole.clear();
}

::GameObject* StateKitTest::NewGameObject(const char* name)
{
    ::GameObject* gameObject = CreateGameObjectWithHideFlags(name, true, 0, "Transform", nullptr);
    // An id stays harmless after the object is destroyed, where a kept pointer would dangle.
    m_GameObjectIDs.push_back(gameObject->GetInstanceID());
    return gameObject;
}

// An error text fails the test but does not stop it, so the caller can still receive null when no
// component was added.
ScriptObject* StateKitTest::AddScriptComponent(::GameObject* gameObject, ScriptClass* klass)
{
    std::string error;
    Component* added = AddComponent(*gameObject, ScriptBehaviour::kClassID, klass, &error);
    EXPECT_EQ(error, "");
    return added != nullptr ? static_cast<ScriptBehaviour*>(added)->GetInstance() : nullptr;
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
    // Moved before the time manager reads it, so a changed frame time counts from the very next
    // frame: with 0.1 set, a clock at 0.02 goes to 0.12.
    s_StateKitClock.now += s_StateKitClock.frameTime;
    GetTimeManager().Update();
    GetBehaviourManager().Update();
    // The late pass follows the whole Update pass, so late updates see what every behaviour did in
    // this frame.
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
