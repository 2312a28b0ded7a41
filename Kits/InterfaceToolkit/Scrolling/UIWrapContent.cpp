/*
 * Recycles a fixed set of children along a scroll axis so that they can stand for a much longer
 * list. Start caches the panel and scroll view, collects and spaces the children, runs a first
 * WrapContent that fills the items, and then hooks OnMove to the panel so that later clip moves
 * run WrapContent again. An item's logical index is not stored: it is its local position divided
 * by itemSize, rounded. The sorts are what fill mChildren, so a child added afterwards takes no
 * part until one of them runs again.
 */
#include "Kits/InterfaceToolkit/Scrolling/UIWrapContent.h"

#include <cmath>
#include <cstring>
#include <string>

#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Scrolling/UIGrid.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Mathf.h"

using RevazErevav::Mathf;
using RevazErevav::Object;
using RevazErevav::Vector3;

UIWrapContent::UIWrapContent()
    : itemSize(100), cullContent(true), minIndex(0), maxIndex(0), onInitializeItem(nullptr), mHorizontal(false),
      mFirstTime(true), mChildren(ScriptNew<System::Collections::Generic::List<Transform*>>()), mReported(false)
{
}

void UIWrapContent::Start()
{
    // The sort must come first: it sets the cached references and the child list that WrapContent
    // works from.
    SortBasedOnScrollMovement();
    WrapContent();
    if (mScroll)
    {
        UIPanel* panel = mScroll->get_panel();
        if (panel != nullptr)
        {
            // The delegate is built from a method record, found by its name in the class's script
            // table. OnMove must therefore stay registered under exactly this name, or the panel
            // is given no callback and the list stops following the scroll.
            ScriptClass* klass = ScriptClassOf<UIWrapContent>();
            for (int i = 0, count = ScriptRuntime::ClassGetMethodCount(klass); i < count; ++i)
            {
                const ScriptMethod* method = ScriptRuntime::ClassGetMethod(klass, i);
                if (std::strcmp(ScriptRuntime::MethodGetName(method), "OnMove") == 0)
                    panel->onClipMove = ScriptDelegateCreate<UIPanel::OnClippingMoved>(this, method);
            }
        }
    }
    // Cleared after the first pass, during which items that did not jump were filled too. From
    // here on an item is filled when it jumps.
    mFirstTime = false;
}

void UIWrapContent::OnMove(UIPanel*)
{
    WrapContent();
}

// Raising maxIndex to minIndex makes the two equal, which WrapContent reads as no limit: a pair of
// 3 and 0 becomes 3 and 3, an endless list.
void UIWrapContent::OnValidate()
{
    if (maxIndex < minIndex)
        maxIndex = minIndex;
}

bool UIWrapContent::CacheScrollView()
{
    mTrans = get_transform();
    mPanel = RIRITools::FindInParents<UIPanel>(get_gameObject());
    // The scroll view is looked for on the object of the panel that was found, not further up.
    mScroll = mPanel ? mPanel->GetComponent<UIScrollView>() : nullptr;
    if (!mScroll)
    {
        // The flag limits the message to one per component, however often the sorts are called.
        if (!mReported)
        {
            mReported = true;
            RevazErevav::Debug::LogError(
                ScriptRuntime::StringNewUTF8((ScriptRuntime::StringToUTF8(RIRITools::GetHierarchy(get_gameObject())) +
                                              " needs a UIScrollView on a panel above it to wrap its content")
                                                 .c_str()),
                this);
        }
        return false;
    }
    // Just these two movements have a single axis to wrap along. Any other makes the sorts stop
    // before they touch the children, and logs nothing.
    if (mScroll->movement == UIScrollView::Movement::Horizontal)
        mHorizontal = true;
    else if (mScroll->movement == UIScrollView::Movement::Vertical)
        mHorizontal = false;
    else
        return false;
    return true;
}

void UIWrapContent::SortBasedOnScrollMovement()
{
    if (!CacheScrollView())
        return;
    mChildren->Clear();
    for (int32_t i = 0, count = mTrans->get_childCount(); i < count; ++i)
        mChildren->Add(mTrans->GetChild(i));
    InterfaceToolkit::SortTransforms(mChildren, mHorizontal ? &UIGrid::SortHorizontal : &UIGrid::SortVertical);
    ResetChildPositions();
}

// Lays the children out again but fills none of them; filling is left to WrapContent.
void UIWrapContent::SortAlphabetically()
{
    if (!CacheScrollView())
        return;
    mChildren->Clear();
    for (int32_t i = 0, count = mTrans->get_childCount(); i < count; ++i)
        mChildren->Add(mTrans->GetChild(i));
    InterfaceToolkit::SortTransforms(mChildren, &UIGrid::SortByName);
    ResetChildPositions();
}

// The first child goes to the origin and the rest follow to the right or downwards: at itemSize
// 100 a vertical list gets y 0, -100, -200. Logical indices in a vertical list thus run 0, -1, -2,
// and minIndex and maxIndex have to be given in those terms.
void UIWrapContent::ResetChildPositions()
{
    // In floats: an item size of 2^30 must not wrap the positions round to negative ones.
    for (int32_t i = 0; i < mChildren->Count(); ++i)
    {
        const float offset = static_cast<float>(i) * static_cast<float>(itemSize);
        (*mChildren)[i]->set_localPosition(mHorizontal ? Vector3(offset, 0.0f, 0.0f) : Vector3(0.0f, -offset, 0.0f));
    }
}

// Moves an item that lies more than half the list's length from the window's centre by one full
// length. With 5 items of 100, extents is 250 and span 500: around a centre of 0, an item at 300
// has candidate -200 and real index -2. Under limits 0 to 10 that index is refused and the item
// stays at 300.
void UIWrapContent::WrapContent()
{
    if (!mPanel || !mScroll || !mTrans)
        return;
    const int32_t count = mChildren->Count();
    const float extents = static_cast<float>(itemSize) * static_cast<float>(count) * 0.5f;
    const float span = extents * 2.0f;
    ScriptArrayOf<Vector3>* worldCorners = mPanel->get_worldCorners();
    Vector3 corners[4];
    // The corners are brought into the space of the items' local positions, so that both can be
    // compared directly. Corners 0 and 2 are opposite, which makes their midpoint the window's
    // centre.
    for (int i = 0; i < 4; ++i)
        corners[i] = mTrans->InverseTransformPoint((*worldCorners)[i]);
    const Vector3 center = Vector3::Lerp(corners[0], corners[2], 0.5f);
    const float size = static_cast<float>(itemSize);
    bool allWithinRange = true;
    const bool limited = minIndex != maxIndex;
    // The window is widened by one item size on both sides, so that an item whose position is just
    // outside but which still reaches in stays active. A window from -200 to 200 with size 100
    // keeps positions strictly between -300 and 300.
    const float lo = (mHorizontal ? corners[0].x : corners[0].y) - size;
    const float hi = (mHorizontal ? corners[2].x : corners[2].y) + size;
    for (int32_t i = 0; i < count; ++i)
    {
        Transform* t = (*mChildren)[i];
        Vector3 pos = t->get_localPosition();
        const float axis = mHorizontal ? pos.x : pos.y;
        const float centre = mHorizontal ? center.x : center.y;
        float distance = axis - centre;
        // Both comparisons are strict, so an item exactly at half the length stays put instead of
        // swapping ends on successive calls.
        if (distance < -extents || distance > extents)
        {
            const float candidate = distance < -extents ? axis + span : axis - span;
            distance = candidate - centre;
            const int32_t realIndex = Mathf::RoundToInt(candidate / size);
            if (!limited || (minIndex <= realIndex && realIndex <= maxIndex))
            {
                (mHorizontal ? pos.x : pos.y) = candidate;
                // The position must be stored before UpdateItem, which works out the real index
                // from it.
                t->set_localPosition(pos);
                UpdateItem(t, i);
                t->set_name(ScriptRuntime::StringNewUTF8(std::to_string(realIndex).c_str()));
            }
            else
                allWithinRange = false;
        }
        else if (mFirstTime)
            UpdateItem(t, i);

        if (cullContent)
        {
            // The window's edges are in this object's space, so the item is measured back from the
            // window's own centre there. Re-centring by the clip offset less this object's position
            // instead holds only for a clip region centred on its panel, and culls the wrong items
            // of any other window.
            const float position = distance + centre;
            RevazErevav::GameObject* go = t->get_gameObject();
            // A pressed item keeps its current active state, so one being held is not switched off
            // under the pointer.
            if (!UICamera::IsPressed(go))
                RIRITools::SetActive(go, position > lo && position < hi, false);
        }
    }
    // Restriction is turned on once a jump has been refused, that is, when an end of the limited
    // range is reached, and off while the needed jumps are all allowed.
    mScroll->restrictWithinPanel = !allWithinRange;
}

// Passes the callback two numbers: index is the item's slot in mChildren and stays the same while
// the item is recycled, realIndex is the place in the long list. At y -300 and itemSize 100
// realIndex is -3. mScroll must be set, which WrapContent has checked before it calls this.
void UIWrapContent::UpdateItem(Transform* item, int32_t index)
{
    if (onInitializeItem == nullptr)
        return;
    const Vector3 pos = item->get_localPosition();
    const int32_t realIndex = mScroll->movement == UIScrollView::Movement::Vertical
                                  ? Mathf::RoundToInt(pos.y / static_cast<float>(itemSize))
                                  : Mathf::RoundToInt(pos.x / static_cast<float>(itemSize));
    onInitializeItem->Invoke(item->get_gameObject(), index, realIndex);
}

SCRIPT_DELEGATE_MEMBERS(UIWrapContentOnInitializeItem);

SCRIPT_MEMBERS(UIWrapContent)
{
    SCRIPT_FIELD(itemSize);
    SCRIPT_FIELD(cullContent);
    SCRIPT_FIELD(minIndex);
    SCRIPT_FIELD(maxIndex);
    SCRIPT_FIELD(onInitializeItem).NotSerialized();
    SCRIPT_FIELD(mTrans).Protected().NotSerialized();
    SCRIPT_FIELD(mPanel).Protected().NotSerialized();
    SCRIPT_FIELD(mScroll).Protected().NotSerialized();
    SCRIPT_FIELD(mHorizontal).Protected().NotSerialized();
    SCRIPT_FIELD(mFirstTime).Protected().NotSerialized();
    SCRIPT_FIELD(mChildren).Protected().NotSerialized();
    SCRIPT_FIELD(mReported).Private().NotSerialized();
    SCRIPT_METHOD(Start).Virtual();
    SCRIPT_METHOD(SortBasedOnScrollMovement);
    SCRIPT_METHOD(SortAlphabetically);
    SCRIPT_METHOD(WrapContent);
    // Start finds this entry by its name when it hooks the panel.
    SCRIPT_METHOD(OnMove).Virtual();
    SCRIPT_METHOD(OnValidate);
    SCRIPT_METHOD(UpdateItem).Virtual();
    SCRIPT_METHOD(CacheScrollView).Private();
    SCRIPT_METHOD(ResetChildPositions).Private();
}
