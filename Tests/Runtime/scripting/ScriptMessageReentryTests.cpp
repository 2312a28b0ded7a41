// Receivers that act on the message walk while it runs: one sends a message of another name to
// its own game object, one destroys its game object.
#include <gtest/gtest.h>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptMessages.h"
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"

namespace MessageReentryTests
{
using Calls = std::vector<std::string>;

class MessageReentryProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MessageReentryProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "BehaviourTests",
                 "MessageReentryProbe")
public:
    // Logs, then sends "Tock" to its game object under a script string.
    void Relay();
    // Logs, then destroys its game object.
    void Vanish();
    // Logs, then destroys the game object `s_Victim` names while it is there.
    void DestroyVictim();

    static inline InstanceID s_Victim = 0;

private:
    ::ScriptBehaviour& Engine()
    {
        return *static_cast<::ScriptBehaviour*>(m_DarevRuntimeReferenceData.cachedPtr);
    }
};

SCRIPT_MEMBERS(MessageReentryProbe)
{
    SCRIPT_METHOD(Relay);
    SCRIPT_METHOD(Vanish);
    SCRIPT_METHOD(DestroyVictim);
}

void MessageReentryProbe::Relay()
{
    BehaviourTests::Log().push_back("Relay");
    SendScriptMessage(*Engine().GetGameObject(), ScriptMessageName(ScriptRuntime::StringNewUTF8("Tock")), nullptr);
}

void MessageReentryProbe::Vanish()
{
    BehaviourTests::Log().push_back("Vanish");
    DestroyObjectImmediate(Engine().GetGameObject(), false);
}

void MessageReentryProbe::DestroyVictim()
{
    BehaviourTests::Log().push_back("DestroyVictim");
    if (::Object* victim = FindObjectInMap(s_Victim))
        DestroyObjectImmediate(victim, false);
}

class ScriptMessageReentryTest : public BehaviourTests::ScriptBehaviourTest
{
protected:
    void TearDown() override
    {
        MessageReentryProbe::s_Victim = 0;
        ScriptBehaviourTest::TearDown();
    }
};
}

using namespace MessageReentryTests;

TEST_F(ScriptMessageReentryTest, MessageSentFromAReceiverKeepsTheOuterName)
{
    GameObject& gameObject = MakeGameObject();
    ASSERT_NE(AddScript(gameObject, ScriptClassOf<MessageReentryProbe>()), nullptr);
    ASSERT_NE(AddScript(gameObject, ScriptClassOf<BehaviourTests::BehaviourMessageProbe>()), nullptr);
    ASSERT_NE(AddScript(gameObject, ScriptClassOf<MessageReentryProbe>()), nullptr);
    BehaviourTests::Log().clear();

    // Each "Relay" sends "Tock" meanwhile; the outer walk still looks for "Relay" afterwards.
    EXPECT_TRUE(SendScriptMessage(gameObject, ScriptMessageName(ScriptRuntime::StringNewUTF8("Relay")), nullptr));
    EXPECT_EQ(BehaviourTests::Log(), (Calls{"Relay", "Tock", "Relay", "Tock"}));
    // And the names read afresh afterwards are the ones sent.
    BehaviourTests::Log().clear();
    EXPECT_TRUE(SendScriptMessage(gameObject, ScriptMessageName(ScriptRuntime::StringNewUTF8("Tock")), nullptr));
    EXPECT_TRUE(SendScriptMessage(gameObject, ScriptMessageName(ScriptRuntime::StringNewUTF8("Relay")), nullptr));
    EXPECT_EQ(BehaviourTests::Log(), (Calls{"Tock", "Relay", "Tock", "Relay", "Tock"}));
}

TEST_F(ScriptMessageReentryTest, ReceiverDestroyingItsGameObjectEndsTheWalk)
{
    // Another game object destroyed by a receiver does not end the walk; its own does.
    GameObject& gameObject = MakeGameObject();
    ASSERT_NE(AddScript(gameObject, ScriptClassOf<MessageReentryProbe>()), nullptr);
    ASSERT_NE(AddScript(gameObject, ScriptClassOf<MessageReentryProbe>()), nullptr);
    const InstanceID gameObjectID = gameObject.GetInstanceID();

    MessageReentryProbe::s_Victim = MakeGameObject("Victim").GetInstanceID();
    BehaviourTests::Log().clear();

    EXPECT_TRUE(SendScriptMessage(gameObject, "DestroyVictim", nullptr));
    EXPECT_EQ(BehaviourTests::Log(), (Calls{"DestroyVictim", "DestroyVictim"}));
    EXPECT_EQ(FindObjectInMap(MessageReentryProbe::s_Victim), nullptr);

    BehaviourTests::Log().clear();
    EXPECT_TRUE(SendScriptMessage(gameObject, "Vanish", nullptr));
    EXPECT_EQ(BehaviourTests::Log(), (Calls{"Vanish"}));
    EXPECT_EQ(FindObjectInMap(gameObjectID), nullptr);
}
