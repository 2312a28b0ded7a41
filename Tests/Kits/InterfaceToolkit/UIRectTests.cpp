/*
 * Builds small hierarchies of rects by hand, steps frames through the time manager, and compares
 * the order in which rects pass through OnAnchor and OnUpdate with an expected log. The test rects
 * write to one static log, so the order between different rects is visible, and the fixture
 * empties it around each test. A rect updates once per frame, so a test steps the frame before it
 * updates the same rect again. The offset tests read the integers stored in the anchor points
 * instead, measured against sides or positions the test has fixed.
 */
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Internal/UIRect.h"
#include "Kits/InterfaceToolkit/UI/UIRoot.h"
#include "Runtime/core/time/TimeManager.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

// A rect that records its anchor passes and updates, with sides a test may fix.
class ToolkitTestRect : public UIRect
{
    SCRIPT_CLASS(ToolkitTestRect, UIRect, kGameAssemblyName, "", "ToolkitTestRect")
public:
    float get_alpha() override { return 1.0f; }
    void set_alpha(float) override {}
    float CalculateFinalAlpha(int32_t) override { return finalAlpha; }
    ScriptArrayOf<SE::Vector3>* get_localCorners() override { return nullptr; }
    ScriptArrayOf<SE::Vector3>* get_worldCorners() override { return nullptr; }
    void SetRect(float, float, float, float) override {}
    // A null fixedSides falls through to the base calculation; a set array is returned whatever
    // relativeTo is, so expected offsets can be worked out from round numbers.
    ScriptArrayOf<SE::Vector3>* GetSides(SE::Transform* relativeTo) override
    {
        return fixedSides != nullptr ? fixedSides : UIRect::GetSides(relativeTo);
    }
    BetterList<UIRect*>* Children() { return mChildren; }
    bool Changed() const { return mChanged; }
    void ClearChanged() { mChanged = false; }

    ScriptArrayOf<SE::Vector3>* fixedSides = nullptr;
    static inline std::vector<std::string> s_Log;

protected:
    void OnAnchor() override { s_Log.push_back(UTF8(get_name()) + " anchor"); }
    void OnStart() override {}
    void OnUpdate() override { s_Log.push_back(UTF8(get_name()) + " update"); }
};

SCRIPT_MEMBERS(ToolkitTestRect)
{
    SCRIPT_FIELD(fixedSides).NotSerialized();
}

namespace
{
using Log = std::vector<std::string>;

class UIRectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ToolkitTestRect::s_Log.clear();
        // The time manager is shared between tests, so this step keeps a test's first update out
        // of the frame in which the previous test ended.
        NextFrame();
    }
    void TearDown() override
    {
        for (SE::GameObject* go : m_Objects)
        {
            // Destroying a parent takes its children along, and they may still be in the list, so
            // an entry is tested before it is destroyed.
            if (SE::Object::op_Implicit(go))
                SE::Object::DestroyImmediate(go);
        }
        ToolkitTestRect::s_Log.clear();
        // The list of roots is static and outlives the objects; dropping it keeps the next test
        // from meeting this one's roots.
        UIRoot::list = nullptr;
    }
    static void NextFrame() { GetTimeManager().Update(); }
    SE::GameObject* NewObject(const char* name, SE::GameObject* parent = nullptr)
    {
        SE::GameObject* go = ScriptNew<SE::GameObject>(Text(name));
        m_Objects.push_back(go);
        if (parent != nullptr)
            go->get_transform()->set_parent(parent->get_transform());
        return go;
    }
    ToolkitTestRect* NewRect(const char* name, SE::GameObject* parent = nullptr)
    {
        ToolkitTestRect* rect = NewObject(name, parent)->AddComponent<ToolkitTestRect>();
        rect->Start();
        return rect;
    }
    std::vector<SE::GameObject*> m_Objects;
};

TEST(UIRectAnchorPointTest, OffsetsRoundUpAtHalvesAndTheNearestPairWins)
{
    auto* anchor = ScriptNew<UIRect::AnchorPoint>();
    struct SetCase
    {
        float absolute;
        int32_t stored;
    };
    // Halves go towards positive infinity, as floor(x + 0.5) does: -2.5 gives floor(-2.0) = -2 and
    // 2.5 gives floor(3.0) = 3. Rounding away from zero would give -3 for the first, and rounding
    // to even would give 2 for the second.
    for (const SetCase& c : {SetCase{-2.5f, -2}, SetCase{2.5f, 3}, SetCase{-0.4f, 0}})
    {
        anchor->Set(0.0f, c.absolute);
        EXPECT_EQ(anchor->absolute, c.stored) << c.absolute;
    }
    struct NearestCase
    {
        float abs0, abs1, abs2, relative;
        int32_t absolute;
    };
    // Distances compare by magnitude: in the first row -2 is the smallest number, yet it ties with
    // 2. When the first two tie for nearest, the third pair is taken, so 3, 3, 5 yields relative 1
    // and offset 5.
    for (const NearestCase& c : {NearestCase{2, -2, 7, 1.0f, 7}, NearestCase{1, 2, 3, 0.0f, 1},
                                 NearestCase{3, 1, 2, 0.5f, 1}, NearestCase{3, 3, 5, 1.0f, 5}})
    {
        anchor->SetToNearest(c.abs0, c.abs1, c.abs2);
        EXPECT_EQ(anchor->relative, c.relative) << c.abs0 << " " << c.abs1 << " " << c.abs2;
        EXPECT_EQ(anchor->absolute, c.absolute) << c.abs0 << " " << c.abs1 << " " << c.abs2;
    }
}

TEST_F(UIRectTest, OnStartModeProcessesAnchorsOnlyAfterAReset)
{
    ToolkitTestRect* target = NewRect("Target");
    ToolkitTestRect* rect = NewRect("Rect");
    rect->updateAnchors = UIRect::AnchorUpdate::OnStart;
    rect->SetAnchor(target->get_gameObject());
    ToolkitTestRect::s_Log.clear();
    // The target is updated first, which gives "Target update"; it has no anchor of its own and
    // logs no anchor pass. In the next frame the rect has no pass pending, so it logs just its
    // update and leaves the target alone, and the direct UpdateAnchors call adds nothing.
    rect->Update();
    NextFrame();
    rect->Update();
    rect->UpdateAnchors();
    EXPECT_EQ(ToolkitTestRect::s_Log, (Log{"Target update", "Rect anchor", "Rect update", "Rect update"}));

    ToolkitTestRect::s_Log.clear();
    // Setting the same target again still counts as a reset and arms exactly one more pass.
    rect->SetAnchor(target->get_gameObject());
    NextFrame();
    rect->Update();
    NextFrame();
    rect->Update();
    EXPECT_EQ(ToolkitTestRect::s_Log, (Log{"Target update", "Rect anchor", "Rect update", "Rect update"}));
}

TEST_F(UIRectTest, TargetsAreBroughtUpToDateFirstAndOncePerFrame)
{
    ToolkitTestRect* base = NewRect("Base");
    ToolkitTestRect* middle = NewRect("Middle");
    ToolkitTestRect* top = NewRect("Top");
    middle->SetAnchor(base->get_gameObject());
    base->SetAnchor(NewObject("Plain")->get_transform());
    top->SetAnchor(middle->get_gameObject());
    NextFrame();
    ToolkitTestRect::s_Log.clear();
    // The top rect pulls the whole chain along: it asks middle, which asks base, and the log fills
    // from the bottom up. The two later calls add nothing because those rects are already done for
    // this frame.
    top->Update();
    middle->Update();
    base->Update();
    EXPECT_EQ(ToolkitTestRect::s_Log,
              (Log{"Base anchor", "Base update", "Middle anchor", "Middle update", "Top anchor", "Top update"}));

    // Two rects anchored to each other process each other once and stop.
    ToolkitTestRect* left = NewRect("Left");
    ToolkitTestRect* right = NewRect("Right");
    left->SetAnchor(right->get_gameObject());
    right->SetAnchor(left->get_gameObject());
    NextFrame();
    ToolkitTestRect::s_Log.clear();
    // Left must count as done for the frame before it updates right. Right then finds its own
    // target done and finishes first, which ends the cycle with right ahead of left.
    left->Update();
    right->Update();
    EXPECT_EQ(ToolkitTestRect::s_Log, (Log{"Right anchor", "Right update", "Left anchor", "Left update"}));
}

TEST_F(UIRectTest, ParentsKnowTheirEnabledChildrenAndTheRootComesFromTheTop)
{
    UIRoot* root = NewObject("UI Root")->AddComponent<UIRoot>();
    ToolkitTestRect* parent = NewRect("Parent", root->get_gameObject());
    // The object between the two has no rect, so the search for a parent rect has to climb past
    // it.
    ToolkitTestRect* child = NewRect("Child", NewObject("Plain", parent->get_gameObject()));
    EXPECT_EQ(child->get_parent(), parent);
    EXPECT_EQ(parent->get_parent(), nullptr);
    EXPECT_EQ(child->get_root(), root);
    ASSERT_EQ(parent->Children()->size, 1);
    EXPECT_EQ((*parent->Children()->buffer)[0], child);

    child->ClearChanged();
    parent->Invalidate(false);
    EXPECT_FALSE(child->Changed());
    parent->Invalidate(true);
    EXPECT_TRUE(child->Changed());

    child->set_enabled(false);
    EXPECT_EQ(parent->Children()->size, 0);
    ToolkitTestRect* other = NewRect("Other");
    // The move happens while the child is disabled and in no list, so enabling it has to look the
    // parent up again instead of reusing the old link.
    child->get_transform()->set_parent(other->get_transform());
    child->set_enabled(true);
    EXPECT_EQ(child->get_parent(), other) << "re-linked to the new parent";
    EXPECT_EQ(other->Children()->size, 1);
    EXPECT_EQ(parent->Children()->size, 0);
}

TEST_F(UIRectTest, HorizontalOffsetsUseTheTargetsSidesWithTheFactorClamped)
{
    ToolkitTestRect* target = NewRect("Target");
    // The sides are edge midpoints in the order left, top, right, bottom: x runs from 0 to 100 and
    // y from 20 to 80.
    target->fixedSides = ScriptNewArray<SE::Vector3>(4);
    (*target->fixedSides)[0] = SE::Vector3(0, 50, 0);
    (*target->fixedSides)[1] = SE::Vector3(50, 80, 0);
    (*target->fixedSides)[2] = SE::Vector3(100, 50, 0);
    (*target->fixedSides)[3] = SE::Vector3(50, 20, 0);
    ToolkitTestRect* rect = NewRect("Rect");
    rect->SetAnchor(target->get_gameObject());
    rect->rightAnchor->relative = 1.5f;
    // The offset is what remains after the target's point: 130.4 - 100 = 30.4, stored as 30.
    // Vertically, halfway between 20 and 80 is 50, and 40 - 50 = -10.
    rect->rightAnchor->SetHorizontal(nullptr, 130.4f);
    EXPECT_EQ(rect->rightAnchor->absolute, 30) << "target x 100, not 150";
    rect->topAnchor->relative = 0.5f;
    rect->topAnchor->SetVertical(nullptr, 40.0f);
    EXPECT_EQ(rect->topAnchor->absolute, -10);

    SE::GameObject* plain = NewObject("Plain");
    plain->get_transform()->set_position(SE::Vector3(7, 3, 0));
    rect->leftAnchor->target = plain->get_transform();
    // The target and its rect are separate fields, so replacing the target by hand means clearing
    // the rect too. Without a rect the transform's position is the reference: 10 - 7 = 3.
    rect->leftAnchor->rect = nullptr;
    rect->leftAnchor->SetHorizontal(nullptr, 10.0f);
    EXPECT_EQ(rect->leftAnchor->absolute, 3);
    EXPECT_EQ(rect->leftAnchor->GetSides(nullptr), nullptr) << "a plain transform has no sides";
}
}
