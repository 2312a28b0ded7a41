/*
 * Checks what reaches a script from outside its own life cycle: engine messages, delayed invokes
 * by name, and script messages sent to a game object, down its children or up its parents. The
 * fixture puts one probe on a fresh game object, and tests add further scripts and objects around
 * it. Receivers write to the shared log, which shows the order of the calls and the converted
 * arguments, while the bool from a send tells whether a script took it. Repeated sends with
 * changing names, boxes and receivers check that nothing kept from an earlier send is used
 * wrongly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/scripting/ScriptMessages.h"
#include "Runtime/scripting/ScriptInvocation.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestClasses.h"
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"

using namespace BehaviourTests;
using Calls = std::vector<std::string>;

namespace BehaviourMessageTestClasses
{
// "TakeInt" under other parameter lists, for one message reaching scripts of several classes.
class TakeIntAsFloat : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TakeIntAsFloat, RevazErevav::ScriptBehaviour, kGameAssemblyName, "BehaviourTests", "TakeIntAsFloat")
public:
    // std::to_string writes six decimals, so an int 3 that has been converted shows as 3.000000.
    void TakeInt(float value) { Log().push_back("TakeInt as float " + std::to_string(value)); }
};

class TakeIntPair : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TakeIntPair, RevazErevav::ScriptBehaviour, kGameAssemblyName, "BehaviourTests", "TakeIntPair")
public:
    // A script message brings a single argument and so cannot fill two parameters; this entry is
    // expected in no log.
    void TakeInt(int32_t, int32_t) { Log().push_back("TakeInt pair"); }
};

SCRIPT_MEMBERS(TakeIntAsFloat)
{
    SCRIPT_METHOD(TakeInt);
}

SCRIPT_MEMBERS(TakeIntPair)
{
    SCRIPT_METHOD(TakeInt);
}
}

namespace
{
class ScriptBehaviourMessageTest : public ScriptBehaviourTest
{
protected:
    // The base fixture is set up first, since the game object and script are made on top of it.
    // Should the assertion fail, the test body is not run, so the tests may use behaviour without
    // a check.
    void SetUp() override
    {
        ScriptBehaviourTest::SetUp();
        GameObject& gameObject = MakeGameObject();
        behaviour = AddScript(gameObject, ScriptClassOf<BehaviourMessageProbe>());
        ASSERT_NE(behaviour, nullptr);
    }

    void Send(const MessageIdentifier& message, int32_t type = 0, uint64_t payload = 0)
    {
        MessageData data;
        data.type = type;
        data.data = payload;
        SendMessageToObject(behaviour, message, data);
    }

    // Calls a probe method with script arguments; the exception it threw, or null.
    ScriptObject* CallProbe(const char* method, std::vector<void*> arguments)
    {
        ScriptObject* exception = nullptr;
        // Objects such as strings go in by their own pointer, values such as floats by the address
        // of a variable, which must live until the call returns. The exception stays null unless
        // the method throws.
        ScriptRuntime::Invoke(ScriptingFindMethod(ScriptClassOf<BehaviourMessageProbe>(), method, -1, 0).method,
                              behaviour->GetInstance(), arguments.data(), &exception);
        return exception;
    }

    ::ScriptBehaviour* behaviour = nullptr;
};
}

TEST_F(ScriptBehaviourMessageTest, DisabledBehaviourSkipsOnlyMessagesMarkedForEnabledScripts)
{
    // Both arrive while the behaviour is enabled. After the switch-off only OnBecameVisible does,
    // which makes three entries for four sends.
    Send(kOnBecameVisible);
    Send(kOnWillRenderObject);
    behaviour->SetEnabled(false);
    Send(kOnBecameVisible);
    Send(kOnWillRenderObject);
    EXPECT_EQ(Log(), (Calls{"OnBecameVisible", "OnWillRenderObject", "OnBecameVisible"}));
    // OnWillRenderObject is also in the game object's supported-messages mask.
    EXPECT_EQ(behaviour->GetSupportedMessages(), 16u);
}

TEST_F(ScriptBehaviourMessageTest, MessageDataBecomesTheScriptArgument)
{
    // The payload is an integer, so the float travels as its bit pattern: copied with memcpy,
    // widened to 64 bits, and turned back into 12.5 before the script method gets it.
    float force = 12.5f;
    uint32_t bits = 0;
    std::memcpy(&bits, &force, sizeof(bits));
    Send(kOnJointBreak, kMessageParameterFloat, bits);

    ScriptObject* hit = ScriptNew<BehaviourHitInfo>();
    ScriptObject* other = ScriptNew<BehaviourOtherInfo>();
    Send(kOnControllerColliderHit, kMessageParameterScriptObject, reinterpret_cast<uintptr_t>(hit));
    // An object of the wrong class is refused with one console line instead of being handed to the
    // method, so the log holds one hit for the two sends.
    Send(kOnControllerColliderHit, kMessageParameterScriptObject, reinterpret_cast<uintptr_t>(other));
    EXPECT_EQ(Log(), (Calls{"OnJointBreak 12.500000", "OnControllerColliderHit"}));
    EXPECT_EQ(CountInConsole("OnControllerColliderHit couldn't be called because the expected parameter "
                             "BehaviourHitInfo doesn't match BehaviourOtherInfo."),
              1);
}

TEST_F(ScriptBehaviourMessageTest, InvokeByNameRunsOnceAndRepeatRateIsChecked)
{
    ScriptString* tick = ScriptRuntime::StringNewUTF8("Tick");
    float delay = 0.0f;
    // Above zero but below the limit of 0.00001, so it is refused. A rate of exactly 0 passes,
    // since it means no repetition.
    float tooFast = 0.000005f;
    float once = 0.0f;
    ScriptObject* exception = CallProbe("CallInvokeRepeating", {tick, &delay, &tooFast});
    ASSERT_NE(exception, nullptr);
    EXPECT_STREQ(ScriptRuntime::ClassGetName(ScriptRuntime::ObjectGetClass(exception)), "DarevException");
    EXPECT_EQ(ScriptRuntime::StringToUTF8(ScriptRuntime::ExceptionGetMessage(exception)),
              "Invoke repeat rate has to be larger than 0.00001F)");
    // The refused call must leave nothing in the queue.
    EXPECT_TRUE(m_Calls->GetCalls().empty());

    EXPECT_EQ(CallProbe("CallInvokeRepeating", {tick, &delay, &once}), nullptr);
    Frame();
    Frame();
    EXPECT_EQ(Log(), (Calls{"Tick"}));

    // A static parameterless method is found by name too.
    Log().clear();
    EXPECT_EQ(CallProbe("CallInvoke", {ScriptRuntime::StringNewUTF8("Shared"), &delay}), nullptr);
    Frame();
    EXPECT_EQ(Log(), (Calls{"Shared"}));
}

TEST_F(ScriptBehaviourMessageTest, CancelInvokeTakesOnlyThatNameOfThatBehaviour)
{
    GameObject& otherObject = MakeGameObject("Other");
    ::ScriptBehaviour* other = AddScript(otherObject, ScriptClassOf<BehaviourMessageProbe>());
    ASSERT_NE(other, nullptr);
    float delay = 0.0f;
    float rate = 0.5f;
    // This repeating Tick is the call to cancel. Ticker merely begins with the same letters, and
    // the other behaviour's Tick has another receiver, so neither is a match.
    behaviour->InvokeDelayed("Tick", delay, rate);
    behaviour->InvokeDelayed("Tock", delay, 0.0f);
    behaviour->InvokeDelayed("Ticker", delay, 0.0f);
    other->InvokeDelayed("Tick", delay, 0.0f);
    EXPECT_EQ(CallProbe("CallCancelInvoke", {ScriptRuntime::StringNewUTF8("Tick")}), nullptr);
    Frame();
    // "Ticker" names no method: its call runs and finds nothing.
    EXPECT_EQ(Log(), (Calls{"Tock", "Tick"}));
    // A Tick that had survived the cancel would be queued again for its next repeat, so an empty
    // list shows it is gone.
    EXPECT_TRUE(m_Calls->GetCalls().empty());
}

TEST_F(ScriptBehaviourMessageTest, SendScriptMessageReachesEveryScriptWithTheMethod)
{
    GameObject& gameObject = *behaviour->GetGameObject();
    AddScript(gameObject, ScriptClassOf<BehaviourMessageProbe>());
    AddScript(gameObject, ScriptClassOf<BehaviourStartOnly>());
    const float value = 2.7f;
    // The probe's TakeInt works on an int: the boxed 2.7 is converted and loses its fraction,
    // giving 2.
    ScriptObject* boxed = ScriptRuntime::BoxValue(GetScriptingManager().GetCommonClasses().floatSingle, &value);

    // One receiver is enough for true; BehaviourStartOnly has no TakeInt and is passed over.
    EXPECT_TRUE(SendScriptMessage(gameObject, "TakeInt", boxed));
    EXPECT_FALSE(SendScriptMessage(gameObject, "NoSuchMethod", nullptr));
    behaviour->SetEnabled(false);
    // Being disabled does not keep a script from script messages, so both probes log. An inactive
    // game object does, and the send after it reports false.
    EXPECT_TRUE(SendScriptMessage(gameObject, "Tock", nullptr));
    gameObject.SetActive(false);
    EXPECT_FALSE(SendScriptMessage(gameObject, "Tock", nullptr));
    EXPECT_EQ(Log(), (Calls{"TakeInt 2", "TakeInt 2", "Tock", "Tock"}));
}

TEST_F(ScriptBehaviourMessageTest, BroadcastAndUpwardsFollowTheHierarchy)
{
    // root (the fixture's probe) -> child -> grandchild, and a second child that only starts.
    GameObject& root = *behaviour->GetGameObject();
    GameObject& child = MakeGameObject("Child");
    GameObject& grandchild = MakeGameObject("Grandchild");
    GameObject& starter = MakeGameObject("Starter");
    GameObjectTestClasses::SetParent(child, &root);
    GameObjectTestClasses::SetParent(grandchild, &child);
    GameObjectTestClasses::SetParent(starter, &root);
    ASSERT_NE(AddScript(child, ScriptClassOf<BehaviourMessageProbe>()), nullptr);
    ASSERT_NE(AddScript(grandchild, ScriptClassOf<BehaviourMessageProbe>()), nullptr);
    ASSERT_NE(AddScript(starter, ScriptClassOf<BehaviourStartOnly>()), nullptr);
    Log().clear();

    EXPECT_TRUE(BroadcastScriptMessage(root, "Tick", nullptr));
    EXPECT_EQ(Log().size(), 3u);
    EXPECT_TRUE(BroadcastScriptMessage(starter, "Start", nullptr));
    // Of these objects only starter has a script with Start. Neither the subtree of grandchild nor
    // the chain of its parents passes through it, so this send and the upward one below find no
    // receiver.
    EXPECT_FALSE(BroadcastScriptMessage(grandchild, "Start", nullptr));
    EXPECT_TRUE(SendScriptMessageUpwards(grandchild, "Tock", nullptr));
    EXPECT_FALSE(SendScriptMessageUpwards(grandchild, "Start", nullptr));
    EXPECT_EQ(Log(), (Calls{"Tick", "Tick", "Tick", "Start", "Tock", "Tock", "Tock"}));

    // An inactive subtree takes nothing; the walk goes on past it.
    Log().clear();
    child.SetActive(false);
    EXPECT_TRUE(BroadcastScriptMessage(root, "Tick", nullptr));
    EXPECT_FALSE(BroadcastScriptMessage(child, "Tick", nullptr));
    // With child switched off, grandchild under it is inactive too. The upward walk skips them
    // both without stopping, and root alone logs.
    EXPECT_TRUE(SendScriptMessageUpwards(grandchild, "Tock", nullptr));
    EXPECT_EQ(Log(), (Calls{"Tick", "Tock"}));
}

TEST_F(ScriptBehaviourMessageTest, BroadcastGoesDownDepthFirstAndUpwardsNearestFirst)
{
    // Hero -> (Sword -> Gem), Shield.
    GameObject& hero = MakeGameObject("Hero");
    GameObject& sword = MakeGameObject("Sword");
    GameObject& gem = MakeGameObject("Gem");
    GameObject& shield = MakeGameObject("Shield");
    GameObjectTestClasses::SetParent(sword, &hero);
    GameObjectTestClasses::SetParent(gem, &sword);
    GameObjectTestClasses::SetParent(shield, &hero);
    // BehaviourHitProbe puts the name of its game object in each entry, so the log shows the order
    // of the walk and not just the number of receivers.
    for (GameObject* gameObject : {&hero, &sword, &gem, &shield})
        ASSERT_NE(AddScript(*gameObject, ScriptClassOf<BehaviourHitProbe>()), nullptr);
    Log().clear();

    // Gem comes before Shield: what lies under Sword is finished before Hero's next child is
    // begun.
    EXPECT_TRUE(BroadcastScriptMessage(hero, "OnHit", nullptr));
    EXPECT_EQ(Log(), (Calls{"Hero OnHit", "Sword OnHit", "Gem OnHit", "Shield OnHit"}));
    Log().clear();
    EXPECT_TRUE(SendScriptMessageUpwards(gem, "OnHit", nullptr));
    EXPECT_EQ(Log(), (Calls{"Gem OnHit", "Sword OnHit", "Hero OnHit"}));
}

TEST_F(ScriptBehaviourMessageTest, RepeatedScriptMessagesSeeEachNameArgumentAndReceiver)
{
    GameObject& gameObject = *behaviour->GetGameObject();
    const CommonScriptingClasses& common = GetScriptingManager().GetCommonClasses();
    auto boxInt = [&common](int32_t value) { return ScriptRuntime::BoxValue(common.int32, &value); };
    auto boxFloat = [&common](float value) { return ScriptRuntime::BoxValue(common.floatSingle, &value); };
    ScriptObject* three = boxInt(3);

    // Names as scripts send them, changing between sends and back; the same boxed value twice,
    // then other values, converted or not.
    EXPECT_TRUE(SendScriptMessage(gameObject, ScriptMessageName(ScriptRuntime::StringNewUTF8("TakeInt")), three));
    EXPECT_TRUE(SendScriptMessage(gameObject, ScriptMessageName(ScriptRuntime::StringNewUTF8("TakeInt")), three));
    EXPECT_TRUE(SendScriptMessage(gameObject, ScriptMessageName(ScriptRuntime::StringNewUTF8("Tock")), nullptr));
    EXPECT_FALSE(SendScriptMessage(gameObject, ScriptMessageName(ScriptRuntime::StringNewUTF8("Tack")), nullptr));
    EXPECT_FALSE(SendScriptMessage(gameObject, ScriptMessageName(static_cast<const ScriptString*>(nullptr)), nullptr));
    EXPECT_TRUE(SendScriptMessage(gameObject, ScriptMessageName(ScriptRuntime::StringNewUTF8("TakeInt")), boxInt(4)));
    // The same method is now given floats: 5.5 arrives as 5 and 6.5 as 6. Reusing the earlier
    // converted value would log 5 twice.
    EXPECT_TRUE(SendScriptMessage(gameObject, "TakeInt", boxFloat(5.5f)));
    EXPECT_TRUE(SendScriptMessage(gameObject, "TakeInt", boxFloat(6.5f)));
    EXPECT_EQ(Log(), (Calls{"TakeInt 3", "TakeInt 3", "Tock", "TakeInt 4", "TakeInt 5", "TakeInt 6"}));

    // A script added or removed between two sends is reached or left out.
    Log().clear();
    ::ScriptBehaviour* second = AddScript(gameObject, ScriptClassOf<BehaviourMessageProbe>());
    ASSERT_NE(second, nullptr);
    // Two probes log here and one after the destruction, three entries in all. Once destroyed,
    // second must not be used again.
    EXPECT_TRUE(SendScriptMessage(gameObject, "Tock", nullptr));
    DestroyObjectImmediate(second, false);
    EXPECT_TRUE(SendScriptMessage(gameObject, "Tock", nullptr));
    EXPECT_EQ(Log(), (Calls{"Tock", "Tock", "Tock"}));
}

TEST_F(ScriptBehaviourMessageTest, ScriptMessageNamesDifferingInOneCharacterAreTold)
{
    GameObject& gameObject = *behaviour->GetGameObject();
    // Each name against the one sent just before it: the last character, a middle one, one
    // character fewer or more, at lengths that end on and off a word.
    const struct
    {
        // The long names run to 14, 15, 16 and 18 characters, the short ones to 3 and 4. Valid
        // names return between the wrong ones, so each wrong name follows a valid one and the next
        // valid name follows a miss.
        const char* name;
        bool received;
    } sends[] = {
        {"OnBecameVisible", true},     {"OnBecameVisiblE", false},    {"OnBecameVisible", true},
        {"OnBecameVisibl", false},     {"OnBecameVisible", true},     {"OnBecameVisibleX", false},
        {"OnWillRenderObject", true},  {"OnWillRenderObjecT", false}, {"OnWillRenderObject", true},
        {"OnWillRenderOb_ect", false}, {"OnWillRenderObject", true},  {"Tick", true},
        {"Tock", true},                {"Tick", true},                {"Tic", false},
        {"Tick", true},
    };
    // Filled from the same rows: a receiver logs the bare name, and a row with received false adds
    // nothing.
    Calls expected;
    for (const auto& send : sends)
    {
        EXPECT_EQ(SendScriptMessage(gameObject, ScriptMessageName(ScriptRuntime::StringNewUTF8(send.name)), nullptr),
                  send.received)
            << send.name;
        if (send.received)
            expected.push_back(send.name);
    }
    EXPECT_EQ(Log(), expected);
}

TEST_F(ScriptBehaviourMessageTest, MessageToScriptsOfSeveralClassesFitsTheArgumentToEach)
{
    using namespace BehaviourMessageTestClasses;
    GameObject& gameObject = *behaviour->GetGameObject();
    // With the fixture's probe in front, the receivers take an int, a float, an int, a pair,
    // nothing and a float. The pair and the class without TakeInt sit before the last float
    // version, whose entry shows that the send goes on past both.
    for (ScriptClass* klass : {ScriptClassOf<TakeIntAsFloat>(), ScriptClassOf<BehaviourMessageProbe>(),
                               ScriptClassOf<TakeIntPair>(), ScriptClassOf<BehaviourHitProbe>(),
                               ScriptClassOf<TakeIntAsFloat>()})
        ASSERT_NE(AddScript(gameObject, klass), nullptr);
    Log().clear();
    const int32_t value = 3;
    ScriptObject* three = ScriptRuntime::BoxValue(GetScriptingManager().GetCommonClasses().int32, &value);

    // Twice: the second send finds every method and argument kept from the first.
    for (int send = 0; send < 2; ++send)
        EXPECT_TRUE(SendScriptMessage(gameObject, ScriptMessageName(ScriptRuntime::StringNewUTF8("TakeInt")), three));
    const Calls once = {"TakeInt 3", "TakeInt as float 3.000000", "TakeInt 3", "TakeInt as float 3.000000"};
    Calls twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(Log(), twice);
    // The refusal is reported anew on each of the two sends, not just on the first.
    EXPECT_EQ(CountInConsole("Calling function TakeInt with 1 parameter but the function requires 2."), 2);
}

TEST_F(ScriptBehaviourMessageTest, RepeatedScriptMessageReadsTheArgumentAsItIsNow)
{
    GameObject& gameObject = *behaviour->GetGameObject();
    const CommonScriptingClasses& common = GetScriptingManager().GetCommonClasses();
    const int32_t three = 3;
    const float fiveAndAHalf = 5.5f;
    ScriptObject* boxedInt = ScriptRuntime::BoxValue(common.int32, &three);
    ScriptObject* boxedFloat = ScriptRuntime::BoxValue(common.floatSingle, &fiveAndAHalf);
    auto sendTakeInt = [&gameObject](ScriptObject* argument) {
        return SendScriptMessage(gameObject, ScriptMessageName(ScriptRuntime::StringNewUTF8("TakeInt")), argument);
    };

    // The same boxes sent again after their values changed in place: an int is passed from the
    // box itself, a float is converted again rather than reused.
    EXPECT_TRUE(sendTakeInt(boxedInt));
    *static_cast<int32_t*>(ScriptRuntime::ObjectUnbox(boxedInt)) = 8;
    EXPECT_TRUE(sendTakeInt(boxedInt));
    EXPECT_TRUE(sendTakeInt(boxedFloat));
    *static_cast<float*>(ScriptRuntime::ObjectUnbox(boxedFloat)) = 7.5f;
    EXPECT_TRUE(sendTakeInt(boxedFloat));
    // The changes in place show up as 3 then 8 and, cut to whole numbers, 5 then 7; a conversion
    // kept from the first float send would have logged 5 twice.
    EXPECT_EQ(Log(), (Calls{"TakeInt 3", "TakeInt 8", "TakeInt 5", "TakeInt 7"}));
}
