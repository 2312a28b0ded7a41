/*
 * Turns a polyline into the vertices of a camera-facing triangle strip. BuildLineStrip moves the
 * points to camera space, finds the direction across each segment and writes two vertices a point,
 * blending width and colour by point index, not by distance along the line. SampleColorTable gives
 * the colour when the caller has set a table. The builder does not test its input, so the owner
 * runs HoldFiniteLineWidths on stored widths beforehand and sets vertexOutput and bounds, with
 * room for two vertices a point.
 */
#include "Runtime/particles/effects/LineBuilder.h"

#include <cmath>

#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/math/Finite.h"

void HoldFiniteLineWidths(LineParameters& parameters, const char* owner, int instanceID)
{
    for (float* width : {&parameters.startWidth, &parameters.endWidth})
    {
        // Finiteness is the whole test: a zero or negative width passes unchanged.
        if (IsFinite(*width))
            continue;
        LogError(FormatString("%s: a stored width is not finite; it is read as 1", owner), instanceID);
        *width = 1.0f;
    }
}

ColorRGBA32 SampleColorTable(const ColorRGBA32* table, uint32_t position)
{
    // Position 262143 (0x3FFFF) gives index 3 and weight 255, so the read of index + 1 stops at
    // the fifth entry. Halfway, 131071 gives index 1 and weight 255, almost the third entry.
    const uint32_t index = position >> 16;
    const uint32_t weight = (position >> 8) & 0xFFu;
    const uint32_t c0 = table[index].GetPacked();
    const uint32_t c1 = table[index + 1].GetPacked();
    const uint32_t rb0 = c0 & 0x00FF00FFu;
    // Where a channel falls, the unsigned difference wraps; the mask drops the bits that spill
    // into the gaps between channels.
    const uint32_t rb = (rb0 + ((((c1 & 0x00FF00FFu) - rb0) * weight) >> 8)) & 0x00FF00FFu;
    // These two channels are shifted down before the multiply, so the product by an 8-bit weight
    // already lands in place and needs no shift back.
    const uint32_t ga = ((c0 & 0xFF00FF00u) + ((((c1 >> 8) & 0x00FF00FFu) - ((c0 & 0xFF00FF00u) >> 8)) * weight)) &
                        0xFF00FF00u;
    return ColorRGBA32::FromPacked(rb | ga);
}

void BuildLineStrip(const LineParameters& parameters, const Vector3f* points, int count)
{
    // Copies: the vertices written below could otherwise alias every setting read per point.
    const Matrix4x4f m = parameters.cameraMatrix;
    const float startWidth = parameters.startWidth;
    const float endWidth = parameters.endWidth;
    const ColorRGBA32* table = parameters.colorTable;
    // The two colours as 0..1 channels, divided once.
    const ColorRGBA32 startColor = parameters.m_StartColor;
    const ColorRGBA32 endColor = parameters.m_EndColor;
    const float start[4] = {startColor.r / 255.0f, startColor.g / 255.0f, startColor.b / 255.0f, startColor.a / 255.0f};
    const float end[4] = {endColor.r / 255.0f, endColor.g / 255.0f, endColor.b / 255.0f, endColor.a / 255.0f};
    MinMaxAABB bounds = *parameters.bounds;
    LineVertex* out = parameters.vertexOutput;
    // A count of 1 would make this 0 and t below 0 / 0, hence the minimum of two points.
    const float last = static_cast<float>(count - 1);
    // Point i with its camera-space position and direction.
    auto emit = [&](int i, const Vector3f& position, const Vector3f& direction) {
        // The x and y of position cross direction, which lie across the segment as seen from the
        // camera at the origin. For position (0, 0, -10) and direction (-1, 0, 0) they are (0,
        // 10), normalised to (0, 1): at width 1 the vertices sit at y -0.5 and 0.5.
        float sx = position.y * direction.z - position.z * direction.y;
        float sy = position.z * direction.x - position.x * direction.z;
        const float lengthSquared = sx * sx + sy * sy;
        // The cross product is zero for coincident points or a segment seen end on; both vertices
        // then fall on the point itself instead of dividing by 0.
        if (lengthSquared != 0.0f)
        {
            const float length = std::sqrt(lengthSquared);
            sx /= length;
            sy /= length;
        }
        const float t = static_cast<float>(i) / last;
        const float h = ((1.0f - t) * startWidth + t * endWidth) * 0.5f;
        ColorRGBA32 color;
        if (table != nullptr)
            color = SampleColorTable(table, static_cast<uint32_t>(t * 262143.0f));
        else
            color = ToColorRGBA32(ColorRGBAf{(1.0f - t) * start[0] + t * end[0], (1.0f - t) * start[1] + t * end[1],
                                             (1.0f - t) * start[2] + t * end[2], (1.0f - t) * start[3] + t * end[3]});
        out[2 * i] = LineVertex{Vector3f(position.x - h * sx, position.y - h * sy, position.z), color, {t, 1.0f}};
        out[2 * i + 1] = LineVertex{Vector3f(position.x + h * sx, position.y + h * sy, position.z), color, {t, 0.0f}};
        // The box takes the point as passed in, before the camera matrix, so it stays in the
        // caller's space.
        bounds.Encapsulate(points[i]);
    };
    // Every point but the last looks towards the next one; the last keeps the last segment's
    // direction.
    Vector3f current = m.MultiplyPoint3(points[0]);
    Vector3f direction;
    for (int i = 0; i < count - 1; ++i)
    {
        const Vector3f next = m.MultiplyPoint3(points[i + 1]);
        // Points from the next point back to this one; reversing it would swap the minus and plus
        // sides.
        direction = current - next;
        emit(i, current, direction);
        current = next;
    }
    emit(count - 1, current, direction);
    *parameters.bounds = bounds;
}
