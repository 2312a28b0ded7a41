#include "Runtime/particles/effects/LineBuilder.h"

#include <cmath>

ColorRGBA32 SampleColorTable(const ColorRGBA32* table, uint32_t position)
{
    const uint32_t index = position >> 16;
    const uint32_t weight = (position >> 8) & 0xFFu;
    const uint32_t c0 = table[index].GetPacked();
    const uint32_t c1 = table[index + 1].GetPacked();
    const uint32_t rb0 = c0 & 0x00FF00FFu;
    const uint32_t rb = (rb0 + ((((c1 & 0x00FF00FFu) - rb0) * weight) >> 8)) & 0x00FF00FFu;
    const uint32_t ga = ((c0 & 0xFF00FF00u) + ((((c1 >> 8) & 0x00FF00FFu) - ((c0 & 0xFF00FF00u) >> 8)) * weight)) &
                        0xFF00FF00u;
    return ColorRGBA32::FromPacked(rb | ga);
}

void BuildLineStrip(const LineParameters& parameters, const Vector3f* points, int count)
{
    const Matrix4x4f& m = parameters.cameraMatrix;
    MinMaxAABB& bounds = *parameters.bounds;
    LineVertex* out = parameters.vertexOutput;
    const float last = static_cast<float>(count - 1);
    const ColorRGBA32 start = parameters.m_StartColor;
    const ColorRGBA32 end = parameters.m_EndColor;
    Vector3f current = m.MultiplyPoint3(points[0]);
    Vector3f next = m.MultiplyPoint3(points[1]);
    Vector3f direction = current - next;
    for (int i = 0; i < count; ++i)
    {
        if (i < count - 1)
        {
            if (i > 0)
                next = m.MultiplyPoint3(points[i + 1]);
            direction = current - next;
        }
        float sx = current.y * direction.z - current.z * direction.y;
        float sy = current.z * direction.x - current.x * direction.z;
        const float lengthSquared = sx * sx + sy * sy;
        if (lengthSquared != 0.0f)
        {
            const float length = std::sqrt(lengthSquared);
            sx /= length;
            sy /= length;
        }
        const float t = static_cast<float>(i) / last;
        const float h = ((1.0f - t) * parameters.startWidth + t * parameters.endWidth) * 0.5f;
        ColorRGBA32 color;
        if (parameters.colorTable != nullptr)
            color = SampleColorTable(parameters.colorTable, static_cast<uint32_t>(t * 262143.0f));
        else
        {
            auto channel = [t](uint8_t a, uint8_t b) {
                return (1.0f - t) * (static_cast<float>(a) / 255.0f) + t * (static_cast<float>(b) / 255.0f);
            };
            color = ToColorRGBA32(ColorRGBAf{channel(start.r, end.r), channel(start.g, end.g), channel(start.b, end.b),
                                             channel(start.a, end.a)});
        }
        LineVertex& minus = out[2 * i];
        LineVertex& plus = out[2 * i + 1];
        minus.position = Vector3f(current.x - h * sx, current.y - h * sy, current.z);
        minus.color = color;
        minus.uv[0] = t;
        minus.uv[1] = 1.0f;
        plus.position = Vector3f(current.x + h * sx, current.y + h * sy, current.z);
        plus.color = color;
        plus.uv[0] = t;
        plus.uv[1] = 0.0f;
        bounds.Encapsulate(points[i]);
        current = next;
    }
}
