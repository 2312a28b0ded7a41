/*
 * Answers whether a screen point hits an element's rectangle, and moves points and rectangle edges
 * onto a canvas's grid. The hit test carries the four corners into world space, then either casts
 * a camera ray at them or treats them as screen coordinates. Both snapping calls first have
 * MakeVaderSpace fill a VaderSpace and hand back their input when it refuses. They then use its
 * Snap, which goes into canvas space, rounds there and comes back. Nothing is kept between calls.
 */
#include "Runtime/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

#include "Runtime/camera/Camera.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"
#include "Runtime/ui/Canvas.h"
#include "Runtime/ui/RectTransform.h"

namespace UI::RectTransformUtility
{
namespace
{
constexpr float kSmallW = 1e-7f;

// m x (v, 1) with the perspective divide; 0 when w is too small to divide by.
Vector3f ProjectPoint(const Matrix4x4f& m, const Vector3f& v)
{
    // The matrix is stored column by column, so the translation sits in elements 12 to 14 and the
    // w row in 3, 7, 11 and 15.
    const float* d = m.m_Data;
    const float x = d[0] * v.x + d[4] * v.y + d[8] * v.z + d[12];
    const float y = d[1] * v.x + d[5] * v.y + d[9] * v.z + d[13];
    const float z = d[2] * v.x + d[6] * v.y + d[10] * v.z + d[14];
    const float w = d[3] * v.x + d[7] * v.y + d[11] * v.z + d[15];
    if (std::fabs(w) <= kSmallW)
        return Vector3f(0.0f, 0.0f, 0.0f);
    // An affine matrix gives w = 1, so the divide changes a result only where a projective part is
    // present.
    return Vector3f(x / w, y / w, z / w);
}

// Works with squares so that no root is needed; the caller only compares against 0. With a (0, 0),
// b (10, 0) and p (13, 4), t is 1.3, held to 1, and the answer is 3 x 3 + 4 x 4 = 25.
float SqrDistanceToSegment(const Vector2f& p, const Vector2f& a, const Vector2f& b)
{
    const float abx = b.x - a.x;
    const float aby = b.y - a.y;
    const float apx = p.x - a.x;
    const float apy = p.y - a.y;
    const float length = abx * abx + aby * aby;
    // A segment of no length would divide by 0; t = 0 measures to its point a instead.
    float t = length > 0.0f ? (apx * abx + apy * aby) / length : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float dx = apx - t * abx;
    const float dy = apy - t * aby;
    return dx * dx + dy * dy;
}

// What both snapping operations need: the element-to-canvas matrix and its inverse, the
// canvas rectangle's lower-left corner, the scale factor and the ancestors' rounding offset.
struct VaderSpace
{
    Matrix4x4f toCanvas;
    Matrix4x4f fromCanvas;
    float cornerX = 0.0f;
    float cornerY = 0.0f;
    float scale = 0.0f;
    Vector3f offset;

    // Rounds to the nearest grid line counted from the canvas corner, halves upwards. With scale 2
    // and a corner at 0, a canvas x of 10.3 becomes 20.6, rounds to 21 and comes back as 10.5. The
    // z is carried through unrounded, so the inverse matrix starts from the same depth.
    Vector2f Snap(const Vector2f& point) const
    {
        Vector3f q = ProjectPoint(toCanvas, Vector3f(point.x + offset.x, point.y + offset.y, offset.z));
        q.x = (cornerX + std::floor(scale * q.x - cornerX + 0.5f)) / scale;
        q.y = (cornerY + std::floor(scale * q.y - cornerY + 0.5f)) / scale;
        const Vector3f back = ProjectPoint(fromCanvas, q);
        return Vector2f{back.x, back.y};
    }
};

// False when snapping does not apply: no transform or canvas, a world canvas, a scale factor
// of 0, or a canvas without a rect transform.
bool MakeVaderSpace(Transform* element, Canvas* canvas, VaderSpace& space)
{
    if (element == nullptr || canvas == nullptr || canvas->GetRenderMode() == kWorldSpace)
        return false;
    space.scale = canvas->GetScaleFactor();
    GameObject* canvasObject = canvas->GetGameObject();
    RectTransform* canvasRect = canvasObject != nullptr ? RectTransformOf(*canvasObject) : nullptr;
    // Snap and the offset below both divide by the scale, so a 0 has to be turned away before
    // either runs.
    if (space.scale == 0.0f || canvasRect == nullptr)
        return false;
    MultiplyMatrices4x4(canvasRect->GetWorldToLocalMatrix(), element->GetLocalToWorldMatrix(), space.toCanvas);
    space.toCanvas.InvertFull(space.fromCanvas);
    const Rectf& rect = canvasRect->GetRect();
    space.cornerX = rect.x;
    space.cornerY = rect.y;
    // The ancestors below the canvas round their own positions too; the element's own
    // position is left out.
    float x = 0.0f;
    float y = 0.0f;
    // The walk stops at the canvas's own transform, whose position is no part of the element's
    // place inside the canvas.
    for (Transform* t = element->GetParent(); t != nullptr && t != canvasRect; t = t->GetParent())
    {
        const Vector3f& p = t->GetLocalPosition();
        // Adds up how far rounding moves each ancestor, in scaled units: at scale 1 a position of
        // 10.3 adds -0.3. The 0.4999 sends an exact half down, so 10.5 adds -0.5, where Snap's 0.5
        // would send it up.
        x += std::floor(p.x * space.scale + 0.4999f) - p.x * space.scale;
        y += std::floor(p.y * space.scale + 0.4999f) - p.y * space.scale;
    }
    space.offset = Vector3f(x / space.scale, y / space.scale, 0.0f);
    return true;
}
} // namespace

bool RectangleContainsScreenPoint(RectTransform* rect, const Vector2f& screenPoint, Camera* camera)
{
    if (rect == nullptr)
        return true;
    const Rectf& r = rect->GetRect();
    // The corners run round the outline: lower left, upper left, upper right, lower right. The
    // triangles and the edge loops below depend on that order.
    const Vector3f corners[4] = {rect->TransformPoint(Vector3f(r.x, r.y, 0.0f)),
                                 rect->TransformPoint(Vector3f(r.x, r.y + r.height, 0.0f)),
                                 rect->TransformPoint(Vector3f(r.x + r.width, r.y + r.height, 0.0f)),
                                 rect->TransformPoint(Vector3f(r.x + r.width, r.y, 0.0f))};
    if (camera != nullptr)
    {
        const CameraRay ray = camera->ScreenPointToRay(screenPoint.x, screenPoint.y);
        // The two triangles share the diagonal from corner 0 to corner 2 and together cover the
        // rectangle.
        return IntersectRayTriangle(ray.origin, ray.direction, corners[0], corners[1], corners[2]) ||
               IntersectRayTriangle(ray.origin, ray.direction, corners[0], corners[2], corners[3]);
    }
    // Even-odd crossings of a ray towards +x.
    bool inside = false;
    // j trails i by one corner and starts at 3, so the closing edge from 3 to 0 is visited too.
    for (int i = 0, j = 3; i < 4; j = i++)
    {
        const Vector3f& a = corners[i];
        const Vector3f& b = corners[j];
        // An edge counts only when its ends lie on different sides of the point's y. Horizontal
        // edges therefore never reach the division by b.y - a.y, and a corner shared by two edges
        // is not counted twice. For a rectangle from (0, 0) to (100, 50), the point (30, 20)
        // crosses only the right edge and is inside.
        if ((a.y > screenPoint.y) != (b.y > screenPoint.y) &&
            screenPoint.x < (b.x - a.x) * (screenPoint.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    if (inside)
        return true;
    // The crossing test misses some points on the outline, such as (100, 20) in that rectangle,
    // because its x comparison is strict. The distance to the nearest edge catches them, beginning
    // with the closing edge that the loop below leaves out.
    float nearest = SqrDistanceToSegment(screenPoint, Vector2f{corners[3].x, corners[3].y},
                                         Vector2f{corners[0].x, corners[0].y});
    for (int i = 0; i < 3; ++i)
        nearest = std::min(nearest, SqrDistanceToSegment(screenPoint, Vector2f{corners[i].x, corners[i].y},
                                                         Vector2f{corners[i + 1].x, corners[i + 1].y}));
    return nearest == 0.0f;
}

Vector2f VaderAdjustPoint(const Vector2f& point, Transform* elementTransform, Canvas* canvas)
{
    VaderSpace space;
    if (!MakeVaderSpace(elementTransform, canvas, space))
        return point;
    return space.Snap(point);
}

// Each edge is snapped at its midpoint, and only the coordinate across the edge is used. Width and
// height come from the snapped edges, so they can change: with scale 1, a corner at 0 and matching
// axes, x 0.3 and width 10.4 give edges 0 and 11, a width of 11.
Rectf VaderAdjustRect(RectTransform* rect, Canvas* canvas)
{
    if (rect == nullptr)
        return Rectf{};
    const Rectf r = rect->GetRect();
    VaderSpace space;
    if (!MakeVaderSpace(rect, canvas, space))
        return r;
    const Vector2f left = space.Snap(Vector2f{r.x, r.y + r.height * 0.5f});
    const Vector2f bottom = space.Snap(Vector2f{r.x + r.width * 0.5f, r.y});
    const Vector2f right = space.Snap(Vector2f{r.x + r.width, r.y + r.height * 0.5f});
    const Vector2f top = space.Snap(Vector2f{r.x + r.width * 0.5f, r.y + r.height});
    return Rectf{left.x, bottom.y, right.x - left.x, top.y - bottom.y};
}
} // namespace UI::RectTransformUtility
