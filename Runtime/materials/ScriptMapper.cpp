/*
 * Finds shaders by name for scripts and for shader texts that refer to other shaders.
 * NameToObjectMap keeps two maps: the one from shader to name is serialized, and the one from name
 * to shader is derived from it and rebuilt after reading or remapping. ScriptMapper tries the
 * exact name first and then the table of superseded names. ResolveShaderReference uses that lookup
 * while a shader is being parsed, or searches the shader's own dependency list when it is baked,
 * and parses the shader it found if that is still pending.
 */
#include "Runtime/materials/ScriptMapper.h"

#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/shaders/ShaderPlatforms.h"

namespace
{
struct SupersededShaderName
{
    const char* oldName;
    const char* currentName;
};

// Several old names begin with a space: they compare exactly.
const SupersededShaderName kSupersededShaderNames[] = {
    {" VertexLit", "VertexLit"},
    {" Diffuse", "Diffuse"},
    {" Glossy", "Specular"},
    {" Bumped", "Bumped Diffuse"},
    {" BumpedSpecular", "Bumped Specular"},
    {"ParallaxBump/Diffuse", "Parallax Diffuse"},
    {"ParallaxBump/Specular", "Parallax Specular"},
    {"Alpha/VertexLit", "Transparent/VertexLit"},
    {"Alpha/Diffuse", "Transparent/Diffuse"},
    {"Alpha/Glossy", "Transparent/Specular"},
    {"Alpha/Bumped", "Transparent/Bumped Diffuse"},
    {"Alpha/BumpedSpecular", "Transparent/Bumped Specular"},
    {"ParallaxBump/AlphaDiffuse", "Transparent/Parallax Diffuse"},
    {"ParallaxBump/AlphaSpecular", "Transparent/Parallax Specular"},
    {"Reflective/Glossy", "Reflective/Specular"},
    {"Reflective/Bumped", "Reflective/Bumped Diffuse"},
    {"Reflective/BumpedSpecular", "Reflective/Bumped Specular"},
    {"ParallaxBump/ReflectDiffuse", "Reflective/Parallax Diffuse"},
    {"ParallaxBump/ReflectSpecular", "Reflective/Parallax Specular"},
    {"Lightmapped/Glossy", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/BumpedSpecular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Lightmapped/VertexLit", "Legacy Shaders/Lightmapped/VertexLit"},
    {"Lightmapped/Diffuse", "Legacy Shaders/Lightmapped/Diffuse"},
    {"Lightmapped/Specular", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped Diffuse", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/Bumped Specular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Diffuse Fast", "Legacy Shaders/Diffuse Fast"},
    {"Self-Illumin/Glossy", "Self-Illumin/Specular"},
    {"Self-Illumin/Bumped", "Self-Illumin/Bumped Diffuse"},
    {"Self-Illumin/BumpedSpecular", "Self-Illumin/Bumped Specular"},
    {"ParallaxBump/IlluminDiffuse", "Self-Illumin/Parallax Diffuse"},
    {"ParallaxBump/IlluminSpecular", "Self-Illumin/Parallax Specular"},
    {" DiffuseDetail", "Diffuse Detail"},
    {" Diffuse (fast)", "Legacy Shaders/Diffuse Fast"},
    {" Decal", "Decal"},
    {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "Nature/Terrain/Diffuse"},
};

// Hide flags of the engine's own objects: a shader carrying all of them is a hidden built-in.
constexpr uint32_t kHiddenBuiltinHideFlags = 13;
} // namespace

// Makes one exact, case-sensitive pass over the table. " Glossy" gives "Specular", while "Glossy"
// without the space gives null. The returned literal is static and needs no freeing.
const char* GetCurrentBuiltinShaderName(const std::string& name)
{
    for (const SupersededShaderName& row : kSupersededShaderNames)
    {
        if (name == row.oldName)
            return row.currentName;
    }
    return nullptr;
}

Shader* NameToObjectMap::Find(const std::string& name) const
{
    Shader* found = nullptr;
    // Equal keys keep their insertion order, which is what makes "the last" well defined: the
    // order of Add calls, or ascending instance ids after a rebuild.
    const auto [first, last] = m_NameToObject.equal_range(name);
    for (auto it = first; it != last; ++it)
    {
        // An entry whose shader does not resolve is passed over but stays in the map.
        Shader* shader = it->second.Get();
        if (shader == nullptr)
            continue;
        // All three bits of 13 (8 + 4 + 1) must be set: flags 13 or 15 count as hidden, 12 does
        // not.
        const bool hidden = (shader->GetHideFlags() & kHiddenBuiltinHideFlags) == kHiddenBuiltinHideFlags;
        // A visible shader replaces whatever was found before, a hidden one just fills an empty
        // result. Visible A, hidden B, visible C gives C; two hidden ones alone give the first.
        if (found == nullptr || !hidden)
            found = shader;
    }
    return found;
}

void NameToObjectMap::Add(Shader* shader, const std::string& name)
{
    // The insertion result guards the second map: a multimap accepts duplicates, so without the
    // test a shader added twice would be listed twice there.
    if (m_ObjectToName.emplace(PPtr<Shader>(shader), name).second)
        m_NameToObject.emplace(name, PPtr<Shader>(shader));
}

void NameToObjectMap::RebuildNameToObject()
{
    m_NameToObject.clear();
    for (const auto& [reference, name] : m_ObjectToName)
        m_NameToObject.emplace(name, reference);
}

void NameToObjectMap::Clear()
{
    m_ObjectToName.clear();
    m_NameToObject.clear();
}

template <class TransferFunction>
void NameToObjectMap::Transfer(TransferFunction& transfer)
{
    // The second map is not stored. Reading fills the first one and remapping can change its
    // references, so in both cases the derived map is made again.
    TRANSFER(m_ObjectToName);
    if constexpr (TransferFunction::IsReading())
        RebuildNameToObject();
    else if constexpr (TransferFunction::IsRemapPPtrTransfer())
        RebuildNameToObject();
}

ScriptMapper::~ScriptMapper()
{
    m_Shaders.Clear();
}

void ScriptMapper::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

template <class TransferFunction>
void ScriptMapper::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Shaders);
}

IMPLEMENT_OBJECT_SERIALIZE(ScriptMapper)

Shader* ScriptMapper::FindShader(const std::string& name) const
{
    // Exact names come first, so a project shader that itself carries a superseded name is found
    // before the table is asked.
    if (Shader* shader = m_Shaders.Find(name))
        return shader;
    // One retry, without following chains: "Alpha/Diffuse" is looked up again as
    // "Transparent/Diffuse", and a miss there is final.
    if (const char* currentName = GetCurrentBuiltinShaderName(name))
        return m_Shaders.Find(currentName);
    return nullptr;
}

ScriptMapper* GetScriptMapperPtr()
{
    // The cast is unchecked, so this slot must hold nothing but a ScriptMapper.
    return static_cast<ScriptMapper*>(GetManagerPointerFromContext(kScriptMapperSlot));
}
// Shader texts name other shaders (fallbacks, passes they use, dependencies); the name being
// parsed is kept across a nested parse so the outer shader's messages name the outer shader.
Shader* ResolveShaderReference(const std::string& name, std::vector<PPtr<Shader>>& dependencies, bool baked)
{
    // Must be a copy, because a nested parse overwrites the global name.
    const std::string outerName = ShaderLab::CurrentShaderName;
    Shader* found = nullptr;
    // A baked shader searches its stored dependencies and does not turn to the mapper when none
    // matches.
    if (baked)
    {
        const char* currentName = GetCurrentBuiltinShaderName(name);
        for (const PPtr<Shader>& reference : dependencies)
        {
            Shader* shader = reference.Get();
            if (shader == nullptr)
                continue;
            // The declared name is set by parsing, so a pending dependency has to be parsed before
            // its name can be compared.
            ParseShaderIfNeeded(shader);
            // Either spelling matches, and the first such dependency in list order wins.
            if (shader->GetShaderName() == name || (currentName != nullptr && shader->GetShaderName() == currentName))
            {
                found = shader;
                break;
            }
        }
    }
    else if (const ScriptMapper* mapper = GetScriptMapperPtr())
    {
        found = mapper->FindShader(name);
    }
    ShaderLab::CurrentShaderName = outerName;
    if (found == nullptr)
        return nullptr;
    ParseShaderIfNeeded(found);
    // Records the shader once, by instance id, so repeated references do not grow the list. A
    // baked list is the input of the search and stays as it was.
    if (!baked)
    {
        bool listed = false;
        for (const PPtr<Shader>& reference : dependencies)
            listed = listed || reference.GetInstanceID() == found->GetInstanceID();
        if (!listed)
            dependencies.push_back(PPtr<Shader>(found));
    }
    return found;
}
