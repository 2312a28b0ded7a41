/*
 * Exercises widget size, pivot, anchors, alpha, draw order, bounds and geometry buffers through a
 * stub widget that needs no panel of its own. The fixture makes objects, widgets and materials and
 * records them for TearDown; widgets are started by hand, since the tests call the callbacks
 * themselves. Anchors are applied in Update, so the tests that depend on it advance the time
 * manager first to give the pass a new frame. Expected positions mostly follow from a new widget
 * spanning -50 to 50 on both axes around its transform.
 */
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Kits/InterfaceToolkit/UI/UIRoot.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Time.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

// A widget kind with a material a test may give it and access to the flags a panel reads.
class ToolkitTestWidget : public UIWidget
{
    SCRIPT_CLASS(ToolkitTestWidget, UIWidget, kGameAssemblyName, "", "ToolkitTestWidget")
public:
    SE::Material* get_material() override { return testMaterial; }
    bool Changed() const { return mChanged; }
    void ClearChanged() { mChanged = false; }
    bool InFront() const { return mIsInFront; }
    bool Moved() const { return mMoved; }

    SE::Material* testMaterial = nullptr;

protected:
    // These widgets stand alone: no panel is looked for or made.
    void OnStart() override {}
    // The anchor pass does not need this hook: Update still sizes and moves anchored widgets.
    void OnUpdate() override {}
};

SCRIPT_MEMBERS(ToolkitTestWidget)
{
    SCRIPT_FIELD(testMaterial).NotSerialized();
}

namespace
{
class UIWidgetTest : public testing::Test
{
protected:
    void SetUp() override { GetTimeManager().Update(); }
    void TearDown() override
    {
        // Goes from users to used: the widgets' objects first, then the materials they point to,
        // then the shader those materials were built from.
        for (SE::GameObject* go : m_Objects)
        {
            // Skips what is already gone, such as a child destroyed with its parent or the panel
            // object a test removes itself.
            if (SE::Object::op_Implicit(go))
                SE::Object::DestroyImmediate(go);
        }
        for (SE::Material* material : m_Materials)
        {
            if (SE::Object::op_Implicit(material))
                SE::Object::DestroyImmediate(material);
        }
        if (m_Shader != nullptr)
            DestroySingleObject(m_Shader);
        UIRoot::list = nullptr;
    }
    SE::GameObject* NewObject(const char* name, SE::GameObject* parent = nullptr)
    {
        SE::GameObject* go = ScriptNew<SE::GameObject>(Text(name));
        m_Objects.push_back(go);
        if (parent != nullptr)
            go->get_transform()->set_parent(parent->get_transform());
        return go;
    }
    ToolkitTestWidget* NewWidget(const char* name, SE::GameObject* parent = nullptr)
    {
        ToolkitTestWidget* widget = NewObject(name, parent)->AddComponent<ToolkitTestWidget>();
        widget->Start();
        return widget;
    }
    SE::Material* NewMaterial()
    {
        if (m_Shader == nullptr)
            m_Shader = CreateObjectOfType<Shader>();
        auto* material = ScriptNew<SE::Material>(static_cast<SE::Shader*>(GetScriptingWrapper(m_Shader)));
        m_Materials.push_back(material);
        return material;
    }
    static SE::Vector3 Local(UIWidget* w) { return w->get_cachedTransform()->get_localPosition(); }

    std::vector<SE::GameObject*> m_Objects;
    std::vector<SE::Material*> m_Materials;
    Shader* m_Shader = nullptr;
};

void ExpectPoint(SE::Vector3 v, float x, float y, float z = 0.0f)
{
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

TEST_F(UIWidgetTest, ANewWidgetIsAHundredSquareCentredWhiteAtDepthZero)
{
    ToolkitTestWidget* w = NewWidget("W");
    EXPECT_EQ(w->get_width(), 100);
    EXPECT_EQ(w->get_height(), 100);
    EXPECT_EQ(w->get_pivot(), UIWidget::Pivot::Center);
    EXPECT_EQ(w->get_color(), SE::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(w->get_depth(), 0);
    EXPECT_EQ(w->get_drawingDimensions(), SE::Vector4(-50.0f, -50.0f, 50.0f, 50.0f));

    // The drawn part: left quarter cut off, top half cut off.
    w->set_drawRegion(SE::Vector4(0.25f, 0.0f, 1.0f, 0.5f));
    // Region values are fractions of the size: x starts at -50 + 0.25 * 100 = -25 and y ends at
    // -50 + 0.5 * 100 = 0.
    EXPECT_EQ(w->get_drawingDimensions(), SE::Vector4(-25.0f, -50.0f, 50.0f, 0.0f));

    // Corners run bottom left, top left, top right, bottom right, and ignore the draw region set
    // above.
    ScriptArrayOf<SE::Vector3>* corners = w->get_localCorners();
    ExpectPoint((*corners)[0], -50.0f, -50.0f);
    ExpectPoint((*corners)[1], -50.0f, 50.0f);
    ExpectPoint((*corners)[2], 50.0f, 50.0f);
    ExpectPoint((*corners)[3], 50.0f, -50.0f);
    w->get_cachedTransform()->set_localPosition(SE::Vector3(10.0f, 20.0f, 0.0f));
    // Sides are edge midpoints in the order left, top, right, bottom. With null they come in world
    // space, so the move by (10, 20) shows: the left one is (-50 + 10, 20).
    ScriptArrayOf<SE::Vector3>* sides = w->GetSides(nullptr);
    ExpectPoint((*sides)[0], -40.0f, 20.0f);
    ExpectPoint((*sides)[1], 10.0f, 70.0f);
    ExpectPoint((*sides)[2], 60.0f, 20.0f);
    ExpectPoint((*sides)[3], 10.0f, -30.0f);
}

TEST_F(UIWidgetTest, RaycastDepthsPutThePanelFirstAndHoldAtTheEndsOfTheRange)
{
    ScopedScreenManager screen;
    SE::GameObject* panelObject = NewObject("Panel");
    UIPanel* panel = panelObject->AddComponent<UIPanel>();
    ToolkitTestWidget* w = NewWidget("W", panelObject);
    struct Case
    {
        int32_t panelDepth, widgetDepth, expected;
    };
    // The depth is panel depth * 1000 + widget depth: 2 and 5 give 2005, -1 and 5 give -995.
    // 3000000 * 1000 does not fit 32 bits and is held at 2147483647; the last two cases leave the
    // range through the sum instead. The lowest int is spelled -2147483647 - 1 because 2147483648
    // alone does not fit an int.
    for (const Case& c : {Case{2, 5, 2005}, Case{-1, 5, -995}, Case{3000000, 0, 2147483647},
                          Case{-3000000, 0, -2147483647 - 1}, Case{1, 2147483647, 2147483647},
                          Case{-1, -2147483647 - 1, -2147483647 - 1}})
    {
        panel->set_depth(c.panelDepth);
        w->set_depth(c.widgetDepth);
        EXPECT_EQ(w->get_raycastDepth(), c.expected) << c.panelDepth << " " << c.widgetDepth;
    }
    // Destroyed here rather than in TearDown, while the scoped screen still exists; the widget
    // goes with its parent.
    SE::Object::DestroyImmediate(panelObject);
}

TEST_F(UIWidgetTest, SizesKeepTheMinimumAndTheAspectRule)
{
    ToolkitTestWidget* w = NewWidget("W");
    w->set_width(1);
    EXPECT_EQ(w->get_width(), 2);
    w->keepAspectRatio = UIWidget::AspectRatioSource::BasedOnHeight;
    w->set_width(50);
    EXPECT_EQ(w->get_width(), 2) << "the width follows the height";

    // SetDimensions (200, 100) under each rule and stored ratio.
    struct Case
    {
        UIWidget::AspectRatioSource rule;
        float storedRatio;
        int32_t width, height;
        float ratio;
    };
    // The ratio is width / height. At 1, 200 wide gives 200 high, and 100 high gives 100 wide;
    // Free keeps both sides and stores 200 / 100 = 2. At 1000 the height would be 200 / 1000 =
    // 0.2, and at 0.001 the width 100 * 0.001 = 0.1, so both are raised to 2.
    for (const Case& c : {Case{UIWidget::AspectRatioSource::BasedOnWidth, 1.0f, 200, 200, 1.0f},
                          Case{UIWidget::AspectRatioSource::BasedOnHeight, 1.0f, 100, 100, 1.0f},
                          Case{UIWidget::AspectRatioSource::Free, 1.0f, 200, 100, 2.0f},
                          // A ratio of 0 keeps no rule; the following side stops at the minimum.
                          Case{UIWidget::AspectRatioSource::BasedOnWidth, 0.0f, 200, 100, 0.0f},
                          Case{UIWidget::AspectRatioSource::BasedOnHeight, 0.0f, 200, 100, 0.0f},
                          Case{UIWidget::AspectRatioSource::BasedOnWidth, 1000.0f, 200, 2, 1000.0f},
                          Case{UIWidget::AspectRatioSource::BasedOnHeight, 0.001f, 2, 100, 0.001f}})
    {
        ToolkitTestWidget* sized = NewWidget("Sized");
        sized->keepAspectRatio = c.rule;
        sized->aspectRatio = c.storedRatio;
        sized->SetDimensions(200, 100);
        const std::string what = std::to_string(static_cast<int>(c.rule)) + " " + std::to_string(c.storedRatio);
        EXPECT_EQ(sized->get_width(), c.width) << what;
        EXPECT_EQ(sized->get_height(), c.height) << what;
        EXPECT_FLOAT_EQ(sized->aspectRatio, c.ratio) << what;
        EXPECT_TRUE(sized->Moved());
    }
}

TEST_F(UIWidgetTest, SetRectEvensACentredWidgetAndPlacesItsPivot)
{
    ToolkitTestWidget* w = NewWidget("W");
    // A centred widget needs an even width for its edges to lie on whole units, so 101 becomes
    // 100. The pivot goes to the middle of the rectangle asked for, 101 / 2 = 50.5 rounded up to
    // 51, not to the middle of the evened one, 50.
    w->SetRect(0.0f, 0.0f, 101.0f, 50.0f);
    EXPECT_EQ(w->get_width(), 100);
    EXPECT_EQ(w->get_height(), 50);
    ExpectPoint(Local(w), 51.0f, 25.0f);
}

TEST_F(UIWidgetTest, AnchoredWidthsMoveBothEdgesByAnEvenAmount)
{
    ToolkitTestWidget* target = NewWidget("Target");
    target->SetDimensions(300, 300);
    ToolkitTestWidget* w = NewWidget("W", target->get_gameObject());
    // Offsets are left, bottom, right, top from the target's edges: -150 + 100 = -50 and 150 - 100
    // = 50, so the widget keeps its width of 100.
    w->SetAnchor(target->get_gameObject(), 100, 100, -100, -100);
    w->ResetAnchors();
    const int32_t left = w->leftAnchor->absolute;
    const int32_t right = w->rightAnchor->absolute;

    // The difference is what gets evened, not the width: 101 - 100 = 1 becomes 0.
    w->set_width(101);
    EXPECT_EQ(w->get_width(), 100) << "an evened difference of 0 changes nothing";
    // 103 - 100 = 3 becomes 2, one unit for each edge, so the width is 102 and the centre stays
    // put.
    w->set_width(103);
    EXPECT_EQ(w->get_width(), 102);
    EXPECT_EQ(w->leftAnchor->absolute, left - 1);
    EXPECT_EQ(w->rightAnchor->absolute, right + 1);
    ExpectPoint(Local(w), 0.0f, 0.0f);
}

TEST_F(UIWidgetTest, ChangingThePivotKeepsTheRectangleOnScreen)
{
    ToolkitTestWidget* w = NewWidget("W");
    w->set_pivot(UIWidget::Pivot::BottomLeft);
    ExpectPoint(Local(w), -50.0f, -50.0f);
    ExpectPoint((*w->get_worldCorners())[0], -50.0f, -50.0f);
    ExpectPoint((*w->get_worldCorners())[2], 50.0f, 50.0f);

    // The raw pivot moves the rectangle around the transform instead.
    w->set_rawPivot(UIWidget::Pivot::TopRight);
    ExpectPoint(Local(w), -50.0f, -50.0f);
    // The transform at -50 is now the top right corner, so the bottom left one lies at -50 - 100 =
    // -150.
    ExpectPoint((*w->get_worldCorners())[0], -150.0f, -150.0f);
}

TEST_F(UIWidgetTest, MovesAndResizesGoByWholeUnitsAndCarryTheAnchors)
{
    ToolkitTestWidget* target = NewWidget("Target");
    ToolkitTestWidget* w = NewWidget("W", target->get_gameObject());
    w->SetAnchor(target->get_gameObject(), 0, 0, 0, 0);
    w->ResetAnchors();
    // Halves round up: 1.5 moves by 2 and -0.5 by 0. The anchor offsets take the same whole steps;
    // otherwise the next anchor pass would pull the widget back.
    RIRIMath::MoveRect(w, 1.5f, -0.5f);
    ExpectPoint(Local(w), 2.0f, 0.0f);
    EXPECT_EQ(w->leftAnchor->absolute, 2);
    EXPECT_EQ(w->rightAnchor->absolute, 2);
    EXPECT_EQ(w->bottomAnchor->absolute, 0);

    ToolkitTestWidget* left = NewWidget("Left");
    left->set_pivot(UIWidget::Pivot::Left);
    left->get_cachedTransform()->set_localPosition(SE::Vector3(0.0f, 0.0f, 0.0f));
    // The deltas are left, bottom, right, top. The right edge goes out by 10.4, rounded to 10,
    // while the left edge, where the pivot is, is held at 0.
    RIRIMath::AdjustWidget(left, 0.0f, 0.0f, 10.4f, 0.0f);
    EXPECT_EQ(left->get_width(), 110);
    ExpectPoint(Local(left), 0.0f, 0.0f);
    RIRIMath::AdjustWidget(left, 0.0f, 0.0f, -199.0f, 0.0f);
    EXPECT_EQ(left->get_width(), 2) << "stops at the minimum";
    ExpectPoint(Local(left), 0.0f, 0.0f);

    // Edges dragged out to the ends of the integer range: the sizes stop at the maximum, the edge
    // held stays put.
    ToolkitTestWidget* right = NewWidget("Right");
    right->set_pivot(UIWidget::Pivot::Right);
    right->get_cachedTransform()->set_localPosition(SE::Vector3(0.0f, 0.0f, 0.0f));
    // -2147483648 is exact as a float. Together with the width of 100 the drag passes the int
    // range, so the sum must not wrap before it is limited to 100000.
    RIRIMath::AdjustWidget(right, -2147483648.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(right->get_width(), 100000);
    ExpectPoint(Local(right), 0.0f, 0.0f);
    ToolkitTestWidget* bottom = NewWidget("Bottom");
    bottom->set_pivot(UIWidget::Pivot::Bottom);
    bottom->get_cachedTransform()->set_localPosition(SE::Vector3(0.0f, 0.0f, 0.0f));
    // A height of 1000 makes the sum pass the int range: 2147483520 is the largest float below
    // 2^31, and with the default height of 100 added it would still fit.
    bottom->set_height(1000);
    RIRIMath::AdjustWidget(bottom, 0.0f, 0.0f, 0.0f, 2147483520.0f);
    EXPECT_EQ(bottom->get_height(), 100000);
    ExpectPoint(Local(bottom), 0.0f, 0.0f);

    ToolkitTestWidget* centred = NewWidget("Centred");
    // 105 - 100 = 5 is evened to 4, so both sides move by 2 and the centre stays.
    RIRIMath::ResizeWidget(centred, UIWidget::Pivot::Center, 105.0f, 100.0f, 2, 2);
    EXPECT_EQ(centred->get_width(), 104);
    EXPECT_EQ(centred->get_height(), 100);
    ExpectPoint(Local(centred), 0.0f, 0.0f);
}

TEST_F(UIWidgetTest, AlphaChainsDownAndAPointBehindTheCameraHidesTheWidget)
{
    ToolkitTestWidget* parent = NewWidget("Parent");
    ToolkitTestWidget* child = NewWidget("Child", parent->get_gameObject());
    parent->set_alpha(0.5f);
    child->set_alpha(0.5f);
    const int32_t frame = SE::Time::get_frameCount();
    EXPECT_FLOAT_EQ(child->CalculateFinalAlpha(frame), 0.25f);
    EXPECT_FLOAT_EQ(child->CalculateCumulativeAlpha(frame), 0.25f);

    // Anchored on all four edges to a plain transform: the mapped point is the widget's own place.
    SE::GameObject* point = NewObject("Point");
    for (bool hide : {true, false})
    {
        ToolkitTestWidget* w = NewWidget(hide ? "Hidden" : "Shown");
        w->hideIfOffScreen = hide;
        w->get_cachedTransform()->set_localPosition(SE::Vector3(0.0f, 0.0f, -1.0f));
        w->SetAnchor(point->get_transform());
        GetTimeManager().Update();
        w->Update();
        EXPECT_EQ(w->InFront(), !hide);
        EXPECT_FLOAT_EQ(w->CalculateFinalAlpha(SE::Time::get_frameCount()), hide ? 0.0f : 1.0f);
        EXPECT_EQ(w->get_isVisible(), !hide);
    }
}

TEST_F(UIWidgetTest, AnAnchorPassWithinTheToleranceLeavesTheTransformAlone)
{
    ToolkitTestWidget* target = NewWidget("Target");
    ToolkitTestWidget* w = NewWidget("W", target->get_gameObject());
    w->SetAnchor(target->get_gameObject(), 10, 10, -10, -10);
    GetTimeManager().Update();
    w->Update();
    EXPECT_EQ(w->get_width(), 80);
    ExpectPoint(Local(w), 0.0f, 0.0f);
    // A drift small enough to count as in place. Were it corrected, x would return to 0 and the
    // widget would be marked as changed.
    w->get_cachedTransform()->set_localPosition(SE::Vector3(0.02f, 0.0f, 0.0f));
    w->ClearChanged();
    GetTimeManager().Update();
    w->Update();
    EXPECT_FLOAT_EQ(Local(w).x, 0.02f);
    EXPECT_FALSE(w->Changed());
}

TEST_F(UIWidgetTest, PanelOrderIsDepthThenMaterial)
{
    SE::Material* shared = NewMaterial();
    ToolkitTestWidget* a = NewWidget("A");
    ToolkitTestWidget* b = NewWidget("B");
    struct Case
    {
        int32_t depthA, depthB;
        SE::Material *matA, *matB;
        int32_t order;
    };
    // Depth decides first, whatever the materials. At equal depth a widget with a material comes
    // before one without, and the same material, or none on both sides, is a tie.
    for (const Case& c : {Case{1, 2, nullptr, shared, -1}, Case{2, 1, shared, nullptr, 1},
                          Case{0, 0, shared, nullptr, -1}, Case{0, 0, nullptr, shared, 1},
                          Case{0, 0, shared, shared, 0}, Case{0, 0, nullptr, nullptr, 0}})
    {
        a->set_depth(c.depthA);
        b->set_depth(c.depthB);
        a->testMaterial = c.matA;
        b->testMaterial = c.matB;
        EXPECT_EQ(UIWidget::PanelCompareFunc(a, b), c.order) << c.depthA << " " << c.depthB;
    }
    SE::Material* other = NewMaterial();
    a->testMaterial = shared;
    b->testMaterial = other;
    // Identity means instance ID, lower first. The test does not assume which material has the
    // lower one, so it compares the result with the IDs.
    const int32_t ab = UIWidget::PanelCompareFunc(a, b);
    EXPECT_EQ(UIWidget::PanelCompareFunc(b, a), -ab) << "two materials order by identity both ways";
    EXPECT_EQ(ab, shared->GetInstanceID() < other->GetInstanceID() ? -1 : 1);

    // Gone materials order by identity and before none: no material is not equal to two gone
    // ones that are not equal to each other.
    SE::Material* goneA = NewMaterial();
    SE::Material* goneB = NewMaterial();
    // The wrappers outlive the destroyed materials, and their instance IDs can still be read for
    // the expected order below.
    SE::Object::DestroyImmediate(goneA);
    SE::Object::DestroyImmediate(goneB);
    a->set_depth(0);
    b->set_depth(0);
    // The depth members are not read in this loop; both widgets stay at the 0 set above. Both call
    // orders are checked, since a sort relies on them being opposite.
    for (const Case& c : {Case{0, 0, goneA, nullptr, -1}, Case{0, 0, nullptr, goneB, 1},
                          Case{0, 0, shared, goneA, -1},
                          Case{0, 0, goneA, goneB, goneA->GetInstanceID() < goneB->GetInstanceID() ? -1 : 1}})
    {
        a->testMaterial = c.matA;
        b->testMaterial = c.matB;
        EXPECT_EQ(UIWidget::PanelCompareFunc(a, b), c.order);
        EXPECT_EQ(UIWidget::PanelCompareFunc(b, a), -c.order);
    }
}

TEST_F(UIWidgetTest, TheBaseRefusesMaterialsAndDisabledWidgetsStayUnmarked)
{
    ToolkitTestWidget* w = NewWidget("W");
    EXPECT_EQ(Raised([&] { w->set_material(nullptr); }),
              "NotImplementedException: ToolkitTestWidget has no material setter");
    EXPECT_EQ(Raised([&] { w->set_mainTexture(nullptr); }),
              "NotImplementedException: ToolkitTestWidget has no mainTexture setter");
    EXPECT_EQ(Raised([&] { w->set_shader(nullptr); }),
              "NotImplementedException: ToolkitTestWidget has no shader setter");

    w->ClearChanged();
    w->set_enabled(false);
    // Neither disabling nor marking sets the flag while the widget is off; after enabling, the
    // same call does.
    w->MarkAsChanged();
    EXPECT_FALSE(w->Changed());
    w->set_enabled(true);
    w->MarkAsChanged();
    EXPECT_TRUE(w->Changed());

    // A colour change of the same alpha marks the widget for a refill.
    w->ClearChanged();
    w->set_color(SE::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(w->Changed());
}
}

namespace
{
TEST_F(UIWidgetTest, AbsoluteBoundsCoverTheEnabledWidgetsBelow)
{
    ToolkitTestWidget* parent = NewWidget("Parent");
    ToolkitTestWidget* child = NewWidget("Child", parent->get_gameObject());
    // The child spans 100 - 25 = 75 to 125, so the union with the parent's -50 to 50 is -50 to
    // 125. The disabled widget would pull the minimum to -550 if it counted.
    child->SetDimensions(50, 50);
    child->get_cachedTransform()->set_localPosition(SE::Vector3(100.0f, 0.0f, 0.0f));
    ToolkitTestWidget* off = NewWidget("Off", parent->get_gameObject());
    off->get_cachedTransform()->set_localPosition(SE::Vector3(-500.0f, 0.0f, 0.0f));
    off->set_enabled(false);

    SE::Bounds b = RIRIMath::CalculateAbsoluteWidgetBounds(parent->get_cachedTransform());
    ExpectPoint(b.get_min(), -50.0f, -50.0f);
    ExpectPoint(b.get_max(), 125.0f, 50.0f);

    // With no enabled widget left, the bounds shrink to a point at the transform's position; a
    // null transform gives the origin as centre.
    parent->set_enabled(false);
    child->set_enabled(false);
    parent->get_cachedTransform()->set_position(SE::Vector3(3.0f, 4.0f, 0.0f));
    b = RIRIMath::CalculateAbsoluteWidgetBounds(parent->get_cachedTransform());
    ExpectPoint(b.get_center(), 3.0f, 4.0f);
    ExpectPoint(b.get_size(), 0.0f, 0.0f);
    ExpectPoint(RIRIMath::CalculateAbsoluteWidgetBounds(nullptr).get_center(), 0.0f, 0.0f);
}

TEST_F(UIWidgetTest, ScreenPointsGoThroughTheCameraOfTheLayer)
{
    ScopedLogCapture log;
    SE::GameObject* root = NewObject("Root");
    root->get_transform()->set_localScale(SE::Vector3(1.0f / 120.0f, 1.0f / 120.0f, 1.0f / 120.0f));
    SE::GameObject* child = NewObject("Child", root);
    const SE::Vector2 unchanged = RIRIMath::ScreenToPixels(SE::Vector2(7.0f, 8.0f), root->get_transform());
    EXPECT_EQ(unchanged, SE::Vector2(7.0f, 8.0f));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("No camera found for layer 0"), std::string::npos) << log.Lines()[0];

    // The camera renders into the window's rectangle: 320x240 here.
    const Rectf savedWindow = GetRenderManager().GetWindowRect();
    GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 320.0f, 240.0f});
    SE::GameObject* eye = NewObject("Eye");
    SE::Camera* cam = eye->AddComponent<SE::Camera>();
    cam->set_orthographic(true);
    // Size 1 shows 2 world units over 240 rows, 120 rows to a unit. With the root's scale of 1 /
    // 120, one of its local units is one screen row, and its origin is at (160, 120).
    cam->set_orthographicSize(1.0f);
    const SE::Vector2 corner = RIRIMath::ScreenToPixels(SE::Vector2(320.0f, 240.0f), root->get_transform());
    EXPECT_NEAR(corner.x, 160.0f, 0.01f);
    EXPECT_NEAR(corner.y, 120.0f, 0.01f);
    // The parent's space is used, not the child's: (160 - 160, 180 - 120) = (0, 60).
    const SE::Vector2 viaParent = RIRIMath::ScreenToParentPixels(SE::Vector2(160.0f, 180.0f), child->get_transform());
    EXPECT_NEAR(viaParent.x, 0.0f, 0.01f);
    EXPECT_NEAR(viaParent.y, 60.0f, 0.01f);
    // TearDown does not restore the window, so it is done here; a failed EXPECT above does not
    // skip it.
    GetRenderManager().SetWindowRect(savedWindow);
}
}

namespace
{
TEST_F(UIWidgetTest, TheBaseFillsNothingAndBuffersTakeThePanelSpaceCopy)
{
    ToolkitTestWidget* w = NewWidget("W");
    UIGeometry* g = w->geometry;
    w->OnFill(g->verts, g->uvs, g->cols);
    EXPECT_FALSE(w->get_hasVertices());

    const SE::Color32 white(255, 255, 255, 255);
    for (const SE::Vector3& corner : {SE::Vector3(-1, -1, 0), SE::Vector3(-1, 1, 0), SE::Vector3(1, 1, 0),
                                      SE::Vector3(1, -1, 0)})
    {
        g->verts->Add(corner);
        g->uvs->Add(SE::Vector2(0, 0));
        g->cols->Add(white);
    }
    SE::Matrix4x4 shift = SE::Matrix4x4::get_identity();
    shift.SetColumn(3, SE::Vector4(10, 0, 0, 1));
    // Must come before WriteToBuffers, which copies the transformed vertices: x is -1 + 10 = 9,
    // not -1.
    g->ApplyTransform(shift);
    auto* v = ScriptNew<BetterList<SE::Vector3>>();
    auto* u = ScriptNew<BetterList<SE::Vector2>>();
    auto* c = ScriptNew<BetterList<SE::Color32>>();
    w->WriteToBuffers(v, u, c, nullptr, nullptr);
    ASSERT_EQ(v->size, 4);
    ExpectPoint((*v->buffer)[0], 9.0f, -1.0f);
    ExpectPoint((*v->buffer)[2], 11.0f, 1.0f);
    EXPECT_EQ(c->size, 4);
}
}
