// Shadow caster culling: the planes that bound the space between a light and the shadowed part
// of the camera's view, the renderers inside them that cast shadows into it (in the right
// layers, distances and light volume), the caster records with one part per material that has
// a shadow-caster pass, and the cascades each caster reaches. Uses the culling records, the
// renderer lists' plane culling, the lights and the materials.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"

namespace Darev
{
class Material;
}
class Light;
class Shader;

struct ShadowCasterPlanes
{
    Plane planes[kMaxCullingPlanes] = {};
    int32_t count = 0;
};

struct ShadowCaster
{
    const SceneNode* node = nullptr;
    const AABB* bounds = nullptr;
    size_t firstPart = 0;
    size_t endPart = 0; // one past the last part
    int32_t cascadeMask = 1;
};

struct ShadowCasterPart
{
    int32_t subsetIndex = 0;
    int32_t subShader = 0; // the sub-shader whose shadow-caster pass draws the part
    Shader* shader = nullptr;
    Darev::Material* material = nullptr;
};

// The cascade facts the caster masks read (filled by the cascade fit).
struct ShadowCascadeInfo
{
    bool valid = false;
    Vector3f sphereCentre;
    float sphereRadius = -1e9f;
    float splitNear = 0.0f;
    float splitFar = 0.0f;
};

// Plane order: left, right, bottom, top, near, far. lightPoint is the light's forward
// direction for a directional light, else its position.
void BuildShadowCasterCullingPlanes(const Plane frustum[6], const Matrix4x4f& clipToWorld, const Vector3f& eye,
                                    int lightType, const Vector3f& lightPoint, ShadowCasterPlanes& out,
                                    const bool skip[6], float nearFraction, float farFraction);

struct ShadowCasterContext
{
    const LightCullingContext* culling = nullptr;
    bool skipLightmapped = false;
    uint32_t layerMask = 0;
};
bool IsShadowCasterCandidate(const ShadowCasterContext& context, const SceneNode& node, const AABB& bounds);

// lists: kCullingSourceCount visible lists over the context's scene culling sources.
void CullShadowCasters(const Light& light, const LightCullingContext& context, bool skipLightmapped,
                       VisibleIndexList* lists);

void CollectShadowCasterParts(const Light& light, const LightCullingContext& context, const VisibleIndexList* lists,
                              const RendererCullData* renderers, MinMaxAABB& casterBounds,
                              std::vector<ShadowCasterPart>& parts, std::vector<ShadowCaster>& casters);

void ComputeCasterCascadeMasks(std::vector<ShadowCaster>& casters, const ShadowCascadeInfo* cascades,
                               int cascadeCount, const Matrix4x4f& lightRotation, const Vector3f& lightDirection,
                               const LightCullingContext& context);
