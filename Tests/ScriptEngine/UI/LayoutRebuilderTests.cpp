// Layout: sizes chosen by priority, the layout root found up the groups and queued once, the
// four passes in their order (calculation bottom-up, control top-down, self controllers first)
// and the layout element's dirty marks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ScriptEngine/UI/LayoutRebuilder.h"
#include "Tests/ScriptEngine/UI/UIScriptTestSupport.h"

namespace Tests
{
namespace UIL = RevazErevav::UI;

// Drives layout rebuilds on small rect transform trees and checks which sizes win, which root is
// queued and in what order the callbacks run. The three recording behaviours append their object's
// name and a pass label through this shared pointer, which they dereference without a null check,
// so a fixture has to point it at a log before any layout can run. The tests then either count the
// rebuilders waiting in the canvas update registry or run an update and compare the whole log. An
// update run before the step under test empties the queue of what the setup left there.
inline std::vector<std::string>* g_LayoutLog = nullptr;

// A layout element of priority 0 with set sizes that records its calculation passes.
class SizedElement : public RevazErevav::ScriptBehaviour, public virtual UIL::ILayoutElement
{
    SCRIPT_CLASS(SizedElement, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Tests", "SizedElement")
public:
    // A negative size means the element sets none, so a fresh instance leaves the choice to the
    // other elements on the object.
    float preferred = -1;
    int32_t priority = 0;
    std::string Name() { return ScriptRuntime::StringToUTF8(get_gameObject()->get_name()); }
    void CalculateLayoutInputHorizontal() override { g_LayoutLog->push_back(Name() + " calc x"); }
    void CalculateLayoutInputVertical() override { g_LayoutLog->push_back(Name() + " calc y"); }
    float get_minWidth() override { return -1; }
    float get_preferredWidth() override { return preferred; }
    float get_flexibleWidth() override { return -1; }
    float get_minHeight() override { return -1; }
    float get_preferredHeight() override { return -1; }
    float get_flexibleHeight() override { return -1; }
    int32_t get_layoutPriority() override { return priority; }
};

// A group (or, with selfControl, a self controller) that records its control passes.
class RecordingGroup : public RevazErevav::ScriptBehaviour, public virtual UIL::ILayoutGroup
{
    SCRIPT_CLASS(RecordingGroup, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Tests", "RecordingGroup")
public:
    std::string Name() { return ScriptRuntime::StringToUTF8(get_gameObject()->get_name()); }
    void SetLayoutHorizontal() override { g_LayoutLog->push_back(Name() + " group x"); }
    void SetLayoutVertical() override { g_LayoutLog->push_back(Name() + " group y"); }
};

class RecordingSelfController : public RevazErevav::ScriptBehaviour, public virtual UIL::ILayoutSelfController
{
    SCRIPT_CLASS(RecordingSelfController, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Tests",
                 "RecordingSelfController")
public:
    std::string Name() { return ScriptRuntime::StringToUTF8(get_gameObject()->get_name()); }
    void SetLayoutHorizontal() override { g_LayoutLog->push_back(Name() + " self x"); }
    void SetLayoutVertical() override { g_LayoutLog->push_back(Name() + " self y"); }
};

SCRIPT_MEMBERS(SizedElement)
{
    builder.Interface<UIL::ILayoutElement>();
}
SCRIPT_MEMBERS(RecordingGroup)
{
    builder.Interface<UIL::ILayoutGroup>();
}
SCRIPT_MEMBERS(RecordingSelfController)
{
    builder.Interface<UIL::ILayoutSelfController>();
}
}

namespace ScriptEngineTests
{
namespace
{
using namespace RevazErevav;
using namespace RevazErevav::UI;
using Log = std::vector<std::string>;

class LayoutTest : public UIScriptSideTest
{
protected:
    void SetUp() override
    {
        Tests::g_LayoutLog = &m_Log;
        // Drains what is already queued, so that the counts a test reads come from its own marks.
        RunCanvasUpdate();
    }
    void TearDown() override
    {
        // The base goes first, while the log pointer is still valid for a callback that runs
        // during its cleanup.
        UIScriptSideTest::TearDown();
        Tests::g_LayoutLog = nullptr;
    }
    // Rebuilders waiting for the next canvas update. The tests use it to tell a mark that queued
    // something from one that was dropped.
    static int32_t Queued() { return CanvasUpdateRegistry::get_instance()->LayoutQueueCount(); }

    Log m_Log;
};

TEST_F(LayoutTest, TheHighestPriorityThatSetsASizeWinsAndTheLargestAmongEquals)
{
    RectTransform* rect = MakeRect("Sized");
    auto* image = Add<Tests::SizedElement>(rect);
    image->preferred = 80;
    auto* element = Add<LayoutElement>(rect);
    element->set_preferredWidth(50);
    // Both elements set a width, 80 and 50. The smaller one wins, so it is the LayoutElement's
    // higher priority that decides here and not the size.
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(rect), 50.0f);
    element->set_preferredWidth(-1);
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(rect), 80.0f) << "a size not set hides nothing";
    element->set_minWidth(100);
    element->set_preferredWidth(50);
    // The preferred width is the larger of the two resolved sizes: max(100, 50) gives 100.
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(rect), 100.0f) << "never below the minimum";
    // A size that is no finite number sets nothing, as a negative one: no NaN or infinity reaches
    // the groups' arithmetic.
    for (float broken : {std::nanf(""), std::numeric_limits<float>::infinity()})
    {
        // All three sizes are broken at once, so each query has to fall back. Only the other
        // element's 80 is left for the preferred width, while minimum and flexible drop to their
        // default of 0.
        element->set_minWidth(broken);
        element->set_preferredWidth(broken);
        element->set_flexibleWidth(broken);
        EXPECT_EQ(LayoutUtility::GetMinWidth(rect), 0.0f) << broken;
        EXPECT_EQ(LayoutUtility::GetPreferredWidth(rect), 80.0f) << broken;
        EXPECT_EQ(LayoutUtility::GetFlexibleWidth(rect), 0.0f) << broken;
    }
    // Puts finite sizes back before the element is disabled. Were it still counted, the preferred
    // width would be max(100, 50) = 100, so the 80 below shows that it is skipped.
    element->set_minWidth(100);
    element->set_preferredWidth(50);
    element->set_flexibleWidth(-1);
    element->set_enabled(false);
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(rect), 80.0f) << "a disabled element counts for nothing";
    // A null rect transform is accepted and yields 0.
    EXPECT_EQ(LayoutUtility::GetMinWidth(nullptr), 0.0f);

    RectTransform* pair = MakeRect("Pair");
    // Both elements keep priority 0, so the size has to break the tie: 60 beats 30.
    auto* first = Add<Tests::SizedElement>(pair);
    first->preferred = 30;
    auto* second = Add<Tests::SizedElement>(pair);
    second->preferred = 60;
    ILayoutElement* source = nullptr;
    EXPECT_EQ(LayoutUtility::GetLayoutProperty(
                  pair, [](ILayoutElement* e) { return e->get_preferredWidth(); }, 0, source),
              60.0f);
    // The out parameter names the element the winning value came from, not merely the last one
    // that was asked.
    EXPECT_EQ(source, static_cast<ILayoutElement*>(second));
    EXPECT_EQ(LayoutUtility::GetFlexibleWidth(pair), 0.0f) << "the default when none sets it";
}

TEST_F(LayoutTest, MarkingQueuesOneRebuilderForTheTopOfTheGroups)
{
    RectTransform* grandparent = MakeRect("Grandparent");
    Add<Tests::RecordingGroup>(grandparent);
    RectTransform* parent = MakeRect("Parent", grandparent);
    Add<Tests::RecordingGroup>(parent);
    RectTransform* child = MakeRect("Child", parent);
    // Takes care of marks left by building the tree, and the log is cleared after it, so the count
    // and the log below belong to the three marks alone.
    RunCanvasUpdate();
    m_Log.clear();

    // The search climbs from Child through Parent to Grandparent, since both carry a group. The
    // repeated mark and the one on Parent end at the same root, and equal rebuilders are queued
    // once.
    LayoutRebuilder::MarkLayoutForRebuild(child);
    LayoutRebuilder::MarkLayoutForRebuild(child);
    LayoutRebuilder::MarkLayoutForRebuild(parent);
    EXPECT_EQ(Queued(), 1);
    RunCanvasUpdate();
    // No object here has a layout element, so only control passes appear. The horizontal pass
    // covers the whole tree, parent before child, before the vertical one starts.
    EXPECT_EQ(m_Log, (Log{"Grandparent group x", "Parent group x", "Grandparent group y", "Parent group y"}));

    RectTransform* alone = MakeRect("Alone");
    LayoutRebuilder::MarkLayoutForRebuild(alone);
    EXPECT_EQ(Queued(), 0) << "no group above and no controller on it";
    Add<Tests::RecordingSelfController>(alone);
    // Empties the queue after the controller is added, so the single entry counted below is owed
    // to the explicit mark.
    RunCanvasUpdate();
    LayoutRebuilder::MarkLayoutForRebuild(alone);
    EXPECT_EQ(Queued(), 1);
}

TEST_F(LayoutTest, TheFourPassesRunInTheirOrder)
{
    RectTransform* root = MakeRect("Root");
    Add<Tests::SizedElement>(root);
    // The group is added before the self controller, yet the log expects the self controller
    // first: the order follows the kind of controller and not the order of the components.
    Add<Tests::RecordingGroup>(root);
    Add<Tests::RecordingSelfController>(root);
    RectTransform* child = MakeRect("Child", root);
    Add<Tests::SizedElement>(child);
    // Bare has no layout component, while Hidden below it has one. Hidden must stay out of the
    // log, because the calculation pass does not descend through Bare.
    RectTransform* bare = MakeRect("Bare", root);
    RectTransform* hidden = MakeRect("Hidden", bare);
    Add<Tests::SizedElement>(hidden);
    RunCanvasUpdate();
    m_Log.clear();

    // Made by hand and not queued, so that the test can call each stage by itself and see that
    // only Layout does any work.
    auto* rebuilder = ScriptNew<LayoutRebuilder>(root);
    rebuilder->Rebuild(CanvasUpdate::Prelayout);
    rebuilder->Rebuild(CanvasUpdate::PostLayout);
    EXPECT_TRUE(m_Log.empty());
    rebuilder->Rebuild(CanvasUpdate::Layout);
    // Child is calculated before Root, as a parent's size may depend on its children. Widths are
    // calculated and applied before heights are calculated, so a height can depend on the final
    // width.
    EXPECT_EQ(m_Log, (Log{"Child calc x", "Root calc x", "Root self x", "Root group x", "Child calc y", "Root calc y",
                          "Root self y", "Root group y"}))
        << "a child without a layout element ends the walk below it";
    EXPECT_EQ(UTF8(rebuilder->ToString()), "(Layout Rebuilder for) Root (RevazErevav.RectTransform)");
}

TEST_F(LayoutTest, ALayoutElementMarksWhenEnabledChangedAndDisabled)
{
    RectTransform* group = MakeRect("Group");
    Add<Tests::RecordingGroup>(group);
    RectTransform* child = MakeRect("Child", group);
    auto* element = Add<LayoutElement>(child);
    // Adding the element has already marked the layout. The queued root is Group, because the
    // search climbs from Child to the group above it.
    EXPECT_EQ(Queued(), 1);
    RunCanvasUpdate();
    // The height is already -1, so the setter sees no change and returns without marking.
    element->set_preferredHeight(-1);
    EXPECT_EQ(Queued(), 0) << "an unchanged value marks nothing";
    element->set_preferredHeight(20);
    EXPECT_EQ(Queued(), 1);
    RunCanvasUpdate();
    element->set_enabled(false);
    EXPECT_EQ(Queued(), 1) << "disabling marks the layout too";
}

TEST_F(LayoutTest, RectTransformsWhoseDrivenPropertiesAreReappliedAreMarked)
{
    RectTransform* group = MakeRect("Group");
    Add<Tests::RecordingGroup>(group);
    RectTransform* child = MakeRect("Child", group);
    RunCanvasUpdate();
    // Child has no controller of its own, so the one entry comes from the group above it.
    RectTransform::SendReapplyDrivenProperties(child);
    EXPECT_EQ(Queued(), 1);
}
}
}
