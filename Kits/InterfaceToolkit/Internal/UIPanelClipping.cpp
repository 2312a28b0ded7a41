// The panel's clip region: its properties, the per-frame bounds in panel space, the visibility
// tests that cull widgets against it, corners and sides for anchors, anchoring and placing the
// region, and the offset that keeps content inside it.
#include <cmath>

#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Internal/RealTime.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Kits/InterfaceToolkit/Scrolling/UIScrollView.h"
#include "Kits/InterfaceToolkit/Tweens/SpringPosition.h"
#include "Kits/InterfaceToolkit/UI/UIRoot.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Time.h"

using RevazErevav::Camera;
using RevazErevav::Mathf;
using RevazErevav::Object;
using RevazErevav::Transform;
using Clipping = UIDrawCall::Clipping;

namespace
{
// The parent walks below use this as their loop condition, so each one ends at the first panel for
// which it is false. The const_cast is there because const pointers are passed in while the
// engine's test takes a non-const one.
bool ClipLive(const Object* obj)
{
    return Object::op_Implicit(const_cast<Object*>(obj));
}

// ConstrainButDontClip is left out on purpose: such a panel has a region of its own, but it does
// not count in get_clipCount.
bool ClipModeClips(Clipping clipping)
{
    return clipping == Clipping::SoftClip || clipping == Clipping::TextureMask;
}
}

void UIPanel::set_clipping(Clipping value)
{
    if (mClipping != value)
    {
        mResized = true;
        mClipping = value;
        // No frame has the number -1, so the next UpdateTransformMatrix call rebuilds the bounds
        // even if it already ran this frame. That is needed because GetViewSize reads another
        // source once the mode moves to or from None.
        mMatrixFrame = -1;
    }
}

int32_t UIPanel::get_clipCount()
{
    int32_t count = 0;
    // The walk starts at this panel and goes up through its parents. A soft-clipped panel inside a
    // ConstrainButDontClip panel inside a TextureMask panel gives 2.
    for (UIPanel* p = this; ClipLive(p); p = p->mParentPanel.Get())
    {
        if (ClipModeClips(p->mClipping))
            ++count;
    }
    return count;
}

void UIPanel::set_clipOffset(Vector2 value)
{
    // Changes of at most 0.001 on both axes are dropped without being stored. Since the comparison
    // is with the stored offset, a slow drift is still applied once its total passes the limit.
    if (std::fabs(mClipOffset.x - value.x) > 0.001f || std::fabs(mClipOffset.y - value.y) > 0.001f)
    {
        // The new offset is stored before the invalidation and the callback, so listeners of
        // onClipMove read the value that is now in force.
        mClipOffset = value;
        InvalidateClipping();
        if (onClipMove != nullptr)
            onClipMove->Invoke(this);
    }
}

void UIPanel::set_clipTexture(RevazErevav::Texture2D* value)
{
    if (mClipTexture.Get() != value)
        mClipTexture = value;
}

void UIPanel::set_baseClipRegion(Vector4 value)
{
    // The region holds its centre in x and y and its size in z and w. A change above 0.001 in one
    // component is enough to go on; otherwise neither the scroll view nor the listeners are told.
    if (std::fabs(mClipRange.x - value.x) > 0.001f || std::fabs(mClipRange.y - value.y) > 0.001f ||
        std::fabs(mClipRange.z - value.z) > 0.001f || std::fabs(mClipRange.w - value.w) > 0.001f)
    {
        mResized = true;
        RestartCullTimer();
        mClipRange = value;
        // Dropping the cached bounds before the calls below means a visibility test made from them
        // in this same frame works on the new region.
        mMatrixFrame = -1;
        // The scroll view settles first, so the move's listeners see its bars as they now are.
        UIScrollView* sv = GetComponent<UIScrollView>();
        if (RevazErevav::Object::op_Implicit(sv))
            sv->UpdatePosition();
        if (onClipMove != nullptr)
            onClipMove->Invoke(this);
    }
}

UIPanel::Vector4 UIPanel::get_finalClipRegion()
{
    const Vector2 size = GetViewSize();
    // The result is again a centre and a size. The clip offset moves only the centre, and with
    // clipping off the region is centred on the panel's origin and has the size of the screen.
    if (mClipping != Clipping::None)
        return Vector4(mClipRange.x + mClipOffset.x, mClipRange.y + mClipOffset.y, size.x, size.y);
    return Vector4(0.0f, 0.0f, size.x, size.y);
}

void UIPanel::set_clipSoftness(Vector2 value)
{
    if (mClipSoftness != value)
        mClipSoftness = value;
}

UIPanel::Vector2 UIPanel::GetViewSize()
{
    // ConstrainButDontClip also takes its size from the region; only None falls back to the
    // screen.
    if (mClipping != Clipping::None)
        return Vector2(mClipRange.z, mClipRange.w);
    return RIRITools::get_screenSize();
}

void UIPanel::InvalidateClipping()
{
    mResized = true;
    mMatrixFrame = -1;
    RestartCullTimer();
    BetterList<UIPanel*>* panels = get_list();
    for (int32_t i = 0; i < panels->size; ++i)
    {
        UIPanel* p = (*panels->buffer)[i];
        // Only direct children are matched here, and the recursive call reaches their own children
        // in turn. The test against this keeps the panel from recursing into itself.
        if (p != this && p->mParentPanel.Get() == this)
            p->InvalidateClipping();
    }
}

void UIPanel::RestartCullTimer()
{
    // The first change after creation ends the suspension at once.
    mCullTime = mCullTime == 0.0f ? 0.001f : RealTime::get_time() + 0.15f;
}

void UIPanel::UpdateTransformMatrix()
{
    const int32_t frame = RevazErevav::Time::get_frameCount();
    // The matrix and bounds are computed once per frame however many widgets are tested. A change
    // to the transform, region or offset after that is seen in the same frame only if mMatrixFrame
    // was set back to -1.
    if (mMatrixFrame == frame)
        return;
    mMatrixFrame = frame;
    worldToLocal = get_cachedTransform()->get_worldToLocalMatrix();
    // Half the size is taken on each side of the centre. With an offset of 10, a region centre of
    // 0 and a width of 200, the bounds in x run from -90 to 110.
    const Vector2 size = GetViewSize() * 0.5f;
    const float x = mClipOffset.x + mClipRange.x;
    const float y = mClipOffset.y + mClipRange.y;
    mMin = Vector2(x - size.x, y - size.y);
    mMax = Vector2(x + size.x, y + size.y);
}

// Tests four world points as one shape by comparing their bounding box in panel space with the
// clip bounds. Unlike the test for a single point, it looks at neither alpha nor the clipping
// mode, so callers decide whether it applies.
bool UIPanel::IsVisible(Vector3 a, Vector3 b, Vector3 c, Vector3 d)
{
    UpdateTransformMatrix();
    a = worldToLocal.MultiplyPoint3x4(a);
    b = worldToLocal.MultiplyPoint3x4(b);
    c = worldToLocal.MultiplyPoint3x4(c);
    d = worldToLocal.MultiplyPoint3x4(d);
    const float minX = Mathf::Min(Mathf::Min(a.x, b.x), Mathf::Min(c.x, d.x));
    const float maxX = Mathf::Max(Mathf::Max(a.x, b.x), Mathf::Max(c.x, d.x));
    const float minY = Mathf::Min(Mathf::Min(a.y, b.y), Mathf::Min(c.y, d.y));
    const float maxY = Mathf::Max(Mathf::Max(a.y, b.y), Mathf::Max(c.y, d.y));
    // Touching an edge counts as visible, and z is ignored. The test errs towards visible: a
    // rotated quad can miss the region while its bounding box still overlaps it.
    return maxX >= mMin.x && maxY >= mMin.y && minX <= mMax.x && minY <= mMax.y;
}

bool UIPanel::IsVisible(Vector3 worldPos)
{
    if (mAlpha < 0.001f)
        return false;
    // These modes hide nothing, so the point is accepted without updating the matrix.
    if (mClipping == Clipping::None || mClipping == Clipping::ConstrainButDontClip)
        return true;
    UpdateTransformMatrix();
    const Vector3 pos = worldToLocal.MultiplyPoint3x4(worldPos);
    return pos.x >= mMin.x && pos.x <= mMax.x && pos.y >= mMin.y && pos.y <= mMax.y;
}

bool UIPanel::IsVisible(UIWidget* w)
{
    ScriptArrayOf<Vector3>* corners = nullptr;
    Vector3 c[4];
    // The widget has to pass against this panel and each ancestor that is tested. Each is tested
    // separately, so a widget that overlaps two nested regions passes even if it lies outside the
    // part they share.
    for (UIPanel* p = this; ClipLive(p); p = p->mParentPanel.Get())
    {
        // A panel that doesn't cut its content is skipped, unless the widget asks to be hidden off
        // screen. It is then tested even with clipping None, where the bounds have the size of the
        // screen.
        if ((p->mClipping == Clipping::None || p->mClipping == Clipping::ConstrainButDontClip) && !w->hideIfOffScreen)
            continue;
        // The corners are fetched only when a panel first needs them and then reused for its
        // ancestors. They stay in world space because IsVisible takes its points by value and
        // transforms its own copies.
        if (corners == nullptr)
        {
            corners = w->get_worldCorners();
            for (int32_t i = 0; i < 4; ++i)
                c[i] = (*corners)[i];
        }
        if (!p->IsVisible(c[0], c[1], c[2], c[3]))
            return false;
    }
    return true;
}

bool UIPanel::Affects(UIWidget* w)
{
    if (!ClipLive(w))
        return false;
    UIPanel* expected = w->panel.Get();
    if (!ClipLive(expected))
        return false;
    // Climbs from this panel looking for the one that owns the widget, so the answer is true when
    // that owner is this panel or an ancestor reached through the check below.
    for (UIPanel* p = this; ClipLive(p); p = p->mParentPanel.Get())
    {
        if (p == expected)
            return true;
        // The climb goes past a panel only if it has cumulative clipping; at the first one without
        // it, panels further up are not considered.
        if (!p->get_hasCumulativeClipping())
            return false;
    }
    return false;
}

ScriptArrayOf<UIPanel::Vector3>* UIPanel::get_worldCorners()
{
    // The array is made once and refilled by later calls, so a caller that needs the values for
    // longer must copy them.
    if (mCorners == nullptr)
        mCorners = ScriptNewArray<Vector3>(4);
    if (mClipping != Clipping::None)
    {
        // The corners run bottom left, top left, top right, bottom right. They are built from the
        // region in panel space and then moved to world space by the transform.
        const float x0 = mClipOffset.x + mClipRange.x - 0.5f * mClipRange.z;
        const float y0 = mClipOffset.y + mClipRange.y - 0.5f * mClipRange.w;
        const float x1 = x0 + mClipRange.z;
        const float y1 = y0 + mClipRange.w;
        Transform* t = get_cachedTransform();
        (*mCorners)[0] = t->TransformPoint(Vector3(x0, y0, 0.0f));
        (*mCorners)[1] = t->TransformPoint(Vector3(x0, y1, 0.0f));
        (*mCorners)[2] = t->TransformPoint(Vector3(x1, y1, 0.0f));
        (*mCorners)[3] = t->TransformPoint(Vector3(x1, y0, 0.0f));
        return mCorners;
    }
    Camera* cam = get_anchorCamera();
    if (ClipLive(cam))
        return RIRITools::GetWorldCorners(cam, get_cameraRayDistance());
    const Vector2 size = GetViewSize();
    const float w = size.x * 0.5f;
    const float h = size.y * 0.5f;
    (*mCorners)[0] = Vector3(-w, -h, 0.0f);
    (*mCorners)[1] = Vector3(-w, h, 0.0f);
    (*mCorners)[2] = Vector3(w, h, 0.0f);
    (*mCorners)[3] = Vector3(w, -h, 0.0f);
    // Without a camera the corners are centred on the world origin, and the panel's position is
    // added only when anchorOffset is set.
    if (anchorOffset)
    {
        const Vector3 pos = get_cachedTransform()->get_position();
        for (int32_t i = 0; i < 4; ++i)
            (*mCorners)[i] = (*mCorners)[i] + pos;
    }
    return mCorners;
}

ScriptArrayOf<UIPanel::Vector3>* UIPanel::get_localCorners()
{
    if (mClipping == Clipping::None)
    {
        ScriptArrayOf<Vector3>* corners = get_worldCorners();
        Transform* t = get_cachedTransform();
        // The conversion overwrites the array that get_worldCorners returned, so a pointer kept
        // from that call now sees local values.
        for (int32_t i = 0; i < 4; ++i)
            (*corners)[i] = t->InverseTransformPoint((*corners)[i]);
        return corners;
    }
    if (mCorners == nullptr)
        mCorners = ScriptNewArray<Vector3>(4);
    // The region is already stored in the panel's own space, so unlike in get_worldCorners no
    // transform is applied.
    const float x0 = mClipOffset.x + mClipRange.x - 0.5f * mClipRange.z;
    const float y0 = mClipOffset.y + mClipRange.y - 0.5f * mClipRange.w;
    const float x1 = x0 + mClipRange.z;
    const float y1 = y0 + mClipRange.w;
    (*mCorners)[0] = Vector3(x0, y0, 0.0f);
    (*mCorners)[1] = Vector3(x0, y1, 0.0f);
    (*mCorners)[2] = Vector3(x1, y1, 0.0f);
    (*mCorners)[3] = Vector3(x1, y0, 0.0f);
    return mCorners;
}

ScriptArrayOf<UIPanel::Vector3>* UIPanel::GetSides(Transform* relativeTo)
{
    if (mClipping != Clipping::None)
    {
        if (mSides == nullptr)
            mSides = ScriptNewArray<Vector3>(4);
        const float x0 = mClipOffset.x + mClipRange.x - 0.5f * mClipRange.z;
        const float y0 = mClipOffset.y + mClipRange.y - 0.5f * mClipRange.w;
        const float x1 = x0 + mClipRange.z;
        const float y1 = y0 + mClipRange.w;
        // The four results are edge midpoints in the order left, top, right, bottom. Anchor code
        // relies on this order: it reads x from entries 0 and 2, and y from entries 3 and 1.
        const float cx = (x0 + x1) * 0.5f;
        const float cy = (y0 + y1) * 0.5f;
        Transform* t = get_cachedTransform();
        (*mSides)[0] = t->TransformPoint(Vector3(x0, cy, 0.0f));
        (*mSides)[1] = t->TransformPoint(Vector3(cx, y1, 0.0f));
        (*mSides)[2] = t->TransformPoint(Vector3(x1, cy, 0.0f));
        (*mSides)[3] = t->TransformPoint(Vector3(cx, y0, 0.0f));
        if (ClipLive(relativeTo))
        {
            for (int32_t i = 0; i < 4; ++i)
                (*mSides)[i] = relativeTo->InverseTransformPoint((*mSides)[i]);
        }
        return mSides;
    }
    Camera* cam = get_anchorCamera();
    if (ClipLive(cam) && anchorOffset)
    {
        ScriptArrayOf<Vector3>* sides = RIRITools::GetSides(cam, get_cameraRayDistance());
        // The panel's position is in world space, so it has to be added before a side is converted
        // to the space of relativeTo.
        const Vector3 pos = get_cachedTransform()->get_position();
        for (int32_t i = 0; i < 4; ++i)
        {
            (*sides)[i] = (*sides)[i] + pos;
            if (ClipLive(relativeTo))
                (*sides)[i] = relativeTo->InverseTransformPoint((*sides)[i]);
        }
        return sides;
    }
    return UIRect::GetSides(relativeTo);
}

void UIPanel::OnAnchor()
{
    // With clipping off there is no region to place, so the anchors leave the panel as it is.
    if (mClipping == Clipping::None)
        return;
    Transform* trans = get_cachedTransform();
    Transform* parent = trans->get_parent();
    const Vector2 size = GetViewSize();
    const Vector3 offset = trans->get_localPosition();
    float lt, bt, rt, tt;

    // When all four edges share one target, its sides are fetched once instead of once per edge.
    if (leftAnchor->target == bottomAnchor->target && leftAnchor->target == rightAnchor->target &&
        leftAnchor->target == topAnchor->target)
    {
        ScriptArrayOf<Vector3>* sides = leftAnchor->GetSides(parent);
        if (sides != nullptr)
        {
            // The fraction picks a place between two opposite sides and the offset is added to it.
            // With sides at -100 and 300, a fraction of 0.25 and an offset of 10, the edge lands
            // at 10.
            lt = RIRIMath::Lerp((*sides)[0].x, (*sides)[2].x, leftAnchor->relative) + leftAnchor->absolute;
            rt = RIRIMath::Lerp((*sides)[0].x, (*sides)[2].x, rightAnchor->relative) + rightAnchor->absolute;
            bt = RIRIMath::Lerp((*sides)[3].y, (*sides)[1].y, bottomAnchor->relative) + bottomAnchor->absolute;
            tt = RIRIMath::Lerp((*sides)[3].y, (*sides)[1].y, topAnchor->relative) + topAnchor->absolute;
        }
        else
        {
            // Without sides the target is treated as a single point, so the fractions play no part
            // and only the offsets set the edges apart.
            const Vector3 lp = GetLocalPos(leftAnchor, parent);
            lt = lp.x + leftAnchor->absolute;
            bt = lp.y + bottomAnchor->absolute;
            rt = lp.x + rightAnchor->absolute;
            tt = lp.y + topAnchor->absolute;
        }
    }
    else
    {
        // With differing targets each edge asks its own anchor, again falling back to a single
        // point when there are no sides. An anchor without a target returns the value passed as
        // free.
        const auto edge = [&](AnchorPoint* anchor, bool horizontal, float free) {
            if (!anchor->target)
                return free;
            ScriptArrayOf<Vector3>* sides = anchor->GetSides(parent);
            if (sides != nullptr)
                return horizontal ? RIRIMath::Lerp((*sides)[0].x, (*sides)[2].x, anchor->relative) + anchor->absolute
                                  : RIRIMath::Lerp((*sides)[3].y, (*sides)[1].y, anchor->relative) + anchor->absolute;
            const Vector3 lp = GetLocalPos(anchor, parent);
            return (horizontal ? lp.x : lp.y) + anchor->absolute;
        };
        lt = edge(leftAnchor, true, mClipRange.x - 0.5f * size.x);
        rt = edge(rightAnchor, true, mClipRange.x + 0.5f * size.x);
        bt = edge(bottomAnchor, false, mClipRange.y - 0.5f * size.y);
        tt = edge(topAnchor, false, mClipRange.y + 0.5f * size.y);
    }

    // Anchored edges are measured in the parent's space, while the region is relative to the panel
    // and gets the clip offset added again when used. With an edge at 110, the panel at 50 and an
    // offset of 10, the stored edge is 50.
    lt -= offset.x + mClipOffset.x;
    rt -= offset.x + mClipOffset.x;
    bt -= offset.y + mClipOffset.y;
    tt -= offset.y + mClipOffset.y;

    const float newX = Mathf::Lerp(lt, rt, 0.5f);
    const float newY = Mathf::Lerp(bt, tt, 0.5f);
    // The size never falls below 2 or below the softness, even if the anchors cross. A span of -30
    // with a softness of 4 gives a width of 4 around the midpoint of the two edges.
    const float w = Mathf::Max(rt - lt, Mathf::Max(2.0f, mClipSoftness.x));
    const float h = Mathf::Max(tt - bt, Mathf::Max(2.0f, mClipSoftness.y));
    set_baseClipRegion(Vector4(newX, newY, w, h));
}

void UIPanel::SetRect(float x, float y, float width, float height)
{
    // The size is rounded to a whole number and its lowest bit is cleared, so 101.4 becomes 100.
    // An even size around a whole centre puts the edges on whole units too.
    int32_t finalWidth = Mathf::FloorToInt(width + 0.5f) & ~1;
    int32_t finalHeight = Mathf::FloorToInt(height + 0.5f) & ~1;
    const float cx = Mathf::Floor(x + 0.5f);
    const float cy = Mathf::Floor(y + 0.5f);
    // Sizes that round to less than 2 are raised to 2, so zero or negative input still gives a
    // region with an area.
    finalWidth = Mathf::Max(finalWidth, 2);
    finalHeight = Mathf::Max(finalHeight, 2);
    set_baseClipRegion(Vector4(cx, cy, static_cast<float>(finalWidth), static_cast<float>(finalHeight)));

    if (get_isAnchored())
    {
        Transform* parent = get_cachedTransform()->get_parent();
        // Edges without a target are skipped because SetHorizontal and SetVertical read the
        // target's position when the anchor has no rect.
        if (leftAnchor->target)
            leftAnchor->SetHorizontal(parent, x);
        if (rightAnchor->target)
            rightAnchor->SetHorizontal(parent, x + width);
        if (bottomAnchor->target)
            bottomAnchor->SetVertical(parent, y);
        if (topAnchor->target)
            topAnchor->SetVertical(parent, y + height);
    }
}

UIPanel::Vector3 UIPanel::CalculateConstrainOffset(Vector2 min, Vector2 max)
{
    const Vector4 cr = get_finalClipRegion();
    Vector2 areaMin(cr.x - cr.z * 0.5f, cr.y - cr.w * 0.5f);
    Vector2 areaMax(cr.x + cr.z * 0.5f, cr.y + cr.w * 0.5f);
    // Soft borders take their width off both ends of each axis. A region 200 wide around 0 with a
    // softness of 10 leaves -90 to 90 for the content.
    if (softBorderPadding && mClipping == Clipping::SoftClip)
    {
        areaMin.x += mClipSoftness.x;
        areaMin.y += mClipSoftness.y;
        areaMax.x -= mClipSoftness.x;
        areaMax.y -= mClipSoftness.y;
    }
    const Vector2 offset = RIRIMath::ConstrainRect(min, max, areaMin, areaMax);
    return Vector3(offset.x, offset.y, 0.0f);
}

bool UIPanel::ConstrainTargetToBounds(RevazErevav::Transform* target, RevazErevav::Bounds& targetBounds, bool immediate)
{
    Vector3 min = targetBounds.get_min();
    Vector3 max = targetBounds.get_max();
    float ps = 1.0f;
    // Without clipping the area has the size of the screen, so the bounds are divided by the
    // root's factor before the comparison and the offset is multiplied back. With a factor of 2,
    // an edge at 600 is compared as 300, and a correction of -20 becomes -40.
    if (mClipping == Clipping::None)
    {
        UIRoot* rt = get_root();
        if (RevazErevav::Object::op_Implicit(rt))
            ps = rt->get_vaderSizeAdjustment();
    }
    if (ps != 1.0f)
    {
        min = min / ps;
        max = max / ps;
    }
    const Vector3 offset = CalculateConstrainOffset(Vector2(min.x, min.y), Vector2(max.x, max.y)) * ps;
    // A zero offset means the content already fits; false tells the caller that nothing was moved.
    if (offset.get_sqrMagnitude() <= 0.0f)
        return false;
    if (immediate)
    {
        target->set_localPosition(target->get_localPosition() + offset);
        // The caller's bounds move along with the target, so they still match it after the call.
        targetBounds.set_center(targetBounds.get_center() + offset);
        // A spring still running from an earlier call would pull the target away from the place
        // just set.
        SpringPosition* sp = target->GetComponent<SpringPosition>();
        if (RevazErevav::Object::op_Implicit(sp))
            sp->set_enabled(false);
    }
    else
    {
        // Here the target gets there over later frames, so targetBounds is left as it was. True
        // means a move has been started, not that it is finished.
        SpringPosition* sp = SpringPosition::Begin(target->get_gameObject(), target->get_localPosition() + offset, 13.0f);
        sp->ignoreTimeScale = true;
        sp->worldSpace = false;
    }
    return true;
}

bool UIPanel::ConstrainTargetToBounds(RevazErevav::Transform* target, bool immediate)
{
    // The bounds are measured in this panel's space and live only for this call, so the shift made
    // to them in immediate mode is dropped.
    RevazErevav::Bounds bounds = RIRIMath::CalculateRelativeWidgetBounds(get_cachedTransform(), target);
    return ConstrainTargetToBounds(target, bounds, immediate);
}
