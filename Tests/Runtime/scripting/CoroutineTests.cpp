/*
 * Drives script coroutines through simulated frames and compares the exact sequence of steps. A
 * test routine logs its name, its step and the current phase at each MoveNext, and the fixture's
 * Frame sets that phase while running the delayed-call passes in player order. The log, phase and
 * step hook are globals because script methods write them, so SetUp resets them for every test.
 * Next to the order of steps, the tests count live coroutine records, which the engine and a
 * script Coroutine object share: a record goes when both have let go.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ScriptEngine/EngineAssembly.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/scripting/Coroutine.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptingBridge.h"
#include "Runtime/serialize/AsyncOperation.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Support/ConsoleCapture.h"

namespace CoroutinesTests
{
// What the script methods below declare as their return type.
struct RoutineResult
{
    using ScriptReferencedType = System::Collections::IEnumerator;
    ScriptObject* object = nullptr;
    ScriptObject* Get() const { return object; }
};

// An enumerator that yields the values of m_Yields in turn and records each MoveNext as
// "<name><step> <phase of the frame>".
class CoroutinesTestRoutine : public ScriptObject
{
    SCRIPT_CLASS(CoroutinesTestRoutine, ScriptObject, kGameAssemblyName, "CoroutinesTests", "CoroutinesTestRoutine")
public:
    ScriptString* m_Name;
    // What the successive steps yield. The array's length also decides when the routine ends.
    ScriptArrayOf<ScriptObject*>* m_Yields;
    ScriptObject* m_Current;
    // Counts the MoveNext calls begun. It is raised before gOnStep runs, so inside the hook it is
    // one more than the number of the running step.
    int32_t m_Step;
    // The step that throws; -1 matches none, as steps count from 0.
    int32_t m_ThrowAtStep;

    bool MoveNext();
    ScriptObject* get_Current() { return m_Current; }
};

// Has MoveNext but no Current: not something a coroutine can step.
class CoroutinesHalfEnumerator : public ScriptObject
{
    SCRIPT_CLASS(CoroutinesHalfEnumerator, ScriptObject, kGameAssemblyName, "CoroutinesTests",
                 "CoroutinesHalfEnumerator")
public:
    // Would end at once if it were called. What matters to the test is that get_Current and the
    // IEnumerator interface are missing.
    bool MoveNext() { return false; }
};

class CoroutinesTestBehaviour : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CoroutinesTestBehaviour, RevazErevav::ScriptBehaviour, kGameAssemblyName, "CoroutinesTests",
                 "CoroutinesTestBehaviour")
public:
    // Yields null twice.
    RoutineResult Waiting();
    // Returns void, so starting it by name calls it and leaves no coroutine behind.
    void NotARoutine() {}
};

// The log that the tests compare as a whole, made of routine steps and a "frame" entry for each
// simulated frame.
std::vector<std::string> gEvents;
// The phase stamped on each step: set by Frame during its passes, and "start" between frames.
std::string gPhase;
// Runs at every MoveNext, before the step's value is chosen.
std::function<void(CoroutinesTestRoutine&)> gOnStep;

// A routine with n yields takes n + 1 calls: {nullptr, nullptr} yields in steps 0 and 1 and ends
// in step 2. The step counter is not set here, since a new script object starts out zeroed.
CoroutinesTestRoutine* MakeRoutine(const char* name, std::vector<ScriptObject*> yields, int throwAtStep = -1)
{
    CoroutinesTestRoutine* routine = ScriptNew<CoroutinesTestRoutine>();
    routine->m_Name = ScriptRuntime::StringNewUTF8(name);
    // The elements are of System.Object so that one array can hold nulls, wait objects, other
    // coroutines and operations.
    ScriptArray* array = ScriptRuntime::ArrayNew(GetScriptingManager().GetCommonClasses().systemObject,
                                                 static_cast<int32_t>(yields.size()));
    routine->m_Yields = ScriptArrayOf<ScriptObject*>::View(array);
    for (size_t i = 0; i < yields.size(); ++i)
        (*routine->m_Yields)[static_cast<int32_t>(i)] = yields[i];
    routine->m_ThrowAtStep = throwAtStep;
    return routine;
}

bool CoroutinesTestRoutine::MoveNext()
{
    const int32_t step = m_Step++;
    // Logged before anything can throw or end the routine, so the throwing step and the final one
    // appear in the log as well.
    gEvents.push_back(ScriptRuntime::StringToUTF8(m_Name) + std::to_string(step) + " " + gPhase);
    if (gOnStep)
        gOnStep(*this);
    // Checked after the hook and before the end test, so a routine can also throw in the step that
    // would have ended it.
    if (step == m_ThrowAtStep)
        ScriptRuntime::RaiseNew("System", "InvalidOperationException", "the routine broke");
    // The call after the last yield ends the routine and leaves m_Current as it was.
    if (step >= m_Yields->GetLength())
        return false;
    m_Current = (*m_Yields)[step];
    return true;
}

RoutineResult CoroutinesTestBehaviour::Waiting()
{
    // Logs as "w" with steps 0 to 2: two yields, then the end.
    return {MakeRoutine("w", {nullptr, nullptr})};
}

// An operation the test completes by hand; counts its deletions.
class TestOperation : public AsyncOperation
{
public:
    // Deletion is the visible sign that the last reference is gone. The counter is static because
    // the object cannot be asked afterwards.
    ~TestOperation() override { ++s_Deleted; }
    bool IsDone() override { return done; }
    float GetProgress() override { return done ? 1.0f : 0.0f; }
    // Setting this resumes nobody; a test also has to call InvokeCompletionCallback.
    bool done = false;
    static inline int s_Deleted = 0;
};
}

using namespace CoroutinesTests;

SCRIPT_MEMBERS(CoroutinesTestRoutine)
{
    // The interface and get_Current are what CoroutinesHalfEnumerator lacks.
    builder.Interface<System::Collections::IEnumerator>();
    SCRIPT_FIELD(m_Name);
    SCRIPT_FIELD(m_Yields);
    SCRIPT_FIELD(m_Current);
    SCRIPT_FIELD(m_Step);
    SCRIPT_FIELD(m_ThrowAtStep);
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(get_Current);
}

SCRIPT_MEMBERS(CoroutinesHalfEnumerator)
{
    SCRIPT_METHOD(MoveNext);
}

SCRIPT_MEMBERS(CoroutinesTestBehaviour)
{
    SCRIPT_METHOD(Waiting);
    SCRIPT_METHOD(NotARoutine);
}

namespace
{
using CoroutineEvents = std::vector<std::string>;

// The log hook is a plain function and cannot capture the fixture, so it reaches the running
// test's vector through this pointer, which is null between tests.
std::vector<int32_t>* gExceptionIDs = nullptr;

void RecordException(const ScriptingExceptionInfo&, int32_t instanceID)
{
    if (gExceptionIDs != nullptr)
        gExceptionIDs->push_back(instanceID);
}

class CoroutineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Scripting has to be up before the tables are installed and before the script class for
        // AddComponent is looked up.
        BridgeTests::SetUpScripting();
        m_ScriptComponents.Install();
        // Makes the coroutine internal calls available to the tests that fetch them with
        // FindInternalCall.
        RegisterInternalCallGroups(GetCoroutineBindingGroups());
        gEvents.clear();
        gOnStep = nullptr;
        gPhase = "start";
        gExceptionIDs = &m_ExceptionIDs;
        SetScriptingExceptionLogHook(&RecordException);
        m_Time->Update();
        m_Time->Update();
        // The live count is shared by the whole process, so tests measure against this baseline
        // instead of expecting zero.
        m_LiveBefore = Coroutine::GetLiveCount();

        m_GameObject = CreateGameObjectWithHideFlags("Coroutine Holder", true, 0, "Transform", nullptr);
        // Kept apart from the pointer so that TearDown can ask whether the game object still
        // exists without touching freed memory.
        m_GameObjectInstanceID = m_GameObject->GetInstanceID();
        std::string error;
        Component* component =
            AddComponent(*m_GameObject, ScriptBehaviour::kClassID, ScriptClassOf<CoroutinesTestBehaviour>(), &error);
        ASSERT_NE(component, nullptr) << error;
        m_Behaviour = static_cast<ScriptBehaviour*>(component);
        // The routines are started on the script instance's behalf, so a component without one
        // would make every test meaningless.
        ASSERT_NE(m_Behaviour->GetInstance(), nullptr);
    }

    void TearDown() override
    {
        // A test's hook captures the fixture, so it must not outlive it or run while the game
        // object is being destroyed.
        gOnStep = nullptr;
        if (FindObjectInMap(m_GameObjectInstanceID) != nullptr)
            DestroyObjectImmediate(m_GameObject, true);
        // Drops calls still queued, so that none can reach a coroutine of this test later.
        m_Calls->ClearAll();
        // The hook goes before the pointer is cleared and before the vector it fills is destroyed
        // with the fixture.
        SetScriptingExceptionLogHook(nullptr);
        gExceptionIDs = nullptr;
    }

    // One frame as the player loop runs it: the delayed-call passes at frame start, after the
    // fixed step, after Update and after LateUpdate, and at the end of the frame.
    void Frame(double seconds = 0.02)
    {
        // The clock moves first and the time manager then picks it up, so waits measured in
        // seconds see the new time in this frame's passes.
        m_Clock.Advance(seconds);
        m_Time->Update();
        // Marks where the frame begins: steps logged after this entry and before the next one
        // belong to this frame.
        gEvents.push_back("frame");
        const struct
        {
            const char* phase;
            // Update and late update share one mask, so the phase name is what tells them apart. A
            // step that yields null in the update pass must not run again in the late one.
            int mask;
        } passes[] = {{"frame start", kRunStartupFrame},
                      {"fixed", kRunFixedFrameRate},
                      {"update", kRunDynamicFrameRate},
                      {"late update", kRunDynamicFrameRate},
                      {"end", kEndOfFrame}};
        for (const auto& pass : passes)
        {
            gPhase = pass.phase;
            m_Calls->Update(pass.mask);
        }
        // Steps run directly by a start call between frames are logged as "start".
        gPhase = "start";
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    // Started as script code starts it: the result is a script Coroutine object sharing the record.
    ScriptObject* Start(CoroutinesTestRoutine* routine) { return m_Behaviour->StartCoroutineFromEnumerator(routine); }
    // Started without a script object, so the record goes as soon as the coroutine ends.
    Coroutine* Run(CoroutinesTestRoutine* routine) { return m_Behaviour->CreateCoroutine(routine, {}); }
    // Records created since SetUp and not yet freed, whether still running or merely held by a
    // script object.
    int LiveRecords() const { return Coroutine::GetLiveCount() - m_LiveBefore; }
    // Searches everything captured so far. A message once logged stays found, so a test that
    // expects none has to check before causing it.
    bool Logged(const std::string& text) const { return m_Console.Text().find(text) != std::string::npos; }

    // Members are destroyed in reverse order, so the function tables are restored last and the
    // clock outlives the time manager built after it.
    BridgeTests::ScopedScriptComponentFunctions m_ScriptComponents;
    ManualClock m_Clock;
    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};
    ScopedManager<DelayedCallManager> m_Calls{kDelayedCallManagerSlot};
    ConsoleCapture m_Console;
    GameObject* m_GameObject = nullptr;
    InstanceID m_GameObjectInstanceID = 0;
    ScriptBehaviour* m_Behaviour = nullptr;
    int m_LiveBefore = 0;
    std::vector<int32_t> m_ExceptionIDs;
};
}

TEST_F(CoroutineTest, YieldedValuesDecideWhereInTheFrameTheNextStepRuns)
{
    const struct
    {
        const char* name;
        // A function rather than a vector, so the yielded script objects are made when their case
        // runs.
        std::function<std::vector<ScriptObject*>()> yields;
        int frames;
        // With frames of 0.02 s, a wait of 0.05 s is not over at 0.02 or 0.04 but is at 0.06, so
        // the case for seconds expects "r1 update" in the third frame.
        CoroutineEvents expected;
    } cases[] = {
        {"null waits for the next frame's update pass",
         [] { return std::vector<ScriptObject*>{nullptr, nullptr}; },
         3,
         {"r0 start", "frame", "r1 update", "frame", "r2 update", "frame"}},
        {"zero seconds still wait for the next frame",
         [] { return std::vector<ScriptObject*>{ScriptNew<RevazErevav::WaitForSeconds>(0.0f)}; },
         2,
         {"r0 start", "frame", "r1 update", "frame"}},
        {"seconds count on the game clock (frames of 0.02 s)",
         [] { return std::vector<ScriptObject*>{ScriptNew<RevazErevav::WaitForSeconds>(0.05f)}; },
         4,
         {"r0 start", "frame", "frame", "frame", "r1 update", "frame"}},
        {"fixed update resumes after the next fixed step",
         [] { return std::vector<ScriptObject*>{ScriptNew<RevazErevav::WaitForFixedUpdate>()}; },
         2,
         {"r0 start", "frame", "r1 fixed", "frame"}},
        {"end of frame resumes after the frame's last update pass",
         [] { return std::vector<ScriptObject*>{nullptr, ScriptNew<RevazErevav::WaitForEndOfFrame>()}; },
         2,
         {"r0 start", "frame", "r1 update", "r2 end", "frame"}},
        {"any other object waits for the next frame",
         [] { return std::vector<ScriptObject*>{ScriptNew<BridgeTests::PlainClass>()}; },
         2,
         {"r0 start", "frame", "r1 update", "frame"}},
    };
    for (const auto& c : cases)
    {
        gEvents.clear();
        // Run creates no script object, so a finished coroutine must leave no record. The pointer
        // is non-null because the first step yielded something.
        EXPECT_NE(Run(MakeRoutine("r", c.yields())), nullptr) << c.name;
        // The frame count lets the routine finish, or its later steps would show up in the next
        // case's log.
        Frames(c.frames);
        EXPECT_EQ(gEvents, c.expected) << c.name;
        EXPECT_EQ(LiveRecords(), 0) << c.name;
        EXPECT_TRUE(m_Behaviour->GetCoroutineList().IsEmpty()) << c.name;
    }
}

TEST_F(CoroutineTest, ACoroutineEndingInItsFirstStepLeavesNothing)
{
    // Without yields, step 0 already returns false inside the start call, so there is no coroutine
    // to hand back.
    EXPECT_EQ(Start(MakeRoutine("r", {})), nullptr);
    EXPECT_EQ(gEvents, (CoroutineEvents{"r0 start"}));
    EXPECT_EQ(LiveRecords(), 0);
    EXPECT_TRUE(m_Behaviour->GetCoroutineList().IsEmpty());

    // The same through a method returning an enumerator, started by name.
    EXPECT_NE(m_Behaviour->StartCoroutineByNameForScript("Waiting", nullptr), nullptr);
    EXPECT_EQ(LiveRecords(), 1);
    // Waiting ran step 0 when it was started; two frames run steps 1 and 2, which ends it.
    Frames(2);
    EXPECT_EQ(LiveRecords(), 1) << "the script object still holds the finished record";
}

TEST_F(CoroutineTest, StartFailuresAreReportedAndStartNothing)
{
    // Refused before any step. With no method name to report, the message is the general one.
    EXPECT_EQ(m_Behaviour->StartCoroutineFromEnumerator(ScriptNew<CoroutinesHalfEnumerator>()), nullptr);
    EXPECT_TRUE(Logged("Coroutine couldn't be started!"));
    EXPECT_EQ(m_Behaviour->StartCoroutineByName("Missing", nullptr), nullptr);
    EXPECT_TRUE(Logged("Coroutine 'Missing' couldn't be started!"));
    EXPECT_EQ(m_Behaviour->StartCoroutineByName("NotARoutine", nullptr), nullptr) << "not an enumerator: just called";

    // From here on valid routines fail too, and the message names the game object instead of the
    // routine.
    m_GameObject->Deactivate(kNormalDeactivate);
    EXPECT_EQ(Start(MakeRoutine("r", {nullptr})), nullptr);
    EXPECT_TRUE(Logged("Coroutine couldn't be started because the the game object 'Coroutine Holder' is inactive!"));
    EXPECT_EQ(m_Behaviour->StartCoroutineByName("Waiting", nullptr), nullptr);
    EXPECT_TRUE(
        Logged("Coroutine 'Waiting' couldn't be started because the the game object 'Coroutine Holder' is inactive!"));
    // An empty log proves that not even the first MoveNext ran, including the one of the
    // enumerator behind Waiting.
    EXPECT_EQ(gEvents, CoroutineEvents{});
    EXPECT_EQ(LiveRecords(), 0);
}

TEST_F(CoroutineTest, WaitingForAnotherCoroutine)
{
    // A finished coroutine resumes its waiter at once, inside the same step.
    ScriptObject* finished = Start(MakeRoutine("f", {nullptr}));
    // Ends f. Its record survives because the script object returned by Start holds it, so it can
    // still be yielded below.
    Frame();
    Start(MakeRoutine("a", {finished}));
    EXPECT_EQ(gEvents, (CoroutineEvents{"f0 start", "frame", "f1 update", "a0 start", "a1 start"}));

    // A running one resumes its waiter when it ends, within its own last step.
    gEvents.clear();
    ScriptObject* running = Start(MakeRoutine("b", {nullptr}));
    Start(MakeRoutine("w", {running}));
    // b ends in step 1, and w's step 1 follows within the same update pass instead of a frame
    // later.
    Frame();
    EXPECT_EQ(gEvents, (CoroutineEvents{"b0 start", "w0 start", "frame", "b1 update", "w1 update"}));
    EXPECT_EQ(m_Behaviour->GetCoroutineList().Count(), 0u);
}

TEST_F(CoroutineTest, OnlyOneCoroutineMayWaitForAnother)
{
    ScriptObject* awaited = Start(MakeRoutine("b", {nullptr, nullptr}));
    Start(MakeRoutine("first", {awaited}));
    // Checked while one waiter is allowed, so that the message found after the next start must
    // come from the second one.
    EXPECT_FALSE(Logged("Another coroutine is already waiting"));
    // The refused yield schedules nothing, so this coroutine ends after step 0 and never reaches
    // its second value.
    EXPECT_EQ(Start(MakeRoutine("second", {awaited, nullptr})), nullptr) << "nothing left to continue it";
    EXPECT_TRUE(Logged("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can "
                       "wait for another coroutine!"));
    // Frame 1 runs b1; frame 2 runs b2, which ends b and resumes first at once; frame 3 finds
    // nothing to do.
    Frames(3);
    EXPECT_EQ(gEvents, (CoroutineEvents{"b0 start", "first0 start", "second0 start", "frame", "b1 update", "frame", "b2 update",
                               "first1 update", "frame"}));
}

TEST_F(CoroutineTest, StoppingAWaiterFreesTheLink)
{
    ScriptObject* awaited = Start(MakeRoutine("b", {nullptr}));
    CoroutinesTestRoutine* first = MakeRoutine("first", {awaited});
    Start(first);
    // Stopping the waiter has to undo its claim on b. The one coroutine still listed is b itself.
    m_Behaviour->StopCoroutineByEnumerator(first);
    EXPECT_EQ(m_Behaviour->GetCoroutineList().Count(), 1u);

    // Would be refused if b still pointed at the stopped waiter.
    Start(MakeRoutine("second", {awaited}));
    EXPECT_FALSE(Logged("Another coroutine is already waiting"));
    Frame();
    EXPECT_EQ(gEvents, (CoroutineEvents{"b0 start", "first0 start", "second0 start", "frame", "b1 update", "second1 update"}));
}

TEST_F(CoroutineTest, AThrowingStepEndsTheCoroutineWithoutResumingItsWaiter)
{
    // Throws in step 1, its first resumed step, after that step has been logged.
    ScriptObject* awaited = Start(MakeRoutine("b", {nullptr, nullptr}, 1));
    Run(MakeRoutine("w", {awaited}));
    Frames(2);
    // No "w1" appears, in the second frame either: an exception does not count as completion for
    // the waiter.
    EXPECT_EQ(gEvents, (CoroutineEvents{"b0 start", "w0 start", "frame", "b1 update", "frame"}));
    // Reported once, under the id of the behaviour that ran the coroutine.
    EXPECT_EQ(m_ExceptionIDs, std::vector<int32_t>{m_Behaviour->GetInstanceID()});
    EXPECT_TRUE(m_Behaviour->GetCoroutineList().IsEmpty());
    EXPECT_EQ(LiveRecords(), 1) << "only the awaited one, which its script object holds";
}

TEST_F(CoroutineTest, StoppingByNameLeavesCoroutinesStartedFromEnumerators)
{
    CoroutinesTestRoutine* fromEnumerator = MakeRoutine("e", {nullptr, nullptr, nullptr});
    Run(fromEnumerator);
    EXPECT_NE(m_Behaviour->StartCoroutineByName("Waiting", nullptr), nullptr);
    // Matches the method name the coroutine was started with, so just one of the two stops.
    m_Behaviour->StopCoroutineByName("Waiting");
    EXPECT_EQ(m_Behaviour->GetCoroutineList().Count(), 1u);
    Frame();
    // "e" is merely the routine's label in the log. A coroutine started from an enumerator has no
    // method name to match, so e2 still runs.
    m_Behaviour->StopCoroutineByName("e");
    Frame();
    // The enumerator object identifies it, and the third frame shows no e3 although one step was
    // left.
    m_Behaviour->StopCoroutineByEnumerator(fromEnumerator);
    Frame();
    EXPECT_EQ(gEvents, (CoroutineEvents{"e0 start", "w0 start", "frame", "e1 update", "frame", "e2 update", "frame"}));
    EXPECT_EQ(LiveRecords(), 0);
}

TEST_F(CoroutineTest, StoppingByRecordTouchesOnlyTheReceiversCoroutines)
{
    std::string error;
    // A second behaviour on the same game object, so a stop that went by game object would be
    // caught here.
    auto* other = static_cast<ScriptBehaviour*>(
        AddComponent(*m_GameObject, ScriptBehaviour::kClassID, ScriptClassOf<CoroutinesTestBehaviour>(), &error));
    ASSERT_NE(other, nullptr) << error;
    // Held by a script Coroutine, as every record a script can name is.
    ScriptObject* handle = other->StartCoroutineFromEnumerator(MakeRoutine("o", {nullptr, nullptr, nullptr}));
    Coroutine* othersRecord = RecordOfScriptCoroutine(handle);
    ASSERT_NE(othersRecord, nullptr);
    // The record belongs to the other behaviour, so this call must leave it running.
    m_Behaviour->StopCoroutineByRecord(othersRecord);
    Frame();
    EXPECT_EQ(other->GetCoroutineList().Count(), 1u) << "another behaviour's coroutine runs on";
    other->StopCoroutineByRecord(othersRecord);
    Frame();
    EXPECT_EQ(gEvents, (CoroutineEvents{"o0 start", "frame", "o1 update", "frame"}));
    EXPECT_TRUE(other->GetCoroutineList().IsEmpty());
    // The script object forgets the record before its share is released; the other way round it
    // would briefly point at freed memory.
    ClearRecordOfScriptCoroutine(handle);
    Coroutine::ReleaseFromScript(othersRecord);
    EXPECT_EQ(LiveRecords(), 0);
}

TEST_F(CoroutineTest, StoppingOneselfInsideAStep)
{
    Run(MakeRoutine("a", {nullptr, nullptr}));
    gOnStep = [this](CoroutinesTestRoutine& routine) {
        // The counter already stands at 2 while step 1 runs, so the stop comes from inside "a1".
        if (routine.m_Step == 2)
            m_Behaviour->StopAllCoroutines();
    };
    Frames(3);
    // Step 1 still completes and yields null, but no a2 follows. The record must survive until the
    // step returns and then be freed.
    EXPECT_EQ(gEvents, (CoroutineEvents{"a0 start", "frame", "a1 update", "frame", "frame"}));
    EXPECT_EQ(LiveRecords(), 0);
}

TEST_F(CoroutineTest, DeactivationStopsEverythingButDisablingDoesNot)
{
    Run(MakeRoutine("a", {nullptr, nullptr, nullptr}));
    ScriptObject* awaited = Start(MakeRoutine("b", {nullptr, nullptr, nullptr}));
    Run(MakeRoutine("w", {awaited}));
    // Leaves the game object active. The frame that follows still steps both a and b.
    m_Behaviour->SetEnabled(false);
    Frame();
    EXPECT_EQ(gEvents, (CoroutineEvents{"a0 start", "b0 start", "w0 start", "frame", "a1 update", "b1 update"}));

    m_GameObject->Deactivate(kNormalDeactivate);
    EXPECT_TRUE(m_Behaviour->GetCoroutineList().IsEmpty());
    // a and w were started with Run and go with the deactivation; b's script object accounts for
    // the one left.
    EXPECT_EQ(LiveRecords(), 1) << "the awaited record stays for its script object";
    gEvents.clear();
    Frames(3);
    EXPECT_EQ(gEvents, (CoroutineEvents{"frame", "frame", "frame"}));
}

TEST_F(CoroutineTest, AnAsynchronousOperationResumesItsCoroutineOnCompletion)
{
    TestOperation::s_Deleted = 0;
    // References are counted by hand in this test: one here, one for the script object, and one
    // the coroutine takes while it waits.
    auto* operation = new TestOperation();                                   // the creator's reference
    auto* scriptOperation = ScriptNew<RevazErevav::AsyncOperation>();
    scriptOperation->m_Ptr = operation;
    operation->Retain();                                                     // the script object's

    Run(MakeRoutine("a", {scriptOperation}));
    EXPECT_TRUE(operation->HasCompletionCallback());
    // The refused coroutine does not end. It is treated as if it had yielded null, which the log
    // shows as "b1 update" in the next frame.
    Run(MakeRoutine("b", {scriptOperation}));
    EXPECT_TRUE(Logged("This asynchronous operation is already being yielded from another coroutine. An "
                       "asynchronous operation can only be yielded once."));
    Frame();

    gPhase = "completion";
    operation->done = true;
    // Steps the coroutine directly, outside any pass, so the step carries the phase set above.
    operation->InvokeCompletionCallback();
    EXPECT_EQ(gEvents, (CoroutineEvents{"a0 start", "b0 start", "frame", "b1 update", "a1 completion"}));
    EXPECT_EQ(LiveRecords(), 0);

    // Two references remain at this point, so the first release must not delete the operation and
    // the second must. Had the coroutine kept its own, the count would stay at 0.
    operation->Release();
    EXPECT_EQ(TestOperation::s_Deleted, 0);
    operation->Release();
    EXPECT_EQ(TestOperation::s_Deleted, 1) << "the coroutine let go of its reference when it ended";
}

TEST_F(CoroutineTest, StoppingACoroutineResumedByItsOperationReleasesItOnce)
{
    TestOperation::s_Deleted = 0;
    auto* first = new TestOperation();
    auto* second = new TestOperation();
    auto* scriptFirst = ScriptNew<RevazErevav::AsyncOperation>();
    auto* scriptSecond = ScriptNew<RevazErevav::AsyncOperation>();
    scriptFirst->m_Ptr = first;
    scriptSecond->m_Ptr = second;

    Run(MakeRoutine("a", {scriptFirst, scriptSecond, nullptr}));
    first->done = true;
    // Runs step 1, which yields the second operation and so moves the coroutine's wait and its
    // reference over to that one.
    first->InvokeCompletionCallback();
    // Gives up the test's reference, the only one left besides any the coroutine failed to drop.
    first->Release();
    EXPECT_EQ(TestOperation::s_Deleted, 1) << "waiting for the second operation frees the first";

    // Inside the step the second completion starts, the coroutine is stopped.
    gOnStep = [this](CoroutinesTestRoutine& routine) {
        // A counter of 3 means step 2, the step started by the second completion.
        if (routine.m_Step == 3)
            m_Behaviour->StopAllCoroutines();
    };
    second->done = true;
    second->InvokeCompletionCallback();
    EXPECT_EQ(LiveRecords(), 0);
    EXPECT_TRUE(m_Behaviour->GetCoroutineList().IsEmpty());
    // The test's reference is the last one, so this release brings the count to exactly 2.
    second->Release();
    EXPECT_EQ(TestOperation::s_Deleted, 2);
    EXPECT_EQ(gEvents, (CoroutineEvents{"a0 start", "a1 start", "a2 start"}));
}

TEST_F(CoroutineTest, StoppingACoroutineWaitingForAnOperationCancelsTheCompletion)
{
    auto* operation = new TestOperation();
    auto* scriptOperation = ScriptNew<RevazErevav::AsyncOperation>();
    scriptOperation->m_Ptr = operation;
    // Run hands back the record itself, which StopCoroutineByRecord takes directly.
    m_Behaviour->StopCoroutineByRecord(Run(MakeRoutine("a", {scriptOperation})));
    EXPECT_FALSE(operation->HasCompletionCallback());
    operation->done = true;
    // With the callback withdrawn this does nothing; otherwise it would step a coroutine that no
    // longer exists.
    operation->InvokeCompletionCallback();
    EXPECT_EQ(gEvents, (CoroutineEvents{"a0 start"}));
    operation->Release();
}

TEST_F(CoroutineTest, TheScriptObjectAndTheEngineShareTheRecord)
{
    using ReleaseFunction = void (*)(ScriptObject*);
    // Calls the binding as a script would. The cast goes unchecked, so the pointer type has to
    // match the binding's signature by hand.
    auto release = reinterpret_cast<ReleaseFunction>(const_cast<void*>(FindInternalCall("RevazErevav.Coroutine::ReleaseCoroutine")));
    ASSERT_NE(release, nullptr);

    // Released by script while running: the engine frees it when it ends.
    ScriptObject* running = Start(MakeRoutine("a", {nullptr}));
    // Gives up the script's share while the engine still runs the coroutine, so the record stays
    // until the coroutine ends.
    release(running);
    EXPECT_EQ(LiveRecords(), 1);
    Frame();
    EXPECT_EQ(LiveRecords(), 0);

    // Finished first: the script's release frees it.
    ScriptObject* finished = Start(MakeRoutine("b", {nullptr}));
    Frame();
    EXPECT_EQ(LiveRecords(), 1);
    // The reverse order: the engine let go when the coroutine ended, so this release is the last
    // and frees the record.
    release(finished);
    EXPECT_EQ(LiveRecords(), 0);
}

TEST_F(CoroutineTest, BindingsRefuseNullsAndObjectsThatAreNotScriptBehaviours)
{
    ScriptObject* behaviour = m_Behaviour->GetInstance();
    // Without the script constructor, which would make a game object of its own.
    auto* gameObject =
        static_cast<RevazErevav::GameObject*>(ScriptRuntime::ObjectNew(ScriptClassOf<RevazErevav::GameObject>()));
    // Filled in by hand because no constructor ran. The object now stands for a living game
    // object, so the calls below fail for its type and not for being null.
    SetScriptingObjectInstanceID(gameObject, m_GameObject->GetInstanceID());
    SetScriptingObjectCachedPtr(gameObject, m_GameObject);
    ScriptObject* routine = MakeRoutine("r", {nullptr});
    // A script Coroutine that was never given a record, which is a different case from a null
    // argument.
    auto* emptyCoroutine = ScriptNew<RevazErevav::Coroutine>();

    using Call = std::function<void()>;
    auto function = [](const char* name) { return const_cast<void*>(FindInternalCall(name)); };
    using StartCall = ScriptObject* (*)(ScriptObject*, ScriptObject*);
    using Stop = void (*)(ScriptObject*, ScriptObject*);
    using StopAll = void (*)(ScriptObject*);
    // The three pointer types restate the bindings' signatures, since a lookup by name returns an
    // untyped pointer.
    auto start = reinterpret_cast<StartCall>(function("RevazErevav.ScriptBehaviour::StartCoroutine_Auto"));
    auto stopByEnumerator = reinterpret_cast<Stop>(function("RevazErevav.ScriptBehaviour::StopCoroutineViaEnumerator_Auto"));
    auto stopByRecord = reinterpret_cast<Stop>(function("RevazErevav.ScriptBehaviour::StopCoroutine_Auto"));
    auto stopAll = reinterpret_cast<StopAll>(function("RevazErevav.ScriptBehaviour::StopAllCoroutines"));

    const struct
    {
        const char* name;
        Call call;
        const char* exception;
    } cases[] = {
        {"null enumerator", [&] { start(behaviour, nullptr); }, "NullReferenceException: (null)"},
        {"start on a game object", [&] { start(gameObject, routine); },
         "ArgumentException: Coroutines can only be started from a ScriptBehaviour"},
        {"stop on a game object", [&] { stopAll(gameObject); },
         "ArgumentException: Coroutines can only be stopped on a ScriptBehaviour"},
        {"stop a null enumerator", [&] { stopByEnumerator(behaviour, nullptr); }, "NullReferenceException: (null)"},
        {"stop a null coroutine", [&] { stopByRecord(behaviour, nullptr); }, "NullReferenceException: (null)"},
        {"stop a coroutine without record", [&] { stopByRecord(behaviour, emptyCoroutine); },
         "NullReferenceException: (null)"},
    };
    for (const auto& c : cases)
    {
        // Stays empty if nothing is thrown, which then fails the comparison, so a silently
        // accepted call is noticed.
        std::string thrown;
        try
        {
            c.call();
        }
        catch (const ScriptThrownException& exception)
        {
            ScriptingExceptionInfo info;
            // Yields the class and message as one line; an exception raised without a message
            // reads "(null)".
            ExtractScriptingExceptionInfo(exception.GetException(), info);
            thrown = info.message;
        }
        EXPECT_EQ(thrown, c.exception) << c.name;
    }
    // None of the refused calls may have stepped the routine, which is also why it can be reused
    // below.
    EXPECT_EQ(gEvents, CoroutineEvents{});

    // Through the bindings, a coroutine starts and stops.
    ScriptObject* started = start(behaviour, routine);
    ASSERT_NE(started, nullptr);
    // Stopped before its first frame, so the log holds step 0 and an empty frame.
    stopByRecord(behaviour, started);
    Frame();
    EXPECT_EQ(gEvents, (CoroutineEvents{"r0 start", "frame"}));
}

TEST_F(CoroutineTest, TheLivenessWalkSeesEveryRunningEnumerator)
{
    CoroutinesTestRoutine* older = MakeRoutine("a", {nullptr});
    CoroutinesTestRoutine* newer = MakeRoutine("b", {nullptr});
    Start(older);
    Start(newer);
    std::vector<ScriptObject*> seen;
    // The visitor takes a plain function and an opaque pointer, so the lambda captures nothing and
    // gets the vector through the last argument.
    VisitCoroutineEnumerators(
        *m_Behaviour, [](ScriptingObjectPtr enumerator, void* out) {
            static_cast<std::vector<ScriptObject*>*>(out)->push_back(enumerator);
        },
        &seen);
    // The comparison fixes the order as well: the coroutine started first is visited first.
    EXPECT_EQ(seen, (std::vector<ScriptObject*>{older, newer}));
}
