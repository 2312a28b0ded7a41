// The rect transform utility: the screen-point hit test with and without a camera, and the
// snapping of points and rectangles to whole vaders of a canvas.
#include <gtest/gtest.h>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/gameobjects/TransformHierarchy.h"
#include "Runtime/ui/CanvasManager.h"
#include "Runtime/ui/RectTransformUtility.h"
#include "Tests/Runtime/ui/UITestSupport.h"

namespace rect_transform_utility_tests
{
using namespace ui_test_support;
namespace Utility = UI::RectTransformUtility;

// Fixes the render manager's window at 200 x 100 for each test on top of the base fixture's screen
// state. The window rectangle is global, so a test that left its own behind would change the
// camera results of later ones.
class RectTransformUtilityTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        // The old rectangle has to be read before the next line overwrites it; TearDown has no
        // other copy to go back to.
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0, 0, 200, 100});
    }
    void TearDown() override
    {
        // The base class destroys the objects first, while the test's window is still in place;
        // the saved window returns after that.
        UITest::TearDown();
        GetRenderManager().SetWindowRect(m_SavedWindow);
    }
    // An overlay canvas on a 200 x 100 screen: its lower-left corner at vader (0, 0).
    UI::Canvas& MakeOverlay(float scaleFactor = 1.0f)
    {
        // The screen size comes before the canvas is made and updated, so the canvas is laid out
        // for 200 x 100. With a scale factor of 2 that is 100 x 50 canvas units.
        SetScreenSize(200, 100);
        UI::Canvas& canvas = AddCanvas(MakeRect("Canvas"), UI::kScreenSpaceOverlay);
        canvas.SetScaleFactor(scaleFactor);
        canvas.UpdateCanvasRectTransform(true);
        return canvas;
    }

    Rectf m_SavedWindow;
};

TEST_F(RectTransformUtilityTest, WithoutACameraTheCornersAreScreenPointsAndTheEdgesCount)
{
    UI::Canvas& canvas = MakeOverlay();
    GameObject& element = MakeRect("Element", canvas.GetGameObject());
    UI::RectTransform& rect = RectOf(element);
    // The new rect sits centred in the canvas, so its size reaches half to each side of (100, 50):
    // 100 - 20 = 80 to 100 + 20 = 120, and 50 - 10 = 40 to 50 + 10 = 60.
    rect.SetSizeDelta(Vector2f{40, 20});
    // The element covers vaders (80, 40) to (120, 60).
    struct Case
    {
        Vector2f point;
        bool inside;
    };
    // The right edge (120, 50) and the top edge (100, 60) count as inside just as the corner (80,
    // 40) does, while a tenth of a vader past an edge is already a miss.
    const Case cases[] = {{{100, 50}, true}, {{80, 40}, true}, {{120, 50}, true}, {{100, 60}, true},
                          {{79.9f, 50}, false}, {{100, 60.1f}, false}, {{0, 0}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(Utility::RectangleContainsScreenPoint(&rect, c.point, nullptr), c.inside)
            << c.point.x << ", " << c.point.y;
    // A null rectangle answers true, even for a point far off the screen, so callers can't read
    // true as proof that a rectangle exists.
    EXPECT_TRUE(Utility::RectangleContainsScreenPoint(nullptr, Vector2f{-1000, 5}, nullptr));
}

TEST_F(RectTransformUtilityTest, ThroughACameraTheScreenRayMeetsTheRectangle)
{
    GameObject* cameraObject = CreateGameObjectWithComponents("Camera", "Transform", "Camera", nullptr);
    // This object isn't made by MakeRect, so its ID is added by hand; otherwise TearDown would
    // leave the camera alive for the next test.
    m_Roots.push_back(cameraObject->GetInstanceID());
    auto* camera = static_cast<Camera*>(cameraObject->QueryComponentExactClassID(Camera::kClassID));
    camera->SetOrthographic(false);
    camera->SetFov(60.0f);
    // The camera looks along +z, so from z = -10 the origin is 10 units ahead. Taking 60 degrees
    // as the vertical angle, half the view's height there is 10 * tan(30) = 5.8, and half its
    // width, at 2:1, about 11.5.
    GetHierarchyTransform(*cameraObject)->SetPosition(Vector3f(0, 0, -10));
    // A 4 x 4 rectangle at the origin facing the camera: around the screen's centre.
    GameObject& element = MakeRect("Element");
    RectOf(element).SetSizeDelta(Vector2f{4, 4});
    EXPECT_TRUE(Utility::RectangleContainsScreenPoint(&RectOf(element), Vector2f{100, 50}, camera));
    // Screen x 195 is 95% of the way from the centre to the right border, about 11 units from the
    // axis at the rectangle's depth, far past its half-width of 2.
    EXPECT_FALSE(Utility::RectangleContainsScreenPoint(&RectOf(element), Vector2f{195, 50}, camera));
    // Behind the camera the ray does not reach it.
    GetHierarchyTransform(*cameraObject)->SetPosition(Vector3f(0, 0, 10));
    EXPECT_FALSE(Utility::RectangleContainsScreenPoint(&RectOf(element), Vector2f{100, 50}, camera));
}

TEST_F(RectTransformUtilityTest, PointsSnapToWholeVadersOfTheCanvas)
{
    struct Case
    {
        float scaleFactor;
        float x;
        float snapped;
    };
    // Canvas units are vaders / scale factor; the canvas's corner sits at vader 0.
    const Case cases[] = {{1, 10.3f, 10.0f}, {1, 10.5f, 11.0f}, {2, 10.3f, 10.5f}, {2, 10.2f, 10.0f}};
    // The point goes to vaders, is rounded and comes back. At factor 2, 10.3 is 20.6 vaders,
    // rounds to 21 and returns as 10.5, while 10.2 is 20.4 and returns as 10. At factor 1, 10.5
    // goes up to 11, so a half isn't rounded to the even number.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scaleFactor);
        // Each row gets its own canvas and element; the canvases gather in m_Roots and stay until
        // TearDown.
        UI::Canvas& canvas = MakeOverlay(c.scaleFactor);
        GameObject& element = MakeRect("Element", canvas.GetGameObject());
        UI::RectTransform& rect = RectOf(element);
        // The element's origin on the canvas's lower-left corner.
        rect.SetAnchorMin(Vector2f{0, 0});
        // With both anchors in the corner and no offset, the pivot lands on vader 0, so a point in
        // the element's space is also its distance from the corner.
        rect.SetAnchorMax(Vector2f{0, 0});
        rect.SetAnchoredPosition(Vector2f{0, 0});
        const Vector2f snapped = Utility::VaderAdjustPoint(Vector2f{c.x, 3.0f}, &rect, &canvas);
        EXPECT_FLOAT_EQ(snapped.x, c.snapped);
        // The y of 3 is whole at both factors (3 and 6 vaders), so it must come back unchanged.
        EXPECT_FLOAT_EQ(snapped.y, 3.0f);
    }
}

TEST_F(RectTransformUtilityTest, TheAncestorsRoundingOffsetLeavesTheElementsOwnPositionOut)
{
    UI::Canvas& canvas = MakeOverlay();
    GameObject& parent = MakeRect("Parent", canvas.GetGameObject());
    UI::RectTransform& parentRect = RectOf(parent);
    parentRect.SetAnchorMin(Vector2f{0, 0});
    parentRect.SetAnchorMax(Vector2f{0, 0});
    // A zero pivot puts the parent's origin on its own lower-left corner, where the child's
    // anchors are. The child then starts at exactly 20.3, whatever the parent's size.
    parentRect.SetPivot(Vector2f{0, 0});
    parentRect.SetAnchoredPosition(Vector2f{20.3f, 0});
    GameObject& element = MakeRect("Element", &parent);
    UI::RectTransform& rect = RectOf(element);
    rect.SetAnchorMin(Vector2f{0, 0});
    rect.SetAnchorMax(Vector2f{0, 0});
    rect.SetAnchoredPosition(Vector2f{0.4f, 0});
    // The parent's 0.3 is rounded away first (-0.3); the element's own 0.4 is not: 20.3 + 0.4
    // + 1 - 0.3 = 21.4 lands on vader 21, which is 0.3 in the element's space.
    const Vector2f snapped = Utility::VaderAdjustPoint(Vector2f{1.0f, 0.0f}, &rect, &canvas);
    // The element's origin is at 20.7, and 21 - 20.7 = 0.3. Without the parent's offset, 21.7
    // would round to 22 and the answer would be 1.3.
    EXPECT_NEAR(snapped.x, 0.3f, 1e-4f);
}

TEST_F(RectTransformUtilityTest, RectanglesSnapByTheirEdges)
{
    UI::Canvas& canvas = MakeOverlay();
    GameObject& element = MakeRect("Element", canvas.GetGameObject());
    UI::RectTransform& rect = RectOf(element);
    rect.SetSizeDelta(Vector2f{10.4f, 6.6f});
    rect.SetAnchoredPosition(Vector2f{0.2f, 0.0f});
    // Centred at vader (100.2, 50): edges at 95.0 and 105.4, 46.7 and 53.3.
    const Rectf snapped = Utility::VaderAdjustRect(&rect, &canvas);
    // The edges round separately, 95.0 to 95 and 105.4 to 105, and return relative to the centre:
    // 95 - 100.2 = -5.2 and 105 - 100.2 = 4.8. The width shrinks from 10.4 to 10.
    EXPECT_NEAR(snapped.x, -5.2f, 1e-4f);
    EXPECT_NEAR(snapped.GetRight(), 4.8f, 1e-4f);
    // Vertically 46.7 goes up to 47 and 53.3 down to 53, so the height of 6.6 becomes 6 around the
    // centre at 50.
    EXPECT_NEAR(snapped.y, -3.0f, 1e-4f);
    EXPECT_NEAR(snapped.GetTop(), 3.0f, 1e-4f);

    // Without a rect transform the answer is a rectangle of zero width, even though the canvas is
    // valid.
    const Rectf none = Utility::VaderAdjustRect(nullptr, &canvas);
    EXPECT_EQ(none.width, 0.0f);
}

TEST_F(RectTransformUtilityTest, WorldCanvasesAndMissingCanvasesLeaveValuesAlone)
{
    GameObject& worldObject = MakeRect("World");
    UI::Canvas& world = AddCanvas(worldObject, UI::kWorldSpace);
    GameObject& element = MakeRect("Element", &worldObject);
    const Vector2f point{10.3f, 4.7f};
    // The comparison is exact, since a point under a world-space canvas must come back untouched,
    // fractions included. A null canvas or a null rect gives the same result below.
    EXPECT_EQ(Utility::VaderAdjustPoint(point, &RectOf(element), &world), point);
    EXPECT_EQ(Utility::VaderAdjustPoint(point, &RectOf(element), nullptr), point);
    EXPECT_EQ(Utility::VaderAdjustPoint(point, nullptr, &world), point);
    const Rectf r = RectOf(element).GetRect();
    EXPECT_EQ(Utility::VaderAdjustRect(&RectOf(element), &world).x, r.x);
}
} // namespace rect_transform_utility_tests
