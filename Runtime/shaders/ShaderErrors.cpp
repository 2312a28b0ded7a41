#include "Runtime/shaders/ShaderErrors.h"

void AddShaderError(ShaderErrors*& errors, const std::string& message, int line, int first, int second)
{
    if (errors == nullptr)
        errors = new ShaderErrors();
    errors->push_back({message, line, first, second});
}
