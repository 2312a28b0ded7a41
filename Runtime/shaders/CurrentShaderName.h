// The name of the shader being parsed or built, for the warnings passes and the parser print.
// Main thread only.
#pragma once

#include <string>

namespace ShaderLab
{
const std::string& CurrentShaderName();
void SetCurrentShaderName(const std::string& name);
} // namespace ShaderLab
