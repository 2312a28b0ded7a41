#include <limits>
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Controls/UITooltip.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "Kits/InterfaceToolkit/UI/UIRoot.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Kits/InterfaceToolkit/EventCameraTestSupport.h"
#include "Tests/Kits/InterfaceToolkit/TextTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

// Shows the tooltip when the event camera asks for one.
class ToolkitTooltipSource : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(ToolkitTooltipSource, SE::ScriptBehaviour, kGameAssemblyName, "", "ToolkitTooltipSource")
public:
    void OnTooltip(bool show)
    {
        if (show)
            UITooltip::Show(ScriptRuntime::StringNewUTF8("Tooltip"));
        else
            UITooltip::Hide();
    }
};

SCRIPT_MEMBERS(ToolkitTooltipSource)
{
    SCRIPT_METHOD(OnTooltip);
}

namespace
{
// A tooltip under an unscaled parent at the screen's centre: a label of the test font, so
// "Tooltip" prints 70 wide; one world unit is one pixel.
class UITooltipTest : public EventCameraTest
{
protected:
    UITooltipTest()
    {
        frameTime = 1.0 / 60.0;
        events->useMouse = true;
        events->useTouch = false;
        m_Font = MakeTestFont(NewObject("Font"));
        SE::GameObject* parent = NewObject("Tooltips");
        // Its own panel, so that the label does not make an interface root.
        parent->AddComponent<UIPanel>();
        SE::GameObject* go = NewObject("Tooltip", parent);
        m_Label = NewObject("Text", go)->AddComponent<UILabel>();
        m_Label->set_bitmapFont(m_Font);
        m_Label->set_fontSize(20);
        m_Label->set_pivot(UIWidgetPivot::TopLeft);
        m_Label->set_overflowMethod(UILabel::Overflow::ResizeFreely);
        m_Tooltip = go->AddComponent<UITooltip>();
        m_Tooltip->text = m_Label;
        NewTarget("Source", 0.0f, 0.0f, 100.0f, 100.0f)->AddComponent<ToolkitTooltipSource>();
    }
    ~UITooltipTest() override
    {
        for (int32_t i = 0; UIRoot::list != nullptr && i < UIRoot::list->size; ++i)
            if (SE::Object::op_Implicit((*UIRoot::list->buffer)[i]))
                SE::Object::DestroyImmediate((*UIRoot::list->buffer)[i]->get_gameObject());
        UIRoot::list = nullptr;
        UIPanel::list = nullptr;
        UILabel::mList = nullptr;
        UILabel::mFontUsage = nullptr;
    }
    float Alpha() const { return m_Label->get_color().a; }

    UIFont* m_Font = nullptr;
    UILabel* m_Label = nullptr;
    UITooltip* m_Tooltip = nullptr;
};

TEST_F(UITooltipTest, AfterASecondOfHoverItFadesInAndSnapsToFullInThe38thFrame)
{
    Mouse(160.0f, 120.0f, false);
    Frame();
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    int frames = 0;
    while (!UITooltip::get_isVisible() && frames < 120)
    {
        Frame();
        ++frames;
    }
    ASSERT_TRUE(UITooltip::get_isVisible());
    EXPECT_NEAR(frames, 60, 2) << "a second of hover at 60 frames a second";

    // The tooltip's own update may already have run in the frame it was shown.
    std::vector<float> alphas{Alpha()};
    for (int i = 0; i < 40; ++i)
    {
        Frame();
        alphas.push_back(Alpha());
    }
    const int shownFrame = alphas[0] > 0.0f ? 1 : 0;
    int full = -1;
    for (std::size_t i = 0; i < alphas.size(); ++i)
        if (full < 0 && alphas[i] == 1.0f)
            full = static_cast<int>(i) + shownFrame;
    EXPECT_EQ(full, 38);
    // Visibility after n frames is 1 - (5/6)^n; the alpha is its square.
    const float visibility = 1.0f - std::pow(5.0f / 6.0f, static_cast<float>(10));
    EXPECT_NEAR(alphas[static_cast<std::size_t>(10 - shownFrame)], visibility * visibility, 1e-3f);

    // Leaving the object fades it out.
    Mouse(10.0f, 10.0f, false);
    Frames(2);
    EXPECT_FALSE(UITooltip::get_isVisible());
}

TEST_F(UITooltipTest, NearTheRightEdgeItStaysOnScreen)
{
    m_Tooltip->scalingTransitions = false;
    Frame();
    Mouse(310.0f, 120.0f, false);
    Frame();
    UITooltip::Show(ScriptRuntime::StringNewUTF8("Tooltip"));
    ASSERT_FLOAT_EQ(m_Label->get_printedSize().x, 70.0f);
    EXPECT_FLOAT_EQ(m_Tooltip->get_transform()->get_localPosition().x, 160.0f - 70.0f);
    EXPECT_FLOAT_EQ(m_Tooltip->get_transform()->get_localPosition().y, 0.0f);

    UITooltip::Show(ScriptRuntime::StringNewUTF8(""));
    EXPECT_FALSE(UITooltip::get_isVisible()) << "an empty text hides it";
}

// Without a camera a Show only keeps the new resting place; the scale-and-slide places the window
// every frame, so a Show while it is fully shown still moves it to the pointer.
TEST_F(UITooltipTest, WithoutACameraAShowWhileShownMovesTheWindowToThePointer)
{
    Frame();
    m_Tooltip->uiCamera = nullptr;
    Mouse(200.0f, 200.0f, false);
    Frame();
    UITooltip::Show(ScriptRuntime::StringNewUTF8("Tooltip"));
    Frames(60);
    ASSERT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(m_Tooltip->get_transform()->get_localPosition().x, 200.0f - 160.0f);

    Mouse(150.0f, 200.0f, false);
    Frame();
    UITooltip::Show(ScriptRuntime::StringNewUTF8("Tooltip"));
    Frame();
    EXPECT_FLOAT_EQ(m_Tooltip->get_transform()->get_localPosition().x, 150.0f - 160.0f);
    EXPECT_FLOAT_EQ(m_Tooltip->get_transform()->get_localScale().x, 1.0f);
}

// The window's size is the text's printed size under the text's scale: a scale no int holds
// sizes the background at the largest width and height instead of wrapping to the smallest.
TEST_F(UITooltipTest, ATextScaledPastTheIntegersSizesTheBackgroundAtTheLargest)
{
    m_Tooltip->scalingTransitions = false;
    UISprite* background = NewObject("Background", m_Tooltip->get_gameObject())->AddComponent<UISprite>();
    m_Tooltip->background = background;
    Frame();
    m_Label->get_transform()->set_localScale(Vector3(1e10f, 1e10f, 1.0f));
    UITooltip::Show(ScriptRuntime::StringNewUTF8("Tooltip"));
    EXPECT_EQ(background->get_width(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(background->get_height(), std::numeric_limits<int32_t>::max());
}

TEST(UITooltipWithoutInstance, ShowAndHideDoNothing)
{
    UITooltip::Show(ScriptRuntime::StringNewUTF8("text"));
    UITooltip::Hide();
    EXPECT_FALSE(UITooltip::get_isVisible());
}
}
