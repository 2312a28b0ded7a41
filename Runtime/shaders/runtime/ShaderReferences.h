// Other shaders by the name shader text gives them (fallbacks, UsePass, dependencies). Shader
// objects live in a module above this one, so that module installs the lookup here; until it
// does, every name is "not found".
#pragma once

#include <string>
#include <vector>

#include "Runtime/core/objects/PPtr.h"

class Shader;

namespace ShaderLab
{
class RuntimeShader;

// The shaders a shader's text refers to, as the shader object stores them.
using ShaderDependencyList = std::vector<PPtr<Shader>>;

struct ShaderReferenceFunctions
{
    // The shader named name: through dependencies alone when baked, else by name, then recorded
    // in dependencies; parsed first when still pending. Null when there is none.
    Shader* (*resolveShaderReference)(const std::string& name, ShaderDependencyList& dependencies, bool baked) = nullptr;
    // The shader's runtime shader, null when it has none (a shader being parsed has none yet).
    RuntimeShader* (*getRuntimeShader)(Shader* shader) = nullptr;
};

// Installed by the shader objects; a table of nulls uninstalls.
void SetShaderReferenceFunctions(const ShaderReferenceFunctions& functions);
const ShaderReferenceFunctions& GetShaderReferenceFunctions();

// The shader named name, or null (no table installed, or no such shader). Keeps the name of
// the shader being parsed (CurrentShaderName) across a nested parse.
Shader* FindReferencedShader(const std::string& name, ShaderDependencyList& dependencies, bool baked);
// The runtime shader of the shader named name; null when there is no such shader or it has
// no runtime shader, which is how a fallback cycle A -> B -> A ends.
RuntimeShader* FindReferencedRuntimeShader(const std::string& name, ShaderDependencyList& dependencies, bool baked);
} // namespace ShaderLab
