// A camera's culling (the camera's part of the culling parameters, then the scene's
// culling) and its render sequence: velocity, depth textures, setup, the render loop,
// flares and "OnRenderObject", image filters, the GUI layer and the clean-up.
#include <cmath>

#include "Runtime/camera/Camera.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/camera/DeviceMatrices.h"
#include "Runtime/camera/ImageFilters.h"
#include "Runtime/camera/RenderLoop.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/camera/culling/RendererScene.h"
#include "Runtime/camera/culling/SceneCulling.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/modules/ITerrainManager.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/textures/RenderTexture.h"

namespace camera_culling
{
// The message carries an empty payload: the handlers learn only that the stage was reached. They
// run script code at once, so callers must expect the camera's state to have changed on return.
void SendToCameraObject(Camera& camera, const MessageIdentifier& message)
{
    MessageData data;
    camera.SendMessageAny(message, data);
}
}

// Planes 0 to 3 come from the matrix as they are; 4 (near) and 5 (far) are replaced using the
// camera's position and direction. For a camera at z = 10 looking along +z, with near 0.3 and far
// 1000, forwardOffset is 10, the near distance -10.3 and the far distance 1010, so a point at z =
// 1010 lies exactly on the far plane.
void Camera::CalculateFrustumPlanes(Plane planes[6], const Matrix4x4f& worldToClip, float& forwardOffset,
                                    bool forceRebuild, float farPlane) const
{
    ExtractProjectionPlanes(worldToClip, planes);
    if (!m_ImplicitWorldToCameraMatrix && !forceRebuild)
    {
        // With an explicit view the transform may not match the matrix, so the offset is worked
        // back from the extracted far plane, inverting the sum used for planes[5] below.
        forwardOffset = planes[5].distance - farPlane;
        return;
    }
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    const Vector3f position = cameraToWorld.GetPosition();
    // The view looks down its negative z axis, hence the sign. The axis can carry scale, so it is
    // normalised; a length of 1e-5 or less gives a zero vector instead of a division by almost
    // nothing.
    Vector3f forward = -cameraToWorld.GetAxisZ();
    const float length = Magnitude(forward);
    forward = length > 1e-5f ? forward / length : Vector3f(0.0f, 0.0f, 0.0f);
    forwardOffset = Dot(forward, position);
    planes[4].normal = forward;
    planes[4].distance = -forwardOffset - m_NearClip;
    planes[5].normal = -forward;
    planes[5].distance = forwardOffset + farPlane;
}

// Fills the camera's share only; CullInternal runs it before PrepareSceneCullingParameters, which
// works on the same results.
void Camera::CalculateCullingParameters(SceneCullingParameters& parameters) const
{
    Plane planes[6] = {};
    const Matrix4x4f& worldToClip = GetWorldToClipMatrix();
    float forwardOffset = 0.0f;
    CalculateFrustumPlanes(planes, worldToClip, forwardOffset, false, m_FarClip);

    parameters.position = GetPosition();
    parameters.fieldOfView = m_FieldOfView;
    parameters.orthoSize = m_OrthographicSize;
    // The cast drops the fraction: a height of 719.5 becomes 719.
    parameters.cameraPixelHeight = static_cast<int32_t>(GetVaderRect().height);
    for (int i = 0; i < 6; ++i)
        parameters.cullingPlanes[i] = planes[i];
    parameters.cullingPlaneCount = 6;
    parameters.isOrthographic = m_Orthographic;
    parameters.cullingMask = m_CullingMask;
    parameters.worldToClipMatrix = worldToClip;
    parameters.lodPosition = parameters.position;
    // Spherical distances are radii around the camera and are copied raw, a 0 included.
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
            // In planar mode 0 means no distance of its own, so the layer falls back to the far
            // clip. Adding forwardOffset gives the form of the far plane's distance: with an
            // offset of 10, a layer distance of 50 becomes 60, and a 0 with far 1000 becomes 1010.
            const float distance = m_LayerCullDistances[layer] != 0.0f ? m_LayerCullDistances[layer] : m_FarClip;
            parameters.layerFarCullDistances[layer] = distance + forwardOffset;
        }
        parameters.layerCull = kLayerCullPlanar;
    }
}

// Leaves out kCullEvenWhenDisabled, so a disabled camera is not culled this way and its results
// stay unmarked.
void Camera::Cull(CullResults& results)
{
    CullRequest request;
    request.camera = this;
    request.flags = kCullWantsLights | (m_OcclusionCulling ? static_cast<uint32_t>(kCullWantsOcclusion) : 0u);
    CullInternal(request, results);
}

void Camera::CullInternal(const CullRequest& request, CullResults& results)
{
    // The flag belongs to the camera, so other cameras may still be culled from inside this one's
    // "OnPreCull". Each exit after the flag is set has to clear it, or this camera could never be
    // culled again.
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
    // Checked after the message because a script may have switched the camera or its object off in
    // "OnPreCull".
    const bool usable = gameObject != nullptr && gameObject->IsActive() && GetEnabled();
    if (!usable && (request.flags & kCullEvenWhenDisabled) == 0)
    {
        m_IsCulling = false;
        return;
    }

    // Terrains queue their patches, details and trees for this camera before the scene is culled.
    if (m_CullingMask != 0)
    {
        if (ITerrainManager* terrains = GetITerrainManager())
            terrains->CullAllTerrains(m_CullingMask);
    }
    RendererScene& scene = GetRendererScene();
    // Bounds of moved objects are brought up to date before CullScene tests them against the
    // planes.
    scene.UpdateDirtyBounds();
    CalculateCullingParameters(results.sceneCullParameters);
    PrepareSceneCullingParameters(request, GetRenderingPath(), results, &GetRenderLoop().GetIntermediateRenderers());
    // Replacement shaders come with the shader module: none is set on a camera yet.
    results.replacementShader = request.replacementShader;
    results.replacementTagID = request.replacementTagID;
    results.hasReplacementTag = request.hasReplacementTag;
    results.camera = this;
    CullScene(results.sceneCullParameters, results);
    // Set only once culling has finished; Render refuses results without it, so an early return
    // above also stops the drawing.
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
    const Vector3f position = GetPosition();
    TimeManager* timeManager = GetTimeManagerPointer();
    const float inverseDelta = timeManager != nullptr ? timeManager->GetInvDeltaTime() : 0.0f;
    // Distance moved since the last render, times one over the frame time: 0.5 units in 0.02 s
    // gives 25 per second. Without a time manager it is zero, and a second render from the same
    // place in one frame also sets it to zero.
    m_Velocity = (position - m_LastPosition) * inverseDelta;
    m_LastPosition = position;
    GetRenderManager().SetCurrentCamera(this);

    UpdateDepthTextures(results);
    // The image filter flag is added for the setup alone; DoRender gets the caller's flags.
    SetupRender(renderFlags | kRenderFlagPrepareImageFilters);
    DoRender(results, renderFlags);

    // Asked again here, as "OnPreRender" or "OnPostRender" may have disabled the camera. A
    // standalone render goes on regardless.
    if ((renderFlags & kRenderFlagStandalone) != 0 || GetEnabled())
    {
        // A replacement shader leaves out the flares and "OnRenderObject", but the image filters
        // still run.
        if (results.replacementShader == nullptr)
        {
            RenderFlares();
            GetRenderManager().InvokeOnRenderObject();
        }
        m_RenderLoop->RunImageFilters(GetTargetTexture(), false);
    }
    // A camera switched off while it rendered skipped its final stage: its intermediate
    // textures go back all the same.
    m_RenderLoop->GetImageFilters().ReleaseIntermediateTextures();
    // The image filters may have pointed the current target at another texture, so it is put back
    // before the GUI layer is drawn.
    m_CurrentTargetTexture = GetTargetTexture();
    m_IsRendering = false;

    const bool standalone = (renderFlags & kRenderFlagStandalone) != 0;
    if ((renderFlags & kRenderFlagExplicitShaderReplace) == 0 && (standalone || GetEnabled()))
        RenderGUILayer();
    // StereoRender sets this flag for its first eye, since emptying the list here would take the
    // intermediate renderers from the second.
    if ((renderFlags & kRenderFlagDontClearIntermediateRenderers) == 0)
        m_RenderLoop->GetIntermediateRenderers().Resize(0);
    m_RenderLoop->ReleaseTemporaryTextures();
    ReleaseDepthTextures();
}

// "OnPreRender" and "OnPostRender" enclose the render loop, and both are skipped for an explicit
// shader replacement. Error shaders that were scheduled are applied only after the loop is done.
void Camera::DoRender(CullResults& results, uint32_t renderFlags)
{
    const bool sendMessages = (renderFlags & kRenderFlagExplicitShaderReplace) == 0;
    if (sendMessages)
        camera_culling::SendToCameraObject(*this, kOnPreRender);
    m_RenderLoop->Render(results.sceneCullParameters.renderPath, results, false);
    if (sendMessages)
        camera_culling::SendToCameraObject(*this, kOnPostRender);
    GetGfxDevice().SetNormalizationBackface(0, false);
    Shader::ApplyScheduledErrorShaders();
}

void Camera::StereoRender(uint32_t renderFlags)
{
    // Copies, not references: the setters below overwrite the cached matrices. Going through the
    // getters also brings the matrices up to date before they are saved.
    const Matrix4x4f baseView = GetWorldToCameraMatrix();
    const Matrix4x4f baseProjection = GetProjectionMatrix();
    const Matrix4x4f baseCullingProjection = m_CullingProjectionMatrix;
    // The setters turn the matrices explicit, so whether each was implicit has to be remembered as
    // well as its values.
    const bool implicitView = m_ImplicitWorldToCameraMatrix;
    const bool implicitProjection = m_ImplicitProjectionMatrix;
    const bool implicitCulling = m_ImplicitCullingMatrix;
    const float halfSeparation = m_StereoSeparation * 0.5f;
    constexpr float kDegreesToRadians = 3.14159265f / 180.0f;
    const float shift =
        -halfSeparation / (m_StereoConvergence * std::tan(m_FieldOfView * 0.5f * kDegreesToRadians) * m_Aspect);

    Matrix4x4f views[2];
    Matrix4x4f projections[2];
    CullResults results[2];
    for (int eye = 0; eye < 2; ++eye)
    {
        // Eye 0 gives -1 and eye 1 gives +1. Element 12 is the view's x translation, so the
        // default separation of 0.022 moves it by -0.011 and +0.011.
        const float side = static_cast<float>(2 * eye - 1);
        views[eye] = baseView;
        views[eye].m_Data[12] += side * halfSeparation;
        projections[eye] = baseProjection;
        projections[eye].m_Data[8] += side * shift;
        SetWorldToCameraMatrix(views[eye]);
        SetProjectionMatrix(projections[eye]);
        // Both eyes are culled before either is drawn, so "OnPreCull" is sent twice in a row, and
        // each eye keeps its own results.
        Cull(results[eye]);
    }

    if (GetEnabled())
    {
        // The devices here have one surface for both eyes: each eye draws over it in turn.
        for (int eye = 0; eye < 2; ++eye)
        {
            SetWorldToCameraMatrix(views[eye]);
            SetProjectionMatrix(projections[eye]);
            Render(results[eye], renderFlags | (eye == 0 ? kRenderFlagDontClearIntermediateRenderers : 0u));
        }
    }

    // The camera leaves as it came: its own or its explicit matrices, culling included.
    m_WorldToCameraMatrix = baseView;
    // Written straight to the fields, as the setters would mark the matrices explicit. A matrix
    // that a script sets during the two renders is lost here.
    m_ProjectionMatrix = baseProjection;
    m_CullingProjectionMatrix = baseCullingProjection;
    m_ImplicitWorldToCameraMatrix = implicitView;
    m_ImplicitProjectionMatrix = implicitProjection;
    m_ImplicitCullingMatrix = implicitCulling;
    // An implicit matrix is marked dirty so that the next read rebuilds it; an explicit one must
    // not be, as the saved copy is its only source. The world-to-clip matrix depends on both and
    // is always rebuilt.
    m_DirtyWorldToCameraMatrix = implicitView;
    m_DirtyProjectionMatrix = implicitProjection;
    m_DirtyWorldToClipMatrix = true;
}
