// RectTransform as scripts see it: anchors, anchored position, size delta, pivot and the
// rectangle (kept by the engine), corners, edge and size setters and the event of driven
// properties; the tracker of driven properties (nothing recorded in the player) and the static
// utility that hit-tests screen points, snaps to vaders and mirrors layouts.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Plane.h"
#include "ScriptEngine/Values/Ray.h"
#include "ScriptEngine/Values/Rect.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
class Camera;
class Canvas;

enum class DrivenTransformProperties : int32_t
{
    None = 0,
    All = -1,
    AnchoredPositionX = 2,
    AnchoredPositionY = 4,
    AnchoredPositionZ = 8,
    Rotation = 16,
    ScaleX = 32,
    ScaleY = 64,
    ScaleZ = 128,
    AnchorMinX = 256,
    AnchorMinY = 512,
    AnchorMaxX = 1024,
    AnchorMaxY = 2048,
    SizeDeltaX = 4096,
    SizeDeltaY = 8192,
    PivotX = 16384,
    PivotY = 32768,
    AnchoredPosition = 6,
    AnchoredPosition3D = 14,
    Scale = 224,
    AnchorMin = 768,
    AnchorMax = 3072,
    Anchors = 3840,
    SizeDelta = 12288,
    Pivot = 49152,
};

enum class RectTransformEdge : int32_t
{
    Left = 0,
    Right = 1,
    Top = 2,
    Bottom = 3,
};

enum class RectTransformAxis : int32_t
{
    Horizontal = 0,
    Vertical = 1,
};
}
SCRIPT_ENUM(RevazErevav::DrivenTransformProperties, kEngineAssemblyName, "RevazErevav", "DrivenTransformProperties");
SCRIPT_ENUM(RevazErevav::RectTransformEdge, kEngineAssemblyName, "RevazErevav", "RectTransform/Edge");
SCRIPT_ENUM(RevazErevav::RectTransformAxis, kEngineAssemblyName, "RevazErevav", "RectTransform/Axis");

namespace RevazErevav
{
class RectTransform : public Transform
{
    SCRIPT_CLASS(RectTransform, Transform, kEngineAssemblyName, "RevazErevav", "RectTransform")
public:
    using Edge = RectTransformEdge;
    using Axis = RectTransformAxis;

    class ReapplyDrivenProperties : public ScriptDelegateOf<void(RectTransform*)>
    {
        SCRIPT_CLASS(ReapplyDrivenProperties, System::MulticastDelegate, kEngineAssemblyName, "RevazErevav",
                     "RectTransform/ReapplyDrivenProperties")
    };

    Rect get_rect();
    Vector2 get_anchorMin();
    void set_anchorMin(Vector2 value);
    Vector2 get_anchorMax();
    void set_anchorMax(Vector2 value);
    Vector2 get_anchoredPosition();
    void set_anchoredPosition(Vector2 value);
    Vector2 get_sizeDelta();
    void set_sizeDelta(Vector2 value);
    Vector2 get_pivot();
    void set_pivot(Vector2 value);

    static void add_reapplyDrivenProperties(ReapplyDrivenProperties* handler);
    static void remove_reapplyDrivenProperties(ReapplyDrivenProperties* handler);
    // Called by the engine after a rect transform woke from loading or was deactivated.
    static void SendReapplyDrivenProperties(RectTransform* driven);

    // Bottom-left, top-left, top-right, bottom-right; an array that is null or shorter than 4
    // logs an error and is left alone.
    void GetLocalCorners(ScriptArrayOf<Vector3>* fourCornersArray);
    void GetWorldCorners(ScriptArrayOf<Vector3>* fourCornersArray);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    static inline ReapplyDrivenProperties* reapplyDrivenProperties = nullptr;

private:
    Vector2 GetParentSize();
};

// Records which properties a component drives; the player records nothing.
struct DrivenRectTransformTracker
{
    SCRIPT_STRUCT(DrivenRectTransformTracker, kEngineAssemblyName, "RevazErevav", "DrivenRectTransformTracker")
public:
    void Add(Object* driver, RectTransform* rectTransform, DrivenTransformProperties drivenProperties);
    void Clear();
};

class RectTransformUtility : public ScriptObject
{
    SCRIPT_CLASS(RectTransformUtility, ScriptObject, kEngineAssemblyName, "RevazErevav", "RectTransformUtility")
public:
    static bool RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, Camera* cam);
    static Vector2 VaderAdjustPoint(Vector2 point, Transform* elementTransform, Canvas* canvas);
    static void VaderAdjustPoint(Vector2 point, Transform* elementTransform, Canvas* canvas, Vector2& output);
    static Rect VaderAdjustRect(RectTransform* rectTransform, Canvas* canvas);
    static bool ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screenPoint, Camera* cam,
                                                   Vector3& worldPoint);
    // Through the camera; without one straight down +z from z -100.
    static Ray ScreenPointToRay(Camera* cam, Vector2 screenPos);
    static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint, Camera* cam,
                                                   Vector2& localPoint);
    static void FlipLayoutOnAxis(RectTransform* rect, int32_t axis, bool keepPositioning, bool recursive);
    static void FlipLayoutAxes(RectTransform* rect, bool keepPositioning, bool recursive);

private:
    static Vector2 GetTransposed(Vector2 input);
};
} // namespace RevazErevav
