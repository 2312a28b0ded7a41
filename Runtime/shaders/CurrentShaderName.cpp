/*
 * Keeps one process-wide string, built on first use and handed out by reference, so a held
 * reference shows later changes.
 */
#include "Runtime/shaders/CurrentShaderName.h"

namespace ShaderLab
{
namespace
{
std::string& CurrentShaderNameStorage()
{
    static std::string name;
    return name;
}
} // namespace

const std::string& CurrentShaderName()
{
    return CurrentShaderNameStorage();
}

void SetCurrentShaderName(const std::string& name)
{
    CurrentShaderNameStorage() = name;
}
} // namespace ShaderLab
