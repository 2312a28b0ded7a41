/*
 * Keeps a material's shader reference, keywords and property values, and applies shader passes
 * with them. Values live in two places: the serialized saved properties, and a property sheet
 * built on demand from the shader's defaults and the saved values. A float or colour setter
 * updates a saved entry that exists and writes the sheet, after which the shadow hashes and the
 * state key are brought up to date, since they are computed from the sheet. Loading or changing to
 * another shader rebuilds the sheet, so a value held only there is lost. The last part creates
 * instances, copies and the shared default materials.
 */
#include "Runtime/materials/Material.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/primitives/Primitives.h"
#include "Runtime/materials/ScriptMapper.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/shaders/ShaderTags.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/textures/Texture.h"

namespace Darev
{
namespace
{
constexpr uint32_t kEngineOwnedHideFlags = 13;

PPtr<Material> gDefaultMaterial;
PPtr<Material> gDefaultDiffuseMaterial;
BuiltinMaterialLookup gBuiltinMaterialLookup = nullptr;
ProceduralMaterialCopy gProceduralMaterialCopy = nullptr;

// The colour space first: in gamma space no sheet lookup is needed.
bool ConvertsColor(const ShaderLab::PropertySheet* sheet, int id)
{
    return GetActiveColorSpace() == kLinearColorSpace && sheet != nullptr && sheet->IsColorProperty(id);
}

// Component setters index four values; an animated binding's stored component can name more,
// which would write past the saved colour or slot, so it is refused with nothing changed.
bool IsComponentIndex(int component, const char* operation, InstanceID instanceID)
{
    if (component >= 0 && component < 4)
        return true;
    LogError(std::string("Material::") + operation + ": component " + std::to_string(component) +
                 " is not 0 to 3.",
             instanceID);
    return false;
}

// The material's keywords join the global set for one pass application only.
class MaterialKeywordScope
{
public:
    // With global mask 0101 and material mask 0010, passes see 0111 while the scope lives.
    explicit MaterialKeywordScope(const ShaderKeywordSet& keywords) : m_Saved(g_ShaderKeywords)
    {
        g_ShaderKeywords.SetMask(m_Saved.GetMask() | keywords.GetMask());
    }
    // Puts back the whole saved set, so a change made to the global keywords while the scope lives
    // is undone too.
    ~MaterialKeywordScope() { g_ShaderKeywords = m_Saved; }
    MaterialKeywordScope(const MaterialKeywordScope&) = delete;
    MaterialKeywordScope& operator=(const MaterialKeywordScope&) = delete;

private:
    ShaderKeywordSet m_Saved;
};
} // namespace

Material::Material(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Material::~Material()
{
    DropPropertySheet();
    ClearCachedPasses();
}

void Material::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeClass, nullptr, &CleanupClass);
}

// Primitives made from code draw with the default diffuse material.
void Material::InitializeClass()
{
    // Reads the whole table, changes one entry and writes it back, so the other primitive
    // functions stay installed.
    PrimitiveFunctions functions = GetPrimitiveFunctions();
    functions.getDefaultDiffuseMaterial = []() -> Object* { return GetDefaultDiffuseMaterial(); };
    SetPrimitiveFunctions(functions);
}

void Material::CleanupClass()
{
    PrimitiveFunctions functions = GetPrimitiveFunctions();
    functions.getDefaultDiffuseMaterial = nullptr;
    SetPrimitiveFunctions(functions);
}

template <class TransferFunction>
void Material::Transfer(TransferFunction& transfer)
{
    // The reference remapping transfer is left out at compile time, so remapping does not add
    // entries to the saved properties.
    if constexpr (TransferFunction::IsWriting() && !TransferFunction::IsRemapPPtrTransfer())
        PrepareForWrite();
    Super::Transfer(transfer);
    // Reading and writing share this one function, so the order of the fields below is the stored
    // order for both.
    transfer.SetVersion(3);
    TRANSFER(m_Shader);
    TRANSFER(m_ShaderKeywords);
    TRANSFER(m_CustomRenderQueue);
    TRANSFER(m_SavedProperties);
}

IMPLEMENT_OBJECT_SERIALIZE(Material)

// The written saved properties name every property the shader declares.
void Material::PrepareForWrite()
{
    // BuildProperties has already brought the shader's defaults into the saved properties when it
    // made a sheet, so they are added here just for a material that has none.
    Shader* shader = GetOwnShader();
    if (m_PropertySheet == nullptr && shader != nullptr && shader->GetRuntimeShader() != nullptr)
        m_SavedProperties.AddNewShaderProperties(shader->GetRuntimeShader()->GetDefaultProperties());
}

void Material::AwakeFromLoad(AwakeFromLoadMode mode)
{
    NamedObject::AwakeFromLoad(mode);
    // Comes before BuildProperties, which ends by computing hashes from the keyword mask; with the
    // old mask those hashes would belong to the keywords held before the load.
    BuildShaderKeywordSet();
    DropPropertySheet();
    m_PropertiesDirty = true;
    BuildProperties();
}

void Material::Reset()
{
    NamedObject::Reset();
    // A negative value leaves the queue to the shader, see GetActualRenderQueue.
    m_CustomRenderQueue = -1;
    DropPropertySheet();
    m_PropertiesDirty = true;
    m_SavedProperties = DarevPropertySheet();
    if (GetOwnShader() != nullptr || Shader::GetInternalErrorShader() != nullptr)
    {
        BuildShaderKeywordSet();
        BuildProperties();
    }
}

int64_t Material::GetRuntimeMemorySize() const
{
    int64_t size = NamedObject::GetRuntimeMemorySize();
    if (m_PropertySheet != nullptr)
        size += m_PropertySheet->GetMemoryUsage();
    return size;
}

namespace
{
bool PassReadsProperties(ShaderLab::Pass* pass)
{
    return pass != nullptr && !pass->GetUsedProperties().empty();
}

// Whether a property change can move any of a material's hashes on this shader.
bool HashesReadProperties(const Shader& shader)
{
    // The tests mirror the three values UpdateHashes computes: caster hash, collector hash and
    // state key. A further hash that reads properties needs its own test here.
    const ShaderLab::RuntimeShader* runtime = shader.GetRuntimeShader();
    return runtime != nullptr && (PassReadsProperties(shader.GetShadowCasterPass()) ||
                                  PassReadsProperties(shader.GetShadowCollectorPass()) ||
                                  !runtime->GetStatePropertyIDs().empty());
}
} // namespace

// Looks the shader up and records, beside the pointer, the instance id and the object generation
// it was found under, so that a later reader can tell whether the cached pointer still holds. It
// also notes whether property changes can move the hashes, which spares asking the passes on each
// set.
Shader* Material::ResolveOwnShader() const
{
    Shader* shader = m_Shader.Get();
    m_ResolvedShader = shader;
    m_ResolvedShaderID = m_Shader.GetInstanceID();
    m_ResolvedGeneration = Shader::GetObjectGeneration();
    m_ResolvedShaderHashesProperties = shader != nullptr && HashesReadProperties(*shader);
    return shader;
}

// Falls back on the internal error shader, which can itself be null when none is loaded, so
// callers still have to test the result.
Shader* Material::GetShader() const
{
    Shader* shader = GetOwnShader();
    return shader != nullptr ? shader : Shader::GetInternalErrorShader();
}

void Material::SetShader(Shader* shader)
{
    m_Shader = PPtr<Shader>(shader);
    if (shader == nullptr)
        return;
    // The saved values stay and are assigned to the new sheet, which is how a property that both
    // shaders name keeps its value across the change.
    BuildProperties();
    ClearCachedPasses();
}

void Material::DropPropertySheet()
{
    if (m_PropertySheet == nullptr)
        return;
    // The sheet is reference counted, so someone else may still hold it after the Release. Its
    // link back is cut first, or it could point to a destroyed material.
    m_PropertySheet->SetOwner(nullptr);
    m_PropertySheet->Release();
    m_PropertySheet = nullptr;
}

// Takes over the caller's reference without adding one, so a sheet handed in must not be released
// by the caller as well. The current sheet must not be passed, because it is released before the
// new pointer is stored.
void Material::ReplacePropertySheet(ShaderLab::PropertySheet* sheet)
{
    DropPropertySheet();
    m_PropertySheet = sheet;
    if (sheet != nullptr)
        sheet->SetOwner(this);
}

void Material::BuildProperties()
{
    // Dropped even when no new sheet can be made, so m_PropertySheet may be null on return and
    // callers have to allow for that.
    DropPropertySheet();
    Shader* shader = GetShader();
    if (shader == nullptr || shader->GetRuntimeShader() == nullptr)
        return;
    ReplacePropertySheet(shader->MakeProperties());
    const ShaderLab::PropertySheet& defaults = shader->GetRuntimeShader()->GetDefaultProperties();
    // The order matters: the saved set first gains the shader's declared properties, then its
    // values go into the sheet, and the hashes come last because they read the finished sheet.
    m_SavedProperties.AddNewShaderProperties(defaults);
    m_SavedProperties.AssignDefinedPropertiesTo(*m_PropertySheet);
    UpdateHashes();
}

void Material::ReleasePropertySheet()
{
    // The saved properties stay and feed the next sheet; what was written to the sheet alone is
    // gone.
    DropPropertySheet();
    m_PropertiesDirty = true;
}

// Nothing is cached per pass yet: only the dirty mark goes.
void Material::ClearCachedPasses()
{
    m_PropertiesDirty = false;
}

ShaderLab::PropertySheet& Material::BuildPropertySheet()
{
    BuildProperties();
    // Without any shader to build from (no internal error shader loaded) the sheet still
    // takes the values, from an empty start.
    if (m_PropertySheet == nullptr)
        ReplacePropertySheet(new ShaderLab::PropertySheet());
    return *m_PropertySheet;
}

const ShaderLab::PropertySheet* Material::GetProperties()
{
    return &EnsurePropertySheet();
}

void Material::SetFloat(int id, float value)
{
    FastPropertyName name;
    name.index = id;
    // The saved entry is written before the sheet is asked for, so a sheet built by that request
    // already starts from the new value. A property without a saved entry is not added here.
    if (auto found = m_SavedProperties.m_Floats.find(name); found != m_SavedProperties.m_Floats.end())
        found->second = value;
    EnsurePropertySheet().SetFloat(id, value);
    m_PropertiesDirty = true;
    // Comes after the write to the sheet, because the hashes are computed from the values stored
    // there.
    UpdateHashesForProperty(id);
}

void Material::SetColor(int id, const ColorRGBAf& color)
{
    FastPropertyName name;
    name.index = id;
    // The saved colour stays as the caller gave it; conversion to linear space touches the sheet's
    // copy alone.
    if (auto found = m_SavedProperties.m_Colors.find(name); found != m_SavedProperties.m_Colors.end())
        found->second = color;
    ShaderLab::PropertySheet& sheet = EnsurePropertySheet();
    float values[4] = {color.r, color.g, color.b, color.a};
    if (ConvertsColor(&sheet, id))
    {
        // Stops before channel 3: alpha is not a colour intensity, so an alpha of 0.5 is stored as
        // 0.5.
        for (int channel = 0; channel < 3; ++channel)
            values[channel] = GammaToLinearSpace(values[channel]);
    }
    // The sheet nearly always holds the colour already (its shader declares it): written in
    // place, without the insertion SetVector goes through.
    if (float* stored = sheet.FindVectorToWrite(id))
        std::memcpy(stored, values, sizeof(values));
    else
        sheet.SetVector(id, values);
    m_PropertiesDirty = true;
    UpdateHashesForProperty(id);
}

void Material::SetColorComponent(int id, int component, float value)
{
    if (!IsComponentIndex(component, "SetColorComponent", GetInstanceID()))
        return;
    FastPropertyName name;
    name.index = id;
    if (auto found = m_SavedProperties.m_Colors.find(name); found != m_SavedProperties.m_Colors.end())
    {
        // Maps component 0 to 3 onto r, g, b and a by name, so nothing depends on how the colour
        // type is laid out in memory.
        float* channels[4] = {&found->second.r, &found->second.g, &found->second.b, &found->second.a};
        *channels[component] = value;
    }
    ShaderLab::PropertySheet& sheet = EnsurePropertySheet();
    sheet.SetVectorComponent(id, component, ConvertsColor(&sheet, id) ? GammaToLinearSpace(value) : value);
    m_PropertiesDirty = true;
    UpdateHashesForProperty(id);
}

// A matrix has no saved counterpart and lives in the sheet alone, so it is not serialized and has
// to be set again after the sheet is rebuilt.
void Material::SetMatrix(int id, const float values[16])
{
    EnsurePropertySheet().SetFloatArray(id, 16, values);
    m_PropertiesDirty = true;
    UpdateHashesForProperty(id);
}

void Material::SetTexture(int id, Texture* texture)
{
    FastPropertyName name;
    name.index = id;
    // The saved entry holds an instance id rather than a pointer, and id 0 stands for no texture.
    if (auto found = m_SavedProperties.m_TexEnvs.find(name); found != m_SavedProperties.m_TexEnvs.end())
        found->second.m_Texture.SetInstanceID(texture != nullptr ? texture->GetInstanceID() : 0);
    Shader* shader = GetOwnShader();
    // Without a usable shader of its own the material records the texture in the saved entry
    // alone, and a sheet built later takes it from there.
    if (shader != nullptr && shader->GetRuntimeShader() != nullptr)
    {
        EnsurePropertySheet().SetTexture(id, texture);
        m_PropertiesDirty = true;
    }
    UpdateHashesForProperty(id);
}

void Material::SetTextureOffset(int id, float x, float y)
{
    FastPropertyName name;
    name.index = id;
    if (auto found = m_SavedProperties.m_TexEnvs.find(name); found != m_SavedProperties.m_TexEnvs.end())
        found->second.m_Offset = {x, y};
    EnsurePropertySheet().SetTextureOffset(id, x, y);
    m_PropertiesDirty = true;
    UpdateHashesForProperty(id);
}

void Material::SetTextureScale(int id, float x, float y)
{
    FastPropertyName name;
    name.index = id;
    if (auto found = m_SavedProperties.m_TexEnvs.find(name); found != m_SavedProperties.m_TexEnvs.end())
        found->second.m_Scale = {x, y};
    EnsurePropertySheet().SetTextureScale(id, x, y);
    m_PropertiesDirty = true;
    UpdateHashesForProperty(id);
}

void Material::SetTextureScaleOffsetComponent(int id, int component, float value)
{
    if (!IsComponentIndex(component, "SetTextureScaleOffsetComponent", GetInstanceID()))
        return;
    FastPropertyName name;
    name.index = id;
    if (auto found = m_SavedProperties.m_TexEnvs.find(name); found != m_SavedProperties.m_TexEnvs.end())
    {
        DarevTexEnv& saved = found->second;
        // Scale comes before offset: component 1 is the y scale and component 2 the x offset.
        float* values[4] = {&saved.m_Scale.x, &saved.m_Scale.y, &saved.m_Offset.x, &saved.m_Offset.y};
        *values[component] = value;
    }
    EnsurePropertySheet().SetTextureScaleOffsetComponent(id, component, value);
    m_PropertiesDirty = true;
    UpdateHashesForProperty(id);
}

float Material::GetFloat(int id)
{
    // A missing property reads as 0, the same as a stored 0; HasProperty tells the two apart.
    const float* value = EnsurePropertySheet().GetFloatPtr(id);
    return value != nullptr ? *value : 0.0f;
}

ColorRGBAf Material::GetColor(int id)
{
    const ShaderLab::PropertySheet& sheet = EnsurePropertySheet();
    const float* value = sheet.GetVectorPtr(id);
    if (value == nullptr)
        return ColorRGBAf{};
    // Undoes the conversion of SetColor, again leaving alpha alone, so callers get back the colour
    // space they passed in.
    if (ConvertsColor(&sheet, id))
        return ColorRGBAf{LinearToGammaSpace(value[0]), LinearToGammaSpace(value[1]), LinearToGammaSpace(value[2]),
                          value[3]};
    return ColorRGBAf{value[0], value[1], value[2], value[3]};
}

Texture* Material::GetTexture(int id)
{
    // The result is read from the saved properties, not from the sheet. The call is still needed,
    // since building a sheet adds the textures the shader declares to those saved properties.
    EnsurePropertySheet();
    FastPropertyName name;
    name.index = id;
    const auto found = m_SavedProperties.m_TexEnvs.find(name);
    if (found == m_SavedProperties.m_TexEnvs.end())
        return nullptr;
    return DereferencePPtr<Texture>(found->second.m_Texture.GetInstanceID());
}

bool Material::HasProperty(int id)
{
    return EnsurePropertySheet().HasProperty(id);
}

void Material::BuildShaderKeywordSet()
{
    // The names are what gets serialized, and the set is derived from them. It starts from empty
    // so that a keyword no longer in the list loses its bit.
    m_ShaderKeywordSet.Reset();
    for (const std::string& keyword : m_ShaderKeywords)
        m_ShaderKeywordSet.Enable(GetOrCreateShaderKeyword(keyword.c_str()));
}

void Material::EnableKeyword(const std::string& name)
{
    // A name already in the list returns early, which keeps the list free of repeats from here and
    // skips needless hashing.
    if (std::find(m_ShaderKeywords.begin(), m_ShaderKeywords.end(), name) != m_ShaderKeywords.end())
        return;
    m_ShaderKeywords.push_back(name);
    BuildShaderKeywordSet();
    // The keyword mask goes into both shadow hashes, so they have to follow each change of the
    // set.
    UpdateHashes();
}

void Material::SetShaderKeywords(const std::vector<std::string>& keywords)
{
    m_ShaderKeywords = keywords;
    BuildShaderKeywordSet();
    UpdateHashes();
}

void Material::CopyPropertiesFromMaterial(Material& source)
{
    // Copies values only: the shader, the keywords and the render queue of this material stay as
    // they are.
    m_SavedProperties = source.m_SavedProperties;
    const ShaderLab::PropertySheet& sourceSheet = source.EnsurePropertySheet();
    // The new sheet is constructed before the old one is dropped, so the source sheet is still
    // intact while it is read. Matrices, which live in the sheet alone, come along this way.
    ReplacePropertySheet(new ShaderLab::PropertySheet(sourceSheet));
    m_PropertiesDirty = true;
    UpdateHashes();
}

namespace
{
int32_t StateKeyOf(const ShaderLab::RuntimeShader& runtime, const ShaderLab::PropertySheet* sheet)
{
    const std::vector<int32_t>& ids = runtime.GetStatePropertyIDs();
    // A shader whose states read no properties gets key 0 without hashing, so its materials all
    // share one key.
    return ids.empty() ? 0 : ShaderLab::ComputePropertyValuesHash(ids, sheet);
}

bool PassReadsProperty(ShaderLab::Pass& pass, int id)
{
    const std::vector<int32_t>& used = pass.GetUsedProperties();
    // Binary search requires the pass to keep its used property ids in ascending order; an
    // unsorted list would miss ids and leave a hash stale.
    return std::binary_search(used.begin(), used.end(), id);
}
} // namespace

void Material::UpdateHashes()
{
    // Cleared first, so that an early return leaves zeros rather than hashes that belong to an
    // earlier shader or sheet.
    m_ShadowCollectorHash = 0;
    m_ShadowCasterHash = 0;
    m_StateKey = 0;
    // The own shader, not the error shader: a material that draws with the fallback keeps zero
    // hashes and key 0.
    Shader* shader = GetOwnShader();
    if (shader == nullptr || m_PropertySheet == nullptr || shader->GetRuntimeShader() == nullptr)
        return;
    const uint64_t keywords = m_ShaderKeywordSet.GetMask();
    if (ShaderLab::Pass* caster = shader->GetShadowCasterPass())
        m_ShadowCasterHash = caster->ComputeStateHash(keywords, m_PropertySheet, shader);
    if (ShaderLab::Pass* collector = shader->GetShadowCollectorPass())
        m_ShadowCollectorHash = collector->ComputeStateHash(keywords, m_PropertySheet, shader);
    ShaderLab::RuntimeShader& runtime = *shader->GetRuntimeShader();
    m_StateKey = StateKeyOf(runtime, m_PropertySheet);
    // The states are prepared as soon as the key is known, because SetPass later hands the shader
    // that key.
    runtime.PrepareDeviceStates(m_StateKey, m_PropertySheet);
}

// The own shader has a runtime shader whose hashes read properties, and there is a sheet.
void Material::UpdateHashesReadingProperty(int id)
{
    // Uses the cached pointer without resolving it again, so the caller must have resolved the own
    // shader just before.
    Shader* shader = m_ResolvedShader;
    const uint64_t keywords = m_ShaderKeywordSet.GetMask();
    ShaderLab::Pass* caster = shader->GetShadowCasterPass();
    // Recomputes just what reads this property. If the caster uses the id but the collector and
    // the states do not, the caster hash alone changes.
    if (caster != nullptr && PassReadsProperty(*caster, id))
        m_ShadowCasterHash = caster->ComputeStateHash(keywords, m_PropertySheet, shader);
    ShaderLab::Pass* collector = shader->GetShadowCollectorPass();
    if (collector != nullptr && PassReadsProperty(*collector, id))
        m_ShadowCollectorHash = collector->ComputeStateHash(keywords, m_PropertySheet, shader);
    ShaderLab::RuntimeShader& runtime = *shader->GetRuntimeShader();
    const std::vector<int32_t>& stateIds = runtime.GetStatePropertyIDs();
    // A linear search, unlike the one for passes, so the state ids need no particular order.
    if (std::find(stateIds.begin(), stateIds.end(), id) == stateIds.end())
        return;
    m_StateKey = StateKeyOf(runtime, m_PropertySheet);
    runtime.PrepareDeviceStates(m_StateKey, m_PropertySheet);
}

int Material::GetActualRenderQueue() const
{
    // Zero counts as a custom queue. A custom 3000 wins over whatever the shader asks for, while
    // -1 passes the choice on to the shader.
    if (m_CustomRenderQueue >= 0)
        return m_CustomRenderQueue;
    const Shader* shader = GetShader();
    return shader != nullptr && shader->GetRuntimeShader() != nullptr ? shader->GetRuntimeShader()->GetRenderQueue()
                                                                      : 2000;
}

int Material::GetPassCount() const
{
    const Shader* shader = GetShader();
    // The sub-shader count is tested as well, since there is no active sub-shader to ask when the
    // shader has none.
    if (shader == nullptr || shader->GetRuntimeShader() == nullptr || shader->GetRuntimeShader()->GetSubShaderCount() == 0)
        return 0;
    return shader->GetRuntimeShader()->GetActiveSubShader().GetValidPassCount();
}

std::string Material::GetTag(const std::string& tag, bool currentSubShaderOnly, const std::string& defaultValue) const
{
    // Asks the own shader alone, so a material without one answers with the default value and not
    // with a tag of the error shader.
    const Shader* shader = GetOwnShader();
    if (shader == nullptr || shader->GetRuntimeShader() == nullptr)
        return defaultValue;
    const int value = shader->GetRuntimeShader()->GetTag(GetShaderTagID(tag.c_str()), currentSubShaderOnly);
    return value != -1 ? GetShaderTagName(value) : defaultValue;
}

const ChannelBindings* Material::SetPass(int passIndex, int subShaderIndex)
{
    // Stands at the top so the joined keywords are in force for the whole call, including the
    // shader's SetPass in the return statement.
    MaterialKeywordScope keywords(m_ShaderKeywordSet);
    Shader* shader = GetShader();
    // Calls BuildProperties directly, which may leave the sheet null when there is no shader; that
    // case returns below before the sheet is used.
    if (m_PropertySheet == nullptr)
        BuildProperties();
    if (m_PropertiesDirty)
        ClearCachedPasses();
    if (shader == nullptr || shader->GetRuntimeShader() == nullptr)
        return nullptr;
    // The shader takes the sub-shader index first and the pass index second, the reverse of this
    // method's own order.
    return shader->SetPass(subShaderIndex, passIndex, m_StateKey, m_PropertySheet);
}

const ChannelBindings* Material::SetPassWithShader(int passIndex, Shader* shader, int subShaderIndex)
{
    // Null equals the own shader of a material that has none, and SetPass then falls back on the
    // internal error shader.
    if (shader == GetOwnShader())
        return SetPass(passIndex, subShaderIndex);
    MaterialKeywordScope keywords(m_ShaderKeywordSet);
    const ShaderLab::PropertySheet& sheet = EnsurePropertySheet();
    if (shader == nullptr || shader->GetRuntimeShader() == nullptr)
        return nullptr;
    return shader->SetPass(subShaderIndex, passIndex, m_StateKey, &sheet);
}

// The shadow render loops ask for the pass first and skip the draw without one. A caller that
// did not, or a shader without a runtime shader, gets nothing applied and a logged error rather
// than a null pass applied.
const ChannelBindings* Material::ApplyShadowPass(Shader* shader, int subShaderIndex, bool caster)
{
    ShaderLab::Pass* pass = nullptr;
    if (shader != nullptr)
        pass = caster ? shader->GetShadowCasterPassToUse(subShaderIndex)
                      : shader->GetShadowCollectorPassToUse(subShaderIndex);
    if (pass == nullptr)
    {
        LogError(std::string("Material: no shadow ") + (caster ? "caster" : "collector") + " pass of sub-shader " +
                     std::to_string(subShaderIndex) + " to apply.",
                 GetInstanceID());
        return nullptr;
    }
    // Opened after the pass was picked, so the material's keywords are in force for building the
    // sheet and applying the pass, but not for the choice above.
    MaterialKeywordScope keywords(m_ShaderKeywordSet);
    const ShaderLab::PropertySheet& sheet = EnsurePropertySheet();
    return pass->Apply(m_StateKey, &sheet, shader);
}

const ChannelBindings* Material::SetShadowCasterPass(int subShaderIndex)
{
    return ApplyShadowPass(GetShader(), subShaderIndex, true);
}

const ChannelBindings* Material::SetShadowCasterPassWithShader(Shader* shader, int subShaderIndex)
{
    if (shader == GetOwnShader())
        return SetShadowCasterPass(subShaderIndex);
    return ApplyShadowPass(shader, subShaderIndex, true);
}

const ChannelBindings* Material::SetShadowCollectorPass(int subShaderIndex)
{
    return ApplyShadowPass(GetShader(), subShaderIndex, false);
}

const ChannelBindings* Material::SetShadowCollectorPassWithShader(Shader* shader, int subShaderIndex)
{
    if (shader == GetOwnShader())
        return SetShadowCollectorPass(subShaderIndex);
    return ApplyShadowPass(shader, subShaderIndex, false);
}

// The new object has no shader of its own yet. A caller that assigns one must run BuildProperties
// again, as CreateMaterial does, or supply a sheet, hashes and key that match it.
Material* CreateMaterialObject(AwakeFromLoadMode mode)
{
    Material* material = CreateObjectOfType<Material>();
    material->Reset();
    material->AwakeFromLoad(mode);
    return material;
}

Material* Material::GetInstantiatedMaterial(Material* material, const Object* owner, int)
{
    if (material == nullptr)
        material = GetDefaultDiffuseMaterial();
    const InstanceID ownerID = owner != nullptr ? owner->GetInstanceID() : 0;
    // A material already owned by the asker comes back as it is, so repeated calls do not pile up
    // copies. With owner id 12 on the material, a request from object 12 returns it and one from
    // object 30 makes a copy. A null owner asks with id 0.
    if (material == nullptr || ownerID == material->m_OwnerInstanceID)
        return material;

    constexpr ClassID kProceduralMaterialClassID = 185;
    Material* copy = nullptr;
    if (material->GetClassID() == kProceduralMaterialClassID && gProceduralMaterialCopy != nullptr)
        copy = gProceduralMaterialCopy(*material);
    // Also reached when the procedural copy function returned null, so there is a material to fill
    // in from here on.
    if (copy == nullptr)
        copy = CreateMaterialObject(kAwakeInstantiated);
    // An instance copied for another owner gains the suffix again: "Rock (Instance)" becomes "Rock
    // (Instance) (Instance)".
    copy->SetName((std::string(material->GetName()) + " (Instance)").c_str());
    copy->m_Shader = material->m_Shader;
    copy->m_OwnerInstanceID = ownerID;
    // The instance gets a sheet of its own, so that setting a value on it does not change the
    // source material.
    if (material->m_PropertySheet != nullptr)
        copy->ReplacePropertySheet(new ShaderLab::PropertySheet(*material->m_PropertySheet));
    copy->m_CustomRenderQueue = material->m_CustomRenderQueue;
    copy->m_SavedProperties = material->m_SavedProperties;
    copy->m_ShaderKeywords = material->m_ShaderKeywords;
    copy->m_ShaderKeywordSet = material->m_ShaderKeywordSet;
    // Taken over rather than recomputed, as the shader, keywords and values they were computed
    // from have just been copied too.
    copy->m_ShadowCollectorHash = material->m_ShadowCollectorHash;
    copy->m_ShadowCasterHash = material->m_ShadowCasterHash;
    copy->m_StateKey = material->m_StateKey;
    return copy;
}

Material* Material::CreateMaterial(Shader& shader, uint32_t hideFlags)
{
    Material* material = CreateMaterialObject(kAwakeInstantiated);
    material->SetHideFlags(hideFlags);
    material->SetName(shader.GetName());
    material->m_Shader = PPtr<Shader>(&shader);
    // Needed after the shader is assigned, because the sheet made during creation could not know
    // this shader.
    material->BuildProperties();
    return material;
}

Material* Material::CreateMaterialCopy(const Material& source, uint32_t hideFlags)
{
    Material* material = CreateMaterialObject(kAwakeInstantiated);
    material->SetHideFlags(hideFlags);
    material->SetName(source.GetName());
    material->m_Shader = source.m_Shader;
    material->m_SavedProperties.AddMissingFrom(source.m_SavedProperties);
    // Builds the sheet from the saved values, so what lives only in the source's sheet, such as a
    // matrix, does not come along.
    material->BuildProperties();
    return material;
}

// Kept by instance id: the engine's clean-up destroys every object, this one included, and a
// later use makes it again rather than reach a destroyed object.
Material* Material::GetDefaultMaterial()
{
    if (Material* material = gDefaultMaterial.Get())
        return material;
    Material* material = CreateMaterialObject(kAwakeInstantiated);
    material->SetHideFlags(kEngineOwnedHideFlags);
    gDefaultMaterial = PPtr<Material>(material);
    return material;
}

// Tries the mapper's Diffuse shader, then the internal error shader, then settles for a material
// without a shader, so callers get an object in each case. Whatever was made first is kept while
// it lives, even if a better shader turns up later.
Material* Material::GetDefaultDiffuseMaterial()
{
    if (Material* material = gDefaultDiffuseMaterial.Get())
        return material;
    const ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Diffuse") : nullptr;
    if (shader == nullptr)
        shader = Shader::GetInternalErrorShader();
    Material* material = nullptr;
    if (shader != nullptr)
    {
        material = CreateMaterial(*shader, kEngineOwnedHideFlags);
    }
    else
    {
        material = CreateMaterialObject(kAwakeInstantiated);
        material->SetHideFlags(kEngineOwnedHideFlags);
    }
    gDefaultDiffuseMaterial = PPtr<Material>(material);
    return material;
}

// Passing null makes GetInstantiatedMaterial use a plain material for procedural ones too.
void SetProceduralMaterialCopy(ProceduralMaterialCopy copy)
{
    gProceduralMaterialCopy = copy;
}

ProceduralMaterialCopy GetProceduralMaterialCopy()
{
    return gProceduralMaterialCopy;
}

void SetBuiltinMaterialLookup(BuiltinMaterialLookup lookup)
{
    gBuiltinMaterialLookup = lookup;
}

BuiltinMaterialLookup GetBuiltinMaterialLookup()
{
    return gBuiltinMaterialLookup;
}

Material* LookUpBuiltinMaterial(const char* resourceName)
{
    // Null can mean either that no lookup is installed or that the lookup returned nothing for the
    // name.
    return gBuiltinMaterialLookup != nullptr ? gBuiltinMaterialLookup(resourceName) : nullptr;
}
} // namespace Darev
