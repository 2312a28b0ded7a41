/*
 * Computes a cell position for each child of the grid and writes it, either directly or as the
 * target of a spring. A request enables the component, the next Update calls Reposition, and the
 * component disables itself again. Reposition has GetChildList collect and order the children,
 * passes that list to ResetPosition, then applies the panel constraint and invokes the callback.
 * AddChild and RemoveChild call ResetPosition directly, so neither the constraint nor the callback
 * runs for them.
 */
#include "Kits/InterfaceToolkit/Scrolling/UIGrid.h"

#include <gc/gc_allocator.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Kits/InterfaceToolkit/Internal/NameOrder.h"
#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Scrolling/UIScrollView.h"
#include "Kits/InterfaceToolkit/Tweens/SpringPosition.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Mathf.h"

using RevazErevav::Mathf;
using RevazErevav::Object;
using RevazErevav::Transform;
using RevazErevav::Vector3;

namespace
{
// NaN before every number.
int32_t CompareFloats(float a, float b)
{
    // With plain comparisons NaN would seem equal to every number, which breaks the consistent
    // ordering std::stable_sort requires. Here (NaN, 3) gives -1, (3, NaN) gives 1 and two NaNs
    // give 0.
    const bool an = std::isnan(a), bn = std::isnan(b);
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    return a < b ? -1 : (a > b ? 1 : 0);
}

using TransformVector = std::vector<Transform*, traceable_allocator<Transform*>>;

// Sorts a copy and writes it back over the same list. The vector uses traceable_allocator so that
// the garbage collector can see the pointers held in it.
template <class Less>
void SortWith(System::Collections::Generic::List<Transform*>* list, Less less)
{
    TransformVector items;
    items.reserve(static_cast<std::size_t>(list->Count()));
    for (int32_t i = 0; i < list->Count(); ++i)
        items.push_back((*list)[i]);
    std::stable_sort(items.begin(), items.end(), less);
    for (int32_t i = 0; i < list->Count(); ++i)
        (*list)[i] = items[static_cast<std::size_t>(i)];
}
}

namespace InterfaceToolkit
{
void SortTransforms(System::Collections::Generic::List<Transform*>* list, int32_t (*compare)(Transform*, Transform*))
{
    // A result of 0 makes neither element less than the other, so children with equal keys keep
    // their hierarchy order.
    SortWith(list, [compare](Transform* a, Transform* b) { return compare(a, b) < 0; });
}

void SortTransforms(System::Collections::Generic::List<Transform*>* list, UIGridComparison* compare)
{
    SortWith(list, [compare](Transform* a, Transform* b) { return compare->Invoke(a, b) < 0; });
}

// The shift is subtracted, so a caller passes the point of the block that is to end up at the
// parent's origin.
void ShiftChildren(Transform* parent, float x, float y)
{
    for (int32_t i = 0, count = parent->get_childCount(); i < count; ++i)
    {
        Transform* t = parent->GetChild(i);
        SpringPosition* sp = t->GetComponent<SpringPosition>();
        if (Object::op_Implicit(sp))
        {
            sp->target.x -= x;
            sp->target.y -= y;
        }
        else
        {
            Vector3 pos = t->get_localPosition();
            pos.x -= x;
            pos.y -= y;
            t->set_localPosition(pos);
        }
    }
}
}

UIGrid::UIGrid()
    : arrangement(Arrangement::Horizontal), sorting(Sorting::None), pivot(UIWidgetPivot::TopLeft), maxPerLine(0),
      cellWidth(200.0f), cellHeight(200.0f), animateSmoothly(false), hideInactive(false), keepWithinPanel(false),
      onReposition(nullptr), onCustomSort(nullptr), sorted(false), mReposition(false), mInitDone(false)
{
}

void UIGrid::set_repositionNow(bool value)
{
    if (value)
    {
        mReposition = true;
        // Update runs only while the component is enabled, and each layout through Start or Update
        // disables it.
        set_enabled(true);
    }
}

// Builds a new list on each call, so a caller may change the result without touching the
// hierarchy, but calling this in a loop repeats the filtering and sorting.
UIGrid::TransformList* UIGrid::GetChildList()
{
    Transform* myTrans = get_transform();
    auto* list = ScriptNew<TransformList>();
    for (int32_t i = 0, count = myTrans->get_childCount(); i < count; ++i)
    {
        Transform* t = myTrans->GetChild(i);
        if (!hideInactive || (Object::op_Implicit(t) && RIRITools::GetActive(t->get_gameObject())))
            list->Add(t);
    }
    // CellSnap derives each position from the child's own place, so the order has no effect there
    // and sorting is skipped.
    if (sorting != Sorting::None && arrangement != Arrangement::CellSnap)
    {
        // Custom falls through to the last two branches: the delegate wins when it is set,
        // otherwise the virtual Sort of a derived grid gets the list.
        if (sorting == Sorting::Alphabetic)
            InterfaceToolkit::SortTransforms(list, &UIGrid::SortByName);
        else if (sorting == Sorting::Horizontal)
            InterfaceToolkit::SortTransforms(list, &UIGrid::SortHorizontal);
        else if (sorting == Sorting::Vertical)
            InterfaceToolkit::SortTransforms(list, &UIGrid::SortVertical);
        else if (onCustomSort != nullptr)
            InterfaceToolkit::SortTransforms(list, onCustomSort);
        else
            Sort(list);
    }
    return list;
}

// The index refers to the filtered and sorted list, which can differ from the sibling index in the
// hierarchy.
Transform* UIGrid::GetChild(int32_t index)
{
    TransformList* list = GetChildList();
    // A negative index lies outside the list as much as one past its end: none, not a read before it.
    return index >= 0 && index < list->Count() ? (*list)[index] : nullptr;
}

// Also gives -1 for a child that hideInactive keeps out of the list.
int32_t UIGrid::GetIndex(Transform* trans)
{
    TransformList* list = GetChildList();
    for (int32_t i = 0; i < list->Count(); ++i)
        if ((*list)[i] == trans)
            return i;
    return -1;
}

void UIGrid::AddChild(Transform* trans)
{
    AddChild(trans, true);
}

void UIGrid::AddChild(Transform* trans, bool)
{
    if (!Object::op_Implicit(trans))
        return;
    // The parent must be set first, because GetChildList reads the children of this transform.
    trans->set_parent(get_transform());
    ResetPosition(GetChildList());
}

// Lays out the others as if t were gone, but leaves t parented here. Unless the caller moves or
// destroys it, the next full layout gives it a cell again.
bool UIGrid::RemoveChild(Transform* t)
{
    TransformList* list = GetChildList();
    auto* rest = ScriptNew<TransformList>();
    bool found = false;
    for (int32_t i = 0; i < list->Count(); ++i)
    {
        if (!found && (*list)[i] == t)
            found = true;
        else
            rest->Add((*list)[i]);
    }
    if (found)
        ResetPosition(rest);
    return found;
}

void UIGrid::Init()
{
    mInitDone = true;
    mPanel = UIPanel::Find(get_transform());
}

void UIGrid::Start()
{
    if (!mInitDone)
        Init();
    // The first layout puts children straight into place, and the caller's animation setting is
    // restored afterwards.
    const bool smooth = animateSmoothly;
    animateSmoothly = false;
    Reposition();
    animateSmoothly = smooth;
    set_enabled(false);
}

void UIGrid::Update()
{
    Reposition();
    set_enabled(false);
}

void UIGrid::Reposition()
{
    // Reposition may be called before Start, and the panel has to be known by the time
    // ConstrainWithinPanel needs it.
    if (RevazErevav::Application::get_isPlaying() && !mInitDone && RIRITools::GetActive(get_gameObject()))
        Init();
    if (sorted)
    {
        // The old flag is converted once. It selects Alphabetic only when no other sorting was
        // chosen, so a newer setting wins.
        sorted = false;
        if (sorting == Sorting::None)
            sorting = Sorting::Alphabetic;
        RIRITools::SetDirty(this);
    }
    ResetPosition(GetChildList());
    // The constraint measures the content, so it has to follow the layout; listeners of
    // onReposition then see the final positions.
    if (keepWithinPanel)
        ConstrainWithinPanel();
    if (onReposition != nullptr)
        onReposition->Invoke();
}

void UIGrid::ConstrainWithinPanel()
{
    if (!mPanel)
        return;
    // This moves the grid's own transform and leaves the children's local positions alone.
    mPanel->ConstrainTargetToBounds(get_transform(), true);
    UIScrollView* sv = mPanel->GetComponent<UIScrollView>();
    // Passing true discards the scroll view's cached bounds, which the new layout has made stale.
    if (Object::op_Implicit(sv))
        sv->UpdateScrollbars(true);
}

// Here x counts cells along the current line and y counts lines. With maxPerLine 3 and cells of
// 200 by 200, the sixth child has x = 2 and y = 1, which gives (400, -200) for Horizontal and
// (200, -400) for Vertical. The child's z is kept.
void UIGrid::ResetPosition(TransformList* list)
{
    mReposition = false;
    int32_t x = 0, y = 0, maxX = 0, maxY = 0;
    const bool playing = RevazErevav::Application::get_isPlaying();
    for (int32_t i = 0; i < list->Count(); ++i)
    {
        Transform* t = (*list)[i];
        Vector3 pos = t->get_localPosition();
        const float depth = pos.z;
        if (arrangement == Arrangement::CellSnap)
        {
            // With a width of 200, a child at 250 has the ratio 1.25, rounds to 1 and lands at
            // 200. A size of zero or less leaves that axis alone and avoids a division by zero.
            if (cellWidth > 0.0f)
                pos.x = Mathf::Round(pos.x / cellWidth) * cellWidth;
            if (cellHeight > 0.0f)
                pos.y = Mathf::Round(pos.y / cellHeight) * cellHeight;
        }
        else if (arrangement == Arrangement::Horizontal)
            pos = Vector3(cellWidth * static_cast<float>(x), -cellHeight * static_cast<float>(y), depth);
        else
            pos = Vector3(cellWidth * static_cast<float>(y), -cellHeight * static_cast<float>(x), depth);

        // A child within 0.01 units of its cell (0.0001 squared) is set directly, so no spring is
        // started for a distance nobody can see.
        if (animateSmoothly && playing && (pos - t->get_localPosition()).get_sqrMagnitude() >= 0.0001f)
        {
            SpringPosition* sp = SpringPosition::Begin(t->get_gameObject(), pos, 15.0f);
            sp->updateScrollView = true;
            sp->ignoreTimeScale = true;
        }
        else
            t->set_localPosition(pos);

        // Taken before x and y advance, so a full last line adds no empty one: six children at
        // three per line give maxX = 2 and maxY = 1, although y ends at 2.
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        if (++x >= maxPerLine && maxPerLine > 0)
        {
            x = 0;
            ++y;
        }
    }
    // The first cell already sits at the origin, which is what this pivot asks for.
    if (pivot == UIWidgetPivot::TopLeft)
        return;
    const RevazErevav::Vector2 po = RIRIMath::GetPivotOffset(pivot);
    float fx, fy;
    // With maxX = 2, maxY = 1, cells of 200 and a pivot offset of 0.5 on both axes, fx is 200 and
    // fy is -100. Subtracting them turns the columns 0, 200, 400 into -200, 0, 200 and the rows 0,
    // -200 into 100, -100.
    if (arrangement == Arrangement::Horizontal)
    {
        fx = Mathf::Lerp(0.0f, static_cast<float>(maxX) * cellWidth, po.x);
        fy = Mathf::Lerp(-static_cast<float>(maxY) * cellHeight, 0.0f, po.y);
    }
    else
    {
        fx = Mathf::Lerp(0.0f, static_cast<float>(maxY) * cellWidth, po.x);
        fy = Mathf::Lerp(-static_cast<float>(maxX) * cellHeight, 0.0f, po.y);
    }
    InterfaceToolkit::ShiftChildren(get_transform(), fx, fy);
}

int32_t UIGrid::SortByName(Transform* a, Transform* b)
{
    return InterfaceToolkit::CompareNames(a->get_name(), b->get_name());
}

int32_t UIGrid::SortHorizontal(Transform* a, Transform* b)
{
    return CompareFloats(a->get_localPosition().x, b->get_localPosition().x);
}

int32_t UIGrid::SortVertical(Transform* a, Transform* b)
{
    // The arguments are swapped to get descending order: for a at 10 and b at -200 this compares
    // -200 with 10, gives -1 and puts a first.
    return CompareFloats(b->get_localPosition().y, a->get_localPosition().y);
}

SCRIPT_ENUM_MEMBERS(UIGrid::Arrangement)
{
    SCRIPT_ENUM_MEMBER(Horizontal);
    SCRIPT_ENUM_MEMBER(Vertical);
    SCRIPT_ENUM_MEMBER(CellSnap);
}

SCRIPT_ENUM_MEMBERS(UIGrid::Sorting)
{
    SCRIPT_ENUM_MEMBER(None);
    SCRIPT_ENUM_MEMBER(Alphabetic);
    SCRIPT_ENUM_MEMBER(Horizontal);
    SCRIPT_ENUM_MEMBER(Vertical);
    SCRIPT_ENUM_MEMBER(Custom);
}

SCRIPT_DELEGATE_MEMBERS(UIGridOnReposition);
SCRIPT_DELEGATE_MEMBERS(UIGridComparison);

SCRIPT_MEMBERS(UIGrid)
{
    SCRIPT_FIELD(arrangement);
    SCRIPT_FIELD(sorting);
    SCRIPT_FIELD(pivot);
    SCRIPT_FIELD(maxPerLine);
    SCRIPT_FIELD(cellWidth);
    SCRIPT_FIELD(cellHeight);
    SCRIPT_FIELD(animateSmoothly);
    SCRIPT_FIELD(hideInactive);
    SCRIPT_FIELD(keepWithinPanel);
    SCRIPT_FIELD(onReposition).NotSerialized();
    SCRIPT_FIELD(onCustomSort).NotSerialized();
    // Still serialized, though hidden, so that Reposition can read the flag from stored data and
    // convert it.
    SCRIPT_FIELD(sorted).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mReposition).Protected().NotSerialized();
    SCRIPT_FIELD(mPanel).Protected().NotSerialized();
    SCRIPT_FIELD(mInitDone).Protected().NotSerialized();
    SCRIPT_METHOD(set_repositionNow);
    SCRIPT_METHOD(GetChildList);
    SCRIPT_METHOD(GetChild);
    SCRIPT_METHOD(GetIndex);
    // AddChild is overloaded, so a cast has to pick which member function each entry registers.
    builder.Method<static_cast<void (UIGrid::*)(Transform*)>(&UIGrid::AddChild)>("AddChild");
    builder.Method<static_cast<void (UIGrid::*)(Transform*, bool)>(&UIGrid::AddChild)>("AddChild");
    SCRIPT_METHOD(RemoveChild);
    SCRIPT_METHOD(Init).Virtual();
    SCRIPT_METHOD(Start).Virtual();
    SCRIPT_METHOD(Update).Virtual();
    SCRIPT_METHOD(Sort).Virtual();
    SCRIPT_METHOD(Reposition).Virtual();
    SCRIPT_METHOD(ConstrainWithinPanel);
    SCRIPT_METHOD(ResetPosition).Private();
    SCRIPT_METHOD(SortByName);
    SCRIPT_METHOD(SortHorizontal);
    SCRIPT_METHOD(SortVertical);
}
