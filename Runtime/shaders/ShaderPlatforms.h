// The platform names by which shader text marks the program variants written for one
// renderer ("gles " for OpenGL ES 2.0), and the test the parser uses to skip variants of
// other platforms. Also the name of the shader being parsed, which the shader object and
// the shader-reference lookup read after a parse.
#pragma once

#include <string>

namespace ShaderLab
{
// The platform name of a renderer code, trailing blanks included; null for codes without one
// (among them 11, OpenGL ES 3.0, and 16, Metal).
const char* GetShaderPlatformName(int rendererCode);

// True when the variant block named blockName was written for another platform: the code
// has a platform name and the block name does not contain it (case-sensitive). A null
// name or a code without a platform name never skips.
bool IsSubProgramForOtherPlatform(int rendererCode, const char* blockName);

// The name of the shader the last parse read: emptied when a parse starts, set from the
// "Shader" line, kept after the parse. Main thread only.
extern std::string CurrentShaderName;
} // namespace ShaderLab
