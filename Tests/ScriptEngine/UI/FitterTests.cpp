// The fitters and the canvas scaler: sizes from layout in the layout passes, aspect rules at
// once, and scale factors by constant, screen size and physical size.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/core/device/DeviceInfo.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/ui/Canvas.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/UI/Fitters.h"
#include "ScriptEngine/UI/LayoutRebuilder.h"
#include "Tests/ScriptEngine/UI/UIScriptTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace ScriptEngineTests
{
namespace
{
namespace SE = RevazErevav;
using SE::UI::AspectMode;
using SE::UI::AspectRatioFitter;
using SE::UI::CanvasScaler;
using SE::UI::ContentSizeFitter;

// Runs each test against a screen state it may change freely: the state is global, so it is copied
// in SetUp and written back in TearDown. A screen manager is created only when none exists yet.
class FitterTest : public UIScriptSideTest
{
protected:
    void SetUp() override
    {
        // Remembered so that TearDown releases only a manager this fixture made, not one that was
        // there before.
        m_MadeScreenManager = GetScreenManagerPtr() == nullptr;
        if (m_MadeScreenManager)
            CreateScreenManager();
        m_SavedState = GetScreenState();
    }
    void TearDown() override
    {
        // The base teardown runs while the screen manager still exists. The saved state goes back
        // next, and the manager is released last.
        UIScriptSideTest::TearDown();
        GetScreenState() = m_SavedState;
        if (m_MadeScreenManager)
            ReleaseScreenManager();
    }
    static void SetScreen(int width, int height)
    {
        // Writes the size straight into the global state; it holds until TearDown puts the saved
        // one back.
        GetScreenState().currentWidth = width;
        GetScreenState().currentHeight = height;
    }

    bool m_MadeScreenManager = false;
    ScreenState m_SavedState{};
};

TEST_F(FitterTest, AContentSizeFitterTakesThePreferredSizeInTheLayoutPasses)
{
    SE::RectTransform* rect = MakeRect("Fitted", nullptr, SE::Vector2(10, 10));
    // Only a preferred width is given, so the height has no wish to follow.
    Add<SE::UI::LayoutElement>(rect)->set_preferredWidth(70);
    auto* fitter = Add<ContentSizeFitter>(rect);
    RunCanvasUpdate();
    EXPECT_EQ(rect->get_rect().get_width(), 10.0f) << "unconstrained: nothing changes";
    fitter->set_horizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    RunCanvasUpdate();
    // The width goes from 10 to the preferred 70 during the canvas update. The vertical fit was
    // not set, so the height stays 10.
    EXPECT_EQ(rect->get_rect().get_width(), 70.0f);
    EXPECT_EQ(rect->get_rect().get_height(), 10.0f);
}

TEST_F(FitterTest, AspectRatioFittersApplyAtOnce)
{
    SE::RectTransform* parent = MakeRect("Parent", nullptr, SE::Vector2(400, 200));
    SE::RectTransform* rect = MakeRect("Child", parent, SE::Vector2(300, 10));
    auto* fitter = Add<AspectRatioFitter>(rect);
    // No canvas update runs in this test: the sizes must be right as soon as the setters return.
    // Width 300 over ratio 2 gives a height of 150.
    fitter->set_aspectRatio(2);
    fitter->set_aspectMode(AspectMode::WidthControlsHeight);
    EXPECT_EQ(rect->get_rect().get_height(), 150.0f);

    fitter->set_aspectRatio(1);
    fitter->set_aspectMode(AspectMode::FitInParent);
    // The largest square inside 400 x 200 is 200 x 200. The size delta is measured against anchors
    // spread over the parent: 200 - 400 = -200 across, 200 - 200 = 0 up.
    EXPECT_EQ(rect->get_rect().get_size(), SE::Vector2(200, 200));
    EXPECT_EQ(rect->get_sizeDelta(), SE::Vector2(-200, 0));
    fitter->set_aspectMode(AspectMode::EnvelopeParent);
    // The smallest square that covers 400 x 200 is 400 x 400, which is 200 more than the parent's
    // height and nothing more than its width.
    EXPECT_EQ(rect->get_rect().get_size(), SE::Vector2(400, 400));
    EXPECT_EQ(rect->get_sizeDelta(), SE::Vector2(0, 200));

    fitter->set_aspectRatio(0);
    EXPECT_EQ(rect->get_rect().get_size(), SE::Vector2(400, 400)) << "a ratio of 0 leaves the rect alone";
}

// A stored ratio that is not a finite number would size the rect to NaN or infinity in every
// mode: the rect keeps its size and the fitter says why.
TEST_F(FitterTest, AnAspectRatioThatIsNotFiniteLeavesTheRectAlone)
{
    // The parent has no height on purpose: 0 times an infinite ratio is NaN, so infinities are as
    // hard on the parent modes as NaN itself.
    SE::RectTransform* parent = MakeRect("Parent", nullptr, SE::Vector2(400, 0));
    SE::RectTransform* rect = MakeRect("Child", parent, SE::Vector2(300, 10));
    auto* fitter = Add<AspectRatioFitter>(rect);
    for (AspectMode mode : {AspectMode::HeightControlsWidth, AspectMode::WidthControlsHeight, AspectMode::FitInParent,
                            AspectMode::EnvelopeParent})
    {
        for (float ratio : {std::nanf(""), INFINITY, -INFINITY})
        {
            // Each round goes back to None first, so the resets below are made with no aspect rule
            // in force and the mode set later is a real change. With both anchors at one point,
            // the size delta is the size itself.
            fitter->set_aspectMode(AspectMode::None);
            rect->set_anchorMin(SE::Vector2(0.5f, 0.5f));
            rect->set_anchorMax(SE::Vector2(0.5f, 0.5f));
            rect->set_sizeDelta(SE::Vector2(300, 10));
            fitter->set_aspectRatio(ratio);
            // Capturing starts after the ratio is stored, so the message has to come from setting
            // the mode.
            ConsoleCapture console;
            fitter->set_aspectMode(mode);
            EXPECT_EQ(rect->get_rect().get_size(), SE::Vector2(300, 10)) << static_cast<int>(mode) << " " << ratio;
            EXPECT_NE(console.Text().find("AspectRatioFitter needs a finite aspect ratio"), std::string::npos)
                << static_cast<int>(mode) << " " << ratio;
        }
    }
}

// The scaler keeps the canvas it found on enable; once that canvas is destroyed, disabling the
// scaler has nothing to restore and finishes its disable without an error.
TEST_F(FitterTest, AScalerWhoseCanvasWasDestroyedDisablesQuietly)
{
    SE::RectTransform* rect = MakeRect("Root");
    SE::Canvas* canvas = rect->get_gameObject()->AddComponent<SE::Canvas>();
    ScriptingObjectToObject<::UI::Canvas>(canvas)->SetRenderMode(::UI::kScreenSpaceOverlay);
    auto* scaler = Add<CanvasScaler>(rect);
    scaler->set_scaleFactor(2);
    scaler->Update();
    // Shows that the scaler was driving this canvas; an idle scaler would pass the quiet checks
    // below without proving anything.
    ASSERT_EQ(canvas->get_scaleFactor(), 2.0f);
    SE::Object::DestroyImmediate(canvas);
    ConsoleCapture console;
    // Both the update and the disable run with the canvas gone, and the one capture covers the
    // two.
    scaler->Update();
    scaler->set_enabled(false);
    EXPECT_EQ(console.Text(), "");
    EXPECT_FALSE(scaler->get_isActiveAndEnabled());
}

// The expected factors imply a reference of 800 x 600: 1600 / 800 = 2 by width and 600 / 600 = 1
// by height.
TEST_F(FitterTest, TheScalerFollowsTheScreenAgainstItsReferenceResolution)
{
    SetScreen(1600, 600);
    SE::RectTransform* rect = MakeRect("Root");
    SE::Canvas* canvas = rect->get_gameObject()->AddComponent<SE::Canvas>();
    ScriptingObjectToObject<::UI::Canvas>(canvas)->SetRenderMode(::UI::kScreenSpaceOverlay);
    auto* scaler = Add<CanvasScaler>(rect);
    scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    struct Case
    {
        SE::UI::ScreenMatchMode mode;
        float match;
        float factor;
    };
    // Match 0 takes the width's factor and match 1 the height's. Halfway gives the square root of
    // 2 x 1, about 1.414, and not the average 1.5. Expand takes the smaller factor and Shrink the
    // larger, whatever the match value is.
    for (const Case c : {Case{SE::UI::ScreenMatchMode::MatchWidthOrHeight, 0, 2},
                         Case{SE::UI::ScreenMatchMode::MatchWidthOrHeight, 1, 1},
                         Case{SE::UI::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f)},
                         Case{SE::UI::ScreenMatchMode::Expand, 0, 1}, Case{SE::UI::ScreenMatchMode::Shrink, 0, 2}})
    {
        scaler->set_screenMatchMode(c.mode);
        scaler->set_matchWidthOrHeight(c.match);
        scaler->Update();
            EXPECT_NEAR(canvas->get_scaleFactor(), c.factor, 1e-5f) << static_cast<int>(c.mode) << " " << c.match;
    }

    // An iPhone 4's screen: 326 dots per inch.
    const std::string savedModel = iphone::GetDeviceModel();
    // The reported dots per inch follow the device model, which is global; the old name is kept as
    // a copy to put back.
    iphone::SetDeviceModel("iPhone3,1");
    EXPECT_EQ(SE::Screen::get_dpi(), 326.0f);
    scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ConstantPhysicalSize);
    scaler->Update();
    // Restored before the checks, which read what the update already stored on the canvas.
    iphone::SetDeviceModel(savedModel);
    EXPECT_NEAR(canvas->get_scaleFactor(), 326.0f / 72, 1e-4f) << "points";
    EXPECT_NEAR(canvas->get_referencePixelsPerUnit(), 75.0f, 1e-4f) << "72 x 100 / 96";

    scaler->set_dynamicPixelsPerUnit(3);
    ScriptingObjectToObject<::UI::Canvas>(canvas)->SetRenderMode(::UI::kWorldSpace);
    scaler->Update();
    // The scale mode is still ConstantPhysicalSize, so a world-space canvas is handled ahead of
    // the scale mode.
    EXPECT_EQ(canvas->get_scaleFactor(), 3.0f) << "a world canvas takes the dynamic pixels per unit";

    // Disabling puts the canvas back to a factor of 1 and 100 reference pixels per unit, whatever
    // the last update wrote.
    scaler->set_enabled(false);
    EXPECT_EQ(canvas->get_scaleFactor(), 1.0f);
    EXPECT_EQ(canvas->get_referencePixelsPerUnit(), 100.0f);
}
}
}
