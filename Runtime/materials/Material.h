// Material (class 21): binds a shader to property values. The saved properties survive shader
// changes and are what the file stores; the runtime sheet is built from the shader's defaults
// and the saved values, and every pass reads it when applied. Also the keywords, the custom
// render queue and the hashes the render loops sort and batch by, applying one pass per draw,
// per-renderer copies and the engine's own default materials.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/core/math/Color.h"
#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/shaders/DarevPropertySheet.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/ShaderKeywords.h"

class Texture;
class ChannelBindings;

namespace Darev
{
class Material : public NamedObject, public ShaderLab::PropertySheetOwner
{
    DECLARE_OBJECT_CLASS(Material, NamedObject, 21, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    Material(MemLabel label, ObjectCreationMode mode);
    ~Material() override;
    static void RegisterClassCallbacks();
    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    int64_t GetRuntimeMemorySize() const override;

    // The material's shader, else the internal error shader.
    Shader* GetShader() const;
    // Null only clears the reference (the sheet stays).
    void SetShader(Shader* shader);
    // The instance id of the material's own shader (0: none).
    InstanceID GetShaderInstanceID() const { return m_Shader.GetInstanceID(); }
    void BuildProperties();
    void ReleasePropertySheet();
    void ClearCachedPasses();
    // The sheet, built first when there is none (null only without any shader to build from).
    const ShaderLab::PropertySheet* GetProperties();
    const ShaderLab::PropertySheet* GetPropertiesIfBuilt() const { return m_PropertySheet; }
    bool ArePropertiesDirty() const { return m_PropertiesDirty; }
    void SetPropertiesChanged() override { m_PropertiesDirty = true; }

    void SetFloat(int id, float value);
    void SetColor(int id, const ColorRGBAf& color);
    void SetColorComponent(int id, int component, float value);
    void SetMatrix(int id, const float values[16]);
    void SetTexture(int id, Texture* texture);
    void SetTextureOffset(int id, float x, float y);
    void SetTextureScale(int id, float x, float y);
    void SetTextureScaleOffsetComponent(int id, int component, float value);

    float GetFloat(int id);
    ColorRGBAf GetColor(int id);
    Texture* GetTexture(int id);
    bool HasProperty(int id);

    void EnableKeyword(const std::string& name);
    void SetShaderKeywords(const std::vector<std::string>& keywords);
    const std::vector<std::string>& GetShaderKeywords() const { return m_ShaderKeywords; }
    const ShaderKeywordSet& GetShaderKeywordSet() const { return m_ShaderKeywordSet; }
    void BuildShaderKeywordSet();

    void CopyPropertiesFromMaterial(Material& source);
    void UpdateHashes();
    // After one property changed: only the hashes that read it are computed again. Most
    // properties move none, so that answer is found here without a call.
    void UpdateHashesForProperty(int id)
    {
        if (GetOwnShader() != nullptr && m_ResolvedShaderHashesProperties && m_PropertySheet != nullptr)
            UpdateHashesReadingProperty(id);
    }
    int32_t GetShadowCasterHash() const { return m_ShadowCasterHash; }
    int32_t GetShadowCollectorHash() const { return m_ShadowCollectorHash; }
    int32_t GetStateKey() const { return m_StateKey; }

    int GetCustomRenderQueue() const { return m_CustomRenderQueue; }
    void SetCustomRenderQueue(int queue) { m_CustomRenderQueue = queue; }
    // The custom queue when not negative, else the shader's.
    int GetActualRenderQueue() const;
    int GetPassCount() const;
    std::string GetTag(const std::string& tag, bool currentSubShaderOnly, const std::string& defaultValue) const;

    // One pass of the material's shader (else the error shader's) with the material's keywords
    // added to the global set for the application only; the channel bindings to draw with, or
    // null for a grab pass.
    const ChannelBindings* SetPass(int passIndex, int subShaderIndex);
    const ChannelBindings* SetPassWithShader(int passIndex, Shader* shader, int subShaderIndex);
    const ChannelBindings* SetShadowCasterPass(int subShaderIndex);
    const ChannelBindings* SetShadowCasterPassWithShader(Shader* shader, int subShaderIndex);
    const ChannelBindings* SetShadowCollectorPass(int subShaderIndex);
    const ChannelBindings* SetShadowCollectorPassWithShader(Shader* shader, int subShaderIndex);

    // The owner's own copy, made when material is not already it (null: the default diffuse).
    static Material* GetInstantiatedMaterial(Material* material, const Object* owner, int flags);
    InstanceID GetOwnerInstanceID() const { return m_OwnerInstanceID; }
    static Material* CreateMaterial(Shader& shader, uint32_t hideFlags);
    static Material* CreateMaterialCopy(const Material& source, uint32_t hideFlags);
    static Material* GetDefaultMaterial();
    static Material* GetDefaultDiffuseMaterial();

    DarevPropertySheet& GetSavedProperties() { return m_SavedProperties; }

private:
    void DropPropertySheet();
    void ReplacePropertySheet(ShaderLab::PropertySheet* sheet);
    ShaderLab::PropertySheet& EnsurePropertySheet()
    {
        return m_PropertySheet != nullptr ? *m_PropertySheet : BuildPropertySheet();
    }
    ShaderLab::PropertySheet& BuildPropertySheet();
    // The material's own shader (no error-shader substitute). Property setters ask for it on
    // every call, so the resolved pointer is kept while the reference and the shader objects'
    // generation stay as they were; a reference that resolves to nothing is looked up again.
    // Whether any hash reads a property value is kept with it.
    Shader* GetOwnShader() const
    {
        if (m_ResolvedShader != nullptr && m_ResolvedShaderID == m_Shader.GetInstanceID() &&
            m_ResolvedGeneration == Shader::GetObjectGeneration())
            return m_ResolvedShader;
        return ResolveOwnShader();
    }
    Shader* ResolveOwnShader() const;
    void UpdateHashesReadingProperty(int id);
    const ChannelBindings* ApplyShadowPass(Shader* shader, int subShaderIndex, bool caster);
    void PrepareForWrite();

    PPtr<Shader> m_Shader;
    ShaderLab::PropertySheet* m_PropertySheet = nullptr; // one reference
    bool m_PropertiesDirty = false;
    int32_t m_CustomRenderQueue = -1;
    InstanceID m_OwnerInstanceID = 0;
    DarevPropertySheet m_SavedProperties;
    std::vector<std::string> m_ShaderKeywords;
    ShaderKeywordSet m_ShaderKeywordSet;
    int32_t m_ShadowCollectorHash = 0;
    int32_t m_ShadowCasterHash = 0;
    int32_t m_StateKey = 0;
    mutable Shader* m_ResolvedShader = nullptr;
    mutable InstanceID m_ResolvedShaderID = 0;
    mutable uint32_t m_ResolvedGeneration = 0;
    mutable bool m_ResolvedShaderHashesProperties = false;
};

// Creates, gives an instance id, resets and awakes with mode.
Material* CreateMaterialObject(AwakeFromLoadMode mode);

// Procedural materials (class 185) live above the materials and copy themselves: their module
// installs the copy GetInstantiatedMaterial makes of one (null: a plain material copy).
using ProceduralMaterialCopy = Material* (*)(Material& source);
void SetProceduralMaterialCopy(ProceduralMaterialCopy copy);
ProceduralMaterialCopy GetProceduralMaterialCopy();

// The built-in resources live above the materials: the settings module installs the lookup of
// a built-in material by its resource name (null: none available).
using BuiltinMaterialLookup = Material* (*)(const char* resourceName);
void SetBuiltinMaterialLookup(BuiltinMaterialLookup lookup);
BuiltinMaterialLookup GetBuiltinMaterialLookup();
Material* LookUpBuiltinMaterial(const char* resourceName);
} // namespace Darev
