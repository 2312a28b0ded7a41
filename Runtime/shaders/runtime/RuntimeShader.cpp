/*
 * Assembles a shader's list of sub-shaders and chooses from it for the current level of detail.
 * Sub-shaders of the fallback are cloned to the end of the list, unsupported passes and the
 * sub-shaders they leave unusable are removed, and PostLoad then stores its choices as indices.
 * Those indices hold only while the list stays unchanged, so appending and pruning have to come
 * before PostLoad. Queue and projector settings are taken from the active sub-shader.
 */
#include "Runtime/shaders/runtime/RuntimeShader.h"

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/ShaderPlatforms.h"
#include "Runtime/shaders/ShaderTags.h"
#include "Runtime/shaders/runtime/Pass.h"

namespace ShaderLab
{
RuntimeShader::RuntimeShader() : m_DefaultProperties(new PropertySheet()) {}

RuntimeShader::~RuntimeShader()
{
    // Cleared by hand so the sub-shaders go before the default sheet is released; left to member
    // destruction they would go after it.
    m_SubShaders.clear();
    m_DefaultProperties->Release();
}

void RuntimeShader::AppendFallback(ShaderDependencyList& dependencies, bool baked)
{
    if (m_FallbackName.empty())
        return;
    RuntimeShader* fallback = FindReferencedRuntimeShader(m_FallbackName, dependencies, baked);
    if (fallback == nullptr)
    {
        PrintConsole("Shader '%s': fallback shader '%s' not found\n", CurrentShaderName.c_str(),
                     m_FallbackName.c_str());
        return;
    }
    // A shader reached again through its own fallback chain has no runtime shader while it
    // builds, so fallback is never this shader itself.
    const size_t count = fallback->m_SubShaders.size();
    m_SubShaders.reserve(m_SubShaders.size() + count);
    // Clones keep this shader independent of the fallback's own list. Being last, they are chosen
    // only when no earlier sub-shader fits.
    for (size_t i = 0; i < count; ++i)
        m_SubShaders.emplace_back(SubShader::Clone(*fallback->m_SubShaders[i]));
}

void RuntimeShader::ResolveDependencies(ShaderDependencyList& dependencies, bool baked)
{
    for (const Dependency& dependency : m_Dependencies)
    {
        // A missing dependency is only reported; loading carries on.
        if (FindReferencedShader(dependency.second, dependencies, baked) == nullptr)
            PrintConsole("Shader '%s': dependency '%s' shader '%s' not found\n", CurrentShaderName.c_str(),
                         dependency.first.c_str(), dependency.second.c_str());
    }
    // Runs backwards so that erasing an entry does not shift the ones still to be visited.
    for (size_t i = m_SubShaders.size(); i-- > 0;)
    {
        if (!m_SubShaders[i]->RemoveUnsupportedPasses(m_DefaultProperties))
            m_SubShaders.erase(m_SubShaders.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (const std::unique_ptr<SubShader>& subShader : m_SubShaders)
    {
        // Done after the pruning, so removed passes contribute neither channels nor state
        // properties.
        subShader->ComputeChannelMask(m_DefaultProperties);
        for (int pass = 0; pass < subShader->GetValidPassCount(); ++pass)
            subShader->GetPass(pass)->GetState().CollectPropertyRefs(m_DefaultProperties, &m_StatePropertyIDs);
    }
}

const std::string* RuntimeShader::FindDependency(const std::string& name) const
{
    for (const Dependency& dependency : m_Dependencies)
    {
        if (dependency.first == name)
            return &dependency.second;
    }
    return nullptr;
}

// Lower indices win throughout, so the order of the sub-shaders is their priority.
void RuntimeShader::PostLoad()
{
    for (const std::unique_ptr<SubShader>& subShader : m_SubShaders)
        subShader->PostLoad();

    // The shader's own limit replaces the global one unless it is -1.
    const int maximumLOD = m_LOD != -1 ? m_LOD : GetGlobalMaximumLOD();
    const int count = GetSubShaderCount();
    // The first sub-shader within the limit is taken: LODs 600, 300 and 200 with a limit of 400
    // give index 1. If none fits, index 0 stays active.
    m_ActiveSubShader = 0;
    for (int i = 0; i < count; ++i)
    {
        if (GetSubShader(i).GetLOD() <= maximumLOD)
        {
            m_ActiveSubShader = i;
            break;
        }
    }
    for (int path = 0; path < kRenderPathCount; ++path)
    {
        m_SubShaderForRenderPath[path] = -1;
        for (int i = 0; i < count; ++i)
        {
            const SubShader& subShader = GetSubShader(i);
            if (subShader.GetLOD() <= maximumLOD && (subShader.GetRenderPathFlags() & (1u << path)) != 0)
            {
                m_SubShaderForRenderPath[path] = i;
                break;
            }
        }
        // Forward only when no vertex-lit sub-shader comes first; deferred only when neither a
        // vertex-lit nor a forward one comes first.
        if (path >= kRenderPathForward && m_SubShaderForRenderPath[path] != -1)
        {
            for (int earlier = 0; earlier < path; ++earlier)
            {
                // With vertex-lit at index 1 and forward at 2, forward is reset to -1; with
                // forward at 0 it stays. An equal index is no conflict, since one sub-shader can
                // serve several paths.
                const int index = m_SubShaderForRenderPath[earlier];
                if (index != -1 && index < m_SubShaderForRenderPath[path])
                {
                    m_SubShaderForRenderPath[path] = -1;
                    break;
                }
            }
        }
    }

    m_RenderQueue = 2000;
    m_IgnoreProjector = false;
    // The defaults above must be set first, because a shader without sub-shaders keeps them and
    // has no active one to ask.
    if (count == 0)
        return;
    const SubShader& active = GetActiveSubShader();
    const int queue = active.GetTag(GetShaderTagID("QUEUE"));
    if (queue != -1)
    {
        const std::string text = GetShaderTagName(queue);
        int parsed = 2000;
        // Text that cannot be parsed is logged and leaves the queue at 2000.
        if (ParseRenderQueue(text.c_str(), parsed))
            m_RenderQueue = parsed;
        else
            LogError("Undefined Queue: '" + text + "'");
    }
    const int ignoreProjector = active.GetTag(GetShaderTagID("IGNOREPROJECTOR"));
    // Tag values are compared as IDs; a missing tag means the projector is not ignored.
    m_IgnoreProjector = ignoreProjector != -1 && ignoreProjector == GetShaderTagID("true");
}

int RuntimeShader::GetTag(int tagID, bool activeSubShaderOnly) const
{
    if (activeSubShaderOnly)
        return m_SubShaders.empty() ? -1 : GetActiveSubShader().GetTag(tagID);
    // Takes the first sub-shader that has the tag, which need not be the active one.
    for (const std::unique_ptr<SubShader>& subShader : m_SubShaders)
    {
        const int value = subShader->GetTag(tagID);
        if (value != -1)
            return value;
    }
    return -1;
}

int RuntimeShader::GetSubShaderQueue(int index) const
{
    const int own = GetSubShader(index).GetRenderQueue();
    // The fallback value is the one PostLoad stores, so this needs PostLoad to have run.
    return own != -1 ? own : m_RenderQueue;
}

PropertySheet* RuntimeShader::CreateMaterialSheet() const
{
    // The new sheet starts from the shader's defaults and belongs to the caller.
    return new PropertySheet(*m_DefaultProperties);
}

// Covers all sub-shaders, not just the active one, so a later change of the active index finds
// their states prepared for this key.
void RuntimeShader::PrepareDeviceStates(int32_t key, const PropertySheet* sheet)
{
    for (const std::unique_ptr<SubShader>& subShader : m_SubShaders)
    {
        for (int pass = 0; pass < subShader->GetValidPassCount(); ++pass)
            subShader->GetPass(pass)->GetState().GetDeviceStates(key, sheet);
    }
}

void RuntimeShader::ReleaseDeviceResources()
{
    for (const std::unique_ptr<SubShader>& subShader : m_SubShaders)
        subShader->ReleaseDeviceResources();
}
} // namespace ShaderLab
