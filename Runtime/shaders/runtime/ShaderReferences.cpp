/*
 * Passes shader name lookups on to a table of two function pointers held in a file-wide variable;
 * finding a runtime shader takes both, first from name to shader object, then from shader object
 * to runtime shader.
 */
#include "Runtime/shaders/runtime/ShaderReferences.h"

#include "Runtime/shaders/ShaderPlatforms.h"

namespace ShaderLab
{
namespace
{
ShaderReferenceFunctions gShaderReferenceFunctions;
} // namespace

void SetShaderReferenceFunctions(const ShaderReferenceFunctions& functions)
{
    // The table is copied, so the caller's struct need not outlive the call.
    gShaderReferenceFunctions = functions;
}

const ShaderReferenceFunctions& GetShaderReferenceFunctions()
{
    return gShaderReferenceFunctions;
}

Shader* FindReferencedShader(const std::string& name, ShaderDependencyList& dependencies, bool baked)
{
    if (gShaderReferenceFunctions.resolveShaderReference == nullptr)
        return nullptr;
    // A nested parse names its own shader; the messages after it must name ours again.
    const std::string parsingName = CurrentShaderName;
    Shader* shader = gShaderReferenceFunctions.resolveShaderReference(name, dependencies, baked);
    CurrentShaderName = parsingName;
    return shader;
}

RuntimeShader* FindReferencedRuntimeShader(const std::string& name, ShaderDependencyList& dependencies, bool baked)
{
    Shader* shader = FindReferencedShader(name, dependencies, baked);
    // Each pointer is checked where it is used, so a half-filled table also ends in null.
    if (shader == nullptr || gShaderReferenceFunctions.getRuntimeShader == nullptr)
        return nullptr;
    return gShaderReferenceFunctions.getRuntimeShader(shader);
}
} // namespace ShaderLab
