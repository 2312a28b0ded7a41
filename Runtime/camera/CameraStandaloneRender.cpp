// A camera rendered outside the frame's camera loop: pending renderers flushed, the UI's
// hooks, the render state saved, a custom culling (disabled cameras too), one render inside a
// device frame, and the state restored.
#include "Runtime/camera/CanvasRenderHooks.h"

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/DeviceMatrices.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/shaders/ShaderTags.h"
#include "Runtime/textures/RenderTexture.h"

namespace camera_standalone_render
{
// The one table behind GetCanvasRenderHooks. Its entries start as null, so StandaloneRender works
// before anyone fills them.
CanvasRenderHooks gCanvasRenderHooks;

// What a standalone render changes and puts back.
struct SavedCameraRenderState
{
    int viewport[4] = {};
    RenderTexture* activeTexture = nullptr;
    // An instance ID instead of a pointer, so that a camera destroyed during the render is looked
    // up as null and not used after its deletion. 0 means there was no current camera.
    InstanceID currentCamera = 0;
};
}

CanvasRenderHooks& GetCanvasRenderHooks()
{
    return camera_standalone_render::gCanvasRenderHooks;
}

void Camera::CullCustom(Shader* replacementShader, const char* replacementTag, CullResults& results)
{
    CullRequest request;
    request.camera = this;
    request.replacementShader = replacementShader;
    // A null and an empty tag both mean no tag. The tag ID is 0 then, so hasReplacementTag is what
    // tells the cases apart.
    request.hasReplacementTag = replacementTag != nullptr && replacementTag[0] != '\0';
    request.replacementTagID = request.hasReplacementTag ? GetShaderTagID(replacementTag) : 0;
    request.flags = kCullEvenWhenDisabled | kCullWantsLights |
                    (m_OcclusionCulling ? static_cast<uint32_t>(kCullWantsOcclusion) : 0u);
    CullInternal(request, results);
}

// Renders this camera once, outside the loop. Renderers and canvases are brought up to date before
// culling, so the cull sees their final state.
void Camera::StandaloneRender(uint32_t renderFlags, Shader* replacementShader, const char* replacementTag)
{
    const CanvasRenderHooks& canvas = camera_standalone_render::gCanvasRenderHooks;
    Renderer::UpdatePendingRenderers();
    if (canvas.beforeStandaloneRender != nullptr)
        canvas.beforeStandaloneRender();
    if (canvas.beforeStandaloneRenderLate != nullptr)
        canvas.beforeStandaloneRenderLate();
    if (canvas.prepareCanvasesForCamera != nullptr)
        canvas.prepareCanvasesForCamera(*this);

    GfxDevice& device = GetGfxDevice();
    RenderManager& renderManager = GetRenderManager();
    const bool restore = (renderFlags & kRenderFlagDontRestoreRenderState) == 0;
    camera_standalone_render::SavedCameraRenderState saved;
    SavedDeviceMatrices savedMatrices(device);
    // The state must be read before SetCurrentCamera below replaces it. Without restore, saved
    // keeps its defaults and is not read again.
    if (restore)
    {
        device.GetViewport(saved.viewport);
        saved.activeTexture = RenderTexture::GetActive();
        Camera* current = renderManager.GetCurrentCamera();
        saved.currentCamera = current != nullptr ? current->GetInstanceID() : 0;
    }

    renderManager.SetCurrentCamera(this);
    // An aspect that follows the target is refreshed before the cull, so culling and rendering
    // work with the same one.
    if (IsImplicitAspect())
        UpdateAspect();

    CullResults results;
    CullCustom(replacementShader, replacementTag, results);

    // Only the call that opened the device frame ends it; inside a running frame both steps are
    // skipped.
    const bool beganFrame = !device.IsInsideFrame();
    if (beganFrame)
        device.BeginFrame();
    // An invalid device skips the drawing alone; the restore and EndFrame below still run.
    if (device.IsValidState())
        Render(results, renderFlags | kRenderFlagStandalone |
                            (replacementShader != nullptr ? static_cast<uint32_t>(kRenderFlagExplicitShaderReplace) : 0u));

    if (restore)
    {
        Camera* previous = DereferencePPtr<Camera>(saved.currentCamera);
        renderManager.SetCurrentCamera(previous);
        // Flags of 0 reload the previous camera's matrices and shader values without binding a
        // target. The saved texture, viewport and matrices follow, since this call overwrites the
        // device matrices and would otherwise have the last word.
        if (previous != nullptr)
            previous->SetupRender(0);
        RenderTexture::SetActive(saved.activeTexture);
        device.SetViewport(saved.viewport[0], saved.viewport[1], saved.viewport[2], saved.viewport[3]);
        savedMatrices.Restore();
    }
    if (beganFrame)
        device.EndFrame();
}
