/*
 * Pads a list of points with an extra one at both ends, evaluates the curve through them and
 * measures it. PathControlPoints comes first: PathPoint and PathLength expect its layout, with the
 * real points at 1 to length - 2. DrawPathGizmos runs the same steps to draw a path.
 */
#include "Kits/Tween/TweenPath.h"

#include <algorithm>
#include <cmath>

#include "Kits/Tween/iTween.h"
#include "ScriptEngine/Gizmos.h"

namespace SE = RevazErevav;

namespace TweenKit
{
namespace
{
// Lines per segment when a path is drawn.
constexpr int32_t kGizmoLinesPerSegment = 20;

// The segment from b to c, with a before and d after, at s in [0, 1].
SE::Vector3 CatmullRom(SE::Vector3 a, SE::Vector3 b, SE::Vector3 c, SE::Vector3 d, float s)
{
    // At s = 0 this leaves b; at s = 1 the terms in a, b and d cancel and leave c, so neighbouring
    // segments meet.
    const float s2 = s * s;
    const float s3 = s2 * s;
    return 0.5f * (2.0f * b + (c - a) * s + (2.0f * a - 5.0f * b + 4.0f * c - d) * s2 + (3.0f * b - a - 3.0f * c + d) * s3);
}
}

ScriptArrayOf<SE::Vector3>* PathControlPoints(const SE::Vector3* points, int32_t count)
{
    auto* controls = ScriptNewArray<SE::Vector3>(count + 2);
    for (int32_t i = 0; i < count; ++i)
        (*controls)[i + 1] = points[i];
    // Points at 0 and 10 become -10, 0, 10, 20. A single point has no neighbour to mirror and is
    // repeated instead.
    if (count >= 2)
    {
        (*controls)[0] = points[0] + (points[0] - points[1]);
        (*controls)[count + 1] = points[count - 1] + (points[count - 1] - points[count - 2]);
    }
    else if (count == 1)
    {
        (*controls)[0] = points[0];
        (*controls)[2] = points[0];
    }
    return controls;
}

SE::Vector3 PathPoint(const ScriptArrayOf<SE::Vector3>* controls, float t)
{
    const int32_t points = controls->GetLength() - 2;
    if (points <= 1 || t <= 0.0f)
        return (*controls)[1];
    if (t >= 1.0f)
        return (*controls)[points];
    const int32_t segments = points - 1;
    const float position = t * static_cast<float>(segments);
    // With 4 points and t = 0.5, position is 1.5: segment 1, halfway between controls 2 and 3. The
    // min guards against a product that rounds up to segments, which would read past the array.
    const int32_t segment = std::min(static_cast<int32_t>(std::floor(position)), segments - 1);
    return CatmullRom((*controls)[segment], (*controls)[segment + 1], (*controls)[segment + 2],
                      (*controls)[segment + 3], position - static_cast<float>(segment));
}

float PathLength(const ScriptArrayOf<SE::Vector3>* controls)
{
    float length = 0.0f;
    for (int32_t i = 1; i + 2 < controls->GetLength(); ++i)
        length += SE::Vector3::Distance((*controls)[i], (*controls)[i + 1]);
    return length;
}
}

void iTween::DrawPathGizmos(ScriptArrayOf<SE::Vector3>* path, SE::Color color)
{
    if (path == nullptr || path->GetLength() < 2)
        return;
    SE::Gizmos::set_color(color);
    ScriptArrayOf<SE::Vector3>* controls = TweenKit::PathControlPoints(path->begin(), path->GetLength());
    const int32_t lines = (path->GetLength() - 1) * TweenKit::kGizmoLinesPerSegment;
    SE::Vector3 previous = TweenKit::PathPoint(controls, 0.0f);
    for (int32_t i = 1; i <= lines; ++i)
    {
        const SE::Vector3 next = TweenKit::PathPoint(controls, static_cast<float>(i) / static_cast<float>(lines));
        SE::Gizmos::DrawLine(previous, next);
        previous = next;
    }
}
