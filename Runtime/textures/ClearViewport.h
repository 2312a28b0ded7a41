// Clearing the current viewport of the active target: the device's clear when it clears
// partial viewports itself or the viewport covers the target, otherwise a quad drawn with
// the built-in clear shader, which the shader module installs (ViewportQuadClearFunction).
#pragma once

#include <cstdint>

// flags: 1 colour, 2 depth, 4 stencil.
void ClearCurrentViewport(uint32_t flags, const float color[4], float depth, int stencil);

using ViewportQuadClearFunction = void (*)(uint32_t flags, const float color[4]);
void SetViewportQuadClearFunction(ViewportQuadClearFunction function);
ViewportQuadClearFunction GetViewportQuadClearFunction();
