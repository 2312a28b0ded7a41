// RIRIMath's work on widgets and cameras: bounds, moves and resizes in whole units that keep the
// anchors consistent, and conversions between screen, world and interface coordinates.
#include <cstdint>
#include <limits>
#include <string>

#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Mathf.h"

using RevazErevav::Bounds;
using RevazErevav::Camera;
using RevazErevav::Mathf;
using RevazErevav::Object;
using RevazErevav::Quaternion;
using RevazErevav::Transform;
using RevazErevav::Vector3;

namespace
{
// Clears the lowest bit (two's complement): 3 gives 2, -1 gives -2.
int32_t Evened(int32_t v)
{
    return v & ~1;
}
}

Bounds RIRIMath::CalculateAbsoluteWidgetBounds(Transform* trans)
{
    if (!Object::op_Implicit(trans))
        return Bounds(Vector3::get_zero(), Vector3::get_zero());
    ScriptArrayOf<UIWidget*>* widgets = trans->GetComponentsInChildren<UIWidget>();
    constexpr float kMax = std::numeric_limits<float>::max();
    // The box starts inside out, so the first corner replaces both extremes.
    Vector3 vMin(kMax, kMax, kMax);
    Vector3 vMax(-kMax, -kMax, -kMax);
    // Without a counted widget the extremes would still be the inverted start values, so this
    // decides whether they may be used.
    bool found = false;
    for (int32_t i = 0; i < widgets->GetLength(); ++i)
    {
        UIWidget* w = (*widgets)[i];
        if (!w->get_enabled())
            continue;
        found = true;
        ScriptArrayOf<Vector3>* corners = w->get_worldCorners();
        for (int32_t j = 0; j < 4; ++j)
        {
            vMin = Vector3::Min((*corners)[j], vMin);
            vMax = Vector3::Max((*corners)[j], vMax);
        }
    }
    if (!found)
        return Bounds(trans->get_position(), Vector3::get_zero());
    // Starting from a box of no size at one extreme and stretching it to the other spans exactly
    // the two, without drawing in the origin.
    Bounds b(vMin, Vector3::get_zero());
    b.Encapsulate(vMax);
    return b;
}

Bounds RIRIMath::CalculateRelativeWidgetBounds(Transform* trans)
{
    // trans serves as both the space measured in and the top of the walk.
    return CalculateRelativeWidgetBounds(trans, trans, false);
}

Bounds RIRIMath::CalculateRelativeWidgetBounds(Transform* trans, bool considerInactive)
{
    return CalculateRelativeWidgetBounds(trans, trans, considerInactive);
}

Bounds RIRIMath::CalculateRelativeWidgetBounds(Transform* relativeTo, Transform* content)
{
    return CalculateRelativeWidgetBounds(relativeTo, content, false);
}

namespace
{
// The state of one walk down a hierarchy: the fixed conversion into the target space, and the box
// grown so far. vMin and vMax must start inverted, and they mean nothing until found is set.
struct RelativeBox
{
    RevazErevav::Matrix4x4 toLocal;
    bool considerInactive;
    Vector3 vMin, vMax;
    bool found;

    // Converts each corner before comparing, so the box is aligned to the target space's axes even
    // when the widget is rotated against them.
    void Grow(ScriptArrayOf<Vector3>* corners)
    {
        for (int32_t j = 0; j < 4; ++j)
        {
            const Vector3 v = toLocal.MultiplyPoint3x4((*corners)[j]);
            vMin = Vector3::Min(v, vMin);
            vMax = Vector3::Max(v, vMax);
        }
        found = true;
    }

    // Goes depth first through the children. The tests run from the widest effect to the
    // narrowest: an inactive node or disabled panel ends its whole branch, a clipping panel
    // replaces its branch with its region, and a disabled widget leaves out only itself.
    void Visit(Transform* node, bool root)
    {
        if (!Object::op_Implicit(node) || (!considerInactive && !RIRITools::GetActive(node->get_gameObject())))
            return;
        // The panel on the starting node is ignored, so measuring a clipping panel's own content
        // gives the extent of its children and not its region.
        UIPanel* p = root ? nullptr : node->GetComponent<UIPanel>();
        if (Object::op_Implicit(p) && !p->get_enabled())
            return;
        // A clipping panel's children are clipped to its region.
        if (Object::op_Implicit(p) && p->get_clipping() != UIDrawCall::Clipping::None)
        {
            Grow(p->get_worldCorners());
            return;
        }
        // A widget does not end the walk, since it can have further widgets below it.
        UIWidget* w = node->GetComponent<UIWidget>();
        if (Object::op_Implicit(w) && w->get_enabled())
            Grow(w->get_worldCorners());
        const int32_t count = node->get_childCount();
        for (int32_t i = 0; i < count; ++i)
            Visit(node->GetChild(i), false);
    }
};

// The layer picks the camera and space the coordinates, passed separately because
// ScreenToParentPixels takes them from different objects.
RIRIMath::Vector2 ScreenToSpaceOf(RIRIMath::Vector2 pos, int32_t layer, Transform* space)
{
    Camera* cam = RIRITools::FindCameraForLayer(layer);
    if (!Object::op_Implicit(cam))
    {
        const std::string message = "No camera found for layer " + std::to_string(layer);
        RevazErevav::Debug::LogWarning(ScriptRuntime::StringNewUTF8(message.c_str()));
        return pos;
    }
    const Vector3 world = cam->ScreenToWorldPoint(Vector3(pos.x, pos.y, 0.0f));
    const Vector3 local = space->InverseTransformPoint(world);
    return RIRIMath::Vector2(local.x, local.y);
}
}

RIRIMath::Vector2 RIRIMath::ScreenToPixels(Vector2 pos, Transform* relativeTo)
{
    return ScreenToSpaceOf(pos, relativeTo->get_gameObject()->get_layer(), relativeTo);
}

// The camera still comes from relativeTo's own layer, not its parent's. An object without a parent
// is measured in its own space.
RIRIMath::Vector2 RIRIMath::ScreenToParentPixels(Vector2 pos, Transform* relativeTo)
{
    Transform* parent = relativeTo->get_parent();
    return ScreenToSpaceOf(pos, relativeTo->get_gameObject()->get_layer(),
                           Object::op_Implicit(parent) ? parent : relativeTo);
}

// View coordinates are the link between the cameras: a point in the middle of worldCam's view,
// (0.5, 0.5), lands in the middle of uiCam's. Without a parent, local and world positions agree,
// so the point needs no conversion.
Vector3 RIRIMath::WorldToLocalPoint(Vector3 worldPos, Camera* worldCam, Camera* uiCam, Transform* relativeTo)
{
    const Vector3 p = uiCam->ViewportToWorldPoint(worldCam->WorldToViewportPoint(worldPos));
    if (!Object::op_Implicit(relativeTo))
        return p;
    Transform* parent = relativeTo->get_parent();
    return Object::op_Implicit(parent) ? parent->InverseTransformPoint(p) : p;
}

// Converts as WorldToLocalPoint does and writes the result as trans's position. A local position
// is relative to the parent, hence the step into the parent's space.
void RIRIMath::OverlayPosition(Transform* trans, Vector3 worldPos, Camera* worldCam, Camera* myCam)
{
    const Vector3 p = myCam->ViewportToWorldPoint(worldCam->WorldToViewportPoint(worldPos));
    Transform* parent = trans->get_parent();
    trans->set_localPosition(Object::op_Implicit(parent) ? parent->InverseTransformPoint(p) : p);
}

// Finds the camera by trans's layer; if there is none, trans stays where it is.
void RIRIMath::OverlayPosition(Transform* trans, Vector3 worldPos, Camera* worldCam)
{
    Camera* myCam = RIRITools::FindCameraForLayer(trans->get_gameObject()->get_layer());
    if (Object::op_Implicit(myCam))
        OverlayPosition(trans, worldPos, worldCam, myCam);
}

// Each object's layer picks its own camera, and both have to be found before trans is moved.
void RIRIMath::OverlayPosition(Transform* trans, Transform* target)
{
    Camera* myCam = RIRITools::FindCameraForLayer(trans->get_gameObject()->get_layer());
    Camera* worldCam = RIRITools::FindCameraForLayer(target->get_gameObject()->get_layer());
    if (Object::op_Implicit(myCam) && Object::op_Implicit(worldCam))
        OverlayPosition(trans, target->get_position(), worldCam, myCam);
}

void RIRIMath::MoveWidget(UIRect* w, float x, float y)
{
    MoveRect(w, x, y);
}

void RIRIMath::MoveRect(UIRect* rect, float x, float y)
{
    // Rounds halves upwards: 2.5 gives 3 and -2.5 gives -2, whereas RoundToInt takes halves away
    // from zero.
    const int32_t ix = Mathf::FloorToInt(x + 0.5f);
    const int32_t iy = Mathf::FloorToInt(y + 0.5f);
    Transform* t = rect->get_cachedTransform();
    t->set_localPosition(t->get_localPosition() + Vector3(static_cast<float>(ix), static_cast<float>(iy), 0.0f));

    // An anchored edge is defined by its offset from a target, so the offsets take the same
    // whole-unit shift as the position; otherwise the two would disagree.
    int32_t anchored = 0;
    if (rect->leftAnchor->target)
    {
        ++anchored;
        rect->leftAnchor->absolute += ix;
    }
    if (rect->rightAnchor->target)
    {
        ++anchored;
        rect->rightAnchor->absolute += ix;
    }
    if (rect->bottomAnchor->target)
    {
        ++anchored;
        rect->bottomAnchor->absolute += iy;
    }
    if (rect->topAnchor->target)
    {
        ++anchored;
        rect->topAnchor->absolute += iy;
    }
    if (anchored != 0)
        rect->UpdateAnchors();
}

void RIRIMath::AdjustWidget(UIWidget* w, float left, float bottom, float right, float top)
{
    // The default limits: at least 2 by 2, at most 100000 each way.
    AdjustWidget(w, left, bottom, right, top, 2, 2, 100000, 100000);
}

void RIRIMath::AdjustWidget(UIWidget* w, float left, float bottom, float right, float top, int32_t minWidth,
                            int32_t minHeight)
{
    AdjustWidget(w, left, bottom, right, top, minWidth, minHeight, 100000, 100000);
}

// The four amounts say how far each edge moves along the widget's own axes, right and up being
// positive. They are rounded, turned into a shift of the pivot, and the new size is limited, with
// a correction to the shift. Position and size are written next, and the anchors last, since they
// are worked out from both.
void RIRIMath::AdjustWidget(UIWidget* w, float left, float bottom, float right, float top, int32_t minWidth,
                            int32_t minHeight, int32_t maxWidth, int32_t maxHeight)
{
    const Vector2 piv = w->get_pivotOffset();
    Transform* t = w->get_cachedTransform();
    const Quaternion rot = t->get_localRotation();

    int32_t iLeft = Mathf::FloorToInt(left + 0.5f);
    int32_t iBottom = Mathf::FloorToInt(bottom + 0.5f);
    int32_t iRight = Mathf::FloorToInt(right + 0.5f);
    int32_t iTop = Mathf::FloorToInt(top + 0.5f);

    // A centred pivot moves by half of what one edge moves, so an odd amount would leave it on a
    // half unit: 3 becomes 2 and the centre moves by 1.
    if (piv.x == 0.5f && (iLeft == 0 || iRight == 0))
    {
        iLeft = Evened(iLeft);
        iRight = Evened(iRight);
    }
    if (piv.y == 0.5f && (iBottom == 0 || iTop == 0))
    {
        iBottom = Evened(iBottom);
        iTop = Evened(iTop);
    }

    // The position is stored in the parent's space, so the movements are turned by the widget's
    // rotation first.
    const float fl = static_cast<float>(iLeft);
    const float fb = static_cast<float>(iBottom);
    const float fr = static_cast<float>(iRight);
    const float ft = static_cast<float>(iTop);
    const Vector3 rotatedTL = rot * Vector3(fl, ft, 0.0f);
    const Vector3 rotatedTR = rot * Vector3(fr, ft, 0.0f);
    const Vector3 rotatedBL = rot * Vector3(fl, fb, 0.0f);
    const Vector3 rotatedBR = rot * Vector3(fr, fb, 0.0f);
    const Vector3 rotatedL = rot * Vector3(fl, 0.0f, 0.0f);
    const Vector3 rotatedR = rot * Vector3(fr, 0.0f, 0.0f);
    const Vector3 rotatedT = rot * Vector3(0.0f, ft, 0.0f);
    const Vector3 rotatedB = rot * Vector3(0.0f, fb, 0.0f);

    // How far the pivot point travels. A corner pivot goes with its corner; along an axis where
    // the pivot is central, it goes by the mean of the two edges. With a central pivot and only
    // the right edge moved by 10, the shift is 5. A pivot that is none of the nine gets no shift
    // here.
    Vector3 offset = Vector3::get_zero();
    if (piv.x == 0.0f && piv.y == 1.0f)
        offset = rotatedTL;
    else if (piv.x == 1.0f && piv.y == 0.0f)
        offset = rotatedBR;
    else if (piv.x == 0.0f && piv.y == 0.0f)
        offset = rotatedBL;
    else if (piv.x == 1.0f && piv.y == 1.0f)
        offset = rotatedTR;
    else if (piv.x == 0.0f && piv.y == 0.5f)
        offset = rotatedL + (rotatedT + rotatedB) * 0.5f;
    else if (piv.x == 1.0f && piv.y == 0.5f)
        offset = rotatedR + (rotatedT + rotatedB) * 0.5f;
    else if (piv.x == 0.5f && piv.y == 1.0f)
        offset = rotatedT + (rotatedL + rotatedR) * 0.5f;
    else if (piv.x == 0.5f && piv.y == 0.0f)
        offset = rotatedB + (rotatedL + rotatedR) * 0.5f;
    else if (piv.x == 0.5f && piv.y == 0.5f)
        offset = (rotatedL + rotatedR + rotatedT + rotatedB) * 0.5f;
    // A rotation out of the plane could give the shift some depth; the widget keeps its own.
    offset.z = 0.0f;

    // The widget's own minimum can raise the caller's but not lower it.
    minWidth = Mathf::Max(minWidth, w->get_minWidth());
    minHeight = Mathf::Max(minHeight, w->get_minHeight());

    // The sizes are summed wide: an edge dragged to the end of the integer range would otherwise
    // wrap the size round to a negative one and stop it at the minimum instead of the maximum.
    Vector3 constraint = Vector3::get_zero();
    // Moving the left edge right shrinks the widget: a width of 100 with left at 10 gives 90.
    int64_t sumWidth = static_cast<int64_t>(w->get_width()) + iRight - static_cast<int64_t>(iLeft);
    int64_t sumHeight = static_cast<int64_t>(w->get_height()) + iTop - static_cast<int64_t>(iBottom);
    const int64_t limitWidth = sumWidth < minWidth ? minWidth : (sumWidth > maxWidth ? maxWidth : sumWidth);
    if (limitWidth != sumWidth)
    {
        // Corrects the shift for the movement the limits refused. Width 100, minimum 20, left
        // moved by 150 and the pivot on the left edge: the sum is -50, excess 70, and the shift
        // drops from 150 to 80. The widget then spans 80..100 and its right edge has not moved.
        const float excess = static_cast<float>(limitWidth - sumWidth);
        if (iLeft != 0)
            constraint.x -= Mathf::Lerp(excess, 0.0f, piv.x);
        else
            constraint.x += Mathf::Lerp(0.0f, excess, piv.x);
        sumWidth = limitWidth;
    }
    const int64_t limitHeight =
        sumHeight < minHeight ? minHeight : (sumHeight > maxHeight ? maxHeight : sumHeight);
    if (limitHeight != sumHeight)
    {
        // The same correction vertically, with the bottom edge in the place of the left.
        const float excess = static_cast<float>(limitHeight - sumHeight);
        if (iBottom != 0)
            constraint.y -= Mathf::Lerp(excess, 0.0f, piv.y);
        else
            constraint.y += Mathf::Lerp(0.0f, excess, piv.y);
        sumHeight = limitHeight;
    }
    // Within the limits now, so back in range.
    int32_t finalWidth = static_cast<int32_t>(sumWidth);
    int32_t finalHeight = static_cast<int32_t>(sumHeight);
    // With a central pivot half the size lies on each side, so an even size keeps both edges on
    // whole units: 101 becomes 100.
    if (piv.x == 0.5f)
        finalWidth = Evened(finalWidth);
    if (piv.y == 0.5f)
        finalHeight = Evened(finalHeight);

    // offset is already rotated, while constraint was built along the widget's axes and is turned
    // only here.
    const Vector3 pos = t->get_localPosition() + offset + rot * constraint;
    t->set_localPosition(pos);
    w->SetDimensions(finalWidth, finalHeight);

    // Anchored edges get new offsets from the final position and size. With pos.x 50, a central
    // pivot and a width of 100, the left edge is at 0 and the right at 100.
    if (w->get_isAnchored())
    {
        Transform* parent = t->get_parent();
        const float x = pos.x - piv.x * static_cast<float>(finalWidth);
        const float y = pos.y - piv.y * static_cast<float>(finalHeight);
        if (w->leftAnchor->target)
            w->leftAnchor->SetHorizontal(parent, x);
        if (w->rightAnchor->target)
            w->rightAnchor->SetHorizontal(parent, x + static_cast<float>(finalWidth));
        if (w->bottomAnchor->target)
            w->bottomAnchor->SetVertical(parent, y);
        if (w->topAnchor->target)
            w->topAnchor->SetVertical(parent, y + static_cast<float>(finalHeight));
    }
}

void RIRIMath::ResizeWidget(UIWidget* w, UIWidgetPivot pivot, float x, float y, int32_t minWidth,
                            int32_t minHeight)
{
    ResizeWidget(w, pivot, x, y, minWidth, minHeight, 100000, 100000);
}

// Turns the drag of one handle into movements of the edges it touches and leaves limits, position
// and anchors to AdjustWidget.
void RIRIMath::ResizeWidget(UIWidget* w, UIWidgetPivot pivot, float x, float y, int32_t minWidth,
                            int32_t minHeight, int32_t maxWidth, int32_t maxHeight)
{
    if (pivot == UIWidgetPivot::Center)
    {
        // The change in size is made even so that it splits equally between opposite edges: from
        // 100 to a wanted 107 the difference of 7 becomes 6, the edges move by -3 and 3, and the
        // width is 106.
        const int32_t diffX = Evened(Mathf::RoundToInt(x - static_cast<float>(w->get_width())));
        const int32_t diffY = Evened(Mathf::RoundToInt(y - static_cast<float>(w->get_height())));
        // A wanted growth of one unit is evened to 0 and leaves the widget untouched.
        if (diffX == 0 && diffY == 0)
            return;
        AdjustWidget(w, static_cast<float>(-diffX / 2), static_cast<float>(-diffY / 2), static_cast<float>(diffX / 2),
                     static_cast<float>(diffY / 2), minWidth, minHeight, maxWidth, maxHeight);
        return;
    }
    // The drag is given in the parent's axes, so the inverse rotation brings it into the widget's,
    // where edges move. AdjustWidget applies the rotation again to the resulting shift.
    const Vector3 v = Quaternion::Inverse(w->get_cachedTransform()->get_localRotation()) * Vector3(x, y, 0.0f);
    // Edges the handle does not touch stay at 0, which AdjustWidget reads as an edge that must
    // stay put when a limit is reached.
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    switch (pivot)
    {
    case UIWidgetPivot::TopLeft: left = v.x; top = v.y; break;
    case UIWidgetPivot::Top: top = v.y; break;
    case UIWidgetPivot::TopRight: right = v.x; top = v.y; break;
    case UIWidgetPivot::Left: left = v.x; break;
    case UIWidgetPivot::Right: right = v.x; break;
    case UIWidgetPivot::BottomLeft: left = v.x; bottom = v.y; break;
    case UIWidgetPivot::Bottom: bottom = v.y; break;
    case UIWidgetPivot::BottomRight: right = v.x; bottom = v.y; break;
    // A value that is no known handle changes nothing.
    default: return;
    }
    AdjustWidget(w, left, bottom, right, top, minWidth, minHeight, maxWidth, maxHeight);
}

Bounds RIRIMath::CalculateRelativeWidgetBounds(Transform* relativeTo, Transform* content, bool considerInactive)
{
    if (!Object::op_Implicit(content) || !Object::op_Implicit(relativeTo))
        return Bounds(Vector3::get_zero(), Vector3::get_zero());
    constexpr float kMax = std::numeric_limits<float>::max();
    // The matrix is read once and used for the whole walk.
    RelativeBox box{relativeTo->get_worldToLocalMatrix(), considerInactive, Vector3(kMax, kMax, kMax),
                    Vector3(-kMax, -kMax, -kMax), false};
    // Marked as the root, so a panel on content itself neither clips nor hides what lies below it.
    box.Visit(content, true);
    if (!box.found)
        return Bounds(Vector3::get_zero(), Vector3::get_zero());
    Bounds b(box.vMin, Vector3::get_zero());
    b.Encapsulate(box.vMax);
    return b;
}
