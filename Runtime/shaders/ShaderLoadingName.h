// The name of the shader whose programs are being created: the shader loader sets it
// around program creation so the GPU program code can name the shader in its warnings
// and compile logs. One process-wide value, used on the thread that creates programs.
#pragma once

#include <string>

void SetShaderLoadingName(const std::string& name);
const std::string& GetShaderLoadingName();
