/*
 * Checks the queue that carries messages from native code to script methods. Sending puts a
 * message with an object name, a method name and a value into the queue; Deliver later finds the
 * object, converts the value and calls the method. NativeMessageProbe is the receiver and writes
 * each call to a shared log, which the tests compare. The queue belongs to the process, so the
 * fixture empties it before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/handheld/NativeMessages.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"

namespace NativeMessageTests
{
using Calls = std::vector<std::string>;

// Records what native messages brought; can send further messages while being called.
class NativeMessageProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(NativeMessageProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "NativeMessageTests",
                 "NativeMessageProbe")
public:
    // Static, so that the fixture can reach the thread after the call that started it. It has to
    // be joined before it is destroyed, because destroying a joinable std::thread ends the
    // process.
    static inline std::unique_ptr<std::thread> s_Sender;

    void Receive(ScriptString* text)
    {
        BehaviourTests::Log().push_back("Receive [" + ScriptRuntime::StringToUTF8(text) + "]");
    }
    void TakeInt(int32_t value) { BehaviourTests::Log().push_back("TakeInt " + std::to_string(value)); }
    void TakeFloat(float value) { BehaviourTests::Log().push_back("TakeFloat " + std::to_string(value)); }
    void TakeList(ScriptObject* list)
    {
        BehaviourTests::Log().push_back("TakeList " + std::to_string(static_cast<ScriptArray*>(list)->GetLength()));
    }
    // Sends on the delivering thread, from inside the pass that is calling it.
    void SendAgain(ScriptString*) { NativeSendMessage("Probe", "Receive", "again"); }
    // Another thread sends while the delivery pass holds the queue.
    void SendFromThread(ScriptString*)
    {
        // The thread is started but not joined here: it may have to wait for the queue until the
        // pass ends, and waiting for it inside the pass could then block both.
        s_Sender = std::make_unique<std::thread>([] { NativeSendMessage("Probe", "Receive", "threaded"); });
    }
};

SCRIPT_MEMBERS(NativeMessageProbe)
{
    // Messages look up their method by name, so the methods that the tests send to are listed
    // here.
    SCRIPT_METHOD(Receive);
    SCRIPT_METHOD(TakeInt);
    SCRIPT_METHOD(TakeFloat);
    SCRIPT_METHOD(TakeList);
    SCRIPT_METHOD(SendAgain);
    SCRIPT_METHOD(SendFromThread);
}

class NativeMessageTest : public BehaviourTests::ScriptBehaviourTest
{
protected:
    void SetUp() override
    {
        ScriptBehaviourTest::SetUp();
        // Leftover messages go out before "Probe" exists, so none of them can reach its log. They
        // may print that an object was not found, hence the console is cleared afterwards.
        NativeMessageQueue::Get().Deliver();
        m_Console.Clear();
        ASSERT_NE(AddScript(MakeGameObject("Probe"), ScriptClassOf<NativeMessageProbe>()), nullptr);
    }
    void TearDown() override
    {
        // The join comes before the last Deliver, so that a message from the thread is already
        // queued and is flushed with the rest, even when a test stopped early.
        if (NativeMessageProbe::s_Sender)
        {
            NativeMessageProbe::s_Sender->join();
            NativeMessageProbe::s_Sender.reset();
        }
        NativeMessageQueue::Get().Deliver();
        ScriptBehaviourTest::TearDown();
    }
};

TEST_F(NativeMessageTest, MessagesFromOtherThreadsArriveAtTheNextDeliveryInOrder)
{
    std::thread sender([] {
        // The empty text is included because it is still a message: it must arrive as an empty
        // string and not be skipped.
        for (const char* text : {"one", "two", ""})
            NativeSendMessage("Probe", "Receive", text);
    });
    sender.join();
    // Sending does not call the method; the log stays empty until Deliver runs.
    EXPECT_TRUE(BehaviourTests::Log().empty());
    NativeMessageQueue::Get().Deliver();
    EXPECT_EQ(BehaviourTests::Log(), (Calls{"Receive [one]", "Receive [two]", "Receive []"}));
    EXPECT_EQ(NativeMessageQueue::Get().GetCount(), 0u);
}

TEST_F(NativeMessageTest, UndeliverableMessagesPrintOnceAndAreDropped)
{
    NativeSendMessage("Nobody", "Receive", "x");
    NativeSendMessage("Probe", "NoSuchMethod", "x");
    // A good message follows the two bad ones to show that a failure does not stop the pass.
    NativeSendMessage("Probe", "Receive", "still");
    NativeMessageQueue::Get().Deliver();
    EXPECT_EQ(m_Console.Text(), "SendMessage: object Nobody not found!\n"
                                "SendMessage: object Probe does not have receiver for function NoSuchMethod!\n");
    EXPECT_EQ(BehaviourTests::Log(), (Calls{"Receive [still]"}));
    m_Console.Clear();
    // The second pass prints nothing, so the failed messages were removed and are not tried again.
    NativeMessageQueue::Get().Deliver();
    EXPECT_EQ(m_Console.Text(), "");
}

TEST_F(NativeMessageTest, ScriptSendsJoinThePassOtherThreadsWaitForTheNext)
{
    // "again" is sent during the pass and is still delivered in it. "threaded" comes from another
    // thread and is left over, so the count is 1 once that thread has been joined.
    NativeSendMessage("Probe", "SendAgain", "");
    NativeSendMessage("Probe", "SendFromThread", "");
    NativeMessageQueue::Get().Deliver();
    EXPECT_EQ(BehaviourTests::Log(), (Calls{"Receive [again]"}));
    ASSERT_TRUE(NativeMessageProbe::s_Sender);
    NativeMessageProbe::s_Sender->join();
    NativeMessageProbe::s_Sender.reset();
    EXPECT_EQ(NativeMessageQueue::Get().GetCount(), 1u);
    NativeMessageQueue::Get().Deliver();
    EXPECT_EQ(BehaviourTests::Log().back(), "Receive [threaded]");
}

TEST_F(NativeMessageTest, ValueKindsBecomeTheirScriptArguments)
{
    NativeMessage messages[3];
    messages[0].objectName = "Probe";
    messages[0].methodName = "TakeInt";
    messages[0].value.kind = NativeMessageValue::kInteger;
    messages[0].value.intValue = 42;
    messages[1].objectName = "Probe";
    messages[1].methodName = "TakeFloat";
    messages[1].value.kind = NativeMessageValue::kFloat;
    // Both number fields are filled, so the result shows that the kind decides which one is used:
    // 2.5 arrives, not 7. std::to_string prints it with six decimals.
    messages[1].value.intValue = 7;
    messages[1].value.floatValue = 2.5f;
    messages[2].objectName = "Probe";
    messages[2].methodName = "TakeList";
    messages[2].value.kind = NativeMessageValue::kList;
    // The list becomes a script array of the same length. One element is text and two keep their
    // initial kind, and TakeList looks at the length alone.
    messages[2].value.list.resize(3);
    messages[2].value.list[0].kind = NativeMessageValue::kText;
    NativeMessageQueue::Get().Push(3, messages);
    NativeMessageQueue::Get().Deliver();
    EXPECT_EQ(BehaviourTests::Log(), (Calls{"TakeInt 42", "TakeFloat 2.500000", "TakeList 3"}));
}
} // namespace NativeMessageTests
