// A camera's culling (the camera's part of the culling parameters, then the scene's
// culling) and its render sequence: velocity, depth textures, setup, the render loop,
// flares and "OnRenderObject", image filters, the GUI layer and the clean-up.
#include <cmath>

#include "Runtime/camera/Camera.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/camera/CameraRenderHooks.h"
#include "Runtime/camera/DeviceMatrices.h"
#include "Runtime/camera/RenderLoop.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/camera/culling/RendererScene.h"
#include "Runtime/camera/culling/SceneCulling.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/textures/RenderTexture.h"

namespace camera_culling
{
void SendToCameraObject(Camera& camera, const MessageIdentifier& message)
{
    MessageData data;
    camera.SendMessageAny(message, data);
}
}

void Camera::CalculateFrustumPlanes(Plane planes[6], const Matrix4x4f& worldToClip, float& forwardOffset,
                                    bool forceRebuild, float farPlane) const
{
    ExtractProjectionPlanes(worldToClip, planes);
    if (!m_ImplicitWorldToCameraMatrix && !forceRebuild)
    {
        forwardOffset = planes[5].distance - farPlane;
        return;
    }
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    const Vector3f position = cameraToWorld.GetPosition();
    Vector3f forward = -cameraToWorld.GetAxisZ();
    const float length = Magnitude(forward);
    forward = length > 1e-5f ? forward / length : Vector3f(0.0f, 0.0f, 0.0f);
    forwardOffset = Dot(forward, position);
    planes[4].normal = forward;
    planes[4].distance = -forwardOffset - m_NearClip;
    planes[5].normal = -forward;
    planes[5].distance = forwardOffset + farPlane;
}

void Camera::CalculateCullingParameters(SceneCullingParameters& parameters) const
{
    Plane planes[6] = {};
    const Matrix4x4f& worldToClip = GetWorldToClipMatrix();
    float forwardOffset = 0.0f;
    CalculateFrustumPlanes(planes, worldToClip, forwardOffset, false, m_FarClip);

    parameters.position = GetPosition();
    parameters.fieldOfView = m_FieldOfView;
    parameters.orthoSize = m_OrthographicSize;
    parameters.cameraPixelHeight = static_cast<int32_t>(GetVaderRect().height);
    for (int i = 0; i < 6; ++i)
        parameters.cullingPlanes[i] = planes[i];
    parameters.cullingPlaneCount = 6;
    parameters.isOrthographic = m_Orthographic;
    parameters.cullingMask = m_CullingMask;
    parameters.worldToClipMatrix = worldToClip;
    parameters.lodPosition = parameters.position;
    if (m_LayerCullSpherical)
    {
        for (int layer = 0; layer < kCullingLayerCount; ++layer)
            parameters.layerFarCullDistances[layer] = m_LayerCullDistances[layer];
        parameters.layerCull = kLayerCullSpherical;
    }
    else
    {
        for (int layer = 0; layer < kCullingLayerCount; ++layer)
        {
            const float distance = m_LayerCullDistances[layer] != 0.0f ? m_LayerCullDistances[layer] : m_FarClip;
            parameters.layerFarCullDistances[layer] = distance + forwardOffset;
        }
        parameters.layerCull = kLayerCullPlanar;
    }
}

void Camera::Cull(CullResults& results)
{
    CullRequest request;
    request.camera = this;
    request.flags = kCullWantsLights | (m_OcclusionCulling ? static_cast<uint32_t>(kCullWantsOcclusion) : 0u);
    CullInternal(request, results);
}

void Camera::CullInternal(const CullRequest& request, CullResults& results)
{
    if (m_IsCulling)
    {
        LogError("Recursive culling with the same camera is not possible.", GetInstanceID());
        return;
    }
    if (!IsValidToRender())
        return;
    // Marked before "OnPreCull", so that a script culling this camera from it meets the guard
    // instead of recursing without end.
    m_IsCulling = true;
    camera_culling::SendToCameraObject(*this, kOnPreCull);
    GameObject* gameObject = GetGameObject();
    const bool usable = gameObject != nullptr && gameObject->IsActive() && GetEnabled();
    if (!usable && (request.flags & kCullEvenWhenDisabled) == 0)
    {
        m_IsCulling = false;
        return;
    }

    RendererScene& scene = GetRendererScene();
    scene.UpdateDirtyBounds();
    CalculateCullingParameters(results.sceneCullParameters);
    PrepareSceneCullingParameters(request, GetRenderingPath(), results, &GetRenderLoop().GetIntermediateRenderers());
    // Replacement shaders come with the shader module: none is set on a camera yet.
    results.replacementShader = request.replacementShader;
    results.replacementTagID = request.replacementTagID;
    results.hasReplacementTag = request.hasReplacementTag;
    results.camera = this;
    CullScene(results.sceneCullParameters, results);
    results.isCulled = true;
    m_IsCulling = false;
}

void Camera::Render(CullResults& results, uint32_t renderFlags)
{
    if (!IsValidToRender() || !results.isCulled)
        return;
    if (m_IsRendering)
    {
        LogWarning("Attempting to render from a camera that is currently rendering. Create a copy of the camera "
                   "(Camear.CopyFrom) if you wish to do this.",
                   GetInstanceID());
        return;
    }
    m_IsRendering = true;
    CameraRenderHooks& hooks = GetCameraRenderHooks();
    const Vector3f position = GetPosition();
    TimeManager* timeManager = GetTimeManagerPointer();
    const float inverseDelta = timeManager != nullptr ? timeManager->GetInvDeltaTime() : 0.0f;
    m_Velocity = (position - m_LastPosition) * inverseDelta;
    m_LastPosition = position;
    GetRenderManager().SetCurrentCamera(this);

    if (hooks.updateDepthTextures != nullptr)
        hooks.updateDepthTextures(*this, results);
    SetupRender(renderFlags | kRenderFlagPrepareImageFilters);
    DoRender(results, renderFlags);

    if ((renderFlags & kRenderFlagStandalone) != 0 || GetEnabled())
    {
        if (results.replacementShader == nullptr)
        {
            RenderFlares();
            GetRenderManager().InvokeOnRenderObject();
        }
        if (hooks.runFinalImageFilters != nullptr)
            hooks.runFinalImageFilters(*this, GetTargetTexture());
    }
    m_CurrentTargetTexture = GetTargetTexture();
    m_IsRendering = false;

    const bool standalone = (renderFlags & kRenderFlagStandalone) != 0;
    if ((renderFlags & kRenderFlagExplicitShaderReplace) == 0 && (standalone || GetEnabled()))
        RenderGUILayer();
    if ((renderFlags & kRenderFlagDontClearIntermediateRenderers) == 0 && hooks.clearIntermediateRenderers != nullptr)
        hooks.clearIntermediateRenderers(*this);
    if (hooks.releaseTemporaryTextures != nullptr)
        hooks.releaseTemporaryTextures(*this);
    if (hooks.releaseDepthTextures != nullptr)
        hooks.releaseDepthTextures(*this);
}

void Camera::DoRender(CullResults& results, uint32_t renderFlags)
{
    CameraRenderHooks& hooks = GetCameraRenderHooks();
    const bool sendMessages = (renderFlags & kRenderFlagExplicitShaderReplace) == 0;
    if (sendMessages)
        camera_culling::SendToCameraObject(*this, kOnPreRender);
    if (hooks.renderLoop != nullptr)
        hooks.renderLoop(*this, results);
    if (sendMessages)
        camera_culling::SendToCameraObject(*this, kOnPostRender);
    GetGfxDevice().SetNormalizationBackface(0, false);
    Shader::ApplyScheduledErrorShaders();
}
