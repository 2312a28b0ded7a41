/*
 * Checks where anchors place their objects and what size stretches give them, measured against a
 * camera's window, a container's widgets, a panel or a scaled root. NewCamera sets the window
 * rectangle along with the camera, so its size is known before Start does the placing. The window,
 * the root list and the resize callback are shared by the whole program; SetUp saves them and
 * TearDown puts them back.
 */
#include <limits>
#include <string>

#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/UI/UIAnchor.h"
#include "Runtime/camera/RenderManager.h"
#include "Tests/Kits/InterfaceToolkit/SpriteTestSupport.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

namespace
{
// A window of the test's size, put back at the end, and an orthographic camera over it.
class UIAnchorTest : public SpriteTest
{
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        m_SavedWindow = GetRenderManager().GetWindowRect();
        m_SavedRoots = UIRoot::list;
        m_SavedResize = UICamera::onScreenResize;
        // Emptied so that a test can tell from null or not null whether an anchor is listening.
        UICamera::onScreenResize = nullptr;
    }
    void TearDown() override
    {
        GetRenderManager().SetWindowRect(m_SavedWindow);
        SpriteTest::TearDown();
        // The statics go back after the base teardown, so nothing that it does to them while
        // cleaning up remains.
        UIRoot::list = m_SavedRoots;
        UICamera::onScreenResize = m_SavedResize;
    }
    SE::Camera* NewCamera(float width, float height)
    {
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, width, height});
        SE::Camera* cam = NewObject("Camera")->AddComponent<SE::Camera>();
        cam->set_orthographic(true);
        // The view is 2 world units high whatever the window's size, so the camera tests convert
        // positions back with WorldToScreenPoint and compare those.
        cam->set_orthographicSize(1.0f);
        cam->get_transform()->set_position(SE::Vector3(0.0f, 0.0f, -10.0f));
        return cam;
    }

    Rectf m_SavedWindow;
    BetterList<UIRoot*>* m_SavedRoots = nullptr;
    UICamera::OnScreenResize* m_SavedResize = nullptr;
};

// The offsets add up on screen: x is 1024 - 0.1 * 1024 = 921.6, which is rounded to 922, and y is
// 768 - 20 = 748.
TEST_F(UIAnchorTest, AnAnchorPinsItsObjectToACameraCorner)
{
    SE::Camera* cam = NewCamera(1024.0f, 768.0f);
    UIAnchor* anchor = NewObject("Pinned")->AddComponent<UIAnchor>();
    anchor->uiCamera = cam;
    anchor->side = UIAnchor::Side::TopRight;
    anchor->relativeOffset = SE::Vector2(-0.1f, 0.0f);
    anchor->vaderOffset = SE::Vector2(0.0f, -20.0f);
    ASSERT_NE(UICamera::onScreenResize, nullptr) << "awoken as it was added";
    anchor->Start();

    SE::Transform* t = anchor->get_transform();
    const SE::Vector3 screen = cam->WorldToScreenPoint(t->get_position());
    EXPECT_NEAR(screen.x, 922.0f, 0.01f);
    EXPECT_NEAR(screen.y, 748.0f, 0.01f);
    EXPECT_FALSE(anchor->get_enabled()) << "run once";

    // A change of screen size runs the disabled anchor once more.
    t->set_position(SE::Vector3(0.0f, 0.0f, 0.0f));
    UICamera::onScreenResize->Invoke();
    EXPECT_NEAR(cam->WorldToScreenPoint(t->get_position()).x, 922.0f, 0.01f);

    // The centre ignores the side table but keeps both offsets.
    anchor->side = UIAnchor::Side::Center;
    // Called directly because the anchor disabled itself after its first run.
    anchor->Update();
    const SE::Vector3 centre = cam->WorldToScreenPoint(t->get_position());
    // 512 - 102.4 = 409.6 is rounded to 410, and 384 - 20 gives 364.
    EXPECT_NEAR(centre.x, 410.0f, 0.01f);
    EXPECT_NEAR(centre.y, 364.0f, 0.01f);

    // The callback was null before the test, so it must be null again once its one listener has
    // left.
    SE::Object::DestroyImmediate(anchor->get_gameObject());
    EXPECT_EQ(UICamera::onScreenResize, nullptr) << "a destroyed anchor stops listening";
}

TEST_F(UIAnchorTest, AnAnchorFollowsAContainerWidget)
{
    SE::GameObject* parent = NewObject("Parent");
    ToolkitTestSprite* box = NewWidget<ToolkitTestSprite>("Box", parent);
    box->SetDimensions(200, 100);
    box->get_transform()->set_localPosition(SE::Vector3(10.0f, 20.0f, 0.0f));
    UIAnchor* anchor = NewObject("Pinned", parent)->AddComponent<UIAnchor>();
    anchor->container = box->get_gameObject();
    anchor->side = UIAnchor::Side::BottomLeft;
    anchor->Start();
    // The box is centred on (10, 20) and measures 200 by 100, so its left edge is at 10 - 100 =
    // -90 and its bottom at 20 - 50 = -30. Anchor and box share a parent, so this is the anchor's
    // local position.
    EXPECT_EQ(anchor->get_transform()->get_localPosition(), SE::Vector3(-90.0f, -30.0f, 0.0f));
}

TEST_F(UIAnchorTest, AnAnchorFollowsTheWidgetsBelowAContainer)
{
    SE::GameObject* parent = NewObject("Parent");
    parent->get_transform()->set_position(SE::Vector3(100.0f, 0.0f, 0.0f));
    SE::GameObject* group = NewObject("Group", parent);
    group->get_transform()->set_localPosition(SE::Vector3(5.0f, 0.0f, 0.0f));
    ToolkitTestSprite* left = NewWidget<ToolkitTestSprite>("Left", group);
    left->SetDimensions(20, 20);
    left->get_transform()->set_localPosition(SE::Vector3(-50.0f, 0.0f, 0.0f));
    ToolkitTestSprite* right = NewWidget<ToolkitTestSprite>("Right", group);
    right->SetDimensions(40, 60);
    right->get_transform()->set_localPosition(SE::Vector3(30.0f, 0.0f, 0.0f));
    // Large enough to change the result if it were counted: its right edge, at 200, lies far
    // beyond the others.
    ToolkitTestSprite* hidden = NewWidget<ToolkitTestSprite>("Hidden", group);
    hidden->SetDimensions(400, 400);
    hidden->get_gameObject()->SetActive(false);

    UIAnchor* anchor = NewObject("Pinned")->AddComponent<UIAnchor>();
    anchor->container = group;
    anchor->side = UIAnchor::Side::TopRight;
    anchor->Start();
    // In the group, the left widget spans -60 to -40 and the right one 10 to 50, with a top at 30.
    // The corner (50, 30) becomes (55, 30) in the parent and (155, 30) in the world.
    EXPECT_EQ(anchor->get_transform()->get_position(), SE::Vector3(155.0f, 30.0f, 0.0f))
        << "the active widgets' box in the container's parent, then into the world";
}

TEST_F(UIAnchorTest, StretchingKeepsTheRatioByFillingOrFitting)
{
    SE::Camera* cam = NewCamera(1280.0f, 720.0f);
    // Each style gets a fresh object, so one result cannot influence the next.
    const auto stretched = [&](UIStretch::Style style) {
        UIStretch* stretch = NewObject("Stretched")->AddComponent<UIStretch>();
        stretch->uiCamera = cam;
        stretch->style = style;
        stretch->initialSize = SE::Vector2(4.0f, 3.0f);
        stretch->Start();
        return stretch->get_transform()->get_localScale();
    };
    // The ratio is 4 to 3 and the window is wider than that. Filling takes the full width and
    // overflows in height, 1280 * 3 / 4 = 960; fitting takes the full height and leaves room at
    // the sides, 720 * 4 / 3 = 960.
    EXPECT_EQ(stretched(UIStretch::Style::FillKeepingRatio), SE::Vector3(1280.0f, 960.0f, 1.0f));
    EXPECT_EQ(stretched(UIStretch::Style::FitInternalKeepingRatio), SE::Vector3(960.0f, 720.0f, 1.0f));
}

TEST_F(UIAnchorTest, StretchingASpriteSetsItsSizeAndLeavesTheScale)
{
    SE::Camera* cam = NewCamera(1280.0f, 720.0f);
    UIAtlas* atlas = NewAtlas(64, 64, {{"White", 0, 0, 4, 4}});
    atlas->set_vaderSize(2.0f);
    ToolkitTestSprite* sprite = NewWidget<ToolkitTestSprite>("Bar");
    sprite->set_atlas(atlas);
    sprite->SetDimensions(40, 30);
    UIStretch* stretch = sprite->get_gameObject()->AddComponent<UIStretch>();
    stretch->uiCamera = cam;
    stretch->style = UIStretch::Style::Horizontal;
    stretch->relativeSize = SE::Vector2(0.5f, 1.0f);
    stretch->borderPadding = SE::Vector2(10.0f, 10.0f);
    stretch->Start();
    // Half of 1280 is 640. The padding of 10 is multiplied by the atlas's vaderSize of 2, which
    // leaves 620; a panel, in a later test, loses its padding once.
    EXPECT_EQ(sprite->get_width(), 620) << "half the width less twice the padding";
    // A horizontal stretch leaves the height alone, even though a vertical factor and padding are
    // set.
    EXPECT_EQ(sprite->get_height(), 30);
    EXPECT_EQ(sprite->get_transform()->get_localScale(), SE::Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(UIAnchorTest, StretchingByACameraUnderAScaledRootUsesTheRootsHeight)
{
    ScopedScreenManager screen(1024, 768);
    SE::Camera* cam = NewCamera(1024.0f, 768.0f);
    SE::GameObject* rootObject = NewObject("Root");
    UIRoot* root = rootObject->AddComponent<UIRoot>();
    root->maximumHeight = 600;
    // Guards the premise: with an adjustment of 1 the root would make no difference and the check
    // below would prove nothing.
    ASSERT_NE(root->get_vaderSizeAdjustment(), 1.0f);
    UIStretch* stretch = NewObject("Stretched", rootObject)->AddComponent<UIStretch>();
    stretch->uiCamera = cam;
    stretch->style = UIStretch::Style::Both;
    stretch->Start();
    // The window is 768 high but the root allows 600, so the height becomes 600 and the width
    // shrinks with it: 1024 * 600 / 768 = 800.
    EXPECT_EQ(stretch->get_transform()->get_localScale(), SE::Vector3(800.0f, 600.0f, 1.0f));
}

TEST_F(UIAnchorTest, AStretchWhoseSizeIsNoNumberLeavesItsSpriteAndSaysSo)
{
    SE::Camera* cam = NewCamera(1280.0f, 720.0f);
    struct Case
    {
        UIStretch::Style style;
        SE::Vector2 initialSize, relativeSize;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // None of these has a usable size: filling from a width of 0 divides by zero, 0 by 0 has no
    // ratio, and a NaN factor carries through the multiplication.
    for (const Case& c : {Case{UIStretch::Style::FillKeepingRatio, SE::Vector2(0.0f, 3.0f), SE::Vector2(1.0f, 1.0f)},
                          Case{UIStretch::Style::FitInternalKeepingRatio, SE::Vector2(0.0f, 0.0f), SE::Vector2(1.0f, 1.0f)},
                          Case{UIStretch::Style::Both, SE::Vector2(1.0f, 1.0f), SE::Vector2(nan, 1.0f)}})
    {
        ToolkitTestSprite* sprite = NewWidget<ToolkitTestSprite>("Bar");
        sprite->SetDimensions(40, 30);
        UIStretch* stretch = sprite->get_gameObject()->AddComponent<UIStretch>();
        stretch->uiCamera = cam;
        stretch->style = c.style;
        stretch->initialSize = c.initialSize;
        stretch->relativeSize = c.relativeSize;
        // Opened just before Start and renewed for each case, so the single expected line comes
        // from this stretch alone.
        ScopedLogCapture log;
        stretch->Start();
        // Width and height must both keep their values, even in the last case, where only the
        // horizontal factor is NaN.
        EXPECT_EQ(sprite->get_width(), 40) << static_cast<int>(c.style);
        EXPECT_EQ(sprite->get_height(), 30) << static_cast<int>(c.style);
        ASSERT_EQ(log.Lines().size(), 1u) << static_cast<int>(c.style);
        EXPECT_EQ(log.Lines()[0], "UIStretch on Bar computes a size that is not a number; the object is left as it was");
    }
}

TEST_F(UIAnchorTest, APanelWithoutClippingStandsForTheScreenInInterfaceUnits)
{
    ScopedScreenManager screen(1024, 768);
    SE::GameObject* rootObject = NewObject("Root");
    UIRoot* root = rootObject->AddComponent<UIRoot>();
    root->scalingStyle = UIRoot::Scaling::Constrained;
    SE::GameObject* panelObject = NewObject("Panel", rootObject);
    panelObject->AddComponent<UIPanel>();
    UIAnchor* anchor = NewObject("Pinned", rootObject)->AddComponent<UIAnchor>();
    anchor->container = panelObject;
    anchor->side = UIAnchor::Side::BottomLeft;
    anchor->Start();
    // The interface is 720 units high here, and at 1024 by 768 that makes it 960 wide. With the
    // centre at the origin, the lower left corner is (-480, -360).
    EXPECT_EQ(anchor->get_transform()->get_position(), SE::Vector3(-480.0f, -360.0f, 0.0f));

    // A panel of its own is stretched through its clip region.
    SE::Camera* cam = NewCamera(1280.0f, 720.0f);
    // This object is not below the root, so the stretch works with the window's full 1280 by 720.
    UIPanel* clip = NewObject("Clip")->AddComponent<UIPanel>();
    UIStretch* stretch = clip->get_gameObject()->AddComponent<UIStretch>();
    stretch->uiCamera = cam;
    stretch->style = UIStretch::Style::Both;
    stretch->borderPadding = SE::Vector2(20.0f, 10.0f);
    stretch->Start();
    // The padding comes off once per axis, 1280 - 20 and 720 - 10. The size goes into the region's
    // z and w while the scale stays at 1.
    EXPECT_EQ(clip->get_baseClipRegion().z, 1260.0f);
    EXPECT_EQ(clip->get_baseClipRegion().w, 710.0f);
    EXPECT_EQ(clip->get_transform()->get_localScale(), SE::Vector3(1.0f, 1.0f, 1.0f));
}
}
