/*
 * Lays a transform's children out in a grid whose column widths and row heights follow the widgets
 * in them. Reposition drives the work: it collects and orders the children through GetChildList,
 * hands them to RepositionVariableSize for measuring and placing, then applies the panel
 * constraint and raises onReposition. Requests arrive through set_repositionNow, which sets
 * mReposition and enables the component, so that a following LateUpdate serves the request and
 * switches the component off again. mPanel is filled by Init, which Reposition runs itself when it
 * is called before Start during play.
 */
#include "Kits/InterfaceToolkit/Scrolling/UITable.h"

#include <algorithm>
#include <gc/gc_allocator.h>

#include <vector>

#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Scrolling/UIScrollView.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Mathf.h"

using RevazErevav::Bounds;
using RevazErevav::Mathf;
using RevazErevav::Object;
using RevazErevav::Vector3;

UITable::UITable()
    : columns(0), direction(Direction::Down), sorting(Sorting::None), pivot(UIWidgetPivot::TopLeft),
      cellAlignment(UIWidgetPivot::TopLeft), hideInactive(true), keepWithinPanel(false), padding(0.0f, 0.0f),
      onReposition(nullptr), onCustomSort(nullptr), mInitDone(false), mReposition(false)
{
}

void UITable::set_repositionNow(bool value)
{
    if (value)
    {
        // Enabling is part of the request: the engine calls LateUpdate on enabled components, and
        // this one switches itself off after its work. Several requests before that call collapse
        // into one layout.
        mReposition = true;
        set_enabled(true);
    }
}

// Builds a new list on each call, in the order in which the cells will be filled. With
// hideInactive on, inactive children are left out and take no cell.
UITable::TransformList* UITable::GetChildList()
{
    Transform* myTrans = get_transform();
    auto* list = ScriptNew<TransformList>();
    for (int32_t i = 0, count = myTrans->get_childCount(); i < count; ++i)
    {
        Transform* t = myTrans->GetChild(i);
        if (!hideInactive || (Object::op_Implicit(t) && RIRITools::GetActive(t->get_gameObject())))
            list->Add(t);
    }
    if (sorting == Sorting::Alphabetic)
        InterfaceToolkit::SortTransforms(list, &UIGrid::SortByName);
    else if (sorting == Sorting::Horizontal)
        InterfaceToolkit::SortTransforms(list, &UIGrid::SortHorizontal);
    else if (sorting == Sorting::Vertical)
        InterfaceToolkit::SortTransforms(list, &UIGrid::SortVertical);
    else if (sorting != Sorting::None)
    {
        // Reached for Custom and also for a stored value outside the enum. A delegate wins over
        // the virtual Sort, so an override of Sort takes effect here just when no delegate is set.
        if (onCustomSort != nullptr)
            InterfaceToolkit::SortTransforms(list, onCustomSort);
        else
            Sort(list);
    }
    return list;
}

void UITable::Sort(TransformList* list)
{
    InterfaceToolkit::SortTransforms(list, &UIGrid::SortByName);
}

void UITable::Start()
{
    Init();
    Reposition();
    set_enabled(false);
}

void UITable::Init()
{
    mInitDone = true;
    mPanel = UIPanel::Find(get_transform());
}

void UITable::LateUpdate()
{
    if (mReposition)
        Reposition();
    set_enabled(false);
}

void UITable::Reposition()
{
    // A layout may be asked for before Start has run; without this Init, mPanel would still be
    // null and the constraint below would be skipped.
    if (RevazErevav::Application::get_isPlaying() && !mInitDone && RIRITools::GetActive(this))
        Init();
    // A direct call also satisfies a request still waiting for LateUpdate, so the same layout is
    // not done twice.
    mReposition = false;
    TransformList* children = GetChildList();
    if (children->Count() > 0)
        RepositionVariableSize(children);
    if (keepWithinPanel && mPanel)
    {
        mPanel->ConstrainTargetToBounds(get_transform(), true);
        // The constraint may have moved this object, so the scroll bars are brought up to date
        // after it.
        UIScrollView* sv = mPanel->GetComponent<UIScrollView>();
        if (Object::op_Implicit(sv))
            sv->UpdateScrollbars(true);
    }
    if (onReposition != nullptr)
        onReposition->Invoke();
}

// Works in two passes, because a late child can still widen its column or heighten its row: bounds
// are measured and merged first, positions set second. x is the place within a row and y the row,
// so `rows` holds the length of one row and `cols` the number of rows.
void UITable::RepositionVariableSize(TransformList* children)
{
    const int32_t count = children->Count();
    // The extra one makes room for a partly filled last row. Seven children at columns 3 give 7 /
    // 3 + 1 = 3 rows; six also give 3, with the last left unused.
    const int32_t cols = columns > 0 ? count / columns + 1 : 1;
    // A row never holds more cells than there are children: a stored column count far above it
    // would otherwise size every row by that count.
    const int32_t rows = columns > 0 ? std::min(columns, count) : count;
    using BoundsVector = std::vector<Bounds>;
    std::vector<BoundsVector> cells(static_cast<std::size_t>(cols), BoundsVector(static_cast<std::size_t>(rows)));
    BoundsVector boundsX(static_cast<std::size_t>(rows)), boundsY(static_cast<std::size_t>(cols));
    int32_t x = 0, y = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        Transform* t = (*children)[i];
        Bounds b = RIRIMath::CalculateRelativeWidgetBounds(t, !hideInactive);
        const Vector3 scale = t->get_localScale();
        // The child's own scale is multiplied in, so that a child measured as 50 wide at scale 2
        // claims 100 units of its column.
        b.set_min(Vector3::Scale(b.get_min(), scale));
        b.set_max(Vector3::Scale(b.get_max(), scale));
        cells[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = b;
        boundsX[static_cast<std::size_t>(x)].Encapsulate(b);
        boundsY[static_cast<std::size_t>(y)].Encapsulate(b);
        // The increment has to come first in the test: with columns 0 the second half is false,
        // yet x must still advance along the single row.
        if (++x >= columns && columns > 0)
        {
            x = 0;
            ++y;
        }
    }
    x = 0;
    y = 0;
    const RevazErevav::Vector2 po = RIRIMath::GetPivotOffset(cellAlignment);
    float xOffset = 0.0f, yOffset = 0.0f;
    for (int32_t i = 0; i < count; ++i)
    {
        Transform* t = (*children)[i];
        const Bounds& b = cells[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        const Bounds& br = boundsX[static_cast<std::size_t>(x)];
        const Bounds& bc = boundsY[static_cast<std::size_t>(y)];
        Vector3 pos = t->get_localPosition();
        // Extents less centre equals minus the left edge, so the child's left edge lands on
        // xOffset wherever its origin lies within it.
        pos.x = xOffset + b.get_extents().x - b.get_center().x;
        // Shares out the spare column width by po.x, then adds the padding. A child 40 wide,
        // centred on its origin, in a first column 100 wide with padding 5 and po.x 0.5 gets 20 -
        // (-30 - 5) = 55: it spans 35 to 75 in a cell from 5 to 105.
        pos.x -= Mathf::Lerp(0.0f, b.get_max().x - b.get_min().x - br.get_max().x + br.get_min().x, po.x) - padding.x;
        if (direction == Direction::Down)
        {
            // Growing down, the child's top edge starts at -yOffset; po.y 1 keeps it there and 0
            // lowers it by the spare row height. The other branch starts from the bottom edge and
            // raises the child instead.
            pos.y = -yOffset - b.get_extents().y - b.get_center().y;
            pos.y += Mathf::Lerp(b.get_max().y - b.get_min().y - bc.get_max().y + bc.get_min().y, 0.0f, po.y) - padding.y;
        }
        else
        {
            pos.y = yOffset + b.get_extents().y - b.get_center().y;
            pos.y -= Mathf::Lerp(0.0f, b.get_max().y - b.get_min().y - bc.get_max().y + bc.get_min().y, po.y) - padding.y;
        }
        xOffset += br.get_size().x + padding.x * 2.0f;
        t->set_localPosition(pos);
        if (++x >= columns && columns > 0)
        {
            x = 0;
            ++y;
            xOffset = 0.0f;
            // bc was bound before y moved on, so this still adds the height of the row just
            // finished.
            yOffset += bc.get_size().y + padding.y * 2.0f;
        }
    }
    if (pivot == UIWidgetPivot::TopLeft)
        return;
    const RevazErevav::Vector2 tp = RIRIMath::GetPivotOffset(pivot);
    const Bounds whole = RIRIMath::CalculateRelativeWidgetBounds(get_transform());
    // fx and fy locate the pivot from the block's top-left corner, with y negative downwards: a
    // block 300 by 200 and a tp of (0.5, 0.5) give 150 and -100.
    const float fx = Mathf::Lerp(0.0f, whole.get_size().x, tp.x);
    const float fy = Mathf::Lerp(-whole.get_size().y, 0.0f, tp.y);
    InterfaceToolkit::ShiftChildren(get_transform(), fx, fy);
}

SCRIPT_ENUM_MEMBERS(UITable::Direction)
{
    SCRIPT_ENUM_MEMBER(Down);
    SCRIPT_ENUM_MEMBER(Up);
}

SCRIPT_ENUM_MEMBERS(UITable::Sorting)
{
    SCRIPT_ENUM_MEMBER(None);
    SCRIPT_ENUM_MEMBER(Alphabetic);
    SCRIPT_ENUM_MEMBER(Horizontal);
    SCRIPT_ENUM_MEMBER(Vertical);
    SCRIPT_ENUM_MEMBER(Custom);
}

SCRIPT_DELEGATE_MEMBERS(UITableOnReposition);

SCRIPT_MEMBERS(UITable)
{
    SCRIPT_FIELD(columns);
    SCRIPT_FIELD(direction);
    SCRIPT_FIELD(sorting);
    SCRIPT_FIELD(pivot);
    SCRIPT_FIELD(cellAlignment);
    SCRIPT_FIELD(hideInactive);
    SCRIPT_FIELD(keepWithinPanel);
    SCRIPT_FIELD(padding);
    SCRIPT_FIELD(onReposition).NotSerialized();
    SCRIPT_FIELD(onCustomSort).NotSerialized();
    // Working state stays out of the serialized data: a loaded table begins with the constructor's
    // false flags and finds its panel again through Init.
    SCRIPT_FIELD(mPanel).Protected().NotSerialized();
    SCRIPT_FIELD(mInitDone).Protected().NotSerialized();
    SCRIPT_FIELD(mReposition).Protected().NotSerialized();
    SCRIPT_METHOD(set_repositionNow);
    SCRIPT_METHOD(GetChildList);
    SCRIPT_METHOD(Sort).Virtual();
    SCRIPT_METHOD(Start).Virtual();
    SCRIPT_METHOD(Init).Virtual();
    SCRIPT_METHOD(LateUpdate).Virtual();
    SCRIPT_METHOD(Reposition).Virtual();
    SCRIPT_METHOD(RepositionVariableSize).Private();
}
