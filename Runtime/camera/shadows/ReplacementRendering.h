// Drawing with one shader for every object: for each material slot the replacement shader's
// sub-shader whose tag value matches the object shader's (here the "RenderType" tag) draws it
// with every pass, unlit and unbatched, sorted by layer, sub-shader and distance. Draws the
// visible renderers of a culling (the cameras' depth textures) or one render queue (the light
// pre-pass path). Uses the render queue records, the materials and the device.
#pragma once

#include <cstdint>

#include "Runtime/camera/RenderLoop.h"

namespace Darev
{
class Material;
}
class Shader;
struct VisibleNode;

struct ReplacementRecord
{
    float distance = 0.0f; // larger draws first
    int32_t subShader = 0;
    Darev::Material* material = nullptr;
    const VisibleNode* visibleRenderer = nullptr;
    Shader* shader = nullptr;
    int32_t materialSlot = 0;
    uint32_t layeringData = 0;
    uint32_t customSortOrder = 0;
};

// Sorting layer, sorting order and sub-shader ascending, then the distance descending (one that
// is not a number last) and the custom sort order descending.
bool ReplacementRecordLess(const ReplacementRecord& a, const ReplacementRecord& b);

// An empty tag: every slot draws with sub-shader 0.
void RenderVisibleWithReplacement(const VisibleNode* nodes, size_t count, Shader& replacement, const char* tag);
void RenderQueueWithReplacement(const RenderQueue& queue, Shader& replacement, const char* tag);

// The built-in shader of that name when it is there and runs on the device, else null.
Shader* FindSupportedShader(const char* name);

// The hidden materials of the shadow and pre-pass shaders, one per shader name: made on first
// use and kept, made again when the shader found by that name is no longer the material's
// (reloaded data, a device change); null while the shader is missing.
Darev::Material* GetBuiltinShadowMaterial(const char* shaderName);
// Destroys them (engine shut-down, and tests that brought their own shaders).
void ReleaseBuiltinShadowMaterials();
