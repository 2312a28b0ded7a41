/*
 * Supplies the materials a terrain is drawn with: one that shows the base map, and an array with
 * one material for each group of four splat layers. Both getters run LoadSplatShaders, which picks
 * the shaders and throws away the cached materials when the template changes. They then create
 * what is absent, copy the template over it if there is one, and put the terrain's own textures on
 * top, in that order. The returned materials stay owned here and are destroyed by Cleanup.
 */
#include "Runtime/terrain/SplatMaterials.h"

#include <algorithm>
#include <string>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/ScriptMapper.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/terrain/TerrainData.h"

namespace
{
constexpr uint32_t kSplatMaterialHideFlags = 13;

Shader* FindSplatShader(const char* name)
{
    const ScriptMapper* mapper = GetScriptMapperPtr();
    return mapper != nullptr ? mapper->FindShader(name) : nullptr;
}

void CopyTemplate(Darev::Material& material, Darev::Material& templateMaterial)
{
    material.CopyPropertiesFromMaterial(templateMaterial);
    material.SetShaderKeywords(templateMaterial.GetShaderKeywords());
}
}

void SplatMaterials::Cleanup()
{
    m_BaseMapShader = m_FirstPassShader = m_AddPassShader = nullptr;
    for (Darev::Material*& material : m_PassMaterials)
    {
        DestroySingleObject(material);
        material = nullptr;
    }
    DestroySingleObject(m_BaseMapMaterial);
    m_BaseMapMaterial = nullptr;
    m_Template = nullptr;
}

void SplatMaterials::LoadSplatShaders(Darev::Material* templateMaterial)
{
    // The base map shader doubles as the mark of a finished load; while it is null, each call
    // searches again. Only the template's pointer is compared, so a new shader on the same
    // template is picked up after Cleanup.
    if (m_BaseMapShader != nullptr && templateMaterial == m_Template)
        return;
    if (templateMaterial != m_Template)
    {
        // Cleanup clears m_Template, so the new one must be stored after it.
        Cleanup();
        m_Template = templateMaterial;
    }
    if (templateMaterial != nullptr)
    {
        m_FirstPassShader = templateMaterial->GetShader();
        if (m_FirstPassShader != nullptr)
        {
            m_AddPassShader = m_FirstPassShader->GetDependency("AddPassShader");
            m_BaseMapShader = m_FirstPassShader->GetDependency("BaseMapShader");
        }
    }
    // Each empty slot is filled alone: a template shader that names only one of the two
    // dependencies keeps it, and the other comes from the defaults.
    if (m_BaseMapShader == nullptr)
        m_BaseMapShader = FindSplatShader("Diffuse");
    if (m_FirstPassShader == nullptr)
        m_FirstPassShader = FindSplatShader("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass");
    if (m_AddPassShader == nullptr)
        m_AddPassShader = FindSplatShader("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass");
    // Tested before the Diffuse fallback fills the slots, so the error is logged even when that
    // fallback is found. A slot may still be null afterwards, which GetMaterials checks.
    if (m_FirstPassShader == nullptr || m_AddPassShader == nullptr)
    {
        if (m_FirstPassShader == nullptr)
            m_FirstPassShader = FindSplatShader("Diffuse");
        if (m_AddPassShader == nullptr)
            m_AddPassShader = FindSplatShader("Diffuse");
        LogError("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader in "
                 "Graphics settings.");
    }
}

Darev::Material* SplatMaterials::GetSplatBaseMaterial(Darev::Material* templateMaterial)
{
    static const int kMainTex = InternPropertyName("_MainTex");
    LoadSplatShaders(templateMaterial);
    auto* terrainData = static_cast<TerrainData*>(InstanceIDToObject(m_TerrainData));
    Texture* basemap = terrainData != nullptr && terrainData->IsDerivedFromClass(TerrainData::kClassID)
                           ? terrainData->GetSplatDatabase().GetBasemap()
                           : nullptr;
    // A material that has lost its main texture, or was made before a base map existed, is rebuilt
    // here.
    if (m_BaseMapMaterial == nullptr || m_BaseMapMaterial->GetTexture(kMainTex) == nullptr)
    {
        DestroySingleObject(m_BaseMapMaterial);
        m_BaseMapMaterial = nullptr;
        if (m_BaseMapShader == nullptr)
            return nullptr;
        m_BaseMapMaterial = Darev::Material::CreateMaterial(*m_BaseMapShader, kSplatMaterialHideFlags);
        m_BaseMapMaterial->SetTexture(kMainTex, basemap);
    }
    if (templateMaterial != nullptr)
    {
        CopyTemplate(*m_BaseMapMaterial, *templateMaterial);
        // The template's properties may have replaced the main texture, so the base map is
        // assigned again.
        m_BaseMapMaterial->SetTexture(kMainTex, basemap);
    }
    return m_BaseMapMaterial;
}

// The same array is returned on every path; only its first passCount entries count for this call.
// With 6 layers and four-layer shaders, layers 0 to 3 go to pass 0 and layers 4 and 5 to pass 1,
// so passCount is 2.
Darev::Material** SplatMaterials::GetMaterials(Darev::Material* templateMaterial, int& passCount)
{
    static const int kMainTex = InternPropertyName("_MainTex");
    static const int kControl = InternPropertyName("_Control");
    passCount = 0;
    auto* terrainData = static_cast<TerrainData*>(InstanceIDToObject(m_TerrainData));
    if (terrainData == nullptr || !terrainData->IsDerivedFromClass(TerrainData::kClassID))
        return m_PassMaterials;
    LoadSplatShaders(templateMaterial);
    SplatDatabase& splats = terrainData->GetSplatDatabase();
    const int layers = static_cast<int>(splats.GetSplatPrototypes().size());
    // At least one turn runs, so a terrain without layers still gets a first-pass material; the
    // upper bound keeps the pass index below kSplatMaterialPassCount.
    const int visited = std::min(std::max(layers, 1), kSplatMaterialPassCount * 4);
    if (layers > visited && !m_ReportedLayersPastPasses)
    {
        m_ReportedLayersPastPasses = true;
        LogError("The terrain " + std::string(terrainData->GetName()) + " has " + std::to_string(layers) +
                     " splat layers; only the first " + std::to_string(visited) + " are drawn.",
                 terrainData->GetInstanceID());
    }
    for (int i = 0; i < visited; ++i)
    {
        const int pass = i / 4;
        const int channel = i % 4;
        Darev::Material*& material = m_PassMaterials[pass];
        // The first layer of a group prepares the material for the whole group. The template copy
        // belongs here, ahead of the layer textures, or it could overwrite those of earlier
        // channels.
        if (channel == 0)
        {
            if (material == nullptr)
            {
                Shader* shader = pass == 0 ? m_FirstPassShader : m_AddPassShader;
                if (shader == nullptr)
                    return m_PassMaterials;
                material = Darev::Material::CreateMaterial(*shader, kSplatMaterialHideFlags);
                // Later passes draw after earlier ones.
                material->SetCustomRenderQueue(material->GetActualRenderQueue() + pass);
            }
            if (templateMaterial != nullptr)
                CopyTemplate(*material, *templateMaterial);
            if (material->HasProperty(kMainTex))
                material->SetTexture(kMainTex, splats.GetBasemap());
            // A shader that does not declare four layers per pass is left with the base map set
            // above, and no further pass is added.
            if (material->GetTag("SplatCount", true, "") != "4")
            {
                passCount = pass + 1;
                return m_PassMaterials;
            }
        }
        material->SetTexture(kControl, pass < layers ? splats.GetAlphaTexture(pass) : nullptr);
        SetupSplatTextures(*material, channel, i);
        passCount = pass + 1;
    }
    return m_PassMaterials;
}

void SplatMaterials::SetupSplatTextures(Darev::Material& material, int channel, int layer)
{
    static const int kSplats[4] = {InternPropertyName("_Splat0"), InternPropertyName("_Splat1"),
                                   InternPropertyName("_Splat2"), InternPropertyName("_Splat3")};
    static const int kNormals[4] = {InternPropertyName("_Normal0"), InternPropertyName("_Normal1"),
                                    InternPropertyName("_Normal2"), InternPropertyName("_Normal3")};
    const int splatProperty = kSplats[channel];
    const int normalProperty = kNormals[channel];
    const bool hasSplat = material.HasProperty(splatProperty);
    const bool hasNormal = material.HasProperty(normalProperty);
    auto* terrainData = static_cast<TerrainData*>(InstanceIDToObject(m_TerrainData));
    const std::vector<SplatPrototype>* splats =
        terrainData != nullptr && terrainData->IsDerivedFromClass(TerrainData::kClassID)
            ? &terrainData->GetSplatDatabase().GetSplatPrototypes()
            : nullptr;
    // Reached for layer 0 of a terrain without layers: the slots are emptied so that textures from
    // earlier layers do not linger.
    if (splats == nullptr || layer < 0 || static_cast<size_t>(layer) >= splats->size())
    {
        if (hasSplat)
            material.SetTexture(splatProperty, nullptr);
        if (hasNormal)
            material.SetTexture(normalProperty, nullptr);
        return;
    }
    const SplatPrototype& splat = (*splats)[static_cast<size_t>(layer)];
    const Vector3f size = terrainData->GetHeightmap().GetSize();
    // Same mapping as the base map blend, in repetitions: 1000 units at tile size 10 scale by 100,
    // and an offset of 5 becomes 5 / 1000 x 100 = 0.5.
    const float scaleX = size.x / splat.tileSize.x;
    const float scaleZ = size.z / splat.tileSize.y;
    if (hasSplat)
    {
        material.SetTexture(splatProperty, splat.texture.Get());
        material.SetTextureScale(splatProperty, scaleX, scaleZ);
        material.SetTextureOffset(splatProperty, splat.tileOffset.x / size.x * scaleX,
                                  splat.tileOffset.y / size.z * scaleZ);
    }
    if (hasNormal)
        material.SetTexture(normalProperty, splat.normalMap.Get());
}
