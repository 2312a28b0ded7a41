// Script events over live receivers: persistent calls resolved on the first firing and run
// before the listeners, the modes and their method lookup, listeners added, removed and fired,
// the argument checks of the calls, and the execution list emptied on every way out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/ScriptEngine/ScriptEventTestClasses.h"

namespace EventTests
{
namespace
{
using namespace RevazErevav::Events;
using ScriptEngineTests::RaisedBy;
using ScriptEngineTests::Text;
using Log = std::vector<std::string>;
// RaisedBy gives the exception as its full type name, a colon and the message, or an empty text
// when nothing was raised.
constexpr const char* kNullReference =
    "System.NullReferenceException: Object reference not set to an instance of an object";

// The type object that AddComponent takes for a script class known at compile time.
template <class T>
System::Type* EventTypeOf()
{
    ScriptType* type = ScriptRuntime::ClassGetType(ScriptClassOf<T>());
    return static_cast<System::Type*>(ScriptRuntime::TypeGetSystemType(type));
}

// A game object "Board" with two receivers; destroyed again afterwards.
class ScriptEventTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The log is a global shared by all tests, so what an earlier one left must go before this
        // one starts.
        g_EventLog.clear();
        board = ScriptNew<RevazErevav::GameObject>(Text("Board"));
        // Two components of the same class on one object let the tests tell a call's target apart
        // from its method.
        receiver = static_cast<EventReceiver*>(board->AddComponent(EventTypeOf<EventReceiver>()));
        other = static_cast<EventReceiver*>(board->AddComponent(EventTypeOf<EventReceiver>()));
        ASSERT_NE(receiver, nullptr);
        ASSERT_NE(other, nullptr);
        event = ScriptNew<ValueEvent>();
        receiver->watched = event;
    }

    void TearDown() override
    {
        // A test may have destroyed the board itself; the conversion is false then and there is no
        // engine object left to destroy.
        if (RevazErevav::Object::op_Implicit(board))
            DestroyObjectImmediate(static_cast<::GameObject*>(GetScriptingObjectCachedPtr(board)), false);
        g_EventLog.clear();
    }

    // Puts a record straight into the stored list, as loaded data would be, and returns it so the
    // test can fill in the argument its mode reads. It does not mark the event dirty, so records
    // have to be added before the first firing to count.
    PersistentCall* AddStored(RevazErevav::Object* target, const char* method, PersistentListenerMode mode,
                              DarevEventCallState state = DarevEventCallState::RuntimeOnly)
    {
        auto* call = ScriptNew<PersistentCall>();
        call->m_Target = target;
        call->m_MethodName = method != nullptr ? Text(method) : nullptr;
        call->m_Mode = mode;
        call->m_CallState = state;
        event->m_PersistentCalls->m_Calls->Add(call);
        return call;
    }

    // Fires the event with an emptied log, so the log afterwards holds this round alone. Returns
    // the text of the exception that came out, or an empty text; the entries logged before a raise
    // stay readable.
    std::string Fire(float value)
    {
        g_EventLog.clear();
        return RaisedBy([&] { event->Invoke(value); });
    }

    RevazErevav::GameObject* board = nullptr;
    EventReceiver* receiver = nullptr;
    EventReceiver* other = nullptr;
    ValueEvent* event = nullptr;
};

TEST_F(ScriptEventTest, PersistentCallsResolveOnTheFirstFiringAndRunBeforeListeners)
{
    // Added ahead of every stored call, yet "heard" is the last entry of each round: the order of
    // adding does not mix the two groups.
    event->AddListener(ReceiverAction(receiver, "Heard"));
    AddStored(receiver, "SetLevel", PersistentListenerMode::Int)->m_Arguments->m_IntArgument = 7;
    // EventDefined passes on the value the event is fired with, so this logs 2.5, then 4, then 1,
    // while the Int call above keeps to its stored number.
    AddStored(receiver, "SetVolume", PersistentListenerMode::EventDefined, DarevEventCallState::EditorAndRuntime);
    AddStored(receiver, "Silent", PersistentListenerMode::Void, DarevEventCallState::Off);
    AddStored(receiver, "", PersistentListenerMode::Void);
    AddStored(nullptr, "Silent", PersistentListenerMode::Void);
    AddStored(receiver, "Nothing", PersistentListenerMode::Void);
    // A mode outside the enum resolves to no call and raises nothing.
    AddStored(receiver, "Silent", static_cast<PersistentListenerMode>(9));
    AddStored(receiver, "Reset", PersistentListenerMode::Void); // declared on the base class

    ASSERT_EQ(Fire(2.5f), "");
    EXPECT_EQ(g_EventLog, (Log{"level 7", "volume 2.5", "reset", "heard 2.5"}));
    EXPECT_EQ(receiver->level, 7);
    EXPECT_EQ(receiver->volume, 2.5f);
    EXPECT_FALSE(event->m_CallsDirty);
    // Of the eight records only SetLevel, SetVolume and Reset resolve. The one that is Off, the
    // empty name, the null target, the unknown method and the unknown mode are passed over without
    // stopping the others.
    EXPECT_EQ(event->m_Calls->m_PersistentCalls->Count(), 3);

    // Resolved calls are kept: a changed record counts only after the event is read again.
    (*event->m_PersistentCalls->m_Calls)[0]->m_Arguments->m_IntArgument = 9;
    ASSERT_EQ(Fire(4.0f), "");
    EXPECT_EQ(g_EventLog, (Log{"level 7", "volume 4", "reset", "heard 4"}));
    // Reading the event again drops the resolved calls and marks them to be rebuilt, but keeps the
    // listener added from code, which is why the runtime count stays at 1.
    event->OnAfterDeserialize();
    EXPECT_TRUE(event->m_CallsDirty);
    EXPECT_EQ(event->m_Calls->m_PersistentCalls->Count(), 0);
    EXPECT_EQ(event->m_Calls->m_RuntimeCalls->Count(), 1);
    ASSERT_EQ(Fire(1.0f), "");
    // The rebuilt call has picked up the 9 written into the record earlier.
    EXPECT_EQ(g_EventLog, (Log{"level 9", "volume 1", "reset", "heard 1"}));
}

TEST_F(ScriptEventTest, ANullStoredCallRaisesAtEveryFiringWithoutPilingUpTheCallsBeforeIt)
{
    AddStored(receiver, "SetLevel", PersistentListenerMode::Int)->m_Arguments->m_IntArgument = 7;
    // The null sits behind a valid record, so resolving gets one call done before it fails.
    event->m_PersistentCalls->m_Calls->Add(nullptr);
    for (int firing = 0; firing < 3; ++firing)
    {
        EXPECT_EQ(Fire(1.0f), kNullReference);
        EXPECT_EQ(g_EventLog, Log{}) << "nothing runs while the stored calls cannot be resolved";
        EXPECT_TRUE(event->m_CallsDirty);
        // Each firing starts over with an emptied list and resolves SetLevel again before the null
        // raises. Were the list not emptied, the count would go 1, 2, 3.
        EXPECT_EQ(event->m_Calls->m_PersistentCalls->Count(), 1) << firing;
    }
}

TEST_F(ScriptEventTest, DestroyedTargetsAreSkippedBeforeTheFirstFiringAndStillCalledAfterIt)
{
    auto* third = static_cast<EventReceiver*>(board->AddComponent(EventTypeOf<EventReceiver>()));
    AddStored(third, "SetVolume", PersistentListenerMode::EventDefined);
    AddStored(other, "SetLevel", PersistentListenerMode::Int)->m_Arguments->m_IntArgument = 3;
    // Destroyed while its record is still unresolved, so the first firing finds no living target
    // and makes no call for it.
    RevazErevav::Object::DestroyImmediate(third);
    ASSERT_EQ(Fire(1.0f), "");
    EXPECT_EQ(g_EventLog, (Log{"level 3"}));
    // This target's call is already resolved. The call keeps the script object and does not ask
    // again whether the engine object lives, so SetLevel still runs; the method touches only
    // script fields and the log.
    RevazErevav::Object::DestroyImmediate(other);
    ASSERT_EQ(Fire(1.0f), "");
    EXPECT_EQ(g_EventLog, (Log{"level 3"}));
}

TEST_F(ScriptEventTest, EachModeLooksItsMethodUpWithItsOwnArgumentType)
{
    AddStored(receiver, "Take", PersistentListenerMode::Int); // System.Object never stands in for an int
    // String mode takes its argument from m_StringArgument and needs a method with a string
    // parameter.
    AddStored(receiver, "Greet", PersistentListenerMode::String)->m_Arguments->m_StringArgument = Text("ada");
    PersistentCall* typed = AddStored(receiver, "Befriend", PersistentListenerMode::Object);
    typed->m_Arguments->m_ObjectArgumentAssemblyTypeName = Text("EventTests.EventReceiver, Assembly-CSharp");
    typed->m_Arguments->m_ObjectArgument = other;
    // The type name is right but the argument is a game object, not an EventReceiver. The call is
    // still made, with null in place of the argument, and logs "befriend null".
    PersistentCall* wrongArgument = AddStored(receiver, "Befriend", PersistentListenerMode::Object);
    wrongArgument->m_Arguments->m_ObjectArgumentAssemblyTypeName = Text("EventTests.EventReceiver, Assembly-CSharp");
    wrongArgument->m_Arguments->m_ObjectArgument = board;
    // An unknown type name falls back to RevazErevav.Object: no Befriend takes one.
    PersistentCall* unknown = AddStored(receiver, "Befriend", PersistentListenerMode::Object);
    unknown->m_Arguments->m_ObjectArgumentAssemblyTypeName = Text("EventTests.Nobody, Assembly-CSharp");
    unknown->m_Arguments->m_ObjectArgument = other;
    // No type name is set here, and the method is still found, because its System.Object parameter
    // accepts any engine object. The same method was refused in Int mode above.
    AddStored(receiver, "Take", PersistentListenerMode::Object)->m_Arguments->m_ObjectArgument = board;

    ASSERT_EQ(Fire(1.0f), "");
    // Six records give four calls: Take in Int mode and Befriend with the unknown type are left
    // out.
    EXPECT_EQ(g_EventLog, (Log{"greet ada", "befriend", "befriend null", "take"}));
    // Entry 0 is Greet and entry 1 the first Befriend. An Object mode call is an instance of the
    // generic cached call made for the named argument class, not for RevazErevav.Object.
    EXPECT_EQ(ScriptRuntime::ClassGetName(ScriptRuntime::ObjectGetClass((*event->m_Calls->m_PersistentCalls)[1])),
              std::string("CachedInvokableCall`1"));
    EXPECT_EQ(ScriptRuntime::TypeGetName(ScriptRuntime::ClassGetType(
                  ScriptRuntime::ObjectGetClass((*event->m_Calls->m_PersistentCalls)[1]))),
              "RevazErevav.Events.CachedInvokableCall`1<EventTests.EventReceiver>");
}

TEST_F(ScriptEventTest, ListenersRunPerEntryAndOneRemovalTakesEveryMatchingEntry)
{
    AddStored(receiver, "Heard", PersistentListenerMode::EventDefined);
    DarevAction<float>* heard = ReceiverAction(receiver, "Heard");
    event->AddListener(heard);
    // A separate delegate with the same target and method. It makes its own entry, and removal
    // later matches it by target and method rather than by identity.
    event->AddListener(ReceiverAction(receiver, "Heard"));
    event->AddListener(ReceiverAction(nullptr, "Counted")); // static: runs without a target
    ASSERT_EQ(Fire(1.0f), "");
    // Three "heard" entries: one from the stored call and two from the listeners.
    EXPECT_EQ(g_EventLog, (Log{"heard 1", "heard 1", "heard 1", "counted 1"}));

    // Both entries go; the persistent call with the same target and method stays.
    event->RemoveListener(heard);
    ASSERT_EQ(Fire(2.0f), "");
    EXPECT_EQ(g_EventLog, (Log{"heard 2", "counted 2"}));
    // Removal has to read the delegate, so null raises at once, whereas adding null is accepted
    // and raises only when the event fires.
    EXPECT_EQ(RaisedBy([&] { event->RemoveListener(nullptr); }), kNullReference);
}

TEST_F(ScriptEventTest, ListenersAddedOrRemovedWhileFiringCountFromTheNextFiring)
{
    DarevAction<float>* adder = ReceiverAction(receiver, "AddEcho");
    event->AddListener(adder);
    ASSERT_EQ(Fire(1.0f), "");
    // Echo joined the list in the middle of this round and is not run in it, as the round works
    // from the entries gathered at its start.
    EXPECT_EQ(g_EventLog, (Log{"add echo"}));
    // Without this removal the second round would log "add echo" again and add a further Echo. The
    // Echo entry already added is a different method and stays.
    event->RemoveListener(adder);
    ASSERT_EQ(Fire(2.0f), "");
    EXPECT_EQ(g_EventLog, (Log{"echo 2"}));
}

TEST_F(ScriptEventTest, ARaisingCallbackStopsTheRoundAndLeavesNoStaleEntries)
{
    event->AddListener(ReceiverAction(receiver, "Heard"));
    DarevAction<float>* boom = ReceiverAction(receiver, "Boom");
    // Placed between Heard and Echo, so the log shows which listeners ran before the raise and
    // which did not.
    event->AddListener(boom);
    event->AddListener(ReceiverAction(receiver, "Echo"));
    EXPECT_EQ(Fire(1.0f), "System.InvalidOperationException: boom");
    EXPECT_EQ(g_EventLog, (Log{"heard 1"}));
    // The execution list must be empty even when a callback raises; entries left in it would be
    // run again by the next round.
    EXPECT_EQ(event->m_Calls->m_ExecutingCalls->Count(), 0);

    event->RemoveListener(boom);
    ASSERT_EQ(Fire(2.0f), "");
    EXPECT_EQ(g_EventLog, (Log{"heard 2", "echo 2"}));

    // A listener added as null raises at its turn, after the entries before it ran.
    event->AddListener(nullptr);
    EXPECT_EQ(Fire(3.0f), kNullReference);
    // Both good listeners were added before the null, so both have run by the time it raises.
    EXPECT_EQ(g_EventLog, (Log{"heard 3", "echo 3"}));
    EXPECT_EQ(event->m_Calls->m_ExecutingCalls->Count(), 0);
}

TEST_F(ScriptEventTest, CallsCheckTheirConstructionAndArgumentsBeforeRunning)
{
    const ScriptMethod* heard = ScriptRuntime::DelegateGetMethod(ReceiverAction(receiver, "Heard"));
    // With both arguments null, the target is the one reported, so it is checked first.
    EXPECT_EQ(RaisedBy([&] { ScriptNew<InvokableCall<float>>(nullptr, nullptr); }),
              "System.ArgumentNullException: target");
    EXPECT_EQ(RaisedBy([&] { ScriptNew<InvokableCall<float>>(receiver, nullptr); }),
              "System.ArgumentNullException: function");

    auto* call = ScriptNew<InvokableCall<float>>(receiver, heard);
    // A match takes both the target and the method; the other receiver with the same method is not
    // one.
    EXPECT_TRUE(call->Find(receiver, heard));
    EXPECT_FALSE(call->Find(other, heard));
    // Two slots, both null. It has the wrong length for a call of one argument and serves again
    // below as input that a cached call must not look at.
    auto* pair = ScriptNewArray<ScriptObject*>(2);
    EXPECT_EQ(RaisedBy([&] { call->Invoke(pair); }),
              "System.ArgumentException: Passed argument 'args' is invalid size. Expected size is 1");
    // A null array is no size error: it raises when its length is read.
    EXPECT_EQ(RaisedBy([&] { call->Invoke(nullptr); }), kNullReference);
    auto* one = ScriptNewArray<ScriptObject*>(1);
    (*one)[0] = Text("loud");
    // The length is right now, so the check moves on to the type, where a string is refused for a
    // float.
    EXPECT_EQ(RaisedBy([&] { call->Invoke(one); }),
              "System.ArgumentException: Passed argument 'args[0]' is of the wrong type. Type:System.String "
              "Expected:System.Single");
    // A null passes the check and cannot become a float.
    (*one)[0] = nullptr;
    EXPECT_EQ(RaisedBy([&] { call->Invoke(one); }), kNullReference);
    // None of the refused calls got as far as running Heard.
    EXPECT_EQ(g_EventLog, Log{});

    // The cached call ignores what it is given and runs its stored argument.
    const ScriptMethod* setLevel = ScriptRuntime::DelegateGetMethod(
        ScriptDelegateCreate<DarevAction<int32_t>>(receiver, ScriptRuntime::ClassFindMethodByParameters(
                                                                 ScriptClassOf<EventReceiver>(), "SetLevel",
                                                                 {ScriptClassOf<int32_t>()}, true)));
    auto* cached = ScriptNew<CachedInvokableCall<int32_t>>(receiver, setLevel, 5);
    // The same array that was refused for its length above raises nothing here.
    ASSERT_EQ(RaisedBy([&] { cached->Invoke(pair); }), "");
    EXPECT_EQ(g_EventLog, Log{"level 5"});
}

TEST_F(ScriptEventTest, AnEventOfTwoArgumentsHandsBothToItsOwnArgumentCalls)
{
    auto* pair = ScriptNew<PairEvent>();
    auto* call = ScriptNew<PersistentCall>();
    // Only the target and the method name are set. The mode stays as constructed, and the method
    // is looked up with the event's own two argument types, int and string.
    call->m_Target = receiver;
    call->m_MethodName = Text("Pair");
    pair->m_PersistentCalls->m_Calls->Add(call);
    auto* args = ScriptNewArray<ScriptObject*>(2);
    const int32_t three = 3;
    (*args)[0] = ScriptRuntime::BoxValue(ScriptClassOf<int32_t>(), &three);
    (*args)[1] = Text("ada");
    ASSERT_EQ(RaisedBy([&] { pair->Fire(args); }), "");
    EXPECT_EQ(g_EventLog, Log{"pair 3 ada"});

    auto* single = ScriptNewArray<ScriptObject*>(1);
    // The event takes two arguments, and the array is measured against that before the method
    // runs.
    EXPECT_EQ(RaisedBy([&] { pair->Fire(single); }),
              "System.ArgumentException: Passed argument 'args' is invalid size. Expected size is 2");
    (*args)[1] = (*args)[0];
    EXPECT_EQ(RaisedBy([&] { pair->Fire(args); }),
              "System.ArgumentException: Passed argument 'args[0]' is of the wrong type. Type:System.Int32 "
              "Expected:System.String");
    // The two refused firings left nothing behind in the execution list either.
    EXPECT_EQ(pair->m_Calls->m_ExecutingCalls->Count(), 0);
}

TEST_F(ScriptEventTest, AnEventWithoutCallsFiresCleanAndPrintsItsType)
{
    ASSERT_EQ(Fire(1.0f), "");
    // Even with nothing stored, the first firing counts as resolving the calls and clears the
    // flag.
    EXPECT_FALSE(event->m_CallsDirty);
    EXPECT_EQ(ScriptRuntime::StringToUTF8(event->m_TypeName), "EventTests.ValueEvent, Assembly-CSharp");
    EXPECT_EQ(ScriptRuntime::StringToUTF8(event->ToString()), "EventTests.ValueEvent EventTests.ValueEvent");

    // The event without arguments: its persistent calls take no arguments.
    auto* plain = ScriptNew<DarevEvent<>>();
    // The record goes into the list empty and is filled in through the list afterwards, which is
    // fine as long as it happens before the first firing.
    plain->m_PersistentCalls->m_Calls->Add(ScriptNew<PersistentCall>());
    PersistentCall* silent = (*plain->m_PersistentCalls->m_Calls)[0];
    silent->m_Target = receiver;
    silent->m_MethodName = Text("Silent");
    // Fire clears the log only for the fixture's own event, so this direct call needs its own
    // clearing.
    g_EventLog.clear();
    ASSERT_EQ(RaisedBy([&] { plain->Invoke(); }), "");
    EXPECT_EQ(g_EventLog, Log{"silent"});
}
}
}
