#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Controls/UIButtonActivate.h"
#include "Kits/InterfaceToolkit/Controls/UIButtonMessage.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Kits/InterfaceToolkit/TweenTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

// Notes the messages a button sends it, with the sender's name.
class ToolkitMessageReceiver : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(ToolkitMessageReceiver, SE::ScriptBehaviour, kGameAssemblyName, "", "ToolkitMessageReceiver")
public:
    void Ping(SE::GameObject* sender) { s_Heard.push_back(UTF8(get_gameObject()->get_name()) + " from " + UTF8(sender->get_name())); }
    // Hears the message, then removes another object of the hierarchy at once.
    void PingAndRemove(SE::GameObject* sender)
    {
        Ping(sender);
        if (SE::Object::op_Implicit(removed))
            SE::Object::DestroyImmediate(removed);
    }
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
    activate->OnClick();
    activate->target = menu;
    activate->state = false;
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
    message->OnClick();
    EXPECT_TRUE(ToolkitMessageReceiver::s_Heard.empty()) << "no message name, no message";

    message->functionName = Text("Ping");
    message->includeChildren = true;
    message->OnPress(true);
    EXPECT_TRUE(ToolkitMessageReceiver::s_Heard.empty()) << "the trigger is the click";
    message->OnClick();
    EXPECT_EQ(ToolkitMessageReceiver::s_Heard, (std::vector<std::string>{"Panel from Sender", "Shown from Sender"}))
        << "inactive children are left out";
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
    first->removed = doomed;
    UIButtonMessage* message = NewObject("Sender")->AddComponent<UIButtonMessage>();
    message->target = panel;
    message->functionName = Text("PingAndRemove");
    message->includeChildren = true;
    EXPECT_EQ(Raised([&] { message->OnClick(); }), "");
    EXPECT_EQ(ToolkitMessageReceiver::s_Heard, (std::vector<std::string>{"Panel from Sender", "Last from Sender"}));
    ToolkitMessageReceiver::s_Heard.clear();
}
}
