// Clearing the current viewport of the active target: the device's clear when it clears
// partial viewports itself or the viewport covers the target, otherwise a quad drawn with the
// built-in clear shader, whose pass n writes what clear flags n name.
#pragma once

#include <cstdint>

// flags: 1 colour, 2 depth, 4 stencil. Depth and stencil of a quad clear come from the shader.
void ClearCurrentViewport(uint32_t flags, const float color[4], float depth, int stencil);
// Nothing without a clear shader whose active sub-shader has exactly eight passes.
void ClearViewportWithQuad(uint32_t flags, const float color[4]);
