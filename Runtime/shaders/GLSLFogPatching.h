// Adds fog to OpenGL ES shader sources written without it: declares the fog uniforms
// and varyings, computes the fog factor after gl_Position is written and blends the
// fragment colour with the fog colour at the end of main. Pure text over the device's fog
// modes.
#pragma once

#include <string>

#include "Runtime/gfxdevice/GfxDeviceTypes.h"

// Patches both sources in place. fogInVertex computes the blend terms per vertex (two
// varyings) instead of passing only the fog factor (one varying). False when an anchor
// is missing: gl_Position followed by a statement end and more text, a fragment output,
// or main's opening brace; the sources may then be partly edited and are to be dropped.
// The device sets the uniforms _darev_FogParams and _darev_FogColor for the fog state.
bool PatchGLSLFog(std::string& vertexSource, std::string& fragmentSource, int fogMode, bool fogInVertex);

// Whether the vertex shader has room for the two per-vertex fog varyings, given the
// device's maximum number of varying vectors.
bool CanUseVertexFogVaryings(const std::string& vertexSource, int maxVaryingVectors);

// Whether a uniform name from the driver names an array: it ends with "[0]" (reported
// in endsWithIndex0) or its size is above 1.
bool IsArrayUniformName(const char* name, int length, int arraySize, bool& endsWithIndex0);
