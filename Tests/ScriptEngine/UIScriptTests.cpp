// The engine UI through the script side: rect transform corners, edge and size setters and
// their events, the utility's rays and flips, canvases, groups and the canvas renderer's vertex
// guard and array counts, and null receivers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/ui/CanvasRenderer.h"
#include "ScriptEngine/Canvas.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/RectTransform.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/Support/ConsoleCapture.h"

namespace Tests
{
// Records the events it hears, in order.
class UIEventListener : public ScriptObject
{
    SCRIPT_CLASS(UIEventListener, ScriptObject, kGameAssemblyName, "Tests", "UIEventListener")
public:
    // The handlers are static and have no object to record into, so they write to the running
    // test's list through this pointer. It is set only between SetUp() and TearDown(), and a
    // handler called outside that span would follow null.
    static inline std::vector<std::string>* s_Heard = nullptr;
    static void HeardA() { s_Heard->push_back("A"); }
    static void HeardB() { s_Heard->push_back("B"); }
    // The name is written with the event, so a test can tell which rect transform it was raised
    // for.
    static void HeardDriven(RevazErevav::RectTransform* driven)
    {
        s_Heard->push_back("driven " + ScriptRuntime::StringToUTF8(driven->get_gameObject()->get_name()));
    }
};

// ListenerDelegate() finds handlers by the names registered here, so one missing from this list
// cannot be hooked to an event.
SCRIPT_MEMBERS(UIEventListener)
{
    SCRIPT_METHOD(HeardA);
    SCRIPT_METHOD(HeardB);
    SCRIPT_METHOD(HeardDriven);
}
}

namespace ScriptEngineTests
{
namespace
{
using namespace RevazErevav;
// The script side's, also where an engine header of the same batch names its own.
using RevazErevav::GameObject;

// Looks the handler up by name among the class's registered methods and wraps it in a delegate of
// type D. Nothing here compares the handler's parameters with D, so the caller must pair them:
// HeardDriven with ReapplyDrivenProperties, the others with WillRenderCanvases.
template <class D>
D* ListenerDelegate(const char* name)
{
    ScriptClass* klass = ScriptClassOf<Tests::UIEventListener>();
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
    {
        ScriptMethod* candidate = ScriptRuntime::ClassGetMethod(klass, i);
        // The target is null because the handlers are static.
        if (std::strcmp(ScriptRuntime::MethodGetName(candidate), name) == 0)
            return ScriptDelegateCreate<D>(nullptr, candidate);
    }
    // A name that matches no method gives null, not a failure.
    return nullptr;
}

// Game objects with rect transforms, destroyed with the test; the events put back.
class UIScriptTest : public testing::Test
{
protected:
    void SetUp() override { Tests::UIEventListener::s_Heard = &m_Heard; }
    void TearDown() override
    {
        // The objects go while the test's handlers are still hooked, and destroying them may raise
        // events. The list pointer is therefore cleared last, after the saved events are back.
        for (GameObject* gameObject : m_Made)
            RevazErevav::Object::DestroyImmediate(gameObject);
        RectTransform::reapplyDrivenProperties = m_SavedDriven;
        Canvas::willRenderCanvases = m_SavedWillRender;
        Tests::UIEventListener::s_Heard = nullptr;
    }

    // The rect transform is read back from the game object once the component is added, and the
    // object is noted in m_Made at once, so TearDown() destroys it however the test ends.
    RectTransform* MakeRect(const char* name, RectTransform* parent = nullptr)
    {
        GameObject* gameObject = ScriptNew<GameObject>(Text(name));
        m_Made.push_back(gameObject);
        gameObject->AddComponent<RectTransform>();
        RectTransform* rect = ScriptViewAs<RectTransform>(gameObject->get_transform());
        if (parent != nullptr)
            rect->SetParent(parent, false);
        return rect;
    }
    // The corners start as (7, 7, 7), a value the tested rects do not produce, so an element that
    // was not written can be told from one that was.
    static ScriptArrayOf<Vector3>* Corners(int32_t length)
    {
        ScriptArrayOf<Vector3>* corners = ScriptNewArray<Vector3>(length);
        for (Vector3& corner : *corners)
            corner = Vector3(7, 7, 7);
        return corners;
    }

    std::vector<GameObject*> m_Made;
    std::vector<std::string> m_Heard;
    // These initialisers run when the fixture is constructed, before a test can add a handler, so
    // what is put back is free of the test's own.
    RectTransform::ReapplyDrivenProperties* m_SavedDriven = RectTransform::reapplyDrivenProperties;
    Canvas::WillRenderCanvases* m_SavedWillRender = Canvas::willRenderCanvases;
};
}

TEST_F(UIScriptTest, CornersRunCounterClockwiseFromTheBottomLeft)
{
    RectTransform* rect = MakeRect("Panel");
    rect->set_sizeDelta(Vector2(100, 50));
    // Five elements, one more than needed, show that the call writes four corners and leaves the
    // rest alone.
    ScriptArrayOf<Vector3>* corners = Corners(5);
    rect->GetLocalCorners(corners);
    // A 100 x 50 rect around a centred pivot reaches 50 to each side and 25 up and down.
    EXPECT_EQ((*corners)[0], Vector3(-50, -25, 0));
    EXPECT_EQ((*corners)[1], Vector3(-50, 25, 0));
    EXPECT_EQ((*corners)[2], Vector3(50, 25, 0));
    EXPECT_EQ((*corners)[3], Vector3(50, -25, 0));
    EXPECT_EQ((*corners)[4], Vector3(7, 7, 7)) << "beyond the fourth untouched";

    rect->set_position(Vector3(10, 0, 0));
    rect->GetWorldCorners(corners);
    // World corners include the position: -50 + 10 = -40.
    EXPECT_EQ((*corners)[0], Vector3(-40, -25, 0));

    ConsoleCapture console;
    // An array that is too short is refused as a whole: the message is logged and not even the
    // first three corners are written. A null array takes the same way out.
    ScriptArrayOf<Vector3>* three = Corners(3);
    rect->GetWorldCorners(three);
    EXPECT_NE(console.Text().find("Calling GetWorldCorners with an array that is null or has less than 4 elements."),
              std::string::npos);
    EXPECT_EQ((*three)[0], Vector3(7, 7, 7));
    rect->GetLocalCorners(nullptr);
    EXPECT_NE(console.Text().find("Calling GetLocalCorners with an array that is null or has less than 4 elements."),
              std::string::npos);
}

TEST_F(UIScriptTest, EdgeAndSizeSettersPlaceTheRectangleInItsParent)
{
    RectTransform* parent = MakeRect("Parent");
    parent->set_sizeDelta(Vector2(400, 300));
    RectTransform* rect = MakeRect("Child", parent);
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 10, 100);
    EXPECT_EQ(rect->get_anchorMin().x, 1.0f);
    EXPECT_EQ(rect->get_anchorMax().x, 1.0f);
    EXPECT_EQ(rect->get_sizeDelta().x, 100.0f);
    // Both anchors move to the right edge, and the position is that of the centred pivot: 10 inset
    // plus half of 100, counted leftwards, gives -60. From the left edge the same numbers give 60.
    EXPECT_EQ(rect->get_anchoredPosition().x, -60.0f);
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 100);
    EXPECT_EQ(rect->get_anchorMin().x, 0.0f);
    EXPECT_EQ(rect->get_anchoredPosition().x, 60.0f);
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 20);
    EXPECT_EQ(rect->get_anchorMax().y, 1.0f);
    // From the top edge: 5 inset plus half of 20, downwards, gives -15. The call works on y alone.
    EXPECT_EQ(rect->get_anchoredPosition().y, -15.0f);

    rect->set_anchorMin(Vector2(0.25f, 0.5f));
    rect->set_anchorMax(Vector2(0.75f, 0.5f));
    // The anchors span half of the parent's 400, which is 200 already. sizeDelta holds only the
    // difference from that span, so it becomes 0 while the rect is 200 wide.
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 200);
    EXPECT_EQ(rect->get_sizeDelta().x, 0.0f);
    EXPECT_EQ(rect->get_rect().get_width(), 200.0f);
    // Without a parent there is no span to subtract, and sizeDelta is the whole 200.
    RectTransform* alone = MakeRect("Alone");
    alone->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 200);
    EXPECT_EQ(alone->get_sizeDelta().x, 200.0f);
}

TEST_F(UIScriptTest, TheUtilityCastsRaysAndFlipsLayouts)
{
    const RevazErevav::Ray ray = RectTransformUtility::ScreenPointToRay(nullptr, Vector2(10, 20));
    // With no camera the screen point itself is the origin, set back to z -100 and looking along
    // +z.
    EXPECT_EQ(ray.get_origin(), Vector3(10, 20, -100));
    EXPECT_EQ(ray.get_direction(), Vector3(0, 0, 1));

    RectTransform* rect = MakeRect("Flipped");
    RectTransform* child = MakeRect("Child", rect);
    rect->set_anchorMin(Vector2(0.1f, 0.2f));
    rect->set_anchorMax(Vector2(0.3f, 0.4f));
    rect->set_pivot(Vector2(0.2f, 0.5f));
    rect->set_anchoredPosition(Vector2(5, 6));
    // Keeping the positioning mirrors only the pivot, 1 - 0.2 = 0.8, and leaves the anchored
    // position at 5. This call does not go down to the child.
    RectTransformUtility::FlipLayoutOnAxis(rect, 0, true, false);
    EXPECT_FLOAT_EQ(rect->get_pivot().x, 0.8f);
    EXPECT_EQ(rect->get_anchoredPosition().x, 5.0f);
    // Now the positioning flips too. The anchors are mirrored and trade places, so the minimum is
    // 1 - 0.3 = 0.7 and the maximum 1 - 0.1 = 0.9, and the position changes sign.
    RectTransformUtility::FlipLayoutOnAxis(rect, 0, false, true);
    EXPECT_FLOAT_EQ(rect->get_anchorMin().x, 0.7f);
    EXPECT_FLOAT_EQ(rect->get_anchorMax().x, 0.9f);
    EXPECT_EQ(rect->get_anchoredPosition().x, -5.0f);
    // The child's positioning flips whatever the caller asked.
    EXPECT_FLOAT_EQ(child->get_pivot().x, 0.5f);
    // The child's centred values mirror onto themselves, 1 - 0.5 = 0.5.
    EXPECT_FLOAT_EQ(child->get_anchorMin().x, 0.5f);

    // Swapping the axes exchanges x and y. The position was (-5, 6), so y is now -5, and the
    // anchor minimum (0.7, 0.2) now has x 0.2.
    RectTransformUtility::FlipLayoutAxes(rect, false, false);
    EXPECT_FLOAT_EQ(rect->get_anchoredPosition().y, -5.0f);
    EXPECT_FLOAT_EQ(rect->get_anchorMin().x, 0.2f);
    // A null rect is accepted and nothing is done.
    RectTransformUtility::FlipLayoutAxes(nullptr, false, true);

    Vector2 local(1, 1);
    EXPECT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, Vector2(3, 4), nullptr, local));
    // A null rectangle counts as containing the point, even one far to the left of the screen.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(nullptr, Vector2(-1000, 0), nullptr));
}

TEST_F(UIScriptTest, EventsReachTheirHandlersInTheOrderAdded)
{
    // Raised before the test has added a handler, this must do no harm and leave no entry in
    // m_Heard.
    Canvas::SendWillRenderCanvases();
    Canvas::add_willRenderCanvases(ListenerDelegate<Canvas::WillRenderCanvases>("HeardA"));
    Canvas::add_willRenderCanvases(ListenerDelegate<Canvas::WillRenderCanvases>("HeardB"));
    Canvas::ForceUpdateCanvases();
    // Comparing the whole list proves the order and also that each handler ran once.
    EXPECT_EQ(m_Heard, (std::vector<std::string>{"A", "B"}));

    // A rect transform that is deactivated asks its drivers to apply their values again.
    RectTransform::add_reapplyDrivenProperties(ListenerDelegate<RectTransform::ReapplyDrivenProperties>("HeardDriven"));
    RectTransform* rect = MakeRect("Driven");
    // Making the rect may already have raised the event, so the list is emptied to leave only what
    // the deactivation causes.
    m_Heard.clear();
    rect->get_gameObject()->SetActive(false);
    EXPECT_EQ(m_Heard, (std::vector<std::string>{"driven Driven"}));
}

TEST_F(UIScriptTest, CanvasesAndGroupsAnswerThroughTheEngine)
{
    RectTransform* rect = MakeRect("Canvas");
    Canvas* canvas = rect->get_gameObject()->AddComponent<Canvas>();
    EXPECT_EQ(canvas->get_renderMode(), RenderMode::WorldSpace);
    EXPECT_TRUE(canvas->get_isRootCanvas());
    EXPECT_EQ(canvas->get_worldCamera(), nullptr);
    canvas->set_scaleFactor(0.0f);
    // A scale factor of 0 is raised to the smallest one kept, 1e-4.
    EXPECT_EQ(canvas->get_scaleFactor(), 1e-4f);
    canvas->set_referencePixelsPerUnit(std::numeric_limits<float>::quiet_NaN());
    // NaN is not stored; the value reads 100.
    EXPECT_EQ(canvas->get_referencePixelsPerUnit(), 100.0f);
    EXPECT_GE(canvas->get_renderOrder(), 0);

    CanvasGroup* group = rect->get_gameObject()->AddComponent<CanvasGroup>();
    EXPECT_TRUE(group->get_interactable());
    EXPECT_TRUE(group->get_blocksRaycasts());
    EXPECT_FALSE(group->get_ignoreParentGroups());
    EXPECT_EQ(group->IsRaycastLocationValid(Vector2(0, 0), nullptr), group->get_blocksRaycasts());

    // ScriptNew makes the script object alone, with no engine object behind it. A call that needs
    // one must raise the script exception instead of following a null pointer.
    EXPECT_EQ(RaisedBy([] { ScriptNew<Canvas>()->get_scaleFactor(); }), "System.NullReferenceException: ");
    EXPECT_EQ(RaisedBy([] { ScriptNew<CanvasRenderer>()->Clear(); }), "System.NullReferenceException: ");
}

TEST_F(UIScriptTest, ARendererTakesAtMost65535VerticesAndNoMoreThanItsArrayHolds)
{
    RectTransform* rect = MakeRect("Element");
    CanvasRenderer* renderer = rect->get_gameObject()->AddComponent<CanvasRenderer>();
    // The depth is -1 as long as no canvas has placed the renderer.
    EXPECT_EQ(renderer->get_absoluteDepth(), -1);

    auto* list = ScriptNew<System::Collections::Generic::List<UIVertex>>();
    // One vertex more than the limit of 65535.
    for (int i = 0; i < 65536; ++i)
        list->Add(UIVertex::simpleVert);
    ConsoleCapture console;
    renderer->SetVertices(list);
    EXPECT_NE(console.Text().find("Number of vertices set exceeds 65535, rendering of this element will be skipped"),
              std::string::npos);
    // The refused list comes back empty, so the loop below fills it from 0 to exactly the limit.
    EXPECT_EQ(list->Count(), 0);
    console.Clear();
    for (int i = 0; i < 65535; ++i)
        list->Add(UIVertex::simpleVert);
    renderer->SetVertices(list);
    // Exactly 65535 vertices are accepted, and nothing is logged.
    EXPECT_TRUE(console.Text().empty()) << console.Text();
    renderer->SetVertices(nullptr);

    ScriptArrayOf<UIVertex>* ten = ScriptNewArray<UIVertex>(10);
    for (UIVertex& vertex : *ten)
        vertex = UIVertex::simpleVert;
    // A size past the array (or below 0) is held to what the array has.
    ::UI::CanvasRenderer& native = *ScriptingObjectToObject<::UI::CanvasRenderer>(renderer);
    struct Case
    {
        int32_t size;
        int32_t stored;
    };
    // The size is held between 0 and the array's length: 25 becomes 10, 4 stays and -3 becomes 0.
    for (const Case c : {Case{25, 10}, Case{4, 4}, Case{-3, 0}, Case{0, 0}})
    {
        renderer->SetVertices(ten, c.size);
        EXPECT_EQ(native.GetVertexCount(), c.stored) << c.size;
    }
    // Ten vertices are stored first, so the 0 below shows that a null array clears them, whatever
    // size is given with it.
    renderer->SetVertices(ten, 10);
    renderer->SetVertices(nullptr, 8);
    EXPECT_EQ(native.GetVertexCount(), 0);

    renderer->SetColor(Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(renderer->GetColor().g, 0.25f);
    EXPECT_EQ(UIVertex::simpleVert.normal, Vector3(0, 0, -1));
    EXPECT_EQ(UIVertex::simpleVert.tangent.w, -1.0f);
    EXPECT_EQ(UIVertex::simpleVert.color.a, 255);
}
} // namespace ScriptEngineTests
