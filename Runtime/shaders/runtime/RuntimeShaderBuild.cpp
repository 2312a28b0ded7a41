// Building a runtime shader from the parsed tree: default properties, sub-shaders in text
// order with their passes (UsePass references replaced by the named passes of another shader),
// the fallback's sub-shaders appended, then what the device cannot run removed.
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/ShaderErrors.h"
#include "Runtime/shaders/parser/ShaderParser.h"
#include "Runtime/shaders/runtime/DefaultProperties.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"

namespace ShaderLab
{
namespace
{
// The passes a "shader name/pass name" reference names, each with a new reference: those
// of sub-shader 0 of that shader with exactly that name. Empty when nothing matches.
std::vector<Pass*> FindUsePassPasses(const std::string& reference, ShaderDependencyList& dependencies, bool baked,
                                     ShaderErrors& errors)
{
    std::vector<Pass*> passes;
    // Shader names may hold slashes themselves, so the split is at the last one: "A/B/SHADOW"
    // gives shader "A/B" and pass "SHADOW". A reference whose only slash comes first has no shader
    // name and is reported as an error.
    const size_t slash = reference.rfind('/');
    if (slash == std::string::npos || slash == 0)
    {
        errors.AddShaderError("UsePass: unable to separate shader/passname part in '" + reference + "'", -1, false);
        return passes;
    }
    const std::string shaderName = reference.substr(0, slash);
    const std::string passName = reference.substr(slash + 1);
    RuntimeShader* other = FindReferencedRuntimeShader(shaderName, dependencies, baked);
    // The count check must come before GetSubShader(0), which indexes without a bounds check. An
    // unknown shader and one without sub-shaders both end as an empty result, with no message
    // added here.
    if (other == nullptr || other->GetSubShaderCount() == 0)
        return passes;
    other->GetSubShader(0).CollectPassesByName(passName, passes);
    return passes;
}
} // namespace

SubShader* SubShader::CreateFromParsed(const ParserSubShader& parsed, ShaderDependencyList& dependencies, bool baked,
                                       ShaderErrors& errors)
{
    // Held by a unique_ptr so that the early return below destroys the half-built sub-shader,
    // whose destructor gives up the passes gathered so far.
    std::unique_ptr<SubShader> subShader(new SubShader());
    subShader->m_Passes.reserve(parsed.passes.size());
    for (const std::unique_ptr<ParserBasePass>& parsedPass : parsed.passes)
    {
        switch (parsedPass->kind)
        {
        case kParserPassNormal:
            subShader->m_Passes.push_back(
                Pass::CreateFromParsed(static_cast<const ParserPass&>(*parsedPass), errors));
            ++subShader->m_PassCount;
            break;
        case kParserPassGrab:
            subShader->m_Passes.push_back(Pass::CreateGrabFromParsed(static_cast<const ParserGrabPass&>(*parsedPass)));
            ++subShader->m_PassCount;
            break;
        case kParserPassUse:
        {
            const std::vector<Pass*> found = FindUsePassPasses(static_cast<const ParserUsePass&>(*parsedPass).name,
                                                               dependencies, baked, errors);
            // One reference that finds nothing discards the whole sub-shader, whatever its other
            // passes are; the caller then leaves it out.
            if (found.empty())
                return nullptr;
            // The references taken by the lookup become this sub-shader's.
            subShader->m_Passes.insert(subShader->m_Passes.end(), found.begin(), found.end());
            subShader->m_PassCount += static_cast<int>(found.size());
            break;
        }
        default:
            break;
        }
    }
    for (const auto& [key, value] : parsed.tags)
        subShader->m_Tags[key] = value;
    subShader->m_LOD = parsed.lod;
    return subShader.release();
}

RuntimeShader* RuntimeShader::CreateFromParsed(const ParserShader& parsed, ShaderDependencyList& dependencies,
                                               bool baked, ShaderErrors& errors)
{
    // A baked shader resolves names through this very list, so clearing it would leave its
    // fallback and UsePass references with nothing to find.
    if (!baked)
        dependencies.clear();
    std::unique_ptr<RuntimeShader> shader(new RuntimeShader());
    // A shader that names itself as fallback gets the message but is still built, with
    // m_FallbackName left empty.
    if (!parsed.fallback.empty() && parsed.fallback == parsed.name)
        errors.AddShaderError("can't fallback to the same shader name '" + parsed.fallback + "'", 0, true);
    else
        shader->m_FallbackName = parsed.fallback;
    shader->m_CustomEditor = parsed.customEditor;
    shader->m_Dependencies = parsed.dependencies;

    shader->m_DefaultProperties->Release();
    shader->m_DefaultProperties = BuildDefaultProperties(parsed.properties);

    shader->m_SubShaders.reserve(parsed.subShaders.size());
    for (const std::unique_ptr<ParserSubShader>& parsedSubShader : parsed.subShaders)
    {
        // Sub-shaders that came back null leave no gap, so indices count the survivors: if the
        // second of three is dropped, the third gets index 1.
        if (SubShader* subShader = SubShader::CreateFromParsed(*parsedSubShader, dependencies, baked, errors))
            shader->m_SubShaders.emplace_back(subShader);
    }
    // The fallback's copies must be in the list before ResolveDependencies runs, because that step
    // removes what the device cannot run from own and copied sub-shaders alike.
    shader->AppendFallback(dependencies, baked);
    shader->ResolveDependencies(dependencies, baked);
    return shader.release();
}

RuntimeShader* CreateRuntimeShaderFromText(const char* text, size_t length, ShaderDependencyList& dependencies,
                                           bool baked, std::unique_ptr<ParserShader>& outParsed, ShaderErrors& errors,
                                           int rendererCode)
{
    errors.Clear();
    outParsed = ParseShader(text, length, rendererCode, errors);
    // Even when a tree came back, a reported error stops the build here; the tree stays with the
    // caller in outParsed.
    if (!outParsed || errors.HasErrors())
        return nullptr;
    RuntimeShader* shader = RuntimeShader::CreateFromParsed(*outParsed, dependencies, baked, errors);
    // Errors added during the build do not decide the result: a shader that lost one sub-shader to
    // a bad UsePass reference is still returned if another remains.
    if (shader->GetSubShaderCount() > 0)
        return shader;
    if (!outParsed->fallbackOff)
        errors.AddShaderError("No subshaders can run on this graphics card", -1, true);
    delete shader;
    return nullptr;
}
} // namespace ShaderLab
