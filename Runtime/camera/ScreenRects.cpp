#include "Runtime/camera/ScreenRects.h"

#include <algorithm>
#include <cmath>

#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/math/SaturatingInt.h"
#include "Runtime/gfxdevice/GfxDevice.h"

namespace screen_rects
{
// floor(value + 0.5); for negative sums the truncation after subtracting the largest float
// below one, which equals floor for every non-integer sum.
int32_t RoundRectPosition(float value)
{
    const float sum = value + 0.5f;
    if (sum >= 0.0f)
        return SaturatingInt32(sum);
    // In double: in float the difference would round an integer sum down by one more.
    return SaturatingInt32(static_cast<double>(sum) - 0.99999994);
}

// An edge truncated toward zero as an unsigned value: a negative edge becomes 0.
int32_t TruncateRectEdge(float value)
{
    const float edge = value + 0.5f;
    return edge <= 0.0f ? 0 : SaturatingInt32(edge);
}

// An edge minus an origin, held to the 32-bit range.
int32_t EdgeDifference(int32_t edge, int32_t origin)
{
    return SaturatingInt32(static_cast<double>(edge) - static_cast<double>(origin));
}

bool DeviceFlipsOnlyInvertedProjection(const GfxDevice& device)
{
    return device.GetRenderer() != kGfxRendererMetal;
}
}

RectInt RectfToRectInt(const Rectf& rect)
{
    RectInt result;
    result.x = screen_rects::RoundRectPosition(rect.x);
    result.y = screen_rects::RoundRectPosition(rect.y);
    result.width = screen_rects::EdgeDifference(screen_rects::TruncateRectEdge(rect.x + rect.width), result.x);
    result.height = screen_rects::EdgeDifference(screen_rects::TruncateRectEdge(rect.y + rect.height), result.y);
    return result;
}

void FlipRectYForBackBuffer(const GfxDevice& device, RectInt& rect)
{
    if (device.GetActiveRenderTexture() != nullptr)
        return;
    if (screen_rects::DeviceFlipsOnlyInvertedProjection(device) && !device.GetInvertProjectionMatrix())
        return;
    // The OpenGL ES devices have no back-buffer height of their own: the drawing surface's
    // size is the window rectangle the host gives the render manager.
    // In 64 bits: a rectangle held at the ends of the 32-bit range must not wrap.
    const int64_t height = SaturatingInt32(GetRenderManager().GetWindowRect().height);
    const int64_t a = height - rect.y;
    const int64_t b = a - rect.height;
    const int64_t y = std::max<int64_t>(0, std::min(a, b));
    rect.y = SaturatingInt32(static_cast<double>(y));
    rect.height = SaturatingInt32(static_cast<double>(std::max(a, b) - y));
}

void SetViewportFromRect(const Rectf& rect)
{
    GfxDevice& device = GetGfxDevice();
    RectInt viewport;
    viewport.x = screen_rects::RoundRectPosition(rect.x);
    viewport.y = screen_rects::RoundRectPosition(rect.y);
    viewport.width = SaturatingInt32(rect.width + 0.5f);
    viewport.height = SaturatingInt32(rect.height + 0.5f);
    FlipRectYForBackBuffer(device, viewport);
    device.SetViewport(viewport.x, viewport.y, viewport.width, viewport.height);
}
