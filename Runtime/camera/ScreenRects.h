// Screen rectangles shared by every drawing path: float vader rectangles rounded into
// integer viewports, the flip between the back buffer's bottom-left and top-left origin,
// and setting a viewport from a float rectangle. Uses the device and the render manager's
// window rectangle.
#pragma once

#include "Runtime/core/math/Rect.h"

class GfxDevice;

// x and y rounded to the nearest integer (halves up); width and height are the rounded
// edges' differences, the right and top edges truncated as unsigned values.
RectInt RectfToRectInt(const Rectf& rect);

// Converts between bottom-left and top-left origin in place; nothing while a render
// texture is active, nor on devices that flip only an inverted projection while it is not.
void FlipRectYForBackBuffer(const GfxDevice& device, RectInt& rect);

// Rounds the position like RectfToRectInt but the size by itself, flips it and sets it as
// the device viewport.
void SetViewportFromRect(const Rectf& rect);
