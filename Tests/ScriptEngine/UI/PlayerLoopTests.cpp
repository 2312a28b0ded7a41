// Script-side UI through the player loop: one frame runs the canvas update the canvas manager
// raises before the canvases render, so a graphic made this frame is filled and a fitter has
// sized its rect transform by the frame's end.
#include <gtest/gtest.h>

#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "Runtime/player/PlayerLoop.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/ui/Canvas.h"
#include "Runtime/ui/CanvasRenderer.h"
#include "ScriptEngine/UI/Fitters.h"
#include "ScriptEngine/UI/Image.h"
#include "ScriptEngine/UI/LayoutRebuilder.h"
#include "Tests/ScriptEngine/UI/UIScriptTestSupport.h"

namespace ScriptEngineTests::UIPlayerLoop
{
namespace
{
namespace SE = RevazErevav;

// Runs one whole player frame over an overlay canvas and checks that layout and geometry are both
// finished by its end. The fixture gives the player a 320 x 240 screen, making a screen manager
// only where none exists, and restores the former state after the base has cleaned up. The test
// itself never calls the canvas update, so the results depend on the player loop raising it.
class UIPlayerLoopTest : public UIScriptSideTest
{
protected:
    void SetUp() override
    {
        m_MadeScreenManager = GetScreenManagerPtr() == nullptr;
        if (m_MadeScreenManager)
            CreateScreenManager();
        m_SavedScreen = GetScreenState();
        GetScreenState().currentWidth = 320;
        GetScreenState().currentHeight = 240;
    }
    void TearDown() override
    {
        UIScriptSideTest::TearDown();
        GetScreenState() = m_SavedScreen;
        if (m_MadeScreenManager)
            ReleaseScreenManager();
    }

    bool m_MadeScreenManager = false;
    ScreenState m_SavedScreen{};
};

TEST_F(UIPlayerLoopTest, OneFrameFillsTheGraphicsAndRunsTheLayoutOfAnOverlayCanvas)
{
    SE::RectTransform* canvasRect = MakeRect("Canvas");
    SE::Canvas* canvas = canvasRect->get_gameObject()->AddComponent<SE::Canvas>();
    ScriptingObjectToObject<::UI::Canvas>(canvas)->SetRenderMode(::UI::kScreenSpaceOverlay);
    SE::RectTransform* rect = MakeRect("Fitted", canvasRect, SE::Vector2(10, 10));
    rect->get_gameObject()->AddComponent<SE::CanvasRenderer>();
    SE::UI::Image* image = Add<SE::UI::Image>(rect);
    Add<SE::UI::LayoutElement>(rect)->set_preferredWidth(64);
    // The fitter takes its width from the LayoutElement's 64; the height keeps the 10 it was made
    // with.
    Add<SE::UI::ContentSizeFitter>(rect)->set_horizontalFit(SE::UI::ContentSizeFitter::FitMode::PreferredSize);

    ASSERT_TRUE(PlayerLoop());
    EXPECT_EQ(rect->get_rect().get_width(), 64.0f);
    const ::UI::CanvasRenderer& native = *ScriptingObjectToObject<::UI::CanvasRenderer>(image->get_canvasRenderer());
    ASSERT_EQ(native.GetVertexCount(), 4);
    // The quad is centred on the pivot, so its right edge lies at 64 / 2 = 32. Filled before the
    // layout ran, it would still be at 10 / 2 = 5.
    EXPECT_EQ(native.GetVertices()[2].position.x, 32.0f) << "filled after the layout set its width";
    // Both queues must be empty: the frame leaves no rebuild over for the next one.
    EXPECT_EQ(SE::UI::CanvasUpdateRegistry::get_instance()->LayoutQueueCount(), 0);
    EXPECT_EQ(SE::UI::CanvasUpdateRegistry::get_instance()->GraphicQueueCount(), 0);
}
}
}
