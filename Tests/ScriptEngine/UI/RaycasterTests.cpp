// The graphic raycaster on an overlay canvas: hits ordered by depth with distance 0 under the
// canvas's sorting, graphics not yet placed, the viewport's edge, graphics facing away.
#include <gtest/gtest.h>

#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/ui/Canvas.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Quaternion.h"
#include "Tests/ScriptEngine/UI/InteractionTestSupport.h"

namespace ScriptEngineTests
{
namespace
{
namespace SE = RevazErevav;
using ResultList = System::Collections::Generic::List<SE::EventSystems::RaycastResult>;

class GraphicRaycasterTest : public UIInteractionTest
{
protected:
    // Asks the event system rather than the raycaster itself, so the results have gone through its
    // ordering across raycasters. The list is new for each call, so a count holds the hits of that
    // one point.
    ResultList* RaycastAt(float x, float y)
    {
        auto* data = ScriptNew<SE::EventSystems::PointerEventData>(m_EventSystem);
        data->position = SE::Vector2(x, y);
        auto* results = ScriptNew<ResultList>();
        m_EventSystem->RaycastAll(data, results);
        return results;
    }
    // The index is not checked here; callers assert the count first.
    static std::string NameAt(ResultList* results, int index)
    {
        return UTF8((*results)[index].get_gameObject()->get_name());
    }
};

TEST_F(GraphicRaycasterTest, OverlayHitsHaveDistanceZeroAndTheDeeperGraphicFirst)
{
    // Back covers 100 to 300 and Front 150 to 350 on both axes, so (200, 200) lies in both while
    // (120, 120) lies in Back alone.
    MakeImage("Back", 100, 100, 200, 200);
    MakeImage("Front", 150, 150, 200, 200);
    Frame();
    // Made after Frame(), this image has no place in the canvas yet. It covers both points as
    // well, so it would raise the counts if depth -1 were accepted.
    MakeImage("Unplaced", 100, 100, 300, 300);

    ResultList* results = RaycastAt(200, 200);
    ASSERT_EQ(results->Count(), 2) << "a graphic the canvas has not placed yet has depth -1";
    EXPECT_EQ(NameAt(results, 0), "Front");
    EXPECT_EQ(NameAt(results, 1), "Back");
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ((*results)[i].distance, 0.0f);
        EXPECT_EQ((*results)[i].index, static_cast<float>(i));
    }
    EXPECT_GT((*results)[0].depth, (*results)[1].depth);
    EXPECT_EQ(m_Raycaster->get_eventCamera(), nullptr);
    // The order is set on the engine's canvas, and the raycaster must read it from there.
    ScriptingObjectToObject<::UI::Canvas>(m_Canvas)->SetSortingOrder(7);
    EXPECT_EQ(m_Raycaster->get_sortOrderPriority(), 7);
    EXPECT_EQ(RaycastAt(120, 120)->Count(), 1);
    EXPECT_EQ(RaycastAt(50, 50)->Count(), 0);
}

TEST_F(GraphicRaycasterTest, TheViewportsRightEdgeIsTestedAndBeyondItNothingIs)
{
    // The image spans x 600 to 700, past the 640 wide viewport. Both points lie on it, so only the
    // viewport test can tell them apart.
    MakeImage("Edge", 600, 0, 100, 480);
    Frame();
    EXPECT_EQ(RaycastAt(640.0f, 100)->Count(), 1) << "viewport x 1.0";
    EXPECT_EQ(RaycastAt(640.064f, 100)->Count(), 0) << "viewport x 1.0001";
}

TEST_F(GraphicRaycasterTest, AGraphicTurnedAwayIsSkippedUnlessReversedGraphicsCount)
{
    SE::UI::Image* image = MakeImage("Turned", 100, 100, 200, 200);
    image->get_transform()->set_localRotation(SE::Quaternion::Euler(0, 180, 0));
    Frame();
    // Turned about its pivot at the left edge, it now covers x -100 to 100 mirrored.
    const SE::Vector3 centre = image->get_transform()->get_position();
    // The same point, 50 to the left of the pivot, is asked twice. It is on the turned image both
    // times, so the setting alone decides between 0 hits and 1.
    EXPECT_EQ(RaycastAt(centre.x - 50, centre.y + 50)->Count(), 0);
    m_Raycaster->set_ignoreReversedGraphics(false);
    EXPECT_EQ(RaycastAt(centre.x - 50, centre.y + 50)->Count(), 1);
}

// Without a camera there is nothing to block with: the raycast goes on as on an overlay.
TEST_F(GraphicRaycasterTest, ACameraCanvasWithoutACameraBlocksNothing)
{
    ScriptingObjectToObject<::UI::Canvas>(m_Canvas)->SetRenderMode(::UI::kScreenSpaceCamera);
    // All blocking objects are asked for, so a missing camera is the one reason left for finding
    // no blocker.
    m_Raycaster->set_blockingObjects(SE::UI::BlockingObjects::All);
    MakeImage("Shown", 100, 100, 200, 200);
    Frame();
    EXPECT_EQ(m_Raycaster->get_eventCamera(), nullptr);
    ResultList* results = RaycastAt(150, 150);
    ASSERT_EQ(results->Count(), 1);
    EXPECT_EQ((*results)[0].distance, 0.0f);
}

TEST_F(GraphicRaycasterTest, HitsOfOverlayCanvasesComeInTheCanvasesSortingOrder)
{
    MakeImage("Below", 100, 100, 200, 200);
    SE::RectTransform* topRect = MakeRect("TopCanvas");
    auto* top = topRect->get_gameObject()->AddComponent<SE::Canvas>();
    ::UI::Canvas& native = *ScriptingObjectToObject<::UI::Canvas>(top);
    native.SetRenderMode(::UI::kScreenSpaceOverlay);
    native.SetSortingOrder(3);
    // The second canvas needs a raycaster of its own for its graphics to be among the results.
    Add<SE::UI::GraphicRaycaster>(topRect);
    SE::RectTransform* aboveRect = MakeRect("Above", topRect, SE::Vector2(640, 480));
    aboveRect->get_gameObject()->AddComponent<SE::CanvasRenderer>();
    aboveRect->get_gameObject()->AddComponent<SE::UI::Image>();
    Frame();
    // This canvas is prepared by hand so that its image has a depth before the raycast; an image
    // not placed yet is left out.
    native.PrepareForRendering();

    ResultList* results = RaycastAt(150, 150);
    ASSERT_EQ(results->Count(), 2);
    // The canvas's sorting order decides here, since both hits are at distance 0 and depths count
    // within one canvas.
    EXPECT_EQ(NameAt(results, 0), "Above") << "order 3 before order 0";
    EXPECT_EQ(NameAt(results, 1), "Below");
    EXPECT_EQ((*results)[0].sortingOrder, 3);
}
}
}
