/*
 * Checks three ways of handling messages sent to a game object: a listener that calls delegates, a
 * trigger that runs lists of callbacks, and a forwarder that resends messages to a target object.
 * Each test builds its objects through the fixture, sends them named messages and compares the
 * lines the receivers left in a static log. The listener and trigger tests read the log of
 * ToolkitListenerProbe, the forwarder tests that of EventProbe. Both logs and the trigger's
 * current pointer outlive a test, so the teardown resets them.
 */
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Events/UIEventListener.h"
#include "Kits/InterfaceToolkit/Events/UIEventTrigger.h"
#include "Tests/Kits/InterfaceToolkit/EventCameraTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;
using Lines = std::vector<std::string>;

// What the listener's and the trigger's callbacks run.
class ToolkitListenerProbe : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(ToolkitListenerProbe, SE::ScriptBehaviour, kGameAssemblyName, "ToolkitTests", "ToolkitListenerProbe")
public:
    void Heard(SE::GameObject* own) { s_Heard.push_back("heard " + EventProbe::NameOf(own)); }
    void Dropped(SE::GameObject* own, SE::GameObject* dropped)
    {
        s_Heard.push_back("dropped " + EventProbe::NameOf(dropped) + " on " + EventProbe::NameOf(own));
    }
    void Ping() { s_Heard.push_back("ping " + EventProbe::NameOf(get_gameObject())); }
    // Sends a click to the other trigger from inside a list.
    void Relay() { other->SendMessage(ToolkitTests::Text("OnClick"), nullptr, SE::SendMessageOptions::DontRequireReceiver); }

    // Must be set before Relay runs, since Relay sends through it directly.
    SE::GameObject* other = nullptr;
    static inline std::vector<std::string> s_Heard;
};

SCRIPT_MEMBERS(ToolkitListenerProbe)
{
    // The tests refer to these methods by string, through ProbeCallback and EventDelegate, so a
    // rename here has to be repeated in those strings.
    SCRIPT_FIELD(other);
    SCRIPT_METHOD(Heard);
    SCRIPT_METHOD(Dropped);
    SCRIPT_METHOD(Ping);
    SCRIPT_METHOD(Relay);
}

namespace
{
// Walks the probe class's methods, takes the first whose name matches and binds it to the probe as
// a delegate of type D. The name alone decides, so the caller has to pick a D that fits the
// method's parameters. An unknown name gives nullptr, which leaves the listener without a
// subscriber.
template <class D>
D* ProbeCallback(ToolkitListenerProbe* probe, const char* name)
{
    ScriptClass* klass = ScriptClassOf<ToolkitListenerProbe>();
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i))) == name)
            return ScriptDelegateCreate<D>(probe, ScriptRuntime::ClassGetMethod(klass, i));
    return nullptr;
}

class EventHandlersTest : public testing::Test
{
protected:
    void TearDown() override
    {
        for (SE::GameObject* go : m_Objects)
            SE::Object::DestroyImmediate(go);
        ToolkitListenerProbe::s_Heard.clear();
        EventProbe::s_Heard.clear();
        UIEventTrigger::current = nullptr;
    }
    SE::GameObject* NewObject(const char* name)
    {
        SE::GameObject* go = ScriptNew<SE::GameObject>(Text(name));
        m_Objects.push_back(go);
        return go;
    }
    static void Send(SE::GameObject* go, const char* message, ScriptObject* value)
    {
        go->SendMessage(Text(message), value, SE::SendMessageOptions::DontRequireReceiver);
    }
    // Holds what NewObject made, in creation order, for the teardown to destroy.
    std::vector<SE::GameObject*> m_Objects;
};

TEST_F(EventHandlersTest, AListenerHandsMessagesToItsSubscribers)
{
    SE::GameObject* slot = NewObject("Slot");
    UIEventListener* listener = UIEventListener::Get(slot);
    EXPECT_EQ(UIEventListener::Get(slot), listener);
    // The second Get found the component that the first one added, so there is still just one.
    EXPECT_EQ(slot->GetComponents<UIEventListener>()->GetLength(), 1);

    auto* probe = NewObject("Probe")->AddComponent<ToolkitListenerProbe>();
    listener->onDrop = ProbeCallback<UIEventListener::ObjectDelegate>(probe, "Dropped");
    // A VoidDelegate passes only the listener's own object. The line is therefore "heard Slot",
    // although Probe travels with the message.
    listener->onDragOver = ProbeCallback<UIEventListener::VoidDelegate>(probe, "Heard");
    Send(slot, "OnDrop", probe->get_gameObject());
    Send(slot, "OnDragOver", probe->get_gameObject());
    Send(slot, "OnClick", nullptr);
    EXPECT_EQ(ToolkitListenerProbe::s_Heard, (Lines{"dropped Probe on Slot", "heard Slot"}))
        << "a message without a subscriber does nothing";
}

TEST_F(EventHandlersTest, TriggersRunTheirListsButNoneWhileAnotherRuns)
{
    SE::GameObject* first = NewObject("First");
    SE::GameObject* second = NewObject("Second");
    auto* firstTrigger = first->AddComponent<UIEventTrigger>();
    auto* secondTrigger = second->AddComponent<UIEventTrigger>();
    auto* firstProbe = first->AddComponent<ToolkitListenerProbe>();
    auto* secondProbe = second->AddComponent<ToolkitListenerProbe>();
    firstProbe->other = second;
    firstTrigger->onPress->Add(ScriptNew<EventDelegate>(firstProbe, Text("Ping")));
    // Relay clicks Second while First's click list is still running, which is the nested case the
    // test is about.
    firstTrigger->onClick->Add(ScriptNew<EventDelegate>(firstProbe, Text("Relay")));
    firstTrigger->onDrag->Add(ScriptNew<EventDelegate>(firstProbe, Text("Ping")));
    secondTrigger->onClick->Add(ScriptNew<EventDelegate>(secondProbe, Text("Ping")));

    Send(first, "OnPress", UICameraMessages::Box(true));
    // A release is not a press: the onPress list ran once, for true, and this message adds no
    // second "ping First".
    Send(first, "OnPress", UICameraMessages::Box(false));
    Send(first, "OnClick", nullptr);
    EXPECT_EQ(ToolkitListenerProbe::s_Heard, (Lines{"ping First"})) << "the relayed click runs nothing";
    EXPECT_EQ(UIEventTrigger::current, nullptr);
    // The same click sent from outside any list does reach Second's callback, so the earlier
    // silence came from the nesting.
    Send(second, "OnClick", nullptr);
    // Two drag messages run the list twice, giving the last two "ping First" lines.
    Send(first, "OnDrag", UICameraMessages::Box(SE::Vector2(1.0f, 0.0f)));
    Send(first, "OnDrag", UICameraMessages::Box(SE::Vector2(1.0f, 0.0f)));
    EXPECT_EQ(ToolkitListenerProbe::s_Heard, (Lines{"ping First", "ping Second", "ping First", "ping First"}));
}

TEST_F(EventHandlersTest, AForwarderResendsOnlyItsChosenMessagesToItsTarget)
{
    SE::GameObject* source = NewObject("Source");
    SE::GameObject* target = NewObject("Target");
    target->AddComponent<EventProbe>();
    auto* forward = source->AddComponent<UIForwardEvents>();
    forward->onClick = true;
    Send(source, "OnClick", nullptr);
    EXPECT_TRUE(EventProbe::s_Heard.empty()) << "no target";
    forward->target = target;
    forward->onPress = true;
    // Only this second click reaches Target; the one sent before the target was set is not kept
    // and sent later.
    Send(source, "OnClick", nullptr);
    Send(source, "OnPress", UICameraMessages::Box(true));
    // onDrag was left unset, so the drag stops at Source even though a target exists.
    Send(source, "OnDrag", UICameraMessages::Box(SE::Vector2(1.0f, 2.0f)));
    EXPECT_EQ(EventProbe::s_Heard, (Lines{"Target OnClick", "Target OnPress True"}));
}

TEST_F(EventHandlersTest, ForwardersInALoopDropTheMessageThatComesBack)
{
    // The shortest loop: the forwarder's target is its own object. The probe hears the original
    // click and the resent one, hence "Self OnClick" twice, and the forwarder drops the second.
    SE::GameObject* self = NewObject("Self");
    self->AddComponent<EventProbe>();
    auto* own = self->AddComponent<UIForwardEvents>();
    own->onClick = true;
    own->target = self;
    SE::GameObject* first = NewObject("First");
    SE::GameObject* second = NewObject("Second");
    second->AddComponent<EventProbe>();
    auto* there = first->AddComponent<UIForwardEvents>();
    auto* back = second->AddComponent<UIForwardEvents>();
    // A loop of two: First sends to Second, Second sends back to First, and First drops it there.
    // First has no EventProbe, so only Second's line shows up in the log.
    there->onPress = back->onPress = true;
    there->target = second;
    back->target = first;

    ScopedLogCapture log;
    Send(self, "OnClick", nullptr);
    Send(first, "OnPress", UICameraMessages::Box(true));
    EXPECT_EQ(EventProbe::s_Heard, (Lines{"Self OnClick", "Self OnClick", "Second OnPress True"}))
        << "each forwarder sends once; the message that comes back to it goes no further";
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].find("\"OnClick\" came back to the forwarder on Self"), std::string::npos);
    EXPECT_NE(log.Lines()[1].find("\"OnPress\" came back to the forwarder on First"), std::string::npos);
    Send(first, "OnPress", UICameraMessages::Box(false));
    EXPECT_EQ(EventProbe::s_Heard.back(), "Second OnPress False") << "the guard is down again after each send";
}
}
