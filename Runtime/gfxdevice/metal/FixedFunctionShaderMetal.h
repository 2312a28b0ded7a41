// Fixed-function emulation on Metal: the vertex and fragment functions written in the Metal
// shading language from the fixed-function key, and the two parameter lists that describe
// their uniform structures (one for every fixed-function draw).
#pragma once

#include <string>

#include "Runtime/gfxdevice/opengles/FixedFunctionState.h"

class ProgramParamList;

constexpr const char* kFixedFunctionVertexEntryMetal = "ffpMtlVProgMain";
constexpr const char* kFixedFunctionFragmentEntryMetal = "ffpMtlFShaderMain";
// Both uniform structures are declared with the vertex structure's size.
constexpr int kFixedFunctionUniformBytesMetal = 1424;

// Both functions in one text, or one function each (the other being cached already).
std::string BuildFixedFunctionSourceMetal(const FixedFunctionState& key);
std::string BuildVertexProgramSourceMetal(const FixedFunctionState& key);
std::string BuildFragmentShaderSourceMetal(const FixedFunctionState& key);
// A stage whose colour or alpha combiner reads its texture with an operation below 10.
bool StageSamplesTexture(const FixedFunctionState& key, int stage);
// The process-wide lists, built on first use.
void BuildFixedFunctionParamsMetal(ProgramParamList& vertex, ProgramParamList& fragment);
const ProgramParamList& GetFixedFunctionVertexParamsMetal();
const ProgramParamList& GetFixedFunctionFragmentParamsMetal();
