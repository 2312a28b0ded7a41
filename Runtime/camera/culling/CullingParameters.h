// The records of one camera's culling: what the camera asks for (CullRequest), the parameters
// every per-node test reads (SceneCullingParameters, with the five node sources) and what
// culling leaves for rendering (CullResults: visible index lists, visible renderer records,
// LOD masks and fades). Plain data with their owned arrays; the algorithms are in
// CullRendererLists.h and SceneCulling.h.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/OcclusionKit/OcclusionKit.h"
#include "Runtime/camera/culling/CameraLights.h"
#include "Runtime/camera/culling/SceneNode.h"
#include "Runtime/camera/renderers/BaseRenderer.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"
#include "Runtime/serialize/DynamicArray.h"

class Camera;
class Shader;
struct CullResults;

// Bits of CullRequest::flags.
enum CullRequestFlags : uint32_t
{
    kCullEvenWhenDisabled = 1,
    kCullWantsOcclusion = 2,
    kCullWantsLights = 4,
};

struct CullRequest
{
    Camera* camera = nullptr;
    Shader* replacementShader = nullptr;
    int32_t replacementTagID = 0;
    bool hasReplacementTag = false;
    uint32_t flags = 0;
    // Occlusion-query inputs the camera leaves zero; copied into the parameters.
    void* occlusionQueryInput = nullptr;
    uint32_t occlusionQueryFlags = 0;
};

// The five node sources of every culling, in this order.
enum CullingSource : int
{
    kStaticSceneNodes = 0, // the occlusion slots
    kDynamicSceneNodes = 1,
    kSceneIntermediateRenderers = 2,
    kCameraIntermediateRenderers = 3,
    kTerrainRenderers = 4,
    kCullingSourceCount = 5,
};

struct RendererCullData
{
    const AABB* bounds = nullptr;
    const SceneNode* nodes = nullptr;
    int count = 0;
};

enum LayerCullType : int32_t
{
    kLayerCullNone = 0,
    kLayerCullPlanar = 1,    // the value is the constant of a plane parallel to the far plane
    kLayerCullSpherical = 2, // the value is a distance from the LOD position; 0 = unlimited
};

constexpr int kMaxCullingPlanes = 10;
constexpr int kCullingLayerCount = 32;

// Rendering paths as Camera::GetRenderingPath gives them.
enum RenderingPath : int32_t
{
    kRenderPathVertexLit = 0,
    kRenderPathForward = 1,
    kRenderPathDeferred = 2,
};

struct SceneCullingParameters
{
    // The camera's part, written by the camera before PrepareSceneCullingParameters.
    Vector3f position;
    float fieldOfView = 60.0f; // degrees
    float orthoSize = 5.0f;
    int32_t cameraPixelHeight = 0;
    Plane cullingPlanes[kMaxCullingPlanes] = {};
    int32_t cullingPlaneCount = 6; // left, right, bottom, top, near, far
    uint32_t cullingMask = 0xFFFFFFFF;
    float layerFarCullDistances[kCullingLayerCount] = {};
    int32_t layerCull = kLayerCullNone;
    bool isOrthographic = false;
    Matrix4x4f worldToClipMatrix{};
    Vector3f lodPosition;

    // Filled by PrepareSceneCullingParameters.
    RendererCullData renderers[kCullingSourceCount];
    const uint8_t* lodMasks = nullptr;
    int32_t lodMaskCount = 0;
    // Cleared for the rest of the culling when a kit query fails.
    bool useOcclusionCulling = false;
    bool skipLightmappedShadowCasters = false;
    bool needsPerObjectLights = false;
    bool needsLightCulling = false;
    int32_t renderPath = kRenderPathForward;
    CullResults* cullResults = nullptr;
    const OcclusionKit::Data* occlusionData = nullptr;
    const void* occlusionCompanion = nullptr;
    void* occlusionQueryInput = nullptr;
    void* occlusionQuery = nullptr;
    uint32_t occlusionQueryFlags = 0;
};

// One visible list per source: indices into that source, capacity = the source's count.
struct VisibleIndexList
{
    DynamicArray<int32_t> indices;
    int32_t count = 0;
};

// A visible renderer with the copy of its transform information the render loops draw with.
struct VisibleNode
{
    TransformInfo transformInfo;
    BaseRenderer* renderer = nullptr;
    float lodFade = 0.0f;
};

// The kit objects of an occlusion culling: index lists over the caller's arrays, the
// occlusion buffer and the visibility record that joins them.
struct OcclusionVisibilityOutput
{
    OcclusionKit::IndexList objects;
    OcclusionKit::IndexList clusters;
    DynamicArray<int32_t> clusterIndices;
    OcclusionKit::OcclusionBuffer* buffer = nullptr;
    OcclusionKit::Visibility visibility;
};

struct CullResults
{
    CullResults() = default;
    ~CullResults();
    CullResults(const CullResults&) = delete;
    CullResults& operator=(const CullResults&) = delete;

    // As new for another culling, with the lists' storage kept.
    void Clear();

    VisibleIndexList visible[kCullingSourceCount];
    OcclusionVisibilityOutput* occlusionVisibility = nullptr; // null without occlusion
    DynamicArray<VisibleNode> nodes;
    // Filled by the light module's culling: the visible lights, per visible renderer the
    // indices of the lights reaching it (offsets: count + 1 entries) and the shadowed lights.
    LightCullingContext lightCullingContext;
    CameraLights lights;
    DynamicArray<int32_t> forwardLightIndices;
    DynamicArray<int32_t> forwardLightOffsets;
    DynamicArray<int32_t> shadowedLights;
    SceneCullingParameters sceneCullParameters;
    DynamicArray<uint8_t> lodMasks;
    DynamicArray<float> lodFades;
    DynamicArray<SceneNode> terrainNodes;
    DynamicArray<AABB> terrainBounds;
    // The visible renderers that asked for "OnWillRenderObject", by id, while the scene culls.
    std::vector<InstanceID> willRenderObject;
    Camera* camera = nullptr; // the camera culled for
    Shader* replacementShader = nullptr;
    int32_t replacementTagID = 0;
    bool hasReplacementTag = false;
    bool isCulled = false;
};
