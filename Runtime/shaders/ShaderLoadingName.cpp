/*
 * Holds one string in a function-local static, built on first use; returned references show later
 * changes too.
 */
#include "Runtime/shaders/ShaderLoadingName.h"

namespace
{
std::string& ShaderLoadingNameStorage()
{
    static std::string name;
    return name;
}
} // namespace

void SetShaderLoadingName(const std::string& name)
{
    ShaderLoadingNameStorage() = name;
}

const std::string& GetShaderLoadingName()
{
    return ShaderLoadingNameStorage();
}
