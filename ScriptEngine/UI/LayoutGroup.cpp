/*
 * Arranges the children of a container in a row, a column or a grid, one axis at a time. The input
 * step gathers the children that take part and stores minimum, preferred and flexible totals for
 * the axis; the placing step reads these with the container's real size and writes each child's
 * position and size. The horizontal input step must run first, since it fills the child list the
 * others walk, and the grid's row count depends on the width already set. Property changes queue a
 * new layout through SetDirty, and the tables at the end register the classes with the script
 * runtime.
 */
#include "ScriptEngine/UI/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/UI/ComponentQueries.h"
#include "ScriptEngine/UI/LayoutRebuilder.h"
#include "ScriptEngine/UI/SetPropertyUtility.h"

namespace RevazErevav::UI
{
namespace
{
// Axis 0 is x and any other value is y, so callers pass 0 or 1 and no range check is made.
float GroupValueOnAxis(Vector2 v, int32_t axis)
{
    return axis == 0 ? v.x : v.y;
}

// The conditional yields the member itself, not a copy, which is what lets it stand on the left of
// the assignment.
void SetGroupValueOnAxis(Vector2& v, int32_t axis, float value)
{
    (axis == 0 ? v.x : v.y) = value;
}

// What the group claims on each child: the properties that placing it by edge inset and size
// writes. Pivot, rotation and scale are left out and stay free for others to set. The casts are
// there to combine the flags as plain integers.
constexpr DrivenTransformProperties kGroupDrivenProperties = static_cast<DrivenTransformProperties>(
    static_cast<int32_t>(DrivenTransformProperties::Anchors) |
    static_cast<int32_t>(DrivenTransformProperties::AnchoredPosition) |
    static_cast<int32_t>(DrivenTransformProperties::SizeDelta));
}

// Both objects are made here because the layout code uses them without a null check.
LayoutGroup::LayoutGroup()
    : m_Padding(ScriptNew<RectOffset>()), m_RectChildren(ScriptNew<RectTransformList>())
{
}

// Queues a layout when the setter reports a change. Altering one side of the RectOffset already
// held does not pass through here, so it marks nothing dirty.
void LayoutGroup::set_padding(RectOffset* value)
{
    if (SetPropertyUtility::SetClass(m_Padding, value))
        SetDirty();
}

// SetStruct stores the value and tells whether it differed, so assigning the same value again
// costs no rebuild. The other value setters follow the same pattern.
void LayoutGroup::set_childAlignment(TextAnchor value)
{
    if (SetPropertyUtility::SetStruct(m_ChildAlignment, value))
        SetDirty();
}

// Looked up on first use and kept; the lookup is repeated whenever the kept reference no longer
// tests as valid.
RectTransform* LayoutGroup::get_rectTransform()
{
    if (!m_Rect)
        m_Rect = GetComponent<RectTransform>();
    return m_Rect.Get();
}

// Rebuilds the list of children that take part, in sibling order, which is also the order they are
// placed in. Derived classes call this before computing their totals.
void LayoutGroup::CalculateLayoutInputHorizontal()
{
    m_RectChildren->Clear();
    RectTransform* rect = get_rectTransform();
    const int32_t count = rect->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        // A child with a plain Transform has no rect to lay out, gives null here and is skipped.
        RectTransform* child = AsRectTransform(rect->GetChild(i));
        if (child == nullptr)
            continue;
        GameObject* gameObject = child->get_gameObject();
        ILayoutIgnorer* ignorer = GetFirstImplementing<ILayoutIgnorer>(gameObject);
        // Inactive children take no room. A child without an ILayoutIgnorer takes part by default;
        // one that has it can opt out.
        if (gameObject->get_activeInHierarchy() && (ignorer == nullptr || !ignorer->get_ignoreLayout()))
            m_RectChildren->Add(child);
    }
    // Releases the claim on all children, so one that has left the group is no longer driven. The
    // placing step claims the current ones again.
    m_Tracker.Clear();
}

float LayoutGroup::GetTotalMinSize(int32_t axis)
{
    return GroupValueOnAxis(m_TotalMinSize, axis);
}

float LayoutGroup::GetTotalPreferredSize(int32_t axis)
{
    return GroupValueOnAxis(m_TotalPreferredSize, axis);
}

float LayoutGroup::GetTotalFlexibleSize(int32_t axis)
{
    return GroupValueOnAxis(m_TotalFlexibleSize, axis);
}

// The size the container really has now, not the one it asked for, so the result is right only
// once the container itself has been sized on this axis.
float LayoutGroup::RectSizeOnAxis(int32_t axis)
{
    return GroupValueOnAxis(get_rectTransform()->get_rect().get_size(), axis);
}

// Gives the distance from the left or top edge to the content. With width 200, padding 10 on both
// sides, content 100 and middle centre alignment, the surplus is 200 - 120 = 80 and the offset 10
// + 80 * 0.5 = 50. Content larger than the container gives a negative surplus, so centred or
// far-aligned content starts before the padding edge.
float LayoutGroup::GetStartOffset(int32_t axis, float requiredSpaceWithoutPadding)
{
    const float requiredSpace = requiredSpaceWithoutPadding +
                                static_cast<float>(axis == 0 ? m_Padding->get_horizontal() : m_Padding->get_vertical());
    const float surplusSpace = RectSizeOnAxis(axis) - requiredSpace;
    const int32_t alignment = static_cast<int32_t>(m_ChildAlignment);
    // The nine alignments run in rows of three, so the remainder is the column and the quotient
    // the row, each mapped to 0, 0.5 or 1. Value 5 gives column 2 and row 1: 1 horizontally, 0.5
    // vertically.
    const float alignmentOnAxis = axis == 0 ? static_cast<float>(alignment % 3) * 0.5f
                                            : static_cast<float>(alignment / 3) * 0.5f;
    return static_cast<float>(axis == 0 ? m_Padding->get_left() : m_Padding->get_top()) +
           surplusSpace * alignmentOnAxis;
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int32_t axis)
{
    SetGroupValueOnAxis(m_TotalMinSize, axis, totalMin);
    SetGroupValueOnAxis(m_TotalPreferredSize, axis, totalPreferred);
    SetGroupValueOnAxis(m_TotalFlexibleSize, axis, totalFlexible);
}

// Inset counts from the left or top edge, so a larger pos moves the child right or down.
void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int32_t axis, float pos, float size)
{
    // A child may have been destroyed since the list was gathered.
    if (!Object::op_Implicit(rect))
        return;
    // Claimed before the number check, so a child that keeps its old place is still marked as
    // driven by this group.
    m_Tracker.Add(this, rect, kGroupDrivenProperties);
    // A spacing or cell size that is no finite number gives no place on this axis: the child keeps
    // the one it had rather than taking NaN into its rect.
    if (!std::isfinite(pos) || !std::isfinite(size))
        return;
    rect->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// A group is a root when its parent is missing or carries no ILayoutGroup component. Just the
// direct parent is examined, not those further up.
bool LayoutGroup::get_isRootLayoutGroup()
{
    Transform* parent = get_transform()->get_parent();
    if (!Object::op_Implicit(parent))
        return true;
    PooledList<Component*> groups;
    GetComponentsImplementing<ILayoutGroup>(parent->get_gameObject(), groups.Get());
    return groups.Count() == 0;
}

// Does nothing while inactive; OnEnable calls it again, so changes made in the meantime are picked
// up then.
void LayoutGroup::SetDirty()
{
    if (IsActive())
        LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
}

void LayoutGroup::OnEnable()
{
    UIBehaviour::OnEnable();
    SetDirty();
}

void LayoutGroup::OnDisable()
{
    m_Tracker.Clear();
    // Marks directly and not through SetDirty, whose IsActive test could stop the request while
    // the component is being disabled. The rebuild is still needed so that the surrounding layout
    // takes note of the change.
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
    UIBehaviour::OnDisable();
}

void LayoutGroup::OnRectTransformDimensionsChange()
{
    UIBehaviour::OnRectTransformDimensionsChange();
    // A nested group is resized by its parent's layout, so marking it here would queue a further
    // rebuild in answer to the layout itself.
    if (get_isRootLayoutGroup())
        SetDirty();
}

void HorizontalOrVerticalLayoutGroup::set_spacing(float value)
{
    if (SetPropertyUtility::SetStruct(m_Spacing, value))
        SetDirty();
}

void HorizontalOrVerticalLayoutGroup::set_childForceExpandWidth(bool value)
{
    if (SetPropertyUtility::SetStruct(m_ChildForceExpandWidth, value))
        SetDirty();
}

void HorizontalOrVerticalLayoutGroup::set_childForceExpandHeight(bool value)
{
    if (SetPropertyUtility::SetStruct(m_ChildForceExpandHeight, value))
        SetDirty();
}

// Both the input and the placing step read child sizes through here, so they agree on the numbers.
// Force expand raises the flexible size to at least 1: a child with 0 gets 1 and shares the spare
// room, while one with 3 keeps 3.
void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int32_t axis, float& min, float& preferred,
                                                 float& flexible)
{
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
    if (axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight)
        flexible = std::max(flexible, 1.0f);
}

// Along the direction of the group sizes add up; across it the largest child decides.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int32_t axis, bool isVertical)
{
    const float combinedPadding =
        static_cast<float>(axis == 0 ? m_Padding->get_horizontal() : m_Padding->get_vertical());
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0;
    // True when the axis runs across the group. A vertical group on axis 0 gives true != false,
    // hence true; a horizontal group on axis 0 gives false != false, hence false.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const int32_t count = m_RectChildren->Count();
    for (int32_t i = 0; i < count; ++i)
    {
        float min, preferred, flexible;
        ChildSizes((*m_RectChildren)[i], axis, min, preferred, flexible);
        if (alongOtherAxis)
        {
            // Padding is added inside the comparison because the totals start out holding it; an
            // empty group thus asks for its padding alone.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        }
        else
        {
            totalMin += min + m_Spacing;
            totalPreferred += preferred + m_Spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added one spacing per child, one more than there are gaps. Three children of 50
    // with spacing 10 and padding 20 give 20 + 180 - 10 = 190. Without the count test an empty
    // group would lose a spacing it never added.
    if (!alongOtherAxis && count > 0)
    {
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    // Children may report less preferred than minimum size; the total must not, since the placing
    // step interpolates from one to the other.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int32_t axis, bool isVertical)
{
    const float size = RectSizeOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const float combinedPadding =
        static_cast<float>(axis == 0 ? m_Padding->get_horizontal() : m_Padding->get_vertical());
    const int32_t count = m_RectChildren->Count();
    if (alongOtherAxis)
    {
        const float innerSize = size - combinedPadding;
        for (int32_t i = 0; i < count; ++i)
        {
            RectTransform* child = (*m_RectChildren)[i];
            float min, preferred, flexible;
            ChildSizes(child, axis, min, preferred, flexible);
            // A child that is not flexible stops at its preferred size; a flexible one may fill
            // the inner size. With inner size 100, minimum 20 and preferred 60 that is 60 or 100.
            // The minimum wins when room is short: an inner size of 10 still gives 20, and the
            // child overflows.
            const float requiredSpace = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
            SetChildAlongAxis(child, axis, GetStartOffset(axis, requiredSpace), requiredSpace);
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? m_Padding->get_left() : m_Padding->get_top());
    // Alignment matters just when room is left over and no child will take it. The stored total
    // includes padding, which GetStartOffset adds itself, so it is taken off first.
    if (GetTotalFlexibleSize(axis) == 0 && GetTotalPreferredSize(axis) < size)
        pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
    float minMaxLerp = 0;
    // How far the children can grow from minimum towards preferred. Totals of 100 and 200 in a
    // size of 150 give 0.5, so a child of 20 to 60 gets 40. Equal totals are skipped because they
    // would divide by zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    float itemFlexibleMultiplier = 0;
    // Room beyond the preferred total is shared by flexible weight. Size 300, preferred 200 and a
    // flexible total of 4 give 25 per unit, so a child with weight 2 gains 50. The test for a
    // positive total guards the division.
    if (size > GetTotalPreferredSize(axis) && GetTotalFlexibleSize(axis) > 0)
        itemFlexibleMultiplier = (size - GetTotalPreferredSize(axis)) / GetTotalFlexibleSize(axis);
    for (int32_t i = 0; i < count; ++i)
    {
        RectTransform* child = (*m_RectChildren)[i];
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        const float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        SetChildAlongAxis(child, axis, pos, childSize);
        pos += childSize + m_Spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal()
{
    // Must come first: CalcAlongAxis walks the list that this call fills. The vertical group
    // depends on the same order.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

void GridLayoutGroup::set_startCorner(Corner value)
{
    if (SetPropertyUtility::SetStruct(m_StartCorner, value))
        SetDirty();
}

void GridLayoutGroup::set_startAxis(Axis value)
{
    if (SetPropertyUtility::SetStruct(m_StartAxis, value))
        SetDirty();
}

void GridLayoutGroup::set_cellSize(Vector2 value)
{
    if (SetPropertyUtility::SetStruct(m_CellSize, value))
        SetDirty();
}

void GridLayoutGroup::set_spacing(Vector2 value)
{
    if (SetPropertyUtility::SetStruct(m_Spacing, value))
        SetDirty();
}

void GridLayoutGroup::set_constraint(Constraint value)
{
    if (SetPropertyUtility::SetStruct(m_Constraint, value))
        SetDirty();
}

// Raised to at least 1 before the comparison, since the count is used as a divisor. Setting 0 or a
// negative number while 1 is held is therefore no change and queues nothing.
void GridLayoutGroup::set_constraintCount(int32_t value)
{
    if (SetPropertyUtility::SetStruct(m_ConstraintCount, std::max(1, value)))
        SetDirty();
}

// How many cells fit on an axis when no constraint is set, at least 1 even if none fits.
int32_t GridLayoutGroup::FlexibleCellCount(float size, int32_t axis)
{
    const float step = GroupValueOnAxis(m_CellSize, axis) + GroupValueOnAxis(m_Spacing, axis);
    // Cells that take no room would divide by zero; the largest integer stands for no limit, and
    // SetCellsAlongAxis cuts it down to the number of children.
    if (step <= 0)
        return std::numeric_limits<int32_t>::max();
    const float padding = static_cast<float>(axis == 0 ? m_Padding->get_horizontal() : m_Padding->get_vertical());
    // The last cell needs no gap after it, so one spacing is added to the room. Size 310, padding
    // 20, cell 90 and spacing 10 give 300 / 100, an exact 3; the small extra keeps rounding error
    // from turning such a fit into 2.
    return std::max(1, Mathf::FloorToInt((size - padding + GroupValueOnAxis(m_Spacing, axis) + 0.001f) / step));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    const float childCount = static_cast<float>(m_RectChildren->Count());
    int32_t minColumns = 0;
    int32_t preferredColumns = 0;
    switch (m_Constraint)
    {
    case Constraint::FixedColumnCount:
        minColumns = preferredColumns = ConstraintCount();
        break;
    case Constraint::FixedRowCount:
        // The small subtraction keeps an exact division from being rounded up by float error.
        // Seven children in 3 rows give 2.33 and need 3 columns; six give 2 and stay at 2.
        minColumns = preferredColumns =
            Mathf::CeilToInt(childCount / static_cast<float>(ConstraintCount()) - 0.001f);
        break;
    default:
        // With no constraint one column is enough, but a near-square grid is preferred: seven
        // children give a root of about 2.65, so 3 columns.
        minColumns = 1;
        preferredColumns = Mathf::CeilToInt(std::sqrt(childCount));
        break;
    }
    const float padding = static_cast<float>(m_Padding->get_horizontal());
    const float step = m_CellSize.x + m_Spacing.x;
    SetLayoutInputForAxis(padding + step * static_cast<float>(minColumns) - m_Spacing.x,
                          padding + step * static_cast<float>(preferredColumns) - m_Spacing.x, -1, 0);
}

// Needs the child list from the horizontal input step and, without a constraint, the width set
// after it. Minimum and preferred are the same here, as a grid does not shrink its cells.
void GridLayoutGroup::CalculateLayoutInputVertical()
{
    const float childCount = static_cast<float>(m_RectChildren->Count());
    int32_t minRows = 0;
    switch (m_Constraint)
    {
    case Constraint::FixedColumnCount:
        minRows = Mathf::CeilToInt(childCount / static_cast<float>(ConstraintCount()) - 0.001f);
        break;
    case Constraint::FixedRowCount:
        minRows = ConstraintCount();
        break;
    default:
        // The columns the width set by the horizontal pass holds; at least 1 even when a cell
        // and its spacing take no room.
        minRows = Mathf::CeilToInt(childCount / static_cast<float>(FlexibleCellCount(RectSizeOnAxis(0), 0)));
        break;
    }
    // Three rows of height 50 with spacing 5 and vertical padding 10 give 10 + 165 - 5 = 170; the
    // last row has no gap below it.
    const float minSpace = static_cast<float>(m_Padding->get_vertical()) +
                           (m_CellSize.y + m_Spacing.y) * static_cast<float>(minRows) - m_Spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

// The horizontal call just sets anchors and sizes. The positions on both axes wait for the
// vertical call, because the cell counts can depend on the final width and height together.
void GridLayoutGroup::SetCellsAlongAxis(int32_t axis)
{
    const int32_t childCount = m_RectChildren->Count();
    if (axis == 0)
    {
        for (int32_t i = 0; i < childCount; ++i)
        {
            RectTransform* rect = (*m_RectChildren)[i];
            m_Tracker.Add(this, rect, kGroupDrivenProperties);
            // Both anchors sit on the parent's top left corner. With the anchors together,
            // sizeDelta is the child's size itself, which is why the cell size can be written to
            // it below.
            rect->set_anchorMin(Vector2(0, 1));
            rect->set_anchorMax(Vector2(0, 1));
            // A cell size that is no finite number leaves that side of the child as it was.
            const Vector2 sizeDelta = rect->get_sizeDelta();
            rect->set_sizeDelta(Vector2(std::isfinite(m_CellSize.x) ? m_CellSize.x : sizeDelta.x,
                                        std::isfinite(m_CellSize.y) ? m_CellSize.y : sizeDelta.y));
        }
        return;
    }

    const Vector2 size = get_rectTransform()->get_rect().get_size();
    int32_t cellCountX = 1;
    int32_t cellCountY = 1;
    switch (m_Constraint)
    {
    case Constraint::FixedColumnCount:
        cellCountX = ConstraintCount();
        cellCountY = Mathf::CeilToInt(static_cast<float>(childCount) / static_cast<float>(cellCountX) - 0.001f);
        break;
    case Constraint::FixedRowCount:
        cellCountY = ConstraintCount();
        cellCountX = Mathf::CeilToInt(static_cast<float>(childCount) / static_cast<float>(cellCountY) - 0.001f);
        break;
    default:
        cellCountX = FlexibleCellCount(size.x, 0);
        cellCountY = FlexibleCellCount(size.y, 1);
        break;
    }

    // Splits the corner into two flags: the remainder says right, the quotient says lower. Value
    // 3, the lower right, gives 1 and 1.
    const int32_t cornerX = static_cast<int32_t>(m_StartCorner) % 2;
    const int32_t cornerY = static_cast<int32_t>(m_StartCorner) / 2;
    int32_t cellsPerMainAxis = 0;
    int32_t actualCellCountX = 0;
    int32_t actualCellCountY = 0;
    if (m_StartAxis == Axis::Horizontal)
    {
        cellsPerMainAxis = cellCountX;
        // Counts only the columns really filled, so alignment and mirroring work on the visible
        // block and not on the room available. With 2 children and space for 5 columns this gives
        // 2.
        actualCellCountX = Mathf::Clamp(cellCountX, 1, childCount);
        actualCellCountY = Mathf::Clamp(
            cellCountY, 1, Mathf::CeilToInt(static_cast<float>(childCount) / static_cast<float>(cellsPerMainAxis)));
    }
    else
    {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = Mathf::Clamp(cellCountY, 1, childCount);
        actualCellCountX = Mathf::Clamp(
            cellCountX, 1, Mathf::CeilToInt(static_cast<float>(childCount) / static_cast<float>(cellsPerMainAxis)));
    }

    // The block's size without padding, with one gap fewer than cells on each axis.
    const Vector2 requiredSpace(
        static_cast<float>(actualCellCountX) * m_CellSize.x + static_cast<float>(actualCellCountX - 1) * m_Spacing.x,
        static_cast<float>(actualCellCountY) * m_CellSize.y + static_cast<float>(actualCellCountY - 1) * m_Spacing.y);
    const Vector2 startOffset(GetStartOffset(0, requiredSpace.x), GetStartOffset(1, requiredSpace.y));

    for (int32_t i = 0; i < childCount; ++i)
    {
        int32_t positionX = 0;
        int32_t positionY = 0;
        if (m_StartAxis == Axis::Horizontal)
        {
            // With 3 cells per row, child 5 lands in column 2 of row 1. The vertical start axis
            // swaps the two results, filling each column before the next.
            positionX = i % cellsPerMainAxis;
            positionY = i / cellsPerMainAxis;
        }
        else
        {
            positionX = i / cellsPerMainAxis;
            positionY = i % cellsPerMainAxis;
        }
        // Mirrors the index within the filled block: with 3 columns, column 0 becomes 2. The lower
        // corners do the same with rows.
        if (cornerX == 1)
            positionX = actualCellCountX - 1 - positionX;
        if (cornerY == 1)
            positionY = actualCellCountY - 1 - positionY;
        RectTransform* rect = (*m_RectChildren)[i];
        SetChildAlongAxis(rect, 0, startOffset.x + (m_CellSize.x + m_Spacing.x) * static_cast<float>(positionX),
                          m_CellSize.x);
        SetChildAlongAxis(rect, 1, startOffset.y + (m_CellSize.y + m_Spacing.y) * static_cast<float>(positionY),
                          m_CellSize.y);
    }
}
}

using namespace RevazErevav;
using namespace RevazErevav::UI;

// The names registered here are the ones scripts and saved data go by, so renaming a serialized
// field needs its old name kept as an attribute.
SCRIPT_MEMBERS(LayoutGroup)
{
    builder.Abstract();
    builder.Interface<ILayoutElement>();
    builder.Interface<ILayoutController>();
    builder.Interface<ILayoutGroup>();
    SCRIPT_FIELD(m_Padding).Protected().Attribute<SerializeField>();
    // Data saved when the field was called m_Alignment still loads into it.
    SCRIPT_FIELD(m_ChildAlignment).Protected().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("m_Alignment");
    // Registered without SerializeField, as are the tracker, the totals and the child list: they
    // are working state, refilled by lookup or by the next layout.
    SCRIPT_FIELD(m_Rect).Private();
    SCRIPT_FIELD(m_Tracker).Protected();
    SCRIPT_FIELD(m_TotalMinSize).Private();
    SCRIPT_FIELD(m_TotalPreferredSize).Private();
    SCRIPT_FIELD(m_TotalFlexibleSize).Private();
    SCRIPT_FIELD(m_RectChildren).Protected();
    SCRIPT_METHOD(get_padding);
    SCRIPT_METHOD(set_padding);
    SCRIPT_METHOD(get_childAlignment);
    SCRIPT_METHOD(set_childAlignment);
    SCRIPT_METHOD(get_rectTransform);
    SCRIPT_METHOD(get_rectChildren);
    SCRIPT_METHOD(CalculateLayoutInputHorizontal).Virtual();
    SCRIPT_METHOD(CalculateLayoutInputVertical).Virtual();
    SCRIPT_METHOD(get_minWidth).Virtual();
    SCRIPT_METHOD(get_preferredWidth).Virtual();
    SCRIPT_METHOD(get_flexibleWidth).Virtual();
    SCRIPT_METHOD(get_minHeight).Virtual();
    SCRIPT_METHOD(get_preferredHeight).Virtual();
    SCRIPT_METHOD(get_flexibleHeight).Virtual();
    SCRIPT_METHOD(get_layoutPriority).Virtual();
    SCRIPT_METHOD(SetLayoutHorizontal).Virtual();
    SCRIPT_METHOD(SetLayoutVertical).Virtual();
    SCRIPT_METHOD(OnTransformChildrenChanged).Virtual();
    SCRIPT_METHOD(GetTotalMinSize);
    SCRIPT_METHOD(GetTotalPreferredSize);
    SCRIPT_METHOD(GetTotalFlexibleSize);
    SCRIPT_METHOD(GetStartOffset);
    SCRIPT_METHOD(SetLayoutInputForAxis);
    SCRIPT_METHOD(SetChildAlongAxis);
    SCRIPT_METHOD(get_isRootLayoutGroup).Private();
    SCRIPT_METHOD(SetDirty);
}

SCRIPT_MEMBERS(HorizontalOrVerticalLayoutGroup)
{
    builder.Abstract();
    // A single number here, while the grid has a field of the same name holding a gap for each
    // axis.
    SCRIPT_FIELD(m_Spacing).Protected().Attribute<SerializeField>();
    SCRIPT_FIELD(m_ChildForceExpandWidth).Protected().Attribute<SerializeField>();
    SCRIPT_FIELD(m_ChildForceExpandHeight).Protected().Attribute<SerializeField>();
    SCRIPT_METHOD(get_spacing);
    SCRIPT_METHOD(set_spacing);
    SCRIPT_METHOD(get_childForceExpandWidth);
    SCRIPT_METHOD(set_childForceExpandWidth);
    SCRIPT_METHOD(get_childForceExpandHeight);
    SCRIPT_METHOD(set_childForceExpandHeight);
    SCRIPT_METHOD(CalcAlongAxis);
    SCRIPT_METHOD(SetChildrenAlongAxis);
}

SCRIPT_MEMBERS(HorizontalLayoutGroup)
{
    SCRIPT_METHOD(CalculateLayoutInputHorizontal).Virtual();
    SCRIPT_METHOD(CalculateLayoutInputVertical).Virtual();
    SCRIPT_METHOD(SetLayoutHorizontal).Virtual();
    SCRIPT_METHOD(SetLayoutVertical).Virtual();
}

SCRIPT_MEMBERS(VerticalLayoutGroup)
{
    SCRIPT_METHOD(CalculateLayoutInputHorizontal).Virtual();
    SCRIPT_METHOD(CalculateLayoutInputVertical).Virtual();
    SCRIPT_METHOD(SetLayoutHorizontal).Virtual();
    SCRIPT_METHOD(SetLayoutVertical).Virtual();
}

SCRIPT_ENUM_MEMBERS(GridCorner)
{
    SCRIPT_ENUM_MEMBER(UpperLeft);
    SCRIPT_ENUM_MEMBER(UpperRight);
    SCRIPT_ENUM_MEMBER(LowerLeft);
    SCRIPT_ENUM_MEMBER(LowerRight);
}

SCRIPT_ENUM_MEMBERS(GridAxis)
{
    SCRIPT_ENUM_MEMBER(Horizontal);
    SCRIPT_ENUM_MEMBER(Vertical);
}

// Flexible is what the default branch of the grid's switches handles; the constraint count has no
// effect under it.
SCRIPT_ENUM_MEMBERS(GridConstraint)
{
    SCRIPT_ENUM_MEMBER(Flexible);
    SCRIPT_ENUM_MEMBER(FixedColumnCount);
    SCRIPT_ENUM_MEMBER(FixedRowCount);
}

SCRIPT_MEMBERS(GridLayoutGroup)
{
    SCRIPT_FIELD(m_StartCorner).Protected().Attribute<SerializeField>();
    SCRIPT_FIELD(m_StartAxis).Protected().Attribute<SerializeField>();
    SCRIPT_FIELD(m_CellSize).Protected().Attribute<SerializeField>();
    SCRIPT_FIELD(m_Spacing).Protected().Attribute<SerializeField>();
    SCRIPT_FIELD(m_Constraint).Protected().Attribute<SerializeField>();
    SCRIPT_FIELD(m_ConstraintCount).Protected().Attribute<SerializeField>();
    SCRIPT_METHOD(get_startCorner);
    SCRIPT_METHOD(set_startCorner);
    SCRIPT_METHOD(get_startAxis);
    SCRIPT_METHOD(set_startAxis);
    SCRIPT_METHOD(get_cellSize);
    SCRIPT_METHOD(set_cellSize);
    SCRIPT_METHOD(get_spacing);
    SCRIPT_METHOD(set_spacing);
    SCRIPT_METHOD(get_constraint);
    SCRIPT_METHOD(set_constraint);
    SCRIPT_METHOD(get_constraintCount);
    SCRIPT_METHOD(set_constraintCount);
    // The grid overrides all four steps of the layout, so each is registered again as virtual on
    // this class.
    SCRIPT_METHOD(CalculateLayoutInputHorizontal).Virtual();
    SCRIPT_METHOD(CalculateLayoutInputVertical).Virtual();
    SCRIPT_METHOD(SetLayoutHorizontal).Virtual();
    SCRIPT_METHOD(SetLayoutVertical).Virtual();
}
