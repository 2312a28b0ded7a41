// SplatMaterials: the materials a terrain's surface is drawn with, one per splat pass (each
// blending up to four layers with one alphamap) and one drawing the base map far away. The
// shaders come from an optional template material (the terrain's custom material) or from
// the built-in names. Each terrain renderer owns one; the materials are hidden, never saved,
// made on first request and kept until the template changes. Uses materials and shaders.
#pragma once

#include "Runtime/core/objects/Object.h"

class Shader;
namespace Darev
{
class Material;
}

// At most 32 passes, so 128 layers: layers past them are not drawn (one error says so).
constexpr int kSplatMaterialPassCount = 32;

class SplatMaterials
{
public:
    explicit SplatMaterials(InstanceID terrainData) : m_TerrainData(terrainData) {}
    ~SplatMaterials() { Cleanup(); }
    SplatMaterials(const SplatMaterials&) = delete;
    SplatMaterials& operator=(const SplatMaterials&) = delete;

    // Forgets the shaders and the template and destroys every material.
    void Cleanup();
    void LoadSplatShaders(Darev::Material* templateMaterial);
    Darev::Material* GetSplatBaseMaterial(Darev::Material* templateMaterial);
    // The pass slots and how many passes are in use.
    Darev::Material** GetMaterials(Darev::Material* templateMaterial, int& passCount);
    // Layer i's texture, scale, offset and normal map on the material's channel c properties;
    // none for a layer past the last.
    void SetupSplatTextures(Darev::Material& material, int channel, int layer);

    Shader* GetBaseMapShader() const { return m_BaseMapShader; }
    Shader* GetFirstPassShader() const { return m_FirstPassShader; }
    Shader* GetAddPassShader() const { return m_AddPassShader; }

private:
    InstanceID m_TerrainData;
    Shader* m_BaseMapShader = nullptr;
    Shader* m_FirstPassShader = nullptr;
    Shader* m_AddPassShader = nullptr;
    Darev::Material* m_PassMaterials[kSplatMaterialPassCount] = {};
    Darev::Material* m_BaseMapMaterial = nullptr;
    Darev::Material* m_Template = nullptr;
    // Layers past the last pass are reported once.
    bool m_ReportedLayersPastPasses = false;
};
