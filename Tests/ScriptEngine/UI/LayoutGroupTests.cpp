// Layout groups: space shared along the main axis by min, preferred and flexible sizes, the
// cross axis aligned child by child, the children that take part, the grid's cells and counts,
// and which changes mark a layout.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ScriptEngine/UI/LayoutGroup.h"
#include "ScriptEngine/UI/LayoutRebuilder.h"
#include "Tests/ScriptEngine/UI/UIScriptTestSupport.h"

namespace ScriptEngineTests
{
namespace
{
namespace SE = RevazErevav;
using namespace RevazErevav::UI;

// The child's near edge inside the group's left (or top) edge, where the group anchors it.
float LeftInset(SE::RectTransform* child)
{
    // The anchored position is that of the pivot, so the part of the width left of the pivot is
    // taken off. With a pivot of 0.5, a child 145 wide at x 227.5 has an inset of 227.5 - 72.5 =
    // 155.
    return child->get_anchoredPosition().x - child->get_rect().get_width() * child->get_pivot().x;
}

float TopInset(SE::RectTransform* child)
{
    // The y axis points up, so a child below the top anchor has a negative position, and the part
    // above the pivot is taken off. With a pivot of 0.5, a child 60 high at y -160 has an inset of
    // 160 - 30 = 130.
    return -child->get_anchoredPosition().y - child->get_rect().get_height() * (1 - child->get_pivot().y);
}

class LayoutGroupTest : public UIScriptSideTest
{
protected:
    // Works off layouts that are already queued, so that Queued() counts just what the test itself
    // marks.
    void SetUp() override { RunCanvasUpdate(); }
    static int32_t Queued() { return CanvasUpdateRegistry::get_instance()->LayoutQueueCount(); }

    // Sets the same minimum and preferred size on both axes, so one helper serves horizontal and
    // vertical groups. Flexible sizes are not touched; spare room is then up to the group's force
    // expand.
    SE::RectTransform* SizedChild(SE::RectTransform* group, const char* name, float min, float preferred)
    {
        SE::RectTransform* child = MakeRect(name, group);
        auto* element = Add<LayoutElement>(child);
        element->set_minWidth(min);
        element->set_preferredWidth(preferred);
        element->set_minHeight(min);
        element->set_preferredHeight(preferred);
        return child;
    }
};

TEST_F(LayoutGroupTest, AHorizontalGroupSharesItsWidthByMinPreferredAndFlexibleSizes)
{
    // The widths cover the three ranges around the group's minimum of 110 and preferred 210. At
    // 160 it is (160 - 110) / (210 - 110) = 0.5 of the way, so a child gets 50 + 0.5 x 50 = 75 and
    // the second starts at 75 + 10 = 85. At 80 both keep 50 and run 30 past the edge. In the
    // centred case the second starts at 45 + 100 + 10 = 155.
    struct Case
    {
        float width;
        bool forceExpand;
        SE::TextAnchor alignment;
        float size;
        float second;
    } cases[] = {
        {300, true, SE::TextAnchor::UpperLeft, 145, 155},  // 100 + 1 x (300 - 210) / 2 each
        {160, true, SE::TextAnchor::UpperLeft, 75, 85},    // halfway from the minimum to the preferred size
        {80, true, SE::TextAnchor::UpperLeft, 50, 60},     // below the minimum: they overflow
        {300, false, SE::TextAnchor::UpperCenter, 100, 155}, // no flexible space: the block of 210 centred at 45
    };
    for (const Case& c : cases)
    {
        SE::RectTransform* group = MakeRect("Group", nullptr, SE::Vector2(c.width, 40));
        auto* layout = Add<HorizontalLayoutGroup>(group);
        layout->set_spacing(10);
        layout->set_childForceExpandWidth(c.forceExpand);
        layout->set_childAlignment(c.alignment);
        SE::RectTransform* first = SizedChild(group, "First", 50, 100);
        SE::RectTransform* second = SizedChild(group, "Second", 50, 100);
        RunCanvasUpdate();
        // The spacing counts once between two children: 50 + 10 + 50, and below 100 + 10 + 100.
        EXPECT_EQ(layout->get_minWidth(), 110.0f);
        EXPECT_EQ(layout->get_preferredWidth(), 210.0f);
        // Force expand gives a child a flexible size of at least 1, so the two sum to 2. It does
        // not depend on the width of the group.
        EXPECT_EQ(layout->get_flexibleWidth(), c.forceExpand ? 2.0f : 0.0f);
        EXPECT_FLOAT_EQ(first->get_rect().get_width(), c.size) << c.width;
        EXPECT_FLOAT_EQ(second->get_rect().get_width(), c.size) << c.width;
        EXPECT_FLOAT_EQ(LeftInset(first), c.forceExpand ? 0.0f : 45.0f) << c.width;
        EXPECT_FLOAT_EQ(LeftInset(second), c.second) << c.width;
        // The group moves the anchors to its left edge, which is what LeftInset relies on.
        EXPECT_EQ(first->get_anchorMin().x, 0.0f);
        EXPECT_EQ(first->get_anchorMax().x, 0.0f);
        // Clears the objects of this case before the next one. The framework calls TearDown once
        // more after the test, so it has to bear being called repeatedly.
        TearDown();
    }
}

TEST_F(LayoutGroupTest, TheCrossAxisAlignsEachChildWithinTheInnerSize)
{
    for (bool forceExpand : {false, true})
    {
        SE::RectTransform* group = MakeRect("Group", nullptr, SE::Vector2(200, 120));
        auto* layout = Add<HorizontalLayoutGroup>(group);
        // The offsets go left, right, top, bottom. Ten above and ten below leave 100 of the 120
        // for the child.
        layout->set_padding(ScriptNew<SE::RectOffset>(0, 0, 10, 10));
        layout->set_childAlignment(SE::TextAnchor::MiddleLeft);
        layout->set_childForceExpandHeight(forceExpand);
        SE::RectTransform* child = MakeRect("Child", group);
        Add<LayoutElement>(child)->set_preferredHeight(40);
        RunCanvasUpdate();
        // Forced, the child fills the inner 100 and starts right after the padding. Otherwise it
        // keeps its preferred 40 and is centred: 10 + (100 - 40) / 2 = 40.
        EXPECT_EQ(child->get_rect().get_height(), forceExpand ? 100.0f : 40.0f);
        EXPECT_EQ(TopInset(child), forceExpand ? 10.0f : 40.0f) << "padding 10 + half the 60 left over";
        // The same in both rounds: force expand changes what the child is given, not what the
        // group asks for.
        EXPECT_EQ(layout->get_preferredHeight(), 60.0f) << "the tallest child plus the padding";
        TearDown();
    }
}

TEST_F(LayoutGroupTest, AVerticalGroupStacksFromTheTop)
{
    SE::RectTransform* group = MakeRect("Group", nullptr, SE::Vector2(100, 300));
    auto* layout = Add<VerticalLayoutGroup>(group);
    layout->set_spacing(10);
    layout->set_padding(ScriptNew<SE::RectOffset>(5, 5, 20, 0));
    // Left on, it would hand out the 300 - 190 = 110 to spare, and the children would be taller
    // than they prefer.
    layout->set_childForceExpandHeight(false);
    SE::RectTransform* first = SizedChild(group, "First", 50, 100);
    SE::RectTransform* second = SizedChild(group, "Second", 50, 60);
    RunCanvasUpdate();
    // Top padding 20, first child 100, spacing 10, second child 60.
    EXPECT_EQ(layout->get_preferredHeight(), 190.0f);
    EXPECT_EQ(TopInset(first), 20.0f);
    // The second starts below the padding, the first child and the spacing: 20 + 100 + 10.
    EXPECT_EQ(TopInset(second), 130.0f);
    EXPECT_EQ(second->get_rect().get_height(), 60.0f);
    EXPECT_EQ(first->get_rect().get_width(), 90.0f) << "force expand width fills the inner width";
    EXPECT_EQ(LeftInset(first), 5.0f);
}

TEST_F(LayoutGroupTest, PlainInactiveAndIgnoredChildrenAreLeftAlone)
{
    SE::RectTransform* group = MakeRect("Group", nullptr, SE::Vector2(300, 40));
    auto* layout = Add<HorizontalLayoutGroup>(group);
    MakeObject("Plain", group);
    SE::RectTransform* inactive = SizedChild(group, "Inactive", 50, 100);
    inactive->get_gameObject()->SetActive(false);
    SE::RectTransform* ignored = SizedChild(group, "Ignored", 50, 100);
    // The element is told to ignore the layout and is then disabled, in that order, to show that
    // the flag outlives the component being switched off.
    LayoutElement* element = ignored->GetComponent<LayoutElement>();
    element->set_ignoreLayout(true);
    element->set_enabled(false);
    SE::RectTransform* kept = SizedChild(group, "Kept", 50, 100);
    // Taken before the layout runs, to compare with afterwards.
    const SE::Vector2 before = ignored->get_sizeDelta();
    RunCanvasUpdate();
    // Asserted, because the next line reads the first entry.
    ASSERT_EQ(layout->get_rectChildren()->Count(), 1) << "a disabled ignorer still ignores";
    EXPECT_EQ((*layout->get_rectChildren())[0], kept);
    // The one child taking part gets its preferred 100 and the whole spare 200. The others claim
    // no share of it.
    EXPECT_EQ(kept->get_rect().get_width(), 300.0f);
    EXPECT_EQ(ignored->get_sizeDelta().x, before.x);
}

TEST_F(LayoutGroupTest, AGridPlacesCellsFromItsStartCornerAlongItsStartAxis)
{
    for (GridLayoutGroup::Corner corner : {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Corner::LowerRight})
    {
        // A cell and its gap take 110 by 110 here. Three columns need 3 x 110 - 10 = 320 and fit
        // the width of 330; a fourth would not.
        SE::RectTransform* group = MakeRect("Grid", nullptr, SE::Vector2(330, 320));
        auto* grid = Add<GridLayoutGroup>(group);
        grid->set_spacing(SE::Vector2(10, 10));
        grid->set_startCorner(corner);
        std::vector<SE::RectTransform*> children;
        // The cells start at 5 by 5, so a size of 100 afterwards can only have come from the grid.
        for (int i = 0; i < 7; ++i)
            children.push_back(MakeRect("Cell", group, SE::Vector2(5, 5)));
        RunCanvasUpdate();
        EXPECT_EQ(grid->get_preferredWidth(), 320.0f) << "ceil(sqrt(7)) = 3 columns";
        // The minimum is a single column, as no column count is fixed.
        EXPECT_EQ(grid->get_minWidth(), 100.0f);
        EXPECT_EQ(grid->get_preferredHeight(), 320.0f) << "3 columns fit 330, so 3 rows";
        EXPECT_EQ(children[6]->get_rect().get_width(), 100.0f);
        if (corner == GridLayoutGroup::Corner::UpperLeft)
        {
            EXPECT_EQ(LeftInset(children[6]), 0.0f) << "column 0";
            // With three to a row the seventh child opens the third row: 2 x 110 = 220.
            EXPECT_EQ(TopInset(children[6]), 220.0f) << "row 2";
            EXPECT_EQ(LeftInset(children[1]), 110.0f);
        }
        else
        {
            // Counting from the lower right puts the first child in the last column and row. The
            // inset is 220 and not 230, because the block of 320 stays at the left of the 330 and
            // the spare 10 remains on its right.
            EXPECT_EQ(LeftInset(children[0]), 220.0f) << "column 2";
            EXPECT_EQ(TopInset(children[0]), 220.0f) << "row 2";
        }
        TearDown();
    }
}

TEST_F(LayoutGroupTest, GridCountsFollowTheConstraint)
{
    SE::RectTransform* group = MakeRect("Grid", nullptr, SE::Vector2(400, 400));
    auto* grid = Add<GridLayoutGroup>(group);
    grid->set_constraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->set_constraintCount(3);
    for (int i = 0; i < 6; ++i)
        MakeRect("Cell", group);
    RunCanvasUpdate();
    EXPECT_EQ(grid->get_preferredHeight(), 200.0f) << "6 children in 3 columns: 2 rows";
    // The seventh child no longer fits two rows of three, so the height grows by one cell to 300.
    MakeRect("Cell", group);
    EXPECT_EQ(Queued(), 1) << "a new child marks the group";
    RunCanvasUpdate();
    EXPECT_EQ(grid->get_preferredHeight(), 300.0f);
    EXPECT_EQ(grid->get_preferredWidth(), 300.0f);
    // The setter raises a count below one to one.
    grid->set_constraintCount(0);
    EXPECT_EQ(grid->get_constraintCount(), 1);

    // A grid without children has zero preferred columns and zero rows, and its sizes come from
    // count x (100 + 10) - 10. Zero gives -10, while the minimum width still assumes one column
    // and gives 100.
    SE::RectTransform* empty = MakeRect("Empty", nullptr, SE::Vector2(400, 400));
    auto* flexible = Add<GridLayoutGroup>(empty);
    flexible->set_spacing(SE::Vector2(10, 10));
    RunCanvasUpdate();
    EXPECT_EQ(flexible->get_minWidth(), 100.0f) << "one cell";
    EXPECT_EQ(flexible->get_preferredWidth(), -10.0f) << "no cells, less one spacing";
    EXPECT_EQ(flexible->get_minHeight(), -10.0f);
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(empty), 100.0f) << "the utility raises it to the minimum";

    // A cell and its spacing that take no room: one unbounded line, never a division by 0.
    SE::RectTransform* flat = MakeRect("Flat", nullptr, SE::Vector2(400, 400));
    auto* zero = Add<GridLayoutGroup>(flat);
    zero->set_cellSize(SE::Vector2(0, 0));
    SE::RectTransform* cell = MakeRect("Cell", flat);
    SE::RectTransform* next = MakeRect("Cell", flat);
    RunCanvasUpdate();
    // The two cells share one row and, having no width, the same place.
    EXPECT_EQ(zero->get_preferredHeight(), 0.0f) << "one row";
    EXPECT_EQ(TopInset(cell), 0.0f);
    EXPECT_EQ(LeftInset(next), 0.0f);
}

// A count read from a scene skips the setter; the grid lays it out as the setter would keep it,
// one line, instead of dividing by it.
TEST_F(LayoutGroupTest, AStoredConstraintCountBelowOneLaysOutAsOne)
{
    struct Case
    {
        GridLayoutGroup::Constraint constraint;
        GridLayoutGroup::Axis startAxis;
        int32_t stored;
    } cases[] = {
        {GridLayoutGroup::Constraint::FixedColumnCount, GridLayoutGroup::Axis::Horizontal, 0},
        {GridLayoutGroup::Constraint::FixedRowCount, GridLayoutGroup::Axis::Vertical, 0},
        {GridLayoutGroup::Constraint::FixedColumnCount, GridLayoutGroup::Axis::Horizontal, -3},
    };
    for (const Case& c : cases)
    {
        // The 400 would fit all three cells in either direction, so a single line can only come
        // from the count. An unconstrained grid of three would prefer two columns, a width of 200.
        SE::RectTransform* group = MakeRect("Grid", nullptr, SE::Vector2(400, 400));
        auto* grid = Add<GridLayoutGroup>(group);
        grid->set_constraint(c.constraint);
        grid->set_startAxis(c.startAxis);
        // Writes the field itself, past the setter that would have corrected it.
        grid->m_ConstraintCount = c.stored;
        std::vector<SE::RectTransform*> children;
        for (int i = 0; i < 3; ++i)
            children.push_back(MakeRect("Cell", group));
        RunCanvasUpdate();
        EXPECT_EQ(grid->get_constraintCount(), 1) << c.stored;
        // One column makes the line run downwards and one row makes it run sideways, so the checks
        // below swap axes with it.
        const bool oneColumn = c.constraint == GridLayoutGroup::Constraint::FixedColumnCount;
        EXPECT_EQ(grid->get_preferredWidth(), oneColumn ? 100.0f : 300.0f);
        EXPECT_EQ(grid->get_preferredHeight(), oneColumn ? 300.0f : 100.0f);
        EXPECT_EQ(oneColumn ? TopInset(children[2]) : LeftInset(children[2]), 200.0f) << "the third cell of one line";
        EXPECT_EQ(oneColumn ? LeftInset(children[2]) : TopInset(children[2]), 0.0f);
        TearDown();
    }
}

TEST_F(LayoutGroupTest, OnlyARootGroupMarksItselfWhenItsRectChangesSize)
{
    SE::RectTransform* root = MakeRect("Root", nullptr, SE::Vector2(300, 300));
    Add<VerticalLayoutGroup>(root);
    SE::RectTransform* nested = MakeRect("Nested", root);
    auto* inner = Add<HorizontalLayoutGroup>(nested);
    // Gives the nested group something to lay out, so that it takes part as a real second level.
    MakeRect("Leaf", nested);
    EXPECT_EQ(Queued(), 1) << "two group levels queue one rebuilder";
    RunCanvasUpdate();
    EXPECT_EQ(nested->get_rect().get_width(), 300.0f) << "the root laid the nested group out";

    // The nested group's size is set by the root's layout. If it marked itself on that change, a
    // layout pass would queue the next one.
    inner->OnRectTransformDimensionsChange();
    EXPECT_EQ(Queued(), 0);
    // Nothing above the root lays it out, so it has to notice its own resize. The single rebuild
    // also reaches the nested group, as its new width shows.
    root->set_sizeDelta(SE::Vector2(200, 300));
    EXPECT_EQ(Queued(), 1);
    RunCanvasUpdate();
    EXPECT_EQ(nested->get_rect().get_width(), 200.0f);

    inner->set_padding(inner->get_padding());
    // Zero is the spacing the group already has.
    inner->set_spacing(0);
    EXPECT_EQ(Queued(), 0) << "the same padding object and an unchanged spacing mark nothing";
    // Disabling has to mark as well, since the children are no longer arranged by this group and
    // those above it may want to lay out again.
    inner->set_enabled(false);
    EXPECT_EQ(Queued(), 1) << "disabling marks the layout too";
}

// A spacing or cell size that is no finite number gives no place to put a child: the child keeps
// the place it had on that axis instead of taking NaN, and the other axis is still laid out.
TEST_F(LayoutGroupTest, ASpacingOrCellThatIsNoNumberLeavesTheChildWhereItWas)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    SE::RectTransform* row = MakeRect("Row", nullptr, SE::Vector2(300, 40));
    auto* layout = Add<HorizontalLayoutGroup>(row);
    SE::RectTransform* first = SizedChild(row, "First", 50, 100);
    SE::RectTransform* second = SizedChild(row, "Second", 50, 100);
    RunCanvasUpdate();
    // The good layout to compare with: no spacing, and 300 shared by two equal children, so the
    // second starts at 150.
    const float secondLeft = LeftInset(second);
    const float height = second->get_rect().get_height();
    layout->set_spacing(nan);
    RunCanvasUpdate();
    // Both children are checked, as a NaN in the spacing could reach the shared size as well as
    // the second child's offset.
    for (SE::RectTransform* child : {first, second})
    {
        EXPECT_TRUE(std::isfinite(child->get_rect().get_width()));
        EXPECT_TRUE(std::isfinite(child->get_anchoredPosition().x));
        EXPECT_EQ(child->get_rect().get_height(), height) << "the cross axis is still laid out";
    }
    // The second child stays where the last finite layout put it.
    EXPECT_FLOAT_EQ(LeftInset(second), secondLeft);
    TearDown();

    SE::RectTransform* cells = MakeRect("Cells", nullptr, SE::Vector2(300, 300));
    auto* grid = Add<GridLayoutGroup>(cells);
    SE::RectTransform* cell = MakeRect("Cell", cells, SE::Vector2(5, 5));
    // First a layout with the default cell, which makes the child 100 by 100 and gives it a width
    // to keep.
    RunCanvasUpdate();
    // One axis is unusable and the other is valid, so the child must keep its 100 across and still
    // take the new 50 down.
    grid->set_cellSize(SE::Vector2(nan, 50));
    RunCanvasUpdate();
    EXPECT_EQ(cell->get_rect().get_width(), 100.0f) << "the cell keeps its width";
    EXPECT_EQ(cell->get_rect().get_height(), 50.0f);
    EXPECT_TRUE(std::isfinite(cell->get_anchoredPosition().x));
    EXPECT_TRUE(std::isfinite(cell->get_anchoredPosition().y));
}
}
}
