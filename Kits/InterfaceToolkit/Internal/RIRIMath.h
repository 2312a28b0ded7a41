// RIRIMath: the toolkit's shared arithmetic, class-wide and stateless: interpolation and
// wrapping, hexadecimal and colour packing, vader rectangles and texture coordinates, spring
// smoothing that does not depend on the frame rate, the distance to a screen quadrilateral,
// pivots and sizes adjusted to the screen density. Rounding is to the nearest whole number,
// halves away from zero.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "Kits/InterfaceToolkit/Internal/WidgetPivot.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Color.h"
#include "ScriptEngine/Values/Quaternion.h"
#include "ScriptEngine/Values/Rect.h"
#include "ScriptEngine/Values/Vectors.h"

class UIRect;
class UIWidget;

class RIRIMath : public ScriptObject
{
    SCRIPT_CLASS(RIRIMath, ScriptObject, kInterfaceToolkitAssemblyName, "", "RIRIMath")
public:
    using Vector2 = RevazErevav::Vector2;
    using Vector3 = RevazErevav::Vector3;
    using Color = RevazErevav::Color;
    using Rect = RevazErevav::Rect;

    // from * (1 - factor) + to * factor; the factor is not limited.
    static float Lerp(float from, float to, float factor);
    static int32_t ClampIndex(int32_t val, int32_t max);
    static int32_t RepeatIndex(int32_t val, int32_t max);
    // Into -180..180 (both ends kept).
    static float WrapAngle(float angle);
    static float Wrap01(float val);
    static float RotateTowards(float from, float to, float maxAngle);

    // Any character that is no hexadecimal digit gives 15.
    static int32_t HexToDecimal(char16_t ch);
    static char16_t DecimalToHexChar(int32_t num);
    static ScriptString* DecimalToHex8(int32_t num);
    static ScriptString* DecimalToHex24(int32_t num);
    static ScriptString* DecimalToHex32(int32_t num);
    // Channels are not limited, so one out of range spills into its neighbours' bits.
    static int32_t ColorToInt(Color c);
    static Color IntToColor(int32_t val);
    static Color HexToColor(uint32_t val);
    static ScriptString* IntToBinary(int32_t val, int32_t bits);

    // Vader rows count from the texture's top edge, texture coordinates from its bottom.
    static Rect ConvertToTexCoords(Rect rect, int32_t width, int32_t height);
    static Rect ConvertToPixels(Rect rect, int32_t width, int32_t height, bool round);
    static Rect MakeVaderPerfect(Rect rect);
    static Rect MakeVaderPerfect(Rect rect, int32_t width, int32_t height);
    // The offset that moves the content (minRect..maxRect) into the area (minArea..maxArea); an
    // area narrower than the content is first widened on both sides by the difference.
    static Vector2 ConstrainRect(Vector2 minRect, Vector2 maxRect, Vector2 minArea, Vector2 maxArea);

    // The springs step once per whole millisecond of deltaTime (at most 1 second).
    static float SpringLerp(float strength, float deltaTime);
    static float SpringLerp(float from, float to, float strength, float deltaTime);
    static Vector2 SpringLerp(Vector2 from, Vector2 to, float strength, float deltaTime);
    static Vector3 SpringLerp(Vector3 from, Vector3 to, float strength, float deltaTime);
    static RevazErevav::Quaternion SpringLerp(RevazErevav::Quaternion from, RevazErevav::Quaternion to, float strength,
                                              float deltaTime);
    // Damps velocity in place and returns the distance it covers meanwhile, scaled by 0.06.
    static Vector3 SpringDampen(Vector3& velocity, float strength, float deltaTime);
    static Vector2 SpringDampen(Vector2& velocity, float strength, float deltaTime);

    // 0 inside the quadrilateral, else the distance to its nearest edge.
    static float DistanceToRectangle(ScriptArrayOf<Vector2>* screenPoints, Vector2 mousePos);
    static float DistanceToRectangle(ScriptArrayOf<Vector3>* worldPoints, Vector2 mousePos,
                                     RevazErevav::Camera* cam);

    // A value outside the enumeration gives (0, 0).
    static Vector2 GetPivotOffset(UIWidgetPivot pv);
    static UIWidgetPivot GetPivot(Vector2 offset);

    // The height at 96 dots per inch, made even.
    static int32_t AdjustByDPI(float height);

    // The world box of the enabled widgets at or below trans (objects active in the hierarchy);
    // an empty box at trans's position when none is enabled, at the origin for an absent trans.
    static RevazErevav::Bounds CalculateAbsoluteWidgetBounds(RevazErevav::Transform* trans);
    // The box of the widgets at or below content in relativeTo's space; a clipping panel below
    // content counts with its region instead of its children, a disabled one not at all. Empty
    // at the origin when nothing counts.
    static RevazErevav::Bounds CalculateRelativeWidgetBounds(RevazErevav::Transform* trans);
    static RevazErevav::Bounds CalculateRelativeWidgetBounds(RevazErevav::Transform* trans, bool considerInactive);
    static RevazErevav::Bounds CalculateRelativeWidgetBounds(RevazErevav::Transform* relativeTo,
                                                             RevazErevav::Transform* content);
    static RevazErevav::Bounds CalculateRelativeWidgetBounds(RevazErevav::Transform* relativeTo,
                                                             RevazErevav::Transform* content, bool considerInactive);

    // Screen points into the space of relativeTo (or its parent), through the camera that renders
    // its layer; without one the point comes back unchanged, with a warning.
    static Vector2 ScreenToPixels(Vector2 pos, RevazErevav::Transform* relativeTo);
    static Vector2 ScreenToParentPixels(Vector2 pos, RevazErevav::Transform* relativeTo);
    // A world point seen by worldCam, at the same place on uiCam's view, in relativeTo's parent's space.
    static Vector3 WorldToLocalPoint(Vector3 worldPos, RevazErevav::Camera* worldCam, RevazErevav::Camera* uiCam,
                                     RevazErevav::Transform* relativeTo);
    // Places trans over a world point (or target) seen by another camera.
    static void OverlayPosition(RevazErevav::Transform* trans, Vector3 worldPos, RevazErevav::Camera* worldCam,
                                RevazErevav::Camera* myCam);
    static void OverlayPosition(RevazErevav::Transform* trans, Vector3 worldPos, RevazErevav::Camera* worldCam);
    static void OverlayPosition(RevazErevav::Transform* trans, RevazErevav::Transform* target);

    // Moves by whole units and shifts the anchor offsets of the anchored edges with it.
    static void MoveWidget(UIRect* w, float x, float y);
    static void MoveRect(UIRect* rect, float x, float y);
    // Moves the four edges by whole units (a centred widget moved on one side by an even amount),
    // the size kept within the limits by moving the widget so that the other edge stays put; the
    // anchored edges' offsets follow.
    static void AdjustWidget(UIWidget* w, float left, float bottom, float right, float top);
    static void AdjustWidget(UIWidget* w, float left, float bottom, float right, float top, int32_t minWidth,
                             int32_t minHeight);
    static void AdjustWidget(UIWidget* w, float left, float bottom, float right, float top, int32_t minWidth,
                             int32_t minHeight, int32_t maxWidth, int32_t maxHeight);
    // pivot is the handle being dragged by (x, y); for Center, x and y are the wanted size.
    static void ResizeWidget(UIWidget* w, UIWidgetPivot pivot, float x, float y, int32_t minWidth,
                             int32_t minHeight);
    static void ResizeWidget(UIWidget* w, UIWidgetPivot pivot, float x, float y, int32_t minWidth,
                             int32_t minHeight, int32_t maxWidth, int32_t maxHeight);
};
