/*
 * Checks how messages find their handlers: the ids given to messages, which handler a class ends
 * up with, and which registrations are refused. Small component classes register handlers from
 * their initialize callbacks, and building the handler table turns those registrations into
 * per-class entries. Send creates one object, delivers one message to it and returns what the
 * handlers wrote to gReceived. The handler table is process-wide, so a test that rebuilds it or
 * adds to it must leave the other classes' handlers as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"
#include "Tests/Runtime/core/objects/ObjectTestClasses.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
// Filled by the handlers through Record and emptied by Send just before each delivery, so a result
// holds no entries from an earlier one.
std::vector<std::string> gReceived;

// Builds "what:class:message". The class name is the receiver's, not that of the class that
// registered the handler, so an inherited call reads "base:InheritingListener:OnApplicationQuit"
// and shows both sides.
void Record(const char* what, Object* receiver, int messageID)
{
    gReceived.push_back(std::string(what) + ":" + receiver->GetClassName() + ":" +
                        GetMessageHandlerTable().GetMessage(messageID).messageName);
}

// Each class adds nothing to its base but an id and a name; Super::Super brings in the base's
// constructors. Differences in behaviour between these classes therefore come from their
// registrations alone.
#define MESSAGE_TEST_COMPONENT(Name, Base, ID)                                                                  \
    class Name : public Base                                                                                   \
    {                                                                                                          \
        DECLARE_OBJECT_CLASS(Name, Base, ID, false)                                                            \
    public:                                                                                                    \
        using Super::Super;                                                                                    \
    };

MESSAGE_TEST_COMPONENT(AddListener, ::Component, 202)
MESSAGE_TEST_COMPONENT(MismatchListener, ::Component, 203)
MESSAGE_TEST_COMPONENT(BaseListener, ::Component, 204)
MESSAGE_TEST_COMPONENT(InheritingListener, BaseListener, 205)
MESSAGE_TEST_COMPONENT(OverridingListener, BaseListener, 206)
MESSAGE_TEST_COMPONENT(ScriptLikeListener, ::Component, 209)

void OnHandled(Object* receiver, int messageID, MessageData&)
{
    Record("own", receiver, messageID);
}
void OnBaseHandled(Object* receiver, int messageID, MessageData&)
{
    Record("base", receiver, messageID);
}
void OnGeneric(Object* receiver, int messageID, MessageData&)
{
    Record("generic", receiver, messageID);
}

// A null initialize leaves the class registered but without handlers of its own.
template <class T>
void RegisterWithInitialize(ClassCallback initialize)
{
    RegisterClassCallbacks(T::kClassID, &T::RegisterClass, initialize, nullptr, nullptr);
}

// The initializer of this constant hands over the registrations during static initialization,
// before any test body runs. The variable exists only to give that call a place to happen.
const bool gMessageTestsRegistered = AddTestClassRegistration([] {
    RegisterWithInitialize<AddListener>([] {
        RegisterMessageHandler(AddListener::kClassID, kOnDidAddComponent, OnHandled, 0);
        RegisterMessageHandler(AddListener::kClassID, kOnLayersChanged, OnHandled, 0);
    });
    // Declares parameter type 1 where kOnDidAddComponent has type 2, so this handler must be
    // dropped when the table is built.
    RegisterWithInitialize<MismatchListener>(
        [] { RegisterMessageHandler(MismatchListener::kClassID, kOnDidAddComponent, OnHandled, 1); });
    RegisterWithInitialize<BaseListener>(
        [] { RegisterMessageHandler(BaseListener::kClassID, kOnApplicationQuit, OnBaseHandled, 0); });
    // Registers no handler, so whatever this class receives was inherited from BaseListener.
    RegisterWithInitialize<InheritingListener>(nullptr);
    RegisterWithInitialize<OverridingListener>(
        [] { RegisterMessageHandler(OverridingListener::kClassID, kOnApplicationQuit, OnHandled, 0); });
    // One function for many messages: the table decides per message whether the class gets it, by
    // the message's script option.
    RegisterWithInitialize<ScriptLikeListener>(
        [] { RegisterAllMessagesHandler(ScriptLikeListener::kClassID, OnGeneric, nullptr); });
});

std::vector<std::string> Send(ClassID classID, const MessageIdentifier& message)
{
    Object* receiver = CreateObjectOfClass(classID, 0, kMemBaseObject, kCreateObjectDefault);
    // Cleared after creation, so that anything logged while the object was being made does not
    // count as part of the delivery.
    gReceived.clear();
    MessageData data;
    SendMessageToObject(receiver, message, data);
    DestroySingleObject(receiver);
    return gReceived;
}

using Received = std::vector<std::string>;
}

// Ids are positions in the table sorted by message name: with 60 messages they run from 0,
// kForceRecreateCollider, to 59, kShiftLightmapIndex. Adding or renaming a message shifts the ids
// after it, and the numbers here must move with them. An identifier kept out of the table has -1.
TEST(Messages, IdsFollowNameOrder)
{
    struct Case
    {
        // A reference, so that the comparison reads the id held by the live identifier and not one
        // copied earlier.
        const MessageIdentifier& message;
        int messageID;
    };
    const Case cases[] = {
        {kForceRecreateCollider, 0},  {kOnAnimatorIK, 1},          {kOnApplicationQuit, 6},
        {kOnCollisionEnter2D, 13},    {kOnDidAddComponent, 20},    {kOnLayersChanged, 34},
        {kOnTriggerStay2D, 55},       {kShiftLightmapIndex, 59},   {kOnDestroyedComponent, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.message.messageID, c.messageID) << c.message.messageName;

    const MessageHandlerTable& table = GetMessageHandlerTable();
    EXPECT_EQ(table.GetMessageCount(), 60);
    EXPECT_EQ(table.MessageNameToID("OnTriggerEnter"), 50);
    EXPECT_EQ(table.MessageNameToID("OnDestroyedComponent"), -1);
    EXPECT_STREQ(table.GetMessage(29).scriptParameterName, "NetworkDisconnection");
    EXPECT_EQ(table.GetMessage(29).parameterType, kMessageParameterInt);
}

// A handler whose parameter type differs from its message's is left out of the table, and sending
// that message to the class does nothing.
TEST(Messages, ParameterTypeOfARegisteredHandlerMustMatch)
{
    const MessageHandlerTable& table = GetMessageHandlerTable();
    EXPECT_TRUE(table.HasHandler(AddListener::kClassID, kOnDidAddComponent.messageID));
    EXPECT_FALSE(table.HasHandler(MismatchListener::kClassID, kOnDidAddComponent.messageID));
    EXPECT_EQ(Send(MismatchListener::kClassID, kOnDidAddComponent), Received{});

    ConsoleCapture console;
    // The table was already built once, before the capture began. Building it again repeats the
    // complaint where it can be read; the reference taken above is then used again to see that the
    // handler is still left out.
    BuildMessageHandlerTable();
    EXPECT_NE(console.Text().find("The message: OnDidAddComponent in the class with classID: 203 uses a parameter "
                                  "type that is different from the message's parameter type: 1 != 2."),
              std::string::npos)
        << console.Text();
    EXPECT_FALSE(table.HasHandler(MismatchListener::kClassID, kOnDidAddComponent.messageID));
}

// A class without its own handler for a message uses its base's, and its own one replaces the
// base's: OverridingListener logs a single "own" entry and no "base" entry.
TEST(Messages, SubclassesInheritHandlersUnlessTheyHaveTheirOwn)
{
    EXPECT_EQ(Send(BaseListener::kClassID, kOnApplicationQuit), Received{"base:BaseListener:OnApplicationQuit"});
    EXPECT_EQ(Send(InheritingListener::kClassID, kOnApplicationQuit),
              Received{"base:InheritingListener:OnApplicationQuit"});
    EXPECT_EQ(Send(OverridingListener::kClassID, kOnApplicationQuit),
              Received{"own:OverridingListener:OnApplicationQuit"});
    // No class in this chain handles the message, so the delivery ends without a call.
    EXPECT_EQ(Send(BaseListener::kClassID, kOnLayersChanged), Received{});
}

TEST(Messages, GenericHandlerTakesOnlyScriptMessages)
{
    const MessageHandlerTable& table = GetMessageHandlerTable();
    // Compares both directions for each message: script messages must have the handler and the
    // others must not.
    for (int messageID = 0; messageID < table.GetMessageCount(); ++messageID)
    {
        const bool forScripts = table.GetMessage(messageID).options & MessageIdentifier::kSendToScripts;
        EXPECT_EQ(table.HasHandler(ScriptLikeListener::kClassID, messageID), forScripts) << messageID;
    }
    EXPECT_EQ(Send(ScriptLikeListener::kClassID, kOnApplicationPause),
              Received{"generic:ScriptLikeListener:OnApplicationPause"});
    EXPECT_EQ(Send(ScriptLikeListener::kClassID, kOnLayersChanged), Received{});
}

TEST(Messages, ObjectsWithoutHandlersReceiveNothing)
{
    EXPECT_EQ(Send(ObjectTestClasses::TestObject::kClassID, kOnLayersChanged), Received{});
    // The same message does reach a class with a handler, so the empty result above is due to the
    // receiver's class and not to the message.
    EXPECT_EQ(Send(AddListener::kClassID, kOnLayersChanged), Received{"own:AddListener:OnLayersChanged"});
}

TEST(Messages, ConflictingDefinitionsAreReportedAndTheFirstStays)
{
    // Static because InitializeMessageIdentifiers reaches this identifier without being handed it,
    // so it must stay alive after the test returns. Both its options and its parameter type differ
    // from the existing definition, which is why two complaints are expected.
    static MessageIdentifier conflicting("OnLayersChanged", 1, kMessageParameterFloat);
    ConsoleCapture console;
    InitializeMessageIdentifiers();
    EXPECT_NE(console.Text().find("There are conflicting definitions of the message: OnLayersChanged. The parameter "
                                  "of one message has to be the same across all definitions of that message."),
              std::string::npos);
    EXPECT_NE(console.Text().find("There are conflicting options of the message: OnLayersChanged"),
              std::string::npos);
    // The second definition still gets the id of its name, 34, but adds no entry: the count stays
    // 60 and the stored parameter type stays 0.
    EXPECT_EQ(conflicting.messageID, 34);
    EXPECT_EQ(GetMessageHandlerTable().GetMessage(34).parameterType, 0);
    EXPECT_EQ(GetMessageHandlerTable().GetMessageCount(), 60);
}

TEST(Messages, AHandlerNeedsAClassIdAndAMessageId)
{
    const MessageHandlerTable& table = GetMessageHandlerTable();
    // Fatal on failure, because the next line dereferences the result.
    ASSERT_NE(table.GetClassHandlers(AddListener::kClassID), nullptr);
    const size_t handlerSlots = table.GetClassHandlers(AddListener::kClassID)->handlers.size();

    ConsoleCapture console;
    // "OnDestroyedComponent" is kept out of the table and never gets an id.
    RegisterMessageHandler(AddListener::kClassID, kOnDestroyedComponent, OnHandled, 0);
    EXPECT_NE(console.Text().find("The message: OnDestroyedComponent has no message id; the class with classID: "
                                  "202 cannot register a handler for it."),
              std::string::npos)
        << console.Text();
    // The two ids just outside the valid range: -1 lies below the first, and kClassIDCount, 236,
    // is one past the last.
    RegisterMessageHandler(-1, kOnLayersChanged, OnHandled, 0);
    RegisterMessageHandler(kClassIDCount, kOnLayersChanged, OnHandled, 0);
    RegisterAllMessagesHandler(-1, OnGeneric, nullptr);
    for (const char* refused : {"class id -1:", "class id 236:"})
        EXPECT_NE(console.Text().find(std::string("A message handler cannot be registered for the ") + refused),
                  std::string::npos)
            << refused;

    // Refused registrations must not grow the class's handler list or disturb the handler it
    // already has.
    EXPECT_EQ(table.GetClassHandlers(AddListener::kClassID)->handlers.size(), handlerSlots);
    EXPECT_EQ(table.GetClassHandlers(kClassIDCount), nullptr);
    EXPECT_EQ(Send(AddListener::kClassID, kOnLayersChanged), Received{"own:AddListener:OnLayersChanged"});
}
