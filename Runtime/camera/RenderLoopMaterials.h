// What the render loops ask of materials and shaders: the material of a slot, its queue, the
// sub-shaders and passes of its shader with their light modes, setting a pass for a draw and
// writing a renderer's own values into the material. One small table until the materials
// module exists; that module replaces it with direct calls. The installed default draws every
// slot as one "ALWAYS" pass of queue 2000 in fixed function with vertex colours.
#pragma once

#include <cstdint>

#include "Runtime/core/objects/Object.h"

namespace Darev
{
class Material;
}
class BaseRenderer;
class ChannelBindings;
class Shader;
class Texture;

constexpr int kDefaultGeometryQueue = 2000;

struct RenderLoopMaterialFunctions
{
    // The material of an instance id, null when it does not resolve.
    Darev::Material* (*resolveMaterial)(InstanceID material) = nullptr;
    Darev::Material* (*getDefaultMaterial)() = nullptr;
    // The material's shader, the error shader when it has none.
    Shader* (*getShader)(Darev::Material* material) = nullptr;
    InstanceID (*getMaterialInstanceID)(Darev::Material* material) = nullptr;
    InstanceID (*getShaderInstanceID)(Shader* shader) = nullptr;
    // The material's own queue; below 0 when it has none.
    int (*getCustomRenderQueue)(Darev::Material* material) = nullptr;
    int (*getShaderQueue)(Shader* shader) = nullptr;
    // The first sub-shader usable for forward rendering, and for vertex-lit rendering of
    // unlightmapped or lightmapped objects; -1 when none.
    int (*getForwardSubShader)(Shader* shader) = nullptr;
    int (*getVertexLitSubShader)(Shader* shader, bool lightmapped) = nullptr;
    int (*getPassCount)(Shader* shader, int subShader) = nullptr;
    // The pass's light mode in bits 16 and up, its requirement bits below.
    uint32_t (*getPassLightModeWord)(Shader* shader, int subShader, int pass) = nullptr;
    bool (*hasAdditivePass)(Shader* shader, int subShader) = nullptr;
    bool (*additivePassesTakeShadows)(Shader* shader, int subShader) = nullptr;
    // Sets the pass for the next draws; the vertex channels to draw with, or null for none.
    const ChannelBindings* (*setPassWithShader)(Darev::Material* material, int pass, Shader* shader,
                                                int subShader) = nullptr;
    // Writes the renderer's property-block values that the sub-shader uses into the material.
    void (*applyCustomProperties)(BaseRenderer& renderer, Darev::Material* material, Shader* shader,
                                  int subShader) = nullptr;

    // What Blit asks: the material's pass count, setting one of its passes, its "_MainTex"
    // (false when the material has no such property), and the hidden material of a built-in
    // shader found by name (null while the shader is missing).
    int (*getMaterialPassCount)(Darev::Material* material) = nullptr;
    const ChannelBindings* (*setMaterialPass)(Darev::Material* material, int pass) = nullptr;
    bool (*setMainTexture)(Darev::Material* material, Texture* texture) = nullptr;
    Darev::Material* (*createHiddenMaterial)(const char* shaderName) = nullptr;
};

// The table in use; every entry set (the default's until a module installs its own).
const RenderLoopMaterialFunctions& GetRenderLoopMaterialFunctions();
// Entries left null take the default's.
void SetRenderLoopMaterialFunctions(const RenderLoopMaterialFunctions& functions);
// Frees the default pass's device resources (engine shut-down, or a test's device change).
void ReleaseRenderLoopDefaultPass();
