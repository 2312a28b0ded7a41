// A shader ready to draw: its sub-shaders of shared passes, its default property values, its
// render queue and the sub-shader chosen for drawing and for each rendering path. Built from
// the parsed shader tree (ShaderParser.h); fallbacks and UsePass references reach other shaders
// through the lookup table of ShaderReferences.h. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/shaders/parser/ParserRecords.h"
#include "Runtime/shaders/runtime/ShaderReferences.h"

class ShaderErrors;

namespace ShaderLab
{
class Pass;
class PropertySheet;

// Rendering paths, the bits of a sub-shader's render-path flags.
enum RenderPath
{
    kRenderPathVertexLit = 0,
    kRenderPathVertexLitLightmaps = 1,
    kRenderPathForward = 2,
    kRenderPathDeferredLighting = 3,
    kRenderPathCount = 4,
};

class SubShader
{
public:
    SubShader() = default;
    SubShader(const SubShader&) = delete;
    SubShader& operator=(const SubShader&) = delete;
    // Gives up this sub-shader's reference of each of its passes.
    ~SubShader();

    // Null when a UsePass reference finds nothing (its error, if any, goes to errors).
    static SubShader* CreateFromParsed(const ParserSubShader& parsed, ShaderDependencyList& dependencies, bool baked,
                                       ShaderErrors& errors);
    // A sub-shader sharing the source's passes (one new reference each), all of them counted;
    // the flags PostLoad derives start afresh.
    static SubShader* Clone(const SubShader& source);

    // Takes one reference on the pass and counts it.
    void InsertPassAtFront(Pass* pass);
    // Appends the passes named exactly name (letter case matters), each with a new reference.
    void CollectPassesByName(const std::string& name, std::vector<Pass*>& outPasses) const;
    void ReleaseDeviceResources();

    // Drops the passes the device cannot run, with the console warnings; false when the whole
    // sub-shader must go. Unsupported shadow passes stay in place but no longer count.
    bool RemoveUnsupportedPasses(const PropertySheet* sheet);
    void ComputeChannelMask(const PropertySheet* sheet);
    // Render-path flags, forward-add facts, shadow pass indices, casting and own queue.
    void PostLoad();
    // The first counted pass whose light mode tag names lightMode (any letter case), or -1.
    int FindPassWithLightMode(int lightMode) const;

    // All passes in the array, including uncounted shadow passes at its end.
    int GetTotalPassCount() const { return static_cast<int>(m_Passes.size()); }
    // The passes that count as drawable.
    int GetValidPassCount() const { return m_PassCount; }
    Pass* GetPass(int index) const { return m_Passes[static_cast<size_t>(index)]; }
    const std::map<int, int>& GetTags() const { return m_Tags; }
    // The value id of the tag, or -1.
    int GetTag(int tagID) const;
    uint32_t GetChannelMask() const { return m_ChannelMask; }
    int GetLOD() const { return m_LOD; }
    uint32_t GetRenderPathFlags() const { return m_RenderPathFlags; }
    bool HasForwardAddPass() const { return m_HasForwardAddPass; }
    bool HasForwardAddShadows() const { return m_ForwardAddShadows; }
    bool GetOnlyShadowPassesLeft() const { return m_OnlyShadowPassesLeft; }
    bool CastsShadows() const { return m_CastsShadows; }
    int GetShadowCasterPassIndex() const { return m_ShadowCasterPass; }
    int GetShadowCollectorPassIndex() const { return m_ShadowCollectorPass; }
    // The sub-shader's own "Queue" tag, -1 without one.
    int GetRenderQueue() const { return m_RenderQueue; }

private:
    void AppendPass(Pass* pass);
    // Gives up the pass at index and closes the gap.
    void RemovePassAt(size_t index);
    bool IsShadowPass(const Pass& pass) const;

    // One reference of each pass.
    std::vector<Pass*> m_Passes;
    int m_PassCount = 0;
    std::map<int, int> m_Tags;
    uint32_t m_ChannelMask = 0;
    int m_LOD = 0;
    uint32_t m_RenderPathFlags = 0;
    bool m_HasForwardAddPass = false;
    bool m_ForwardAddShadows = false;
    bool m_OnlyShadowPassesLeft = false;
    bool m_CastsShadows = true;
    int m_ShadowCasterPass = -1;
    int m_ShadowCollectorPass = -1;
    int m_RenderQueue = -1;
};

class RuntimeShader
{
public:
    using Dependency = std::pair<std::string, std::string>;

    RuntimeShader();
    RuntimeShader(const RuntimeShader&) = delete;
    RuntimeShader& operator=(const RuntimeShader&) = delete;
    ~RuntimeShader();

    // The own sub-shaders, then the fallback's copies, less what the device cannot run; may
    // end up without sub-shaders. Unless baked, dependencies is emptied first and lists the
    // shaders the text refers to afterwards.
    static RuntimeShader* CreateFromParsed(const ParserShader& parsed, ShaderDependencyList& dependencies, bool baked,
                                           ShaderErrors& errors);

    // Appends copies of the fallback shader's sub-shaders sharing their passes.
    void AppendFallback(ShaderDependencyList& dependencies, bool baked);
    // Looks the dependencies up, removes what cannot run, computes the channel masks and
    // collects the state property ids.
    void ResolveDependencies(ShaderDependencyList& dependencies, bool baked);
    // The shader name of the first dependency called name, or null.
    const std::string* FindDependency(const std::string& name) const;

    // Chooses the active sub-shader, the sub-shader of each rendering path, the render queue
    // and the projector flag; run after every build.
    void PostLoad();

    // With activeSubShaderOnly, the tag's value id in the active sub-shader; otherwise in the
    // first sub-shader that has it. -1 when absent.
    int GetTag(int tagID, bool activeSubShaderOnly) const;
    // The sub-shader's own queue when it has one, else the shader's.
    int GetSubShaderQueue(int index) const;
    // A copy of the default properties; the caller owns its one reference.
    PropertySheet* CreateMaterialSheet() const;
    // Every counted pass makes or finds its device states for key.
    void PrepareDeviceStates(int32_t key, const PropertySheet* sheet);
    void ReleaseDeviceResources();

    int GetSubShaderCount() const { return static_cast<int>(m_SubShaders.size()); }
    SubShader& GetSubShader(int index) const { return *m_SubShaders[static_cast<size_t>(index)]; }
    int GetActiveSubShaderIndex() const { return m_ActiveSubShader; }
    SubShader& GetActiveSubShader() const { return GetSubShader(m_ActiveSubShader); }
    // The sub-shader serving a rendering path, or -1.
    int GetSubShaderIndexForRenderPath(int path) const { return m_SubShaderForRenderPath[path]; }
    int GetRenderQueue() const { return m_RenderQueue; }
    int GetLOD() const { return m_LOD; }
    void SetLOD(int lod) { m_LOD = lod; }
    bool GetIgnoreProjector() const { return m_IgnoreProjector; }
    // Ids of the properties the passes' render states read (the material's state key).
    const std::vector<int32_t>& GetStatePropertyIDs() const { return m_StatePropertyIDs; }
    const PropertySheet& GetDefaultProperties() const { return *m_DefaultProperties; }
    const std::string& GetCustomEditor() const { return m_CustomEditor; }
    const std::string& GetFallbackName() const { return m_FallbackName; }
    const std::vector<Dependency>& GetDependencies() const { return m_Dependencies; }

private:
    std::vector<std::unique_ptr<SubShader>> m_SubShaders;
    int m_SubShaderForRenderPath[kRenderPathCount] = {-1, -1, -1, -1};
    int m_ActiveSubShader = 0;
    int m_RenderQueue = 2000;
    int m_LOD = -1;
    bool m_IgnoreProjector = false;
    std::vector<int32_t> m_StatePropertyIDs;
    // One reference.
    PropertySheet* m_DefaultProperties;
    std::string m_CustomEditor;
    std::string m_FallbackName;
    std::vector<Dependency> m_Dependencies;
};

// Shader text to a runtime shader for the renderer code rendererCode. Empties errors first;
// the parsed tree (or null) goes to outParsed for the caller. Null when the text does not
// parse, when the parse reported an error, or when no sub-shader can run (then the warning
// "No subshaders can run on this graphics card" unless the text turned its fallback off).
// The caller owns the result.
RuntimeShader* CreateRuntimeShaderFromText(const char* text, size_t length, ShaderDependencyList& dependencies,
                                           bool baked, std::unique_ptr<ParserShader>& outParsed, ShaderErrors& errors,
                                           int rendererCode);
} // namespace ShaderLab
