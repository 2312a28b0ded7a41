/*
 * Turns one camera's visible nodes into an opaque and a transparent queue, split at
 * kOpaqueQueueLimit, and draws them with the skybox and the after-opaque image filters in between.
 * Render stores the cull results, builds the queues, then hands each one to the loop that suits
 * the rendering path. Queue entries point into the cull results' nodes, so the results must stay
 * alive and unmoved until Render returns. Between the stages Render moves the window m_QueueMin to
 * m_QueueMax, which CameraRenderablesCursor uses to pick the renderables that belong to the
 * running stage.
 */
#include "Runtime/camera/RenderLoop.h"

#include <algorithm>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/ForwardRenderLoop.h"
#include "Runtime/camera/ScreenRects.h"
#include "Runtime/camera/VertexLitRenderLoop.h"
#include "Runtime/camera/shadows/PrePassRenderLoop.h"
#include "Runtime/camera/shadows/ReplacementRendering.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/camera/renderers/IntermediateRenderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TemporaryRenderTexturePool.h"

namespace render_loop
{
// The replacement shader's sub-shader that draws an object of shader: without a tag its first;
// with one, the first whose tag has the object shader's value of it (its active sub-shader
// asked first). -1 leaves the slot undrawn: the object's shader lacks the tag, or no
// sub-shader of the replacement carries its value.
int ReplacementSubShader(const CullResults& results, const Shader* objectShader)
{
    if (!results.hasReplacementTag)
        return 0;
    const ShaderLab::RuntimeShader* runtime = objectShader != nullptr ? objectShader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr || runtime->GetSubShaderCount() == 0)
        return -1;
    int value = runtime->GetTag(results.replacementTagID, true);
    // A negative value stands for a missing tag, so the second lookup runs only when the first
    // finds nothing.
    if (value < 0)
        value = runtime->GetTag(results.replacementTagID, false);
    if (value < 0)
        return -1;
    return results.replacementShader->GetSubShaderWithTagValue(results.replacementTagID, value);
}

// The bool exists only so that its initializer registers the callback during static
// initialization. The callback returns an address inside the camera's own render loop, so the list
// lives no longer than that loop.
const bool gRenderLoopInstalled = [] {
    SetCameraIntermediateRendererListFunction(
        [](Camera& camera) { return &camera.GetRenderLoop().GetIntermediateRenderers(); });
    return true;
}();
}

RenderLoop::RenderLoop(Camera& camera) : m_Camera(camera)
{
    m_WorldToCamera.SetIdentity();
}

RenderLoop::~RenderLoop()
{
    ReleaseTemporaryTextures();
}

// Created on first use and then kept, so later calls return the same lists and a camera that never
// asks for them pays nothing.
ForwardRunLists& RenderLoop::GetForwardRunLists()
{
    if (m_ForwardRunLists == nullptr)
        m_ForwardRunLists = std::make_unique<ForwardRunLists>();
    return *m_ForwardRunLists;
}

// Must run before BuildQueues, which does nothing without m_CullResults and sorts by the matrix,
// position and sort mode set here. The results are borrowed, not copied.
void RenderLoop::PrepareForCamera(CullResults& results, bool skipCameraRenderables)
{
    m_CullResults = &results;
    m_WorldToCamera = m_Camera.GetWorldToCameraMatrix();
    GameObject* gameObject = m_Camera.GetGameObject();
    // A camera without a game object or transform sorts as if it stood at the origin.
    Transform* transform =
        gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
    m_CameraPosition = transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
    m_TargetRect = m_Camera.GetCurrentTargetRect();
    const int sortMode = m_Camera.GetTransparencySortMode();
    // Mode 2 forces sorting by view depth and mode 1 by distance from the camera; any other value
    // picks depth for an orthographic camera and distance for a perspective one.
    m_SortByViewDepth = sortMode == 2 ? true : sortMode == 1 ? false : m_Camera.GetOrthographic();
    m_SkipCameraRenderables = skipCameraRenderables;
    m_ReplacementShaderInUse = results.replacementShader != nullptr;
    m_OpaqueQueue.resize_uninitialized(0);
    m_TransparentQueue.resize_uninitialized(0);
    m_RetainedCount = 0;
}

void RenderLoop::BuildQueues()
{
    if (m_CullResults == nullptr)
        return;
    // Bound by reference on purpose: AddEntries stores the node's address in the queue, and a copy
    // would leave that pointer dangling.
    for (const VisibleNode& node : m_CullResults->nodes)
        AddEntries(node);
}

void RenderLoop::AddEntries(const VisibleNode& node)
{
    // A zero scale gives an infinite inverse.
    if (!IsFinite(node.transformInfo.invScale) || node.renderer == nullptr)
        return;
    BaseRenderer& renderer = *node.renderer;
    const Vector3f& center = node.transformInfo.worldAABB.center;
    const Matrix4x4f& toCamera = m_WorldToCamera;
    // Only the third row of the matrix is needed to get the view-space z of the bounds' centre.
    // Points in front of the camera have a negative z.
    const float z = toCamera.Get(2, 0) * center.x + toCamera.Get(2, 1) * center.y + toCamera.Get(2, 2) * center.z +
                    toCamera.Get(2, 3);
    const Vector3f offset = center - m_CameraPosition;
    // Both forms grow towards zero as the object gets nearer. A centre 10 units straight ahead
    // gives -10 by view depth and -100 by squared distance, which spares a square root.
    const float distance = m_SortByViewDepth ? z : -Dot(offset, offset);
    // A positive fudge makes the object sort as if farther away. It is in the units of the chosen
    // form: a fudge of 5 turns -10 into -15, but -100 into -105, barely a quarter of a unit
    // farther.
    const float sortDistance = distance - renderer.GetSortingFudge();
    const int materialCount = renderer.GetMaterialCount();
    const int staticBatchIndex = renderer.GetStaticBatchIndex();
    const uint32_t layering = renderer.GetGlobalLayeringData();

    for (int slot = 0; slot < materialCount; ++slot)
    {
        Darev::Material* material = PPtr<Darev::Material>(renderer.GetMaterial(slot)).Get();
        if (material == nullptr)
            material = Darev::Material::GetDefaultMaterial();
        // The error shader when the material has none (null while that is missing too: the
        // forward loop then finds no sub-shader and draws nothing for the slot).
        Shader* shader = material->GetShader();
        // Stays -1 only when no replacement shader is in use, since the replacement branch skips
        // the slot on a negative index.
        int subShader = -1;
        // A negative custom queue means none is set. One that is set wins even over the queue of
        // the replacement's sub-shader.
        int queue = material->GetCustomRenderQueue();
        if (m_ReplacementShaderInUse)
        {
            Shader* replacement = m_CullResults->replacementShader;
            const ShaderLab::RuntimeShader* runtime = replacement->GetRuntimeShader();
            // Needs the object's own shader to read its tag value, so this must come before shader
            // is overwritten with the replacement.
            subShader = render_loop::ReplacementSubShader(*m_CullResults, shader);
            // A replacement that failed to build (no sub-shaders) draws nothing.
            if (subShader < 0 || runtime == nullptr || subShader >= runtime->GetSubShaderCount())
                continue;
            if (queue < 0)
                queue = runtime->GetSubShaderQueue(subShader);
            shader = replacement;
        }
        else if (queue < 0)
            queue = material->GetActualRenderQueue();

        RenderQueueEntry entry;
        entry.material = material;
        // Held to the field's 16 bits: a stored queue past them keeps its place after the others
        // instead of wrapping below them.
        entry.queue = static_cast<int16_t>(std::clamp(queue, -32768, 32767));
        entry.subsetIndex = static_cast<uint16_t>(renderer.GetSubsetIndex(slot));
        entry.subShader = static_cast<int16_t>(subShader);
        entry.materialSlot = static_cast<uint16_t>(slot);
        entry.lightmapIndex = renderer.GetLightmapIndexByte();
        entry.customSortOrder = renderer.GetCustomSortOrder();
        entry.staticBatchIndex = staticBatchIndex;
        entry.sortDistance = sortDistance;
        // Positive in front of the camera, and free of both the fudge and the sort mode, unlike
        // sortDistance.
        entry.viewDepth = -z;
        entry.visibleRenderer = &node;
        entry.shader = shader;
        // The layering value packs the sorting layer in its low 16 bits and the order in its high
        // 16, both signed: 0xFFFF0003 gives layer 3 and order -1.
        entry.sortingLayerIndex = static_cast<int16_t>(layering & 0xFFFFu);
        entry.sortingOrder = static_cast<int16_t>(layering >> 16);
        (queue > kOpaqueQueueLimit ? m_TransparentQueue : m_OpaqueQueue).push_back(entry);
    }
}

void RenderLoop::Render(int renderingPath, CullResults& results, bool skipCameraRenderables)
{
    PrepareForCamera(results, skipCameraRenderables);
    BuildQueues();
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    GfxDevice& device = GetGfxDevice();

    m_QueueMin = 0;
    // The upper bound is exclusive, hence the + 1 that keeps kOpaqueQueueLimit itself in the
    // opaque stage.
    m_QueueMax = kOpaqueQueueLimit + 1;
    PrePassOutputs prePass;
    if (renderingPath == kRenderPathDeferred)
    {
        RenderQueue remaining;
        // Entries the pre-pass does not take come back in remaining. They are drawn forward with
        // the main light shadows it already made, then added to the depth textures.
        RenderPrePassLoop(*this, m_OpaqueQueue, remaining, prePass, results.lights, linear);
        if (!remaining.empty())
        {
            ForwardRenderLoop(*this, remaining, true, true, prePass.mainLightShadows, linear, false);
            AddQueueToDepthTextures(prePass.depthTexture, prePass.depthNormalsTexture, remaining,
                                    prePass.separateDepthTexture, true, true);
        }
    }
    else if (renderingPath == kRenderPathForward)
        ForwardRenderLoop(*this, m_OpaqueQueue, true, false, nullptr, linear, true);
    else
        VertexLitRenderLoop(*this, m_OpaqueQueue, true, true);

    // In linear colour space the skybox is written with sRGB conversion; it goes off again before
    // the filters run.
    device.SetSRGBWrite(linear);
    m_Camera.RenderSkybox();
    device.SetSRGBWrite(false);

    // Must come before the transparent queue, because it may change the camera's current target,
    // and the transparent objects then draw over the filtered image.
    RunImageFilters(m_Camera.GetTargetTexture(), true);

    // Starts right after the opaque window, so no renderable falls into both stages.
    m_QueueMin = kOpaqueQueueLimit + 1;
    m_QueueMax = kTransparentQueueEnd;
    // Deferred cameras draw their transparent objects with the forward loop too.
    if (renderingPath == kRenderPathForward || renderingPath == kRenderPathDeferred)
        ForwardRenderLoop(*this, m_TransparentQueue, false, false, nullptr, linear, false);
    else
        VertexLitRenderLoop(*this, m_TransparentQueue, false, false);
    AddQueueToDepthTextures(prePass.depthTexture, prePass.depthNormalsTexture, m_TransparentQueue,
                            prePass.separateDepthTexture, false, false);

    // The results belong to the caller. The queues keep their entries until the next
    // PrepareForCamera, but the node pointers in them must not be followed after this point.
    m_CullResults = nullptr;
}

void RenderLoop::RunImageFilters(RenderTexture* target, bool afterOpaqueStage)
{
    const bool needsIntermediate = m_Camera.NeedsIntermediateTarget();
    // When the camera draws straight to the back buffer, the filters have no texture to read, so
    // the pixels are copied into one first.
    const bool grabbed = m_ImageFilters.HasFilters() && m_Camera.RendersDirectlyToBackBuffer(needsIntermediate);
    RenderTexture* first = m_ImageFilters.GetFirstTarget();
    RenderTexture* second = m_ImageFilters.GetSecondTarget();
    const bool afterOpaqueFilters = m_ImageFilters.HasAfterOpaqueFilters();
    if (grabbed)
    {
        RenderTexture* grab = nullptr;
        // After the opaque stage a copy is made only if filters run there. At the end the copy
        // goes into the first target, unless after-opaque filters and an intermediate target are
        // both in play; then it goes into the second.
        if (afterOpaqueStage)
            grab = afterOpaqueFilters ? first : nullptr;
        else
            grab = !needsIntermediate || !afterOpaqueFilters ? first : second;
        if (grab != nullptr)
        {
            const RectInt rect = RectfToRectInt(m_Camera.GetVaderRect());
            // The copied size is held to the texture's, as the view rectangle may be larger.
            grab->GrabPixels(rect.x, rect.y, std::min(rect.width, grab->GetGLWidth()),
                             std::min(rect.height, grab->GetGLHeight()));
            // Copied from the back buffer, it stands the other way up from a texture drawn into.
            grab->SetTexelSizeYSign(false);
        }
    }
    m_ImageFilters.DoRender(target, needsIntermediate, afterOpaqueStage, grabbed, m_Camera.GetUsingHDR());
    if (afterOpaqueStage && !grabbed)
    {
        // After-opaque filters move the image on to the second target if final filters or an
        // intermediate target are still to follow; otherwise the camera goes on in the first.
        const bool drawsOnInFirst = !afterOpaqueFilters || (!m_ImageFilters.HasFinalFilters() && !needsIntermediate);
        // Without intermediate textures the camera keeps drawing into its own target.
        if (RenderTexture* current = drawsOnInFirst ? first : second)
            m_Camera.SetCurrentTargetTexture(current);
    }
}

void RenderLoop::AddQueueToDepthTextures(RenderTexture* depthTexture, RenderTexture* depthNormalsTexture,
                                         const RenderQueue& queue, bool depthTextureHasOwnDepth, bool opaqueStage,
                                         bool opaqueStageSetup)
{
    // Without a depth texture the depth-normals texture is left alone as well.
    if (depthTexture == nullptr || queue.empty())
        return;
    const uint32_t setupFlags = opaqueStageSetup ? 2u : 2u + 16u;
    RenderTexture* target = m_Camera.GetCurrentTargetTexture();
    // The camera's own depth surface is bound with the textures below, so the queue is tested
    // against the scene already drawn. A null target means the back buffer.
    const RenderSurfaceHandle targetDepth =
        target != nullptr ? target->GetDepthSurfaceHandle() : GetGfxDevice().GetBackBufferDepthSurface();
    // Bit 1 of the mode asks for the depth texture and bit 2 for depth-normals. Opaque leftovers
    // skip this block and reach only the depth-normals texture.
    if (GetDeviceCapabilities().hasStencilInDepthTexture && !opaqueStage && (m_Camera.GetDepthTextureMode() & 1) != 0)
    {
        if (Shader* shader = FindSupportedShader("Hidden/Camera-DepthTexture"))
        {
            if (depthTextureHasOwnDepth)
                RenderTexture::SetActive(depthTexture, 0, -1, 0);
            else
            {
                const RenderSurfaceHandle color = depthTexture->GetColorSurfaceHandle();
                RenderTexture::SetActiveSurfaces(1, &color, targetDepth, depthTexture, 0, -1, 0);
            }
            RenderQueueWithReplacement(queue, *shader, "RenderType");
            // The active target was switched above, so the camera sets itself up again before
            // anything else draws.
            m_Camera.SetupRender(setupFlags);
        }
    }
    if (depthNormalsTexture != nullptr && (m_Camera.GetDepthTextureMode() & 2) != 0)
    {
        if (Shader* shader = FindSupportedShader("Hidden/Camera-DepthNormalTexture"))
        {
            const RenderSurfaceHandle color = depthNormalsTexture->GetColorSurfaceHandle();
            RenderTexture::SetActiveSurfaces(1, &color, targetDepth, depthNormalsTexture, 0, -1, 0);
            RenderQueueWithReplacement(queue, *shader, "RenderType");
            m_Camera.SetupRender(setupFlags);
        }
    }
}

// Takes over the release of the texture, holding up to eight until ReleaseTemporaryTextures. A
// ninth goes back to the pool within this call, so the caller cannot count on its contents
// afterwards.
void RenderLoop::RetainTemporaryTexture(RenderTexture* texture)
{
    if (m_RetainedCount < 8)
    {
        m_RetainedTextures[m_RetainedCount++] = texture;
        return;
    }
    // The slots are full: the texture goes back rather than being lost to the pool.
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        pool->Release(texture);
}

void RenderLoop::ReleaseTemporaryTextures()
{
    // With no pool left the pointers are just dropped. A second call does nothing, as the count is
    // then 0.
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    for (int i = 0; i < m_RetainedCount; ++i)
    {
        if (pool != nullptr)
            pool->Release(m_RetainedTextures[i]);
        m_RetainedTextures[i] = nullptr;
    }
    m_RetainedCount = 0;
}

// Walks the renderables once, from lowest queue to highest. It holds iterators, so the collection
// must not change in a way that invalidates them while the cursor is in use.
CameraRenderablesCursor::CameraRenderablesCursor(RenderLoop& loop) : m_Loop(loop)
{
    const RenderManager::Renderables& renderables = GetRenderManager().GetRenderables();
    m_Position = renderables.begin();
    m_End = renderables.end();
}

// Draws renderables with a queue up to and including the given one, so a loop can call it with
// rising queues between its own entries. The position only moves forward, so one cursor draws
// nothing twice. It needs the cull results and thus works only during Render.
void CameraRenderablesCursor::DrawUpTo(int queue)
{
    if (m_Loop.GetSkipCameraRenderables())
        return;
    while (m_Position != m_End && m_Position->first <= queue)
    {
        // Renderables below the window are stepped over undrawn: a fresh cursor in the transparent
        // stage passes those of the opaque stage this way.
        if (m_Position->first >= m_Loop.GetQueueMin() && m_Position->first < kTransparentQueueEnd)
            m_Position->second->RenderRenderable(*m_Loop.GetCullResults());
        ++m_Position;
    }
}

void CameraRenderablesCursor::DrawRest()
{
    if (m_Loop.GetSkipCameraRenderables())
        return;
    // Stops before m_QueueMax, so in the opaque stage the transparent renderables are left for the
    // next stage's cursor.
    while (m_Position != m_End && m_Position->first < m_Loop.GetQueueMax())
    {
        if (m_Position->first >= m_Loop.GetQueueMin())
            m_Position->second->RenderRenderable(*m_Loop.GetCullResults());
        ++m_Position;
    }
}
