/*
 * Calls the event methods of UIButtonActivate and UIButtonMessage directly, with no input or event
 * camera in between, and checks what reaches the target. Receivers append "<receiver> from
 * <sender>" to one static list, so a single comparison shows who heard a message and in which
 * order. That list outlives a test, so the tests that use it clear it before they read it and
 * again at their end. Messages are sent by method name, so a receiver's methods have to be
 * registered as script members.
 */
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Controls/UIButtonActivate.h"
#include "Kits/InterfaceToolkit/Controls/UIButtonMessage.h"
#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Kits/InterfaceToolkit/TweenTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

// Notes the messages a button sends it, with the sender's name.
class ToolkitMessageReceiver : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(ToolkitMessageReceiver, SE::ScriptBehaviour, kGameAssemblyName, "", "ToolkitMessageReceiver")
public:
    // The sender is the object that carries the message component, not the target, so a panel
    // reached from elsewhere logs "Panel from Sender".
    void Ping(SE::GameObject* sender) { s_Heard.push_back(UTF8(get_gameObject()->get_name()) + " from " + UTF8(sender->get_name())); }
    // Hears the message, then removes another object of the hierarchy at once.
    void PingAndRemove(SE::GameObject* sender)
    {
        Ping(sender);
        // False for null as well as for an object already destroyed, so receivers with nothing to
        // remove only log.
        if (SE::Object::op_Implicit(removed))
            SE::Object::DestroyImmediate(removed);
    }
    // Set by the test on one receiver; the others keep null.
    SE::GameObject* removed = nullptr;
    static inline std::vector<std::string> s_Heard;
};

SCRIPT_MEMBERS(ToolkitMessageReceiver)
{
    SCRIPT_METHOD(Ping);
    SCRIPT_METHOD(PingAndRemove);
    SCRIPT_FIELD(removed).NotSerialized();
}

namespace
{
class ButtonReactionsTest : public TweenTest
{
};

TEST_F(ButtonReactionsTest, AClickSwitchesTheTargetEvenWhileTheComponentIsOff)
{
    SE::GameObject* menu = NewObject("Menu");
    UIButtonActivate* activate = NewObject("Opener")->AddComponent<UIButtonActivate>();
    // The first click comes before there is a target and must pass without an error.
    activate->OnClick();
    activate->target = menu;
    // state is the activity the target is given, not a toggle: false hides the menu, true shows it
    // again.
    activate->state = false;
    // Switching the component off must not stop its click; the menu still follows state.
    activate->set_enabled(false);
    activate->OnClick();
    EXPECT_FALSE(menu->get_activeSelf());
    activate->state = true;
    activate->OnClick();
    EXPECT_TRUE(menu->get_activeSelf());
}

TEST_F(ButtonReactionsTest, AMessageGoesToTheTargetAndItsActiveChildrenOnItsTrigger)
{
    ToolkitMessageReceiver::s_Heard.clear();
    SE::GameObject* panel = NewObject("Panel");
    panel->AddComponent<ToolkitMessageReceiver>();
    NewObject("Shown", panel)->AddComponent<ToolkitMessageReceiver>();
    SE::GameObject* hidden = NewObject("Hidden", panel);
    hidden->AddComponent<ToolkitMessageReceiver>();
    hidden->SetActive(false);
    UIButtonMessage* message = NewObject("Sender")->AddComponent<UIButtonMessage>();
    message->target = panel;
    // functionName is not set yet, so the click has nothing to send although the target is there.
    message->OnClick();
    EXPECT_TRUE(ToolkitMessageReceiver::s_Heard.empty()) << "no message name, no message";

    message->functionName = Text("Ping");
    message->includeChildren = true;
    // The trigger was left at its default, the click, so a press stays silent even with a name and
    // a target.
    message->OnPress(true);
    EXPECT_TRUE(ToolkitMessageReceiver::s_Heard.empty()) << "the trigger is the click";
    message->OnClick();
    EXPECT_EQ(ToolkitMessageReceiver::s_Heard, (std::vector<std::string>{"Panel from Sender", "Shown from Sender"}))
        << "inactive children are left out";
    ToolkitMessageReceiver::s_Heard.clear();
}

TEST_F(ButtonReactionsTest, EachTriggerSendsOnItsOwnEventOnlyWhileEnabled)
{
    using T = UIButtonMessage::Trigger;
    struct Case
    {
        T trigger;
        const char* sendsOn;
    };
    const std::vector<std::string> events = {"hover in", "hover out", "press", "release", "click", "double click"};
    for (const Case& c : {Case{T::OnMouseOver, "hover in"}, Case{T::OnMouseOut, "hover out"},
                          Case{T::OnPress, "press"}, Case{T::OnRelease, "release"}, Case{T::OnClick, "click"},
                          Case{T::OnDoubleClick, "double click"}})
    {
        // No target is set in this test, so the message goes to the sender's own object, where the
        // receiver sits.
        SE::GameObject* go = NewObject("Button");
        go->AddComponent<ToolkitMessageReceiver>();
        UIButtonMessage* message = go->AddComponent<UIButtonMessage>();
        message->functionName = Text("Ping");
        message->trigger = c.trigger;
        // Clears the list, raises one event and tells whether exactly one message came of it; a
        // double delivery would count as a failure too.
        const auto send = [&](const std::string& event) {
            ToolkitMessageReceiver::s_Heard.clear();
            if (event == "hover in" || event == "hover out")
                message->OnHover(event == "hover in");
            else if (event == "press" || event == "release")
                message->OnPress(event == "press");
            else if (event == "click")
                message->OnClick();
            else
                message->OnDoubleClick();
            return ToolkitMessageReceiver::s_Heard.size() == 1;
        };
        // Every trigger meets all six events, so the test also shows that the five others stay
        // silent.
        for (const std::string& event : events)
            EXPECT_EQ(send(event), event == c.sendsOn) << c.sendsOn << " trigger, " << event;
        message->set_enabled(false);
        EXPECT_FALSE(send(c.sendsOn)) << c.sendsOn << " while switched off";
    }

    SE::GameObject* go = NewObject("Selected");
    go->AddComponent<ToolkitMessageReceiver>();
    UIButtonMessage* message = go->AddComponent<UIButtonMessage>();
    message->functionName = Text("Ping");
    message->trigger = T::OnMouseOver;
    ToolkitMessageReceiver::s_Heard.clear();
    // Under the current scheme a selection must not set off the hover trigger.
    message->OnSelect(true);
    EXPECT_TRUE(ToolkitMessageReceiver::s_Heard.empty()) << "a selection is no hover outside the controller";
    // The scheme is static and shared by all event cameras, so it is put back straight after the
    // call to keep the change out of later tests.
    const UICamera::ControlScheme scheme = UICamera::currentScheme;
    UICamera::currentScheme = UICamera::ControlScheme::Controller;
    message->OnSelect(true);
    UICamera::currentScheme = scheme;
    EXPECT_EQ(ToolkitMessageReceiver::s_Heard.size(), 1u) << "under the controller it is";
    ToolkitMessageReceiver::s_Heard.clear();
}

TEST_F(ButtonReactionsTest, AChildRemovedByAnEarlierReceiverIsSkippedAndTheRestStillHear)
{
    ToolkitMessageReceiver::s_Heard.clear();
    SE::GameObject* panel = NewObject("Panel");
    auto* first = panel->AddComponent<ToolkitMessageReceiver>();
    SE::GameObject* doomed = NewObject("Doomed", panel);
    doomed->AddComponent<ToolkitMessageReceiver>();
    NewObject("Last", panel)->AddComponent<ToolkitMessageReceiver>();
    // Panel hears the message first and destroys Doomed before its turn comes. Last runs the same
    // method, but its removed is null and it only logs.
    first->removed = doomed;
    UIButtonMessage* message = NewObject("Sender")->AddComponent<UIButtonMessage>();
    message->target = panel;
    message->functionName = Text("PingAndRemove");
    message->includeChildren = true;
    // The click must raise nothing although one of its receivers vanishes midway.
    EXPECT_EQ(Raised([&] { message->OnClick(); }), "");
    EXPECT_EQ(ToolkitMessageReceiver::s_Heard, (std::vector<std::string>{"Panel from Sender", "Last from Sender"}));
    ToolkitMessageReceiver::s_Heard.clear();
}
}
