// Behaviour and ScriptBehaviour through the script side: the enabled flags, the repeat-rate
// rule of InvokeRepeating, the null checks of the coroutine calls, and TrackedReference's
// equality by record pointer.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/time/TimeManager.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/Support/ConsoleCapture.h"

namespace BehaviourScriptTests
{
// A routine that ends without yielding anything.
class EmptyRoutine : public ScriptObject
{
    SCRIPT_CLASS(EmptyRoutine, ScriptObject, kGameAssemblyName, "BehaviourScriptTests", "EmptyRoutine")
public:
    // Counts the MoveNext calls. The test expects 1 after a single step, so a new object has to
    // start at zero.
    int32_t steps;

    // False on the first call means the routine is over before it has yielded anything, the case
    // in which StartCoroutine returns no Coroutine.
    bool MoveNext()
    {
        ++steps;
        return false;
    }
    // The enumerator interface asks for this member; with no step that yields, there is no value
    // to give.
    ScriptObject* get_Current() { return nullptr; }
};

// Tick is the method the tests schedule and cancel by its name as text, and ticks shows whether it
// has run.
class InvokeProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(InvokeProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "BehaviourScriptTests", "InvokeProbe")
public:
    int32_t ticks;

    void Tick() { ++ticks; }
};

SCRIPT_MEMBERS(EmptyRoutine)
{
    // Declares the class an enumerator to the script side, which is what lets it be started as a
    // coroutine.
    builder.Interface<System::Collections::IEnumerator>();
    SCRIPT_FIELD(steps);
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(get_Current);
}

SCRIPT_MEMBERS(InvokeProbe)
{
    SCRIPT_FIELD(ticks);
    SCRIPT_METHOD(Tick);
}
}

namespace ScriptEngineTests
{
namespace
{
using BehaviourScriptTests::InvokeProbe;
using RevazErevav::GameObject;
using RevazErevav::TrackedReference;

// Gives each test a fresh game object with one InvokeProbe on it. The managers are members, so
// they are built before SetUp and outlive TearDown: the probe is destroyed while the delayed calls
// still exist.
class BehaviourScriptTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Holder = ScriptNew<GameObject>(Text("Invoker"));
        m_Probe = static_cast<InvokeProbe*>(m_Holder->AddComponent(SystemTypeOfClass(ScriptClassOf<InvokeProbe>())));
        ASSERT_NE(m_Probe, nullptr);
    }

    void TearDown() override { RevazErevav::Object::DestroyImmediate(m_Holder); }

    // Invoke schedules on the delayed calls at the time manager's time.
    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};
    ScopedManager<DelayedCallManager> m_Calls{kDelayedCallManagerSlot};
    GameObject* m_Holder = nullptr;
    InvokeProbe* m_Probe = nullptr;
};
}

TEST_F(BehaviourScriptTest, IsActiveAndEnabledNeedsBothTheFlagAndAnActiveGameObject)
{
    EXPECT_TRUE(m_Probe->get_enabled());
    EXPECT_TRUE(m_Probe->get_isActiveAndEnabled());
    m_Probe->set_enabled(false);
    EXPECT_FALSE(m_Probe->get_enabled());
    EXPECT_FALSE(m_Probe->get_isActiveAndEnabled());

    // The flag and the object's state are independent: enabling the probe on an inactive object
    // sets the flag, but the combined answer stays false until the object is active again.
    m_Holder->SetActive(false);
    m_Probe->set_enabled(true);
    EXPECT_TRUE(m_Probe->get_enabled());
    EXPECT_FALSE(m_Probe->get_isActiveAndEnabled());
    m_Holder->SetActive(true);
    EXPECT_TRUE(m_Probe->get_isActiveAndEnabled());
}

TEST_F(BehaviourScriptTest, RepeatRatesAtOrBelowTheLimitRaiseAndScheduleNothing)
{
    // RaisedBy gives the exception's type and message as one string, and an empty string when
    // nothing was raised.
    const std::string refused =
        "RevazErevav.DarevException: Invoke repeat rate has to be larger than 0.00001F)";
    const struct
    {
        float rate;
        // Zero is accepted although it lies below the limit. Other rates must be strictly larger:
        // 0.0000101 passes, 0.00001 itself is refused, and so are smaller and negative ones.
        bool accepted;
    } cases[] = {{0.0f, true}, {0.0000101f, true}, {0.5f, true}, {0.00001f, false}, {0.000001f, false}, {-1.0f, false}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(RaisedBy([&] { m_Probe->InvokeRepeating(Text("Tick"), 1.0f, c.rate); }), c.accepted ? "" : refused)
            << c.rate;
        // Takes back what an accepted rate has scheduled, so no call is left over for the next
        // case.
        m_Probe->CancelInvoke(Text("Tick"));
    }
    // The first call is due after one second and the test never advances the time, so a tick here
    // would mean that InvokeRepeating called the method at once.
    EXPECT_EQ(m_Probe->ticks, 0);
}

TEST_F(BehaviourScriptTest, CoroutineCallsCheckTheirArguments)
{
    auto* routine = ScriptNew<BehaviourScriptTests::EmptyRoutine>();
    // Ran to its end in the first step: no Coroutine.
    EXPECT_EQ(m_Probe->StartCoroutine(static_cast<ScriptObject*>(routine)), nullptr);
    EXPECT_EQ(routine->steps, 1);

    const std::string nullArgument = "System.NullReferenceException: (null)";
    EXPECT_EQ(RaisedBy([&] { m_Probe->StartCoroutine_Auto(nullptr); }), nullArgument);
    // The cast picks the overload that takes a routine's name; a bare nullptr would not say which
    // one is meant.
    EXPECT_EQ(RaisedBy([&] { m_Probe->StartCoroutine(static_cast<ScriptString*>(nullptr)); }), nullArgument);
    EXPECT_EQ(RaisedBy([&] { m_Probe->StopCoroutineViaEnumerator_Auto(nullptr); }), nullArgument);
    EXPECT_EQ(RaisedBy([&] { m_Probe->StopCoroutine_Auto(nullptr); }), nullArgument);
    // A Coroutine created directly, not returned by StartCoroutine, is refused just as null is.
    EXPECT_EQ(RaisedBy([&] { m_Probe->StopCoroutine_Auto(ScriptNew<RevazErevav::Coroutine>()); }), nullArgument);
    ConsoleCapture console;
    // An unknown name raises nothing: the call returns null and the reason goes to the console.
    EXPECT_EQ(m_Probe->StartCoroutine(Text("NoSuchRoutine")), nullptr);
    EXPECT_NE(console.Text().find("Coroutine 'NoSuchRoutine' couldn't be started!"), std::string::npos);
    // These two calls have no result to check; they only have to go through without raising.
    m_Probe->set_useGUILayout(false);
    m_Probe->StopAllCoroutines();
}

TEST_F(BehaviourScriptTest, PrintLogsThroughDebugLog)
{
    ConsoleCapture console;
    InvokeProbe::print(Text("hello from print"));
    // Null is a valid argument and is logged as the word "Null".
    InvokeProbe::print(nullptr);
    EXPECT_NE(console.Text().find("hello from print"), std::string::npos);
    EXPECT_NE(console.Text().find("Null"), std::string::npos);
}

TEST(TrackedReferenceTest, HandlesAreEqualByTheirRecordAndAZeroRecordEqualsNull)
{
    // Only the addresses serve, as two distinct record pointers; the values are never read.
    int records[2];
    // Makes a new wrapper on each call, so first and same are different objects that share one
    // record.
    auto handle = [](void* record) {
        auto* reference = ScriptNew<TrackedReference>();
        reference->m_Ptr = record;
        return reference;
    };
    TrackedReference* first = handle(&records[0]);
    TrackedReference* same = handle(&records[0]);
    TrackedReference* other = handle(&records[1]);
    TrackedReference* empty = handle(nullptr);

    EXPECT_TRUE(TrackedReference::op_Equality(first, same));
    EXPECT_TRUE(first->Equals(same));
    // Equal handles must have equal hash codes, or lookups in hashed collections would miss them.
    EXPECT_EQ(first->GetHashCode(), same->GetHashCode());
    EXPECT_TRUE(TrackedReference::op_Inequality(first, other));
    // Null is tried on either side and on both, since the operator is static and has no object
    // that must exist.
    EXPECT_TRUE(TrackedReference::op_Equality(empty, nullptr));
    EXPECT_TRUE(TrackedReference::op_Equality(nullptr, empty));
    EXPECT_TRUE(TrackedReference::op_Equality(nullptr, nullptr));
    EXPECT_FALSE(TrackedReference::op_Implicit(empty));
    EXPECT_TRUE(TrackedReference::op_Implicit(first));
    // Anything else counts as null.
    EXPECT_TRUE(empty->Equals(Text("not a handle")));
    // The string counts as null here too, but this handle has a record, so the two differ.
    EXPECT_FALSE(first->Equals(Text("not a handle")));
}
}
