// GLSL text of the vertex and fragment shaders that emulate one fixed-function state.
// A version of 300 or more writes the GLSL ES 3.00 form ("#version 300 es", in/out,
// texture()), lower versions the GLSL ES 1.00 form. With uniform blocks (the device's
// capability) the matrices live in the "_ffTransform" and "_ffUVTransform" blocks.
#pragma once

#include <string>

#include "Runtime/gfxdevice/opengles/FixedFunctionState.h"

std::string BuildVertexShaderSourceGLES(const FixedFunctionState& state, int version);
std::string BuildFragmentShaderSourceGLES(const FixedFunctionState& state, int version);
