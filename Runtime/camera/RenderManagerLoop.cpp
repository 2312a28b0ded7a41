// The frame's camera loop: every off-screen camera, then every on-screen camera, each in
// depth order; changes to the lists made meanwhile wait until the loop ends. The frame's
// screen grabs go back to the temporary pool once every camera has drawn.
#include "Runtime/camera/Camera.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/camera/culling/RendererScene.h"
#include "Runtime/shaders/runtime/Pass.h"

namespace render_manager_loop
{
// Cull, then render while the camera is still enabled (a pre-cull script may switch it off).
void CullAndRender(Camera& camera, CullResults& results)
{
    camera.Cull(results);
    if (camera.GetEnabled())
        camera.Render(results, kRenderFlagSetRenderTarget);
}
}

void RenderManager::CullAndRender(Camera& camera)
{
    if (!camera.GetEnabled())
        return;
    if (m_LoopCullResultsInUse)
    {
        CullResults results;
        render_manager_loop::CullAndRender(camera, results);
        return;
    }
    if (m_LoopCullResults == nullptr)
        m_LoopCullResults = std::make_unique<CullResults>();
    m_LoopCullResultsInUse = true;
    render_manager_loop::CullAndRender(camera, *m_LoopCullResults);
    m_LoopCullResults->Clear();
    m_LoopCullResultsInUse = false;
}

void RenderManager::RenderOffscreenCameras()
{
    m_InsideRenderOrCull = true;
    const RectInt savedViewport = m_CurrentViewport;
    for (const PPtr<Camera>& reference : m_OffScreenCameras)
    {
        Camera* camera = reference;
        SetCurrentCamera(camera);
        if (camera != nullptr)
            CullAndRender(*camera);
    }
    m_CurrentViewport = savedViewport;
    m_InsideRenderOrCull = false;
    // Removals deferred while the off-screen cameras ran are applied now, not only after an
    // on-screen camera: a renderer destroyed meanwhile must not keep its node into the next frame.
    GetRendererScene().EndCameraRender();
    AddPendingCameras();
}

void RenderManager::RenderCameras()
{
    m_InsideRenderOrCull = true;
    RendererScene& scene = GetRendererScene();
    for (const PPtr<Camera>& reference : m_Cameras)
    {
        scene.BeginCameraRender();
        Camera* camera = reference;
        SetCurrentCamera(camera);
        if (camera != nullptr)
            CullAndRender(*camera);
        scene.EndCameraRender();
    }
    m_InsideRenderOrCull = false;
    AddPendingCameras();
    // A named grab is taken once a frame and read by every camera after it.
    ShaderLab::ReleaseGrabTextures();
}
