// RenderLoop: one per camera. Turns the visible renderers of a culling into render queues (a
// RenderQueueEntry per material slot, split at queue 2500 into opaque and transparent), then
// draws them by the camera's rendering path: opaque, skybox, after-opaque filters,
// transparent. Holds the camera's image filters. Also the shared rules of the drawing routines: the queue range of a pass and
// the camera renderables drawn between queues. Uses the camera, culling results, the
// render manager and the materials module.
#pragma once

#include <cstdint>
#include <memory>

#include "Runtime/core/math/Rect.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/camera/ImageFilters.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/culling/IntermediateRendererList.h"
#include "Runtime/serialize/DynamicArray.h"

namespace Darev
{
class Material;
}
class Camera;
class RenderTexture;
class Shader;
struct ForwardRunLists;
struct CullResults;
struct VisibleNode;

// Queues up to 2500 are opaque, above transparent.
constexpr int kOpaqueQueueLimit = 2500;
constexpr int kTransparentQueueEnd = 5000;

struct RenderQueueEntry
{
    Darev::Material* material = nullptr;
    int16_t queue = 0;
    uint16_t subsetIndex = 0;
    int16_t subShader = -1; // -1: the shader chooses its own; else one of the replacement shader
    uint16_t materialSlot = 0;
    uint16_t lightmapIndex = 255;
    uint16_t customSortOrder = 0;
    int32_t staticBatchIndex = 0;
    float sortDistance = 0.0f; // larger is nearer the camera
    float viewDepth = 0.0f;
    const VisibleNode* visibleRenderer = nullptr;
    Shader* shader = nullptr;
    int16_t sortingLayerIndex = 0;
    int16_t sortingOrder = 0;
};

using RenderQueue = DynamicArray<RenderQueueEntry>;


class RenderLoop
{
public:
    explicit RenderLoop(Camera& camera);
    ~RenderLoop();
    RenderLoop(const RenderLoop&) = delete;
    RenderLoop& operator=(const RenderLoop&) = delete;

    // Draws one camera: 0 vertex lit, 1 forward, 2 light pre-pass.
    void Render(int renderingPath, CullResults& results, bool skipCameraRenderables);
    // Builds the queues from the results (part of Render; tests look at the queues).
    void PrepareForCamera(CullResults& results, bool skipCameraRenderables);
    void BuildQueues();

    // One stage of the camera's image filters into target (null: the back buffer): after the
    // opaque queue, or at the end of the camera's render. A camera drawing straight into the
    // back buffer first copies what it drew into the stage's source.
    void RunImageFilters(RenderTexture* target, bool afterOpaqueStage);
    ImageFilters& GetImageFilters() { return m_ImageFilters; }

    // Adds a queue's objects to the light pre-pass path's depth textures (those it drew with
    // their own passes are there already): the depth texture unless it is the opaque stage.
    void AddQueueToDepthTextures(RenderTexture* depthTexture, RenderTexture* depthNormalsTexture,
                                 const RenderQueue& queue, bool depthTextureHasOwnDepth, bool opaqueStage,
                                 bool opaqueStageSetup);

    // At most 8 per camera render; a ninth is released to the pool at once.
    void RetainTemporaryTexture(RenderTexture* texture);
    void ReleaseTemporaryTextures();

    Camera& GetCamera() const { return m_Camera; }
    CullResults* GetCullResults() const { return m_CullResults; }
    const Matrix4x4f& GetWorldToCamera() const { return m_WorldToCamera; }
    const Rectf& GetTargetRect() const { return m_TargetRect; }
    bool GetSkipCameraRenderables() const { return m_SkipCameraRenderables; }
    int GetQueueMin() const { return m_QueueMin; }
    int GetQueueMax() const { return m_QueueMax; }
    RenderQueue& GetOpaqueQueue() { return m_OpaqueQueue; }
    RenderQueue& GetTransparentQueue() { return m_TransparentQueue; }
    // The renderers queued for this camera alone (emptied after each of its renders).
    IntermediateRendererList& GetIntermediateRenderers() { return m_IntermediateRenderers; }
    // The lists of this loop's forward runs, kept from run to run.
    ForwardRunLists& GetForwardRunLists();

private:
    void AddEntries(const VisibleNode& node);

    Camera& m_Camera;
    CullResults* m_CullResults = nullptr;
    Matrix4x4f m_WorldToCamera;
    Rectf m_TargetRect{};
    Vector3f m_CameraPosition;
    bool m_SortByViewDepth = false;
    bool m_SkipCameraRenderables = false;
    bool m_ReplacementShaderInUse = false;
    int32_t m_QueueMin = 0;
    int32_t m_QueueMax = kOpaqueQueueLimit + 1;
    RenderQueue m_OpaqueQueue;
    RenderQueue m_TransparentQueue;
    IntermediateRendererList m_IntermediateRenderers;
    std::unique_ptr<ForwardRunLists> m_ForwardRunLists;
    ImageFilters m_ImageFilters;
    RenderTexture* m_RetainedTextures[8] = {};
    int32_t m_RetainedCount = 0;
};

// The walk over the render manager's camera renderables that a drawing routine keeps while
// it draws a queue range: renderables up to each entry's queue are drawn before it.
class CameraRenderablesCursor
{
public:
    explicit CameraRenderablesCursor(RenderLoop& loop);
    // Draws the renderables not above queue (those below the range minimum are passed over).
    void DrawUpTo(int queue);
    // After the last key: the remaining renderables below the range maximum.
    void DrawRest();

private:
    RenderLoop& m_Loop;
    RenderManager::Renderables::const_iterator m_Position;
    RenderManager::Renderables::const_iterator m_End;
};
