// The bodies of RevazErevav.RectTransform's and RevazErevav.RectTransformUtility's internal
// calls: the rect transform's five values and its rectangle, the hit test and the snapping.
#include "Platform/ScriptRuntime/InternalCalls/RectTransformCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/RectTransformUtilityCalls.h"
#include "Runtime/camera/Camera.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/ui/Canvas.h"
#include "Runtime/ui/RectTransform.h"
#include "Runtime/ui/RectTransformUtility.h"
#include "Runtime/ui/bindings/UIBindings.h"

namespace rect_transform_bindings
{
// Throws when the script object has no native rect transform, so the getters and setters below can
// use the result at once.
UI::RectTransform& ScriptRectTransformOf(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrThrow<UI::RectTransform>(self);
}

// The getters answer through a pointer to the caller's record, and this writes both fields
// together.
void CopyOut(const Vector2f& value, ScriptRecords::Vector2* out)
{
    *out = ScriptRecords::Vector2{value.x, value.y};
}

// Reads through the pointer without a null test, so the caller must pass a real record.
Vector2f In(const ScriptRecords::Vector2* value)
{
    return Vector2f{value->x, value->y};
}

// GetRect may have to compute the rectangle first, so even this getter can do layout work. The
// four numbers are copied out at once, because the reference points into the rect transform's
// cache.
void RectTransform_INTERNAL_get_rect(ScriptingObjectPtr self, ScriptRecords::Rect* out)
{
    const Rectf& rect = ScriptRectTransformOf(self).GetRect();
    *out = ScriptRecords::Rect{rect.x, rect.y, rect.width, rect.height};
}

void RectTransform_INTERNAL_get_anchorMin(ScriptingObjectPtr self, ScriptRecords::Vector2* out)
{
    CopyOut(ScriptRectTransformOf(self).GetAnchorMin(), out);
}

// A value that is not finite would lay the element and everything under it out at NaN: the five
// values refuse it where it enters and keep what they held.
void RectTransform_INTERNAL_set_anchorMin(ScriptingObjectPtr self, const ScriptRecords::Vector2* value)
{
    UI::RectTransform& transform = ScriptRectTransformOf(self);
    // Both components are checked before either is stored: a value of (NaN, 3) changes neither x
    // nor y.
    if (FiniteScriptValueOrRefuse(transform, "RectTransform.anchorMin", {value->x, value->y}))
        transform.SetAnchorMin(In(value));
}

void RectTransform_INTERNAL_get_anchorMax(ScriptingObjectPtr self, ScriptRecords::Vector2* out)
{
    CopyOut(ScriptRectTransformOf(self).GetAnchorMax(), out);
}

// Checks only that the numbers are finite. Nothing here holds them between 0 and 1 or compares
// them with the minimum anchor.
void RectTransform_INTERNAL_set_anchorMax(ScriptingObjectPtr self, const ScriptRecords::Vector2* value)
{
    UI::RectTransform& transform = ScriptRectTransformOf(self);
    if (FiniteScriptValueOrRefuse(transform, "RectTransform.anchorMax", {value->x, value->y}))
        transform.SetAnchorMax(In(value));
}

void RectTransform_INTERNAL_get_anchoredPosition(ScriptingObjectPtr self, ScriptRecords::Vector2* out)
{
    CopyOut(ScriptRectTransformOf(self).GetAnchoredPosition(), out);
}

// A finite value can still change nothing, because the setter skips one that nearly equals the
// stored value. At 1000 the tolerance is 0.001, so setting 1000.0005 leaves 1000 in place and
// sends no notification.
void RectTransform_INTERNAL_set_anchoredPosition(ScriptingObjectPtr self, const ScriptRecords::Vector2* value)
{
    UI::RectTransform& transform = ScriptRectTransformOf(self);
    if (FiniteScriptValueOrRefuse(transform, "RectTransform.anchoredPosition", {value->x, value->y}))
        transform.SetAnchoredPosition(In(value));
}

void RectTransform_INTERNAL_get_sizeDelta(ScriptingObjectPtr self, ScriptRecords::Vector2* out)
{
    CopyOut(ScriptRectTransformOf(self).GetSizeDelta(), out);
}

// Negative sizes pass, as they are finite, and they have a use: with anchors 0 and 1 across a
// parent 200 wide, a size delta of -20 gives a width of 180.
void RectTransform_INTERNAL_set_sizeDelta(ScriptingObjectPtr self, const ScriptRecords::Vector2* value)
{
    UI::RectTransform& transform = ScriptRectTransformOf(self);
    if (FiniteScriptValueOrRefuse(transform, "RectTransform.sizeDelta", {value->x, value->y}))
        transform.SetSizeDelta(In(value));
}

void RectTransform_INTERNAL_get_pivot(ScriptingObjectPtr self, ScriptRecords::Vector2* out)
{
    CopyOut(ScriptRectTransformOf(self).GetPivot(), out);
}

// Moving the pivot also changes what the rect getter answers, since that rectangle is relative to
// the pivot. A width of 100 starts at x = -50 with pivot 0.5 and at x = 0 with pivot 0.
void RectTransform_INTERNAL_set_pivot(ScriptingObjectPtr self, const ScriptRecords::Vector2* value)
{
    UI::RectTransform& transform = ScriptRectTransformOf(self);
    if (FiniteScriptValueOrRefuse(transform, "RectTransform.pivot", {value->x, value->y}))
        transform.SetPivot(In(value));
}

// The rect and the camera use the lookup that does not throw, because the test gives a null in
// either place a meaning: no rect answers true, and no camera takes the world corners as screen
// coordinates.
bool RectTransformUtility_INTERNAL_CALL_RectangleContainsScreenPoint(ScriptingObjectPtr rect,
                                                                     const ScriptRecords::Vector2* point,
                                                                     ScriptingObjectPtr camera)
{
    return UI::RectTransformUtility::RectangleContainsScreenPoint(
        ScriptingObjectToObject<UI::RectTransform>(rect), In(point), ScriptingObjectToObject<Camera>(camera));
}

// The element is looked up as a transform of whatever kind, since point snapping needs only its
// matrix and its parents. The out record is written in each case, with the unchanged point where
// snapping does not apply.
void RectTransformUtility_INTERNAL_CALL_VaderAdjustPoint(const ScriptRecords::Vector2* point,
                                                         ScriptingObjectPtr transform, ScriptingObjectPtr canvas,
                                                         ScriptRecords::Vector2* out)
{
    CopyOut(UI::RectTransformUtility::VaderAdjustPoint(In(point), ScriptingObjectToTransform(transform),
                                                       ScriptingObjectToObject<UI::Canvas>(canvas)),
            out);
}

// Unlike the rect getter, this returns its record by value. A missing rect gives four zeros, while
// a missing canvas gives the element's own rectangle back unsnapped.
ScriptRecords::Rect RectTransformUtility_VaderAdjustRect(ScriptingObjectPtr rect, ScriptingObjectPtr canvas)
{
    const Rectf adjusted = UI::RectTransformUtility::VaderAdjustRect(ScriptingObjectToObject<UI::RectTransform>(rect),
                                                                     ScriptingObjectToObject<UI::Canvas>(canvas));
    return ScriptRecords::Rect{adjusted.x, adjusted.y, adjusted.width, adjusted.height};
}

// The rectangle has a getter only, as it follows from the five values; each of those has a getter
// and a setter.
const InternalCallEntry kRectTransformCalls[] = {
    INTERNAL_CALL_ENTRY(RectTransform, INTERNAL_get_rect),
    INTERNAL_CALL_ENTRY(RectTransform, INTERNAL_get_anchorMin),
    INTERNAL_CALL_ENTRY(RectTransform, INTERNAL_set_anchorMin),
    INTERNAL_CALL_ENTRY(RectTransform, INTERNAL_get_anchorMax),
    INTERNAL_CALL_ENTRY(RectTransform, INTERNAL_set_anchorMax),
    INTERNAL_CALL_ENTRY(RectTransform, INTERNAL_get_anchoredPosition),
    INTERNAL_CALL_ENTRY(RectTransform, INTERNAL_set_anchoredPosition),
    INTERNAL_CALL_ENTRY(RectTransform, INTERNAL_get_sizeDelta),
    INTERNAL_CALL_ENTRY(RectTransform, INTERNAL_set_sizeDelta),
    INTERNAL_CALL_ENTRY(RectTransform, INTERNAL_get_pivot),
    INTERNAL_CALL_ENTRY(RectTransform, INTERNAL_set_pivot),
};

// These entries are static calls: the objects they work on arrive as ordinary arguments, and a
// null among them does not throw here.
const InternalCallEntry kRectTransformUtilityCalls[] = {
    INTERNAL_CALL_ENTRY(RectTransformUtility, INTERNAL_CALL_RectangleContainsScreenPoint),
    INTERNAL_CALL_ENTRY(RectTransformUtility, INTERNAL_CALL_VaderAdjustPoint),
    INTERNAL_CALL_ENTRY(RectTransformUtility, VaderAdjustRect),
};

// Two script classes share this file, so there are two groups, each binding one table to its full
// class name.
const InternalCallGroup kRectTransformGroups[] = {
    {"RevazErevav.RectTransform", kRectTransformCalls},
    {"RevazErevav.RectTransformUtility", kRectTransformUtilityCalls},
};
} // namespace rect_transform_bindings

// One span covers both groups, so a single registration of it brings in the rect transform and the
// utility together.
std::span<const InternalCallGroup> GetRectTransformBindingGroups()
{
    return rect_transform_bindings::kRectTransformGroups;
}
