/*
 * Runs stored state machines under controlled conditions for the action tests. Small builders
 * assemble a JSON description, AddMachine swaps "@Name" texts for instance ids, has the machine
 * writer build the machine and puts it on a component, and RunFrame advances a fake clock before
 * each player loop. The clock and the captured console lines are file-level state, because the
 * engine reaches them through plain function pointers. SetUp therefore resets both, and TearDown
 * undoes the global hooks. Objects have to be created or kept before a description that names them
 * is added.
 */
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"

#include "Kits/StateKit/FsmLog.h"
#include "Kits/StateKit/StateKitProcessState.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/time/TimeSinceStartup.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/player/PlayerLoop.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/Time.h"
#include "Tests/Support/KitTestEnvironment.h"
#include "Tools/MachineWriter/MachineWriter.h"

using namespace StateWorks::StateKit;
namespace SE = RevazErevav;

namespace StateActionsTests
{
namespace
{
std::vector<ConsoleLine> s_ActionsConsole;

// Moves by the frame time once per frame only, so the time manager hands out exact frame times.
struct ActionsTestClock
{
    double now = 0.0;
    float frameTime = 0.02f;
};
ActionsTestClock s_ActionsClock;

double ActionsTestClockNow()
{
    return s_ActionsClock.now;
}

// Every console entry, script exceptions included (their report skips the stack-trace hook).
void RecordActionsConsole(const std::string& message, const std::string&, LogType type)
{
    // Whatever is neither a warning nor a plain log, such as an exception or an assert, counts as
    // 'E'.
    const char level = type == LogType::Warning ? 'W' : type == LogType::Log ? 'I' : 'E';
    s_ActionsConsole.push_back({level, message});
}

// Registered during static initialisation, before the tests run, so the engine is started once for
// the whole program. GoogleTest owns the environment from here on and it must not be deleted.
testing::Environment* const gStateActionsEnvironment =
    testing::AddGlobalTestEnvironment(new KitTestEnvironment(kStateKitAssemblyName, true));

// "@Name" texts become the instance ids of the test's game objects of that name.
void ResolveObjectNames(Json& value, const std::vector<int32_t>& objectIDs)
{
    // Only a leading '@' counts, and the rest of the text is the name: "@Mover" looks for "Mover".
    // This holds for a text value in any field, so an ordinary text parameter cannot start with
    // '@' either.
    if (value.is_string() && value.get<std::string>().rfind('@', 0) == 0)
    {
        const std::string name = value.get<std::string>().substr(1);
        // Ids are tried in the order the objects were made, so the first of two objects with the
        // same name wins. Objects already destroyed are no longer in the map and are skipped.
        for (int32_t id : objectIDs)
            if (Object* object = FindObjectInMap(id); object != nullptr && name == object->GetName())
            {
                value = id;
                return;
            }
        ADD_FAILURE() << "no test game object named " << name;
        return;
    }
    // Iterating a JSON object yields its values, so keys are never rewritten. The children are
    // taken by reference and changed in place.
    if (value.is_array() || value.is_object())
        for (Json& child : value)
            ResolveObjectNames(child, objectIDs);
}
}

ScriptString* Text(const char* text)
{
    return ScriptRuntime::StringNewUTF8(text);
}

std::string UTF8(const ScriptString* text)
{
    return text != nullptr ? ScriptRuntime::StringToUTF8(text) : std::string();
}

namespace
{
// A braced list of one JSON value is that value itself for some compilers and a list of it for
// others: the helpers take either as the list.
Json AsList(Json value)
{
    // A lone {"type": "FinishFSM"} becomes a list holding that one action, while an array passes
    // through unchanged.
    return value.is_object() ? Json::array({std::move(value)}) : value;
}
}

Json State(const char* name, Json actions, Json transitions)
{
    return {{"name", name}, {"actions", AsList(std::move(actions))}, {"transitions", AsList(std::move(transitions))}};
}

Json Transition(const char* eventName, const char* toState)
{
    return {{"event", eventName}, {"to", toState}};
}

Json Machine(const char* name, Json states, Json variables, Json globalTransitions)
{
    return {{"name", name},
            {"variables", AsList(std::move(variables))},
            {"states", AsList(std::move(states))},
            {"globalTransitions", AsList(std::move(globalTransitions))}};
}

Json Var(const char* name, const char* type, Json value)
{
    Json variable = {{"name", name}, {"type", type}};
    // A null value leaves the key out altogether: Var("me", "gameObject") yields just a name and a
    // type.
    if (!value.is_null())
        variable["value"] = std::move(value);
    return variable;
}

Json Bound(const char* variableName)
{
    return {{"var", variableName}};
}

Json NoneValue()
{
    return {{"none", true}};
}

void StateActionsTest::SetUp()
{
    ResetStateKitProcessState();
    s_ActionsConsole.clear();
    s_ActionsClock = ActionsTestClock();
    // The test clock goes in before the time manager is reset and stepped, so those steps already
    // read it and not the real time.
    SetTimeSinceStartupFunction(&ActionsTestClockNow);
    // The two frames after a reset have fixed steps of their own; after them a frame's delta is
    // the clock's step.
    TimeManager& time = GetTimeManager();
    time.ResetTime();
    time.Update();
    time.Update();
    // Kept for TearDown, since a test may change the global scale, for example to zero.
    m_TimeScale = SE::Time::get_timeScale();
    m_PreviousDevice = GetGfxDevicePointer();
    SetGfxDevice(&m_Device);
    // No script listens to the log in these tests: the hook is free, and left free.
    SetLogTypeHook(&RecordActionsConsole, false);
}

void StateActionsTest::TearDown()
{
    // Ids are stored rather than pointers, so an object the test has already destroyed is simply
    // not found. Objects go first, while the recording device and the log hook are still in place.
    for (int32_t id : m_ObjectIDs)
        if (Object* object = FindObjectInMap(id))
            DestroyObjectImmediate(object, false);
    m_ObjectIDs.clear();
    SE::Time::set_timeScale(m_TimeScale);
    SetLogTypeHook(nullptr, false);
    // The device set in SetUp is a member of this fixture, so the global pointer must stop
    // referring to it before the fixture is destroyed.
    SetGfxDevice(m_PreviousDevice);
    GetTimeManager().ResetTime();
    SetTimeSinceStartupFunction(nullptr);
    ResetStateKitProcessState();
    s_ActionsConsole.clear();
}

SE::GameObject* StateActionsTest::NewGameObject(const char* name)
{
    auto* gameObject = ScriptNew<SE::GameObject>(Text(name));
    m_ObjectIDs.push_back(gameObject->GetInstanceID());
    return gameObject;
}

void StateActionsTest::Keep(SE::Object* object)
{
    m_ObjectIDs.push_back(object->GetInstanceID());
}

StateKitFSM* StateActionsTest::AddMachine(SE::GameObject* owner, const char* description)
{
    // Parsing does not throw: malformed text gives a discarded value, and the failed expectation
    // prints the description.
    const Json parsed = Json::parse(description, nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << description;
    return AddMachine(owner, parsed);
}

StateKitFSM* StateActionsTest::AddMachine(SE::GameObject* owner, const Json& description)
{
    // Names are resolved in a copy, so the caller's description stays as written and can be used
    // again.
    Json resolved = description;
    ResolveObjectNames(resolved, m_ObjectIDs);
    std::string error;
    // The writer hands each object id to this callback. An id with no object sets the reason and
    // returns null.
    ScriptObject* machine = MachineWriter::BuildMachine(
        resolved,
        [](int64_t id, ScriptClass*, std::string& reason) -> ScriptObject* {
            Object* object = FindObjectInMap(static_cast<InstanceID>(id));
            if (object == nullptr)
                reason = "no object " + std::to_string(id);
            return object != nullptr ? GetScriptingWrapper(object) : nullptr;
        },
        error);
    // A failed build is recorded without ending the test, and null is returned below. A caller
    // that goes on to use the component can assert on it first.
    EXPECT_EQ(error, "");
    if (machine == nullptr)
        return nullptr;
    // Inactive while the machine is put in, so Awake sees it as loaded data.
    owner->SetActive(false);
    auto* component = owner->AddComponent<StateKitFSM>();
    component->fsm = static_cast<Fsm*>(machine);
    owner->SetActive(true);
    return component;
}

void StateActionsTest::EnableMachineLogs()
{
    FsmLog::set_LoggingEnabled(true);
}

StateKitFSM* StateActionsTest::RunInState(Json actions, Json variables, int frames)
{
    StateKitFSM* component =
        AddMachine(NewGameObject("Runner"), Machine("runner", {State("Run", std::move(actions))}, std::move(variables)));
    RunFrames(frames);
    return component;
}

void StateActionsTest::RunFrame()
{
    // The clock moves before the loop, so with the default step the third frame runs at 0.06 s.
    s_ActionsClock.now += s_ActionsClock.frameTime;
    // ASSERT_TRUE returns from the enclosing function, which must be void; it leaves RunFrame and
    // not the calling test.
    ASSERT_TRUE(PlayerLoop());
}

void StateActionsTest::RunFrames(int count)
{
    for (int i = 0; i < count; ++i)
        RunFrame();
}

void StateActionsTest::SetFrameTime(float seconds)
{
    // Takes effect with the next RunFrame; time already passed is not rescaled.
    s_ActionsClock.frameTime = seconds;
}

std::string StateActionsTest::ActiveState(StateKitFSM* component)
{
    return UTF8(component->get_ActiveStateName());
}

NamedVariable* StateActionsTest::Variable(StateKitFSM* component, const char* name)
{
    return component->get_FsmVariables()->GetVariable(Text(name));
}

std::vector<std::string> StateActionsTest::ConsoleTexts(char level) const
{
    // Copies the matching lines in the order they were logged, so unlike the list from Console()
    // the result does not change when more is logged.
    std::vector<std::string> texts;
    for (const ConsoleLine& line : s_ActionsConsole)
        if (line.level == level)
            texts.push_back(line.text);
    return texts;
}

const std::vector<ConsoleLine>& StateActionsTest::Console() const
{
    return s_ActionsConsole;
}

void StateActionsTest::ClearConsole()
{
    s_ActionsConsole.clear();
}
}
