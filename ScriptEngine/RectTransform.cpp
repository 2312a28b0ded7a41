// RectTransform's, the tracker's and RectTransformUtility's members: internal calls for what the
// engine keeps, script logic over them for corners, edges, rays and flips.
#include "ScriptEngine/RectTransform.h"

#include "Platform/ScriptRuntime/InternalCalls/RectTransformCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/RectTransformUtilityCalls.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/Canvas.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/InternalCalls.h"
#include "ScriptEngine/Rendering.h"

namespace RevazErevav
{
// Registers the enums, event delegate, tracker and classes behind rect transforms with the script
// runtime, and implements their methods. The plain properties hold no copy here: each get or set
// is a CallEngine round trip. Corners, edge and size setters, rays and flips are built on top of
// those properties, usually by reading a whole Vector2, changing one axis and writing it back, so
// the other axis keeps its value. Screen points go from a ray to a hit on the rectangle's plane
// and then to local space. The one piece of state kept on this side is the static delegate of
// reapply handlers.
SCRIPT_ENUM_MEMBERS(DrivenTransformProperties)
{
    SCRIPT_ENUM_MEMBER(None);
    // All is -1, which as an int32_t has every bit set, so a mask test against it matches any
    // single property below.
    SCRIPT_ENUM_MEMBER(All);
    SCRIPT_ENUM_MEMBER(AnchoredPositionX);
    SCRIPT_ENUM_MEMBER(AnchoredPositionY);
    SCRIPT_ENUM_MEMBER(AnchoredPositionZ);
    SCRIPT_ENUM_MEMBER(Rotation);
    SCRIPT_ENUM_MEMBER(ScaleX);
    SCRIPT_ENUM_MEMBER(ScaleY);
    SCRIPT_ENUM_MEMBER(ScaleZ);
    SCRIPT_ENUM_MEMBER(AnchorMinX);
    SCRIPT_ENUM_MEMBER(AnchorMinY);
    SCRIPT_ENUM_MEMBER(AnchorMaxX);
    SCRIPT_ENUM_MEMBER(AnchorMaxY);
    SCRIPT_ENUM_MEMBER(SizeDeltaX);
    SCRIPT_ENUM_MEMBER(SizeDeltaY);
    SCRIPT_ENUM_MEMBER(PivotX);
    SCRIPT_ENUM_MEMBER(PivotY);
    // From here on the names are unions of the single bits above. AnchoredPosition is 2 + 4 = 6,
    // AnchoredPosition3D adds 8 for 14, and Anchors is AnchorMin 768 + AnchorMax 3072 = 3840. A
    // change to a single bit's value has to be carried into its unions in the header.
    SCRIPT_ENUM_MEMBER(AnchoredPosition);
    SCRIPT_ENUM_MEMBER(AnchoredPosition3D);
    SCRIPT_ENUM_MEMBER(Scale);
    SCRIPT_ENUM_MEMBER(AnchorMin);
    SCRIPT_ENUM_MEMBER(AnchorMax);
    SCRIPT_ENUM_MEMBER(Anchors);
    SCRIPT_ENUM_MEMBER(SizeDelta);
    SCRIPT_ENUM_MEMBER(Pivot);
}

SCRIPT_ENUM_MEMBERS(RectTransformEdge)
{
    SCRIPT_ENUM_MEMBER(Left);
    SCRIPT_ENUM_MEMBER(Right);
    SCRIPT_ENUM_MEMBER(Top);
    SCRIPT_ENUM_MEMBER(Bottom);
}

// The values double as vector indices: SetSizeWithCurrentAnchors casts the axis straight to 0 for
// x or 1 for y, so they can't be renumbered freely.
SCRIPT_ENUM_MEMBERS(RectTransformAxis)
{
    SCRIPT_ENUM_MEMBER(Horizontal);
    SCRIPT_ENUM_MEMBER(Vertical);
}

SCRIPT_DELEGATE_MEMBERS(RectTransform::ReapplyDrivenProperties);

SCRIPT_MEMBERS(RectTransform)
{
    // Registered as private although the C++ member is public; scripts subscribe through the add
    // and remove methods instead.
    SCRIPT_STATIC_FIELD(reapplyDrivenProperties).Private();
    SCRIPT_METHOD(get_rect);
    SCRIPT_METHOD(get_anchorMin);
    SCRIPT_METHOD(set_anchorMin);
    SCRIPT_METHOD(get_anchorMax);
    SCRIPT_METHOD(set_anchorMax);
    SCRIPT_METHOD(get_anchoredPosition);
    SCRIPT_METHOD(set_anchoredPosition);
    SCRIPT_METHOD(get_sizeDelta);
    SCRIPT_METHOD(set_sizeDelta);
    SCRIPT_METHOD(get_pivot);
    SCRIPT_METHOD(set_pivot);
    SCRIPT_METHOD(add_reapplyDrivenProperties);
    SCRIPT_METHOD(remove_reapplyDrivenProperties);
    SCRIPT_METHOD(SendReapplyDrivenProperties);
    SCRIPT_METHOD(GetLocalCorners);
    SCRIPT_METHOD(GetWorldCorners);
    SCRIPT_METHOD(SetInsetAndSizeFromParentEdge);
    SCRIPT_METHOD(SetSizeWithCurrentAnchors);
    SCRIPT_METHOD(GetParentSize).Private();
}

Rect RectTransform::get_rect()
{
    // The engine call writes its answer into this local, which is passed as an output argument
    // after the object.
    Rect value(0.0f, 0.0f, 0.0f, 0.0f);
    CallEngine<InternalCalls::RectTransform::INTERNAL_get_rect>(this, value);
    return value;
}

// Writes the getter and setter of one Vector2 property. The name is pasted into both the method
// names and the INTERNAL_get_ and INTERNAL_set_ calls, so a new property needs engine calls
// spelled exactly the same way, as well as declarations in the header and entries in the member
// list.
#define RECT_TRANSFORM_VECTOR2_PROPERTY(Name)                                                                      \
    Vector2 RectTransform::get_##Name()                                                                            \
    {                                                                                                              \
        Vector2 value(0.0f, 0.0f);                                                                                 \
        CallEngine<InternalCalls::RectTransform::INTERNAL_get_##Name>(this, value);                                \
        return value;                                                                                              \
    }                                                                                                              \
    void RectTransform::set_##Name(Vector2 value)                                                                  \
    {                                                                                                              \
        CallEngine<InternalCalls::RectTransform::INTERNAL_set_##Name>(this, value);                                \
    }

RECT_TRANSFORM_VECTOR2_PROPERTY(anchorMin)
RECT_TRANSFORM_VECTOR2_PROPERTY(anchorMax)
RECT_TRANSFORM_VECTOR2_PROPERTY(anchoredPosition)
RECT_TRANSFORM_VECTOR2_PROPERTY(sizeDelta)
RECT_TRANSFORM_VECTOR2_PROPERTY(pivot)

#undef RECT_TRANSFORM_VECTOR2_PROPERTY

void RectTransform::add_reapplyDrivenProperties(ReapplyDrivenProperties* handler)
{
    // Combining yields the delegate to use from now on, so it has to be stored back; the field is
    // null until the first handler arrives.
    reapplyDrivenProperties = ScriptDelegateCombine(reapplyDrivenProperties, handler);
}

void RectTransform::remove_reapplyDrivenProperties(ReapplyDrivenProperties* handler)
{
    reapplyDrivenProperties = ScriptDelegateRemove(reapplyDrivenProperties, handler);
}

void RectTransform::SendReapplyDrivenProperties(RectTransform* driven)
{
    // With no handler subscribed the field is null and the notification is simply dropped.
    if (reapplyDrivenProperties != nullptr)
        reapplyDrivenProperties->Invoke(driven);
}

void RectTransform::GetLocalCorners(ScriptArrayOf<Vector3>* fourCornersArray)
{
    // Checked before the first write, so a refused array is never half filled. Elements past the
    // fourth of a longer array aren't touched.
    if (fourCornersArray == nullptr || fourCornersArray->GetLength() < 4)
    {
        Debug::LogError(ScriptRuntime::StringNewUTF8(
            "Calling GetLocalCorners with an array that is null or has less than 4 elements."));
        return;
    }
    // One read of the rectangle serves all four corners, which keeps them consistent and saves
    // further engine calls. The corners are relative to the transform's own space, with z at 0.
    const Rect rect = get_rect();
    const float x = rect.get_x();
    const float y = rect.get_y();
    const float xMax = rect.get_xMax();
    const float yMax = rect.get_yMax();
    (*fourCornersArray)[0] = Vector3(x, y, 0.0f);
    (*fourCornersArray)[1] = Vector3(x, yMax, 0.0f);
    (*fourCornersArray)[2] = Vector3(xMax, yMax, 0.0f);
    (*fourCornersArray)[3] = Vector3(xMax, y, 0.0f);
}

void RectTransform::GetWorldCorners(ScriptArrayOf<Vector3>* fourCornersArray)
{
    // GetLocalCorners makes the same test, but its early return wouldn't stop the loop below from
    // indexing the array, and its message would name the wrong method.
    if (fourCornersArray == nullptr || fourCornersArray->GetLength() < 4)
    {
        Debug::LogError(ScriptRuntime::StringNewUTF8(
            "Calling GetWorldCorners with an array that is null or has less than 4 elements."));
        return;
    }
    // The caller's array doubles as scratch space: it holds local corners first, then each is
    // replaced in place by its world position.
    GetLocalCorners(fourCornersArray);
    Transform* transform = get_transform();
    for (int32_t i = 0; i < 4; ++i)
        (*fourCornersArray)[i] = transform->TransformPoint((*fourCornersArray)[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    // Picks the vector index: 1 (y) for Top and Bottom, 0 (x) for Left and Right.
    const int32_t axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    // Right and Top lie at anchor 1, Left and Bottom at anchor 0.
    const bool end = edge == Edge::Right || edge == Edge::Top;
    const float anchorValue = end ? 1.0f : 0.0f;
    // Both anchors are moved to the same value on this axis. That makes the anchor span zero, so
    // the size delta set below is the full size, whatever the parent measures.
    Vector2 anchor = get_anchorMin();
    anchor.set_Item(axis, anchorValue);
    set_anchorMin(anchor);
    anchor = get_anchorMax();
    anchor.set_Item(axis, anchorValue);
    set_anchorMax(anchor);
    Vector2 sizeDelta = get_sizeDelta();
    sizeDelta.set_Item(axis, size);
    set_sizeDelta(sizeDelta);
    Vector2 anchoredPosition = get_anchoredPosition();
    const Vector2 pivot = get_pivot();
    // The position is that of the pivot, measured from the anchored edge. With inset 10, size 100
    // and pivot 0.5, Left gives 10 + 100 * 0.5 = 60, while Right gives -10 - 0.5 * 100 = -60,
    // since inward is negative from the far edge.
    anchoredPosition.set_Item(axis, end ? -inset - (1.0f - pivot.get_Item(axis)) * size
                                        : inset + size * pivot.get_Item(axis));
    set_anchoredPosition(anchoredPosition);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const int32_t index = static_cast<int32_t>(axis);
    Vector2 sizeDelta = get_sizeDelta();
    const Vector2 parentSize = GetParentSize();
    const Vector2 anchorMax = get_anchorMax();
    const Vector2 anchorMin = get_anchorMin();
    // The size delta is what remains after the part the anchors already stretch over. For a size
    // of 300 in a parent 400 wide with anchors at 0.25 and 0.75, it is 300 - 400 * 0.5 = 100.
    sizeDelta.set_Item(index, size - parentSize.get_Item(index) * (anchorMax.get_Item(index) - anchorMin.get_Item(index)));
    set_sizeDelta(sizeDelta);
}

Vector2 RectTransform::GetParentSize()
{
    RectTransform* parent = ScriptViewAs<RectTransform>(get_parent());
    // Without a usable RectTransform parent the size counts as zero, so SetSizeWithCurrentAnchors
    // stores the requested size unchanged.
    if (!Object::op_Implicit(parent))
        return Vector2(0.0f, 0.0f);
    return parent->get_rect().get_size();
}

SCRIPT_MEMBERS(DrivenRectTransformTracker)
{
    SCRIPT_METHOD(Add);
    SCRIPT_METHOD(Clear);
}

// Arguments are dropped, yet the method stays registered so that scripts calling it still run.
void DrivenRectTransformTracker::Add(Object*, RectTransform*, DrivenTransformProperties) {}

void DrivenRectTransformTracker::Clear() {}

SCRIPT_MEMBERS(RectTransformUtility)
{
    SCRIPT_METHOD(RectangleContainsScreenPoint);
    // The cast selects one of two overloads, as the bare method address would be ambiguous. Both
    // go under the same script name and differ by signature.
    builder.Method<static_cast<Vector2 (*)(Vector2, Transform*, Canvas*)>(&RectTransformUtility::VaderAdjustPoint)>(
        "VaderAdjustPoint");
    builder.Method<static_cast<void (*)(Vector2, Transform*, Canvas*, Vector2&)>(
        &RectTransformUtility::VaderAdjustPoint)>("VaderAdjustPoint");
    SCRIPT_METHOD(VaderAdjustRect);
    SCRIPT_METHOD(ScreenPointToWorldPointInRectangle);
    SCRIPT_METHOD(ScreenPointToRay);
    SCRIPT_METHOD(ScreenPointToLocalPointInRectangle);
    SCRIPT_METHOD(FlipLayoutOnAxis);
    SCRIPT_METHOD(FlipLayoutAxes);
    SCRIPT_METHOD(GetTransposed).Private();
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, Camera* cam)
{
    return CallEngine<InternalCalls::RectTransformUtility::INTERNAL_CALL_RectangleContainsScreenPoint>(
        rect, screenPoint, cam);
}

Vector2 RectTransformUtility::VaderAdjustPoint(Vector2 point, Transform* elementTransform, Canvas* canvas)
{
    Vector2 output(0.0f, 0.0f);
    // Four arguments select the overload that fills an output.
    VaderAdjustPoint(point, elementTransform, canvas, output);
    return output;
}

void RectTransformUtility::VaderAdjustPoint(Vector2 point, Transform* elementTransform, Canvas* canvas,
                                            Vector2& output)
{
    CallEngine<InternalCalls::RectTransformUtility::INTERNAL_CALL_VaderAdjustPoint>(point, elementTransform, canvas,
                                                                                    output);
}

Rect RectTransformUtility::VaderAdjustRect(RectTransform* rectTransform, Canvas* canvas)
{
    return CallEngine<InternalCalls::RectTransformUtility::VaderAdjustRect, Rect>(rectTransform, canvas);
}

Ray RectTransformUtility::ScreenPointToRay(Camera* cam, Vector2 screenPos)
{
    // Without a camera, screen coordinates are taken as world x and y: point (200, 150) starts at
    // (200, 150, -100) and meets a plane at z = 0 after a distance of 100.
    if (Object::op_Inequality(cam, nullptr))
        return cam->ScreenPointToRay(Vector3(screenPos.x, screenPos.y, 0.0f));
    return Ray(Vector3(screenPos.x, screenPos.y, -100.0f), Vector3::get_forward());
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screenPoint, Camera* cam,
                                                              Vector3& worldPoint)
{
    // Cleared before anything can fail, so a false result comes with a zero point.
    worldPoint = Vector3(0.0f, 0.0f, 0.0f);
    const Ray ray = ScreenPointToRay(cam, screenPoint);
    if (rect == nullptr)
        ScriptRuntime::RaiseNullReference();
    const Quaternion rotation = rect->get_rotation();
    // The plane passes through the transform's position and faces along its rotated back axis. It
    // has no edges, so a true result means the plane was hit, not that the point lies inside the
    // rectangle.
    const Plane plane(rotation * Vector3::get_back(), rect->get_position());
    float distance = 0.0f;
    if (!plane.Raycast(ray, distance))
        return false;
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint, Camera* cam,
                                                              Vector2& localPoint)
{
    localPoint = Vector2(0.0f, 0.0f);
    Vector3 worldPoint;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, worldPoint))
        return false;
    // A null rect has already raised in the call above. The hit lies on the rectangle's own plane,
    // so dropping local z loses nothing but rounding.
    const Vector3 local = rect->InverseTransformPoint(worldPoint);
    localPoint = Vector2(local.x, local.y);
    return true;
}

void RectTransformUtility::FlipLayoutOnAxis(RectTransform* rect, int32_t axis, bool keepPositioning, bool recursive)
{
    if (Object::op_Equality(rect, nullptr))
        return;
    if (recursive)
    {
        for (int32_t i = 0; i < rect->get_childCount(); ++i)
        {
            RectTransform* child = ScriptViewAs<RectTransform>(rect->GetChild(i));
            // Children that aren't rect transforms are skipped along with everything beneath them.
            // The others are always flipped in full, since keepPositioning applies only to the
            // rect first passed in.
            if (Object::op_Inequality(child, nullptr))
                FlipLayoutOnAxis(child, axis, false, true);
        }
    }
    Vector2 pivot = rect->get_pivot();
    pivot.set_Item(axis, 1.0f - pivot.get_Item(axis));
    rect->set_pivot(pivot);
    // The pivot is mirrored even when positioning is kept; only the position and anchors are
    // spared.
    if (keepPositioning)
        return;
    Vector2 anchoredPosition = rect->get_anchoredPosition();
    anchoredPosition.set_Item(axis, -anchoredPosition.get_Item(axis));
    rect->set_anchoredPosition(anchoredPosition);
    Vector2 anchorMin = rect->get_anchorMin();
    Vector2 anchorMax = rect->get_anchorMax();
    // Saved because the minimum is overwritten before the maximum is worked out. Mirroring also
    // swaps their roles, which keeps min below max: anchors 0.1 and 0.4 become 0.6 and 0.9.
    const float previousMin = anchorMin.get_Item(axis);
    anchorMin.set_Item(axis, 1.0f - anchorMax.get_Item(axis));
    anchorMax.set_Item(axis, 1.0f - previousMin);
    rect->set_anchorMin(anchorMin);
    rect->set_anchorMax(anchorMax);
}

void RectTransformUtility::FlipLayoutAxes(RectTransform* rect, bool keepPositioning, bool recursive)
{
    if (Object::op_Equality(rect, nullptr))
        return;
    if (recursive)
    {
        for (int32_t i = 0; i < rect->get_childCount(); ++i)
        {
            RectTransform* child = ScriptViewAs<RectTransform>(rect->GetChild(i));
            if (Object::op_Inequality(child, nullptr))
                FlipLayoutAxes(child, false, true);
        }
    }
    rect->set_pivot(GetTransposed(rect->get_pivot()));
    rect->set_sizeDelta(GetTransposed(rect->get_sizeDelta()));
    // Pivot and size have been swapped by now in either case, so a 100 by 40 size delta becomes 40
    // by 100 even when position and anchors stay.
    if (keepPositioning)
        return;
    rect->set_anchoredPosition(GetTransposed(rect->get_anchoredPosition()));
    rect->set_anchorMin(GetTransposed(rect->get_anchorMin()));
    rect->set_anchorMax(GetTransposed(rect->get_anchorMax()));
}

Vector2 RectTransformUtility::GetTransposed(Vector2 input)
{
    return Vector2(input.y, input.x);
}
} // namespace RevazErevav
