// What a camera does to render: target, viewport and matrices (SetupRender), its built-in
// shader values (SetCameraShaderProps) and the clear its render loop asks for.
#include <algorithm>
#include <cmath>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/Blit.h"
#include "Runtime/camera/ClearViewport.h"
#include "Runtime/camera/DeviceMatrices.h"
#include "Runtime/camera/Flare.h"
#include "Runtime/camera/ImageFilters.h"
#include "Runtime/camera/Lightmaps.h"
#include "Runtime/camera/RenderLoop.h"
#include "Runtime/camera/gui/GUILayer.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/RenderSettings.h"
#include "Runtime/camera/ScreenRects.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/time/TimeSinceStartup.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/RenderSurfaceBase.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/TexEnv.h"

namespace camera_render
{

// Positions of the camera's built-in values in the device's BuiltinParamValues.
// GetCameraBuiltinIndices fills them by name once, so SetCameraShaderProps writes by index without
// a string lookup per camera.
struct CameraBuiltinIndices
{
    int worldSpaceCameraPos = -1;
    int projectionParams = -1;
    int screenParams = -1;
    int zBufferParams = -1;
    int time = -1;
    int sinTime = -1;
    int cosTime = -1;
    int piTime = -1;
    int deltaTime = -1;
    int colorSpaceGrey = -1;
    int worldToCamera = -1;
    int cameraToWorld = -1;
};

const CameraBuiltinIndices& GetCameraBuiltinIndices()
{
    // A function-local static: the lookups run on the first call only, and later calls return the
    // same object. The parameter names are initialised before the first lookup because the lookups
    // search them.
    static const CameraBuiltinIndices indices = [] {
        InitializeBuiltinShaderParamNames();
        CameraBuiltinIndices result;
        IsVectorBuiltinParam("_WorldSpaceCameraPos", result.worldSpaceCameraPos);
        IsVectorBuiltinParam("_ProjectionParams", result.projectionParams);
        IsVectorBuiltinParam("_ScreenParams", result.screenParams);
        IsVectorBuiltinParam("_ZBufferParams", result.zBufferParams);
        IsVectorBuiltinParam("_Time", result.time);
        IsVectorBuiltinParam("_SinTime", result.sinTime);
        IsVectorBuiltinParam("_CosTime", result.cosTime);
        IsVectorBuiltinParam("_PiTime", result.piTime);
        IsVectorBuiltinParam("darev_DeltaTime", result.deltaTime);
        IsVectorBuiltinParam("darev_ColorSpaceGrey", result.colorSpaceGrey);
        IsMatrixBuiltinParam("_WorldToCamera", result.worldToCamera);
        IsMatrixBuiltinParam("_CameraToWorld", result.cameraToWorld);
        return result;
    }();
    return indices;
}

// An invalid handle counts as the back buffer, in line with SetActiveTarget, which substitutes the
// back buffer for it. The validity test comes first so that surface.object is not read through an
// invalid handle.
bool IsBackBufferSurface(RenderSurfaceHandle surface)
{
    return !surface.IsValid() || surface.object->backBuffer;
}

// Copies 16 floats in the storage order of m_Data, with no transpose.
void SetBuiltinMatrix(BuiltinParamValues& values, int index, const Matrix4x4f& matrix)
{
    std::copy(matrix.m_Data, matrix.m_Data + 16, values.GetMatrix(index));
}
}

// Decides whether the camera must draw into a texture of its own before the result reaches the
// target. Rendering path 2 always does; otherwise it depends on after-opaque filters, which read
// the image halfway through.
bool Camera::NeedsIntermediateTarget() const
{
    if (GetRenderingPath() == 2)
        return true;
    const auto antiAliasing = GetCameraProjectSettingsFunctions().antiAliasing;
    // Multisampling wins over the filters: with 4 samples on a capable device the answer is false
    // even when an after-opaque filter is registered.
    if (GetDeviceCapabilities().hasMultisampledRenderToTexture && antiAliasing != nullptr && antiAliasing() > 1)
        return false;
    return m_RenderLoop->GetImageFilters().HasAfterOpaqueFilters();
}

// Sample count for the filters' textures: the target texture's own count, or 1 when there is no
// target texture, the device cannot render multisampled textures, or the path is 2.
int Camera::GetIntermediateAntiAliasing() const
{
    RenderTexture* target = GetTargetTexture();
    return target != nullptr && GetDeviceCapabilities().hasMultisampledRenderToTexture && GetRenderingPath() != 2
               ? target->GetAntiAliasing()
               : 1;
}

// True when SetupRender must not ask the image filters for a target. Any need for an intermediate,
// a target texture or a first colour surface other than the back buffer rules it out.
bool Camera::RendersDirectlyToBackBuffer(bool needsIntermediate) const
{
    if (needsIntermediate || GetTargetTexture() != nullptr ||
        !camera_render::IsBackBufferSurface(m_TargetColorBuffer[0]))
        return false;
    const auto antiAliasing = GetCameraProjectSettingsFunctions().antiAliasing;
    const bool multisampled = antiAliasing != nullptr && antiAliasing() >= 2 &&
                              GetDeviceCapabilities().hasMultisampledRenderToTexture;
    // Clear modes that keep the colour need what is already in the back buffer. SetupRender copies
    // old contents into an intermediate only from a target texture, so these cameras draw straight
    // onto the back buffer instead.
    return multisampled || m_ClearFlags == kCameraClearDepthOnly || m_ClearFlags == kCameraClearNothing;
}

// Chooses the target first, then binds it and sets the viewport if asked to, and finally loads
// matrices and shader values. That last part runs for any flags, so SetupRender(0) refreshes the
// camera's values without touching the bound target.
void Camera::SetupRender(uint32_t renderFlags)
{
    GfxDevice& device = GetGfxDevice();
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const int hdrFormat = device.GetDefaultHDRRTFormat();
    // Multisampled forward rendering has no HDR buffers; the light pre-pass resolves its own.
    const auto antiAliasing = GetCameraProjectSettingsFunctions().antiAliasing;
    const bool multisampled = antiAliasing != nullptr && antiAliasing() > 0;
    // The range test on hdrFormat has to precede its use as an index into
    // supportsRenderTextureFormat. The result is stored before Prepare, which takes it as an
    // argument.
    m_UsingHDR = m_HDR && hdrFormat >= 0 && hdrFormat < kRenderTextureFormatCount &&
                 caps.supportsRenderTextureFormat[hdrFormat] &&
                 (!multisampled || GetRenderingPath() == kRenderPathDeferred);
    const bool needsIntermediate = NeedsIntermediateTarget();
    ImageFilters& filters = m_RenderLoop->GetImageFilters();
    // Prepare runs ahead of the GetFinalTarget and GetFirstTarget calls below, which ask the same
    // filters for their textures.
    if ((renderFlags & kRenderFlagPrepareImageFilters) != 0)
        filters.Prepare(needsIntermediate, m_UsingHDR, GetIntermediateAntiAliasing());

    RenderTexture* target = GetTargetTexture();
    m_CurrentTargetTexture = nullptr;
    if (!RendersDirectlyToBackBuffer(needsIntermediate))
    {
        if ((renderFlags & kRenderFlagSetRenderTargetFinal) != 0)
            m_CurrentTargetTexture = filters.GetFinalTarget();
        else
        {
            m_CurrentTargetTexture = filters.GetFirstTarget();
            // The contents of a target that is not cleared survive in the intermediate texture.
            if (m_CurrentTargetTexture != nullptr && target != nullptr &&
                (m_ClearFlags == kCameraClearDepthOnly || m_ClearFlags == kCameraClearNothing))
                BlitCopy(target, m_CurrentTargetTexture);
        }
    }
    // Reached with null when rendering directly or when the filters supplied no texture; the
    // camera's own target is then used, which may itself be null and so lead SetActiveTarget to
    // the surfaces.
    if (m_CurrentTargetTexture == nullptr)
        m_CurrentTargetTexture = target;

    RenderManager& renderManager = GetRenderManager();
    // Writes through the returned reference, so the manager's viewport changes even when no render
    // target is set.
    renderManager.GetCurrentViewport() = RectfToRectInt(GetVaderRect());

    if ((renderFlags & kRenderFlagSetRenderTarget) != 0)
    {
        // A null texture here is the fallback, not an end: with render textures disabled, or when
        // Create fails, SetActiveTarget binds the camera's colour and depth surfaces.
        if (!RenderTexture::IsEnabled())
            m_CurrentTargetTexture = nullptr;
        else if (m_CurrentTargetTexture != nullptr && !m_CurrentTargetTexture->IsCreated() &&
                 !m_CurrentTargetTexture->Create())
            m_CurrentTargetTexture = nullptr;
        SetActiveTarget();
        if (m_TargetDisplay == 0)
        {
            // Asks about the surface that SetActiveTarget has just bound, so the order matters.
            // The back buffer uses the camera's rectangle, a texture the rectangle of the current
            // target. The flip below works on this local copy and leaves the manager's viewport
            // unflipped.
            RectInt viewport = camera_render::IsBackBufferSurface(device.GetActiveRenderColorSurface(0))
                                   ? renderManager.GetCurrentViewport()
                                   : RectfToRectInt(GetCurrentTargetRect());
            FlipRectYForBackBuffer(device, viewport);
            device.SetViewport(viewport.x, viewport.y, viewport.width, viewport.height);
        }
    }

    device.SetProjectionMatrix(GetProjectionMatrix().m_Data);
    device.SetViewMatrix(GetWorldToCameraMatrix().m_Data);
    SetCameraShaderProps();
}

// Binds m_CurrentTargetTexture if there is one, otherwise the camera's surfaces. In the second
// case it also changes m_CurrentTargetTexture, so callers must not assume it is still null
// afterwards.
void Camera::SetActiveTarget()
{
    if (m_CurrentTargetTexture != nullptr)
    {
        // A cube face is passed for cube textures only; -1 stands for no face.
        const int face = m_CurrentTargetTexture->GetDimension() == kTexDimCube ? m_TargetCubeFace : -1;
        RenderTexture::SetActive(m_CurrentTargetTexture, 0, face, RenderTexture::kActivationNone);
        return;
    }
    m_CurrentTargetTexture = m_TargetBuffersOriginatedFrom;
    GfxDevice& device = GetGfxDevice();
    RenderSurfaceHandle colors[4];
    // Works on copies, so replacing an invalid handle below does not store a back buffer in the
    // camera: the substitution is made afresh on each call. Colour and depth are replaced together
    // to keep them a matching pair.
    std::copy(m_TargetColorBuffer, m_TargetColorBuffer + 4, colors);
    RenderSurfaceHandle depth = m_TargetDepthBuffer;
    // A camera made before the host registered its surfaces renders to the current back buffer.
    if (!colors[0].IsValid())
    {
        colors[0] = device.GetBackBufferColorSurface();
        depth = device.GetBackBufferDepthSurface();
    }
    RenderTexture::SetActiveSurfaces(m_TargetColorBufferCount, colors, depth, m_CurrentTargetTexture, 0, -1,
                                     RenderTexture::kActivationNone);
}

// Makes this the current camera before setting up. Image filters are not prepared here, and the
// target is the filters' first one, not the final one.
void Camera::MakeCurrentAndSetup()
{
    GetRenderManager().SetCurrentCamera(this);
    SetupRender(kRenderFlagStandalone | kRenderFlagSetRenderTarget);
}

// Publishes the camera's values to shaders: most go to the device's built-in parameters,
// _Reflection to the global property sheet. SetupRender calls it after loading the projection and
// view matrices.
void Camera::SetCameraShaderProps()
{
    const camera_render::CameraBuiltinIndices& indices = camera_render::GetCameraBuiltinIndices();
    GfxDevice& device = GetGfxDevice();
    BuiltinParamValues& values = device.GetBuiltinParamValues();

    const Vector3f position = GetPosition();
    values.SetVector(indices.worldSpaceCameraPos, position.x, position.y, position.z, 0.0f);

    Transform* transform = GetGameObject() != nullptr
                               ? static_cast<Transform*>(GetGameObject()->GetTransformComponent())
                               : nullptr;
    Matrix4x4f worldToCamera;
    Matrix4x4f cameraToWorld;
    // Identity matrices remain in place for a camera without a game object or transform.
    worldToCamera.SetIdentity();
    cameraToWorld.SetIdentity();
    if (transform != nullptr)
    {
        // These come from the transform without its scale, not from GetWorldToCameraMatrix, which
        // SetupRender loads as the view matrix.
        worldToCamera = transform->GetWorldToLocalMatrixNoScale();
        cameraToWorld = transform->GetLocalToWorldMatrixNoScale();
    }
    camera_render::SetBuiltinMatrix(values, indices.worldToCamera, worldToCamera);
    camera_render::SetBuiltinMatrix(values, indices.cameraToWorld, cameraToWorld);
    static const FastPropertyName kReflection("_Reflection");
    Matrix4x4f reflection = cameraToWorld;
    // The camera-to-world matrix with its y axis mirrored; the copy keeps cameraToWorld itself
    // unchanged.
    reflection.Scale(Vector3f(1.0f, -1.0f, 1.0f));
    ShaderLab::GetGlobalPropertySheet().SetFloatArray(kReflection.index, 16, reflection.m_Data);

    UpdateCameraClipPlaneParams(device);

    TimeManager* timeManager = GetTimeManagerPointer();
    const float t = timeManager != nullptr ? static_cast<float>(timeManager->GetCurTime()) : 0.0f;
    // The clamp keeps the reciprocals below finite, between 5 and 200. A delta of 0, as when there
    // is no time manager, becomes 0.005 with reciprocal 200; a delta of 0.016 passes through and
    // gives 62.5.
    const float dt = std::clamp(timeManager != nullptr ? timeManager->GetDeltaTime() : 0.0f, 0.005f, 0.2f);
    const float smoothDt =
        std::clamp(timeManager != nullptr ? timeManager->GetSmoothDeltaTime() : 0.0f, 0.005f, 0.2f);
    constexpr float kPi = 3.1415927f;
    // Ready-made speeds of the same clock: t = 20 gives (1, 20, 40, 60).
    values.SetVector(indices.time, t / 20.0f, t, t * 2.0f, t * 3.0f);
    values.SetVector(indices.sinTime, std::sin(t / 8.0f), std::sin(t / 4.0f), std::sin(t / 2.0f), std::sin(t));
    values.SetVector(indices.cosTime, std::cos(t / 8.0f), std::cos(t / 4.0f), std::cos(t / 2.0f), std::cos(t));
    // Wrapping at pi keeps the values small however long the program runs. For t = 4 the four are
    // about 0.858, 1.717, 2.575 and 0.292.
    values.SetVector(indices.piTime, std::fmod(t, kPi), std::fmod(t * 2.0f, kPi), std::fmod(t * 3.0f, kPi),
                     std::fmod(t * 4.0f, kPi));
    values.SetVector(indices.deltaTime, dt, 1.0f / dt, smoothDt, 1.0f / smoothDt);

    const float nearPlane = GetProjectionNear();
    const float farPlane = GetProjectionFar();
    // The x component is the sign shaders use to follow a flipped projection, -1 while the device
    // inverts it.
    values.SetVector(indices.projectionParams, device.GetInvertProjectionMatrix() ? -1.0f : 1.0f, nearPlane,
                     farPlane, 1.0f / farPlane);
    const Rectf vader = GetVaderRect(true);
    // The last two are one plus the size of a pixel: a 1920 by 1080 rectangle gives about 1.00052
    // and 1.00093.
    values.SetVector(indices.screenParams, vader.width, vader.height, 1.0f + 1.0f / vader.width,
                     1.0f + 1.0f / vader.height);
    const float farOverNear = farPlane / nearPlane;
    // With these, 1 / (x * depth + y) turns a depth of 0 to 1 into a fraction of the far distance.
    // Near 1 and far 100 give (-99, 100, -0.99, 1): depth 0 yields 0.01, depth 1 yields 1. The z
    // and w components are x and y divided by far, which yields the distance itself.
    values.SetVector(indices.zBufferParams, 1.0f - farOverNear, farOverNear, (1.0f - farOverNear) / farPlane,
                     farOverNear / farPlane);
    // Mid grey as the shaders see it: 0.52606636 to the power 2.4 in linear colour space.
    const float grey = GetActiveColorSpace() == kLinearColorSpace ? 0.21404114f : 0.5f;
    // Alpha stays 0.5 in both colour spaces.
    values.SetVector(indices.colorSpaceGrey, grey, grey, grey, 0.5f);
}

// Turns a camera clear mode into device clear bits. A value outside the known modes clears
// everything, as a solid colour does.
uint32_t GetCameraClearMask(uint32_t clearFlags)
{
    switch (clearFlags)
    {
    case kCameraClearSkybox:
    case kCameraClearSolidColor:
        return kGfxClearColor | kGfxClearDepth | kGfxClearStencil;
    case kCameraClearDepthOnly:
        return kGfxClearDepth | kGfxClearStencil;
    case kCameraClearNothing:
        return 0;
    default:
        return kGfxClearColor | kGfxClearDepth | kGfxClearStencil;
    }
}

// Clears the camera's rectangle of the bound target, so SetupRender must have bound it first.
void Camera::Clear(bool colorOnly)
{
    uint32_t mask = GetCameraClearMask(m_ClearFlags);
    if (colorOnly)
        mask &= kGfxClearColor;
    // For example, depth-only mode with colorOnly leaves no bits, and the device is not touched at
    // all.
    if (mask == 0)
        return;
    GfxDevice& device = GetGfxDevice();
    const double start = GetTimeSinceStartup();
    // Authored in gamma space; converted (alpha kept) when the project works in linear space.
    const ColorRGBAf background = GammaToActiveColorSpace(m_BackGroundColor);
    const float color[4] = {background.r, background.g, background.b, background.a};
    // The scissor confines the clear to this camera's part of the target, flipped in the same way
    // as the viewport in SetupRender.
    RectInt scissor = RectfToRectInt(GetCurrentTargetRect());
    FlipRectYForBackBuffer(device, scissor);
    device.SetScissorRect(scissor.x, scissor.y, scissor.width, scissor.height);
    ClearCurrentViewport(mask, color, 1.0f, 0);
    // Seconds to microseconds: 0.0005 s adds 500. The floor at 0 keeps a negative difference out
    // of the unsigned conversion.
    device.GetLiveFrameStats().clearTime +=
        static_cast<uint64_t>(std::max(0.0, (GetTimeSinceStartup() - start) * 1e6));
    // Left enabled, the scissor would clip later drawing to this rectangle.
    device.DisableScissor();
}

// Adds to the list that NeedsIntermediateTarget and SetupRender consult, so a filter added with
// afterOpaque can change where the camera renders at its next setup.
void Camera::AddImageFilter(Behaviour* behaviour, ImageFilterCallback callback, bool transformsToLDR,
                            bool afterOpaque)
{
    m_RenderLoop->GetImageFilters().Add(ImageFilter{behaviour, callback, transformsToLDR, afterOpaque});
}

// The behaviour and callback together identify the filter; the two flags given to AddImageFilter
// are not needed.
void Camera::RemoveImageFilter(Behaviour* behaviour, ImageFilterCallback callback)
{
    m_RenderLoop->GetImageFilters().Remove(behaviour, callback);
}

// Draws only in skybox mode; Clear has a colour bit in that mode too, so the background colour
// lies beneath the sky.
void Camera::RenderSkybox()
{
    if (m_ClearFlags != kCameraClearSkybox)
        return;
    RenderCameraSkybox(*this);
}

// The layer component acts only as a switch: absent or disabled means no flares, while the drawing
// itself is done by the global flare manager.
void Camera::RenderFlares()
{
    GameObject* gameObject = GetGameObject();
    auto* layer = gameObject != nullptr ? gameObject->QueryComponent<FlareLayer>() : nullptr;
    if (layer != nullptr && layer->GetEnabled())
        GetFlareManager().RenderFlares();
}

// Unlike the flares, the layer found on the game object draws itself.
void Camera::RenderGUILayer()
{
    GameObject* gameObject = GetGameObject();
    auto* layer = gameObject != nullptr ? gameObject->QueryComponent<GUILayer>() : nullptr;
    if (layer != nullptr && layer->GetEnabled())
        layer->RenderGUILayer();
}
