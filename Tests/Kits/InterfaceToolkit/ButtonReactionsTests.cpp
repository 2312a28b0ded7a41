#include "Kits/InterfaceToolkit/Controls/UIButtonActivate.h"
#include "Tests/Kits/InterfaceToolkit/TweenTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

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
}
