#include "Runtime/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "Platform/Host/HostCallbacks.h"
#include "Runtime/camera/RenderLoop.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/ScreenRects.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/RenderSurfaceBase.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/serialize/RenamedFields.h"

namespace camera_component
{
CameraProjectSettingsFunctions gProjectSettings;

void HandleCameraTransformChanged(Object* receiver, int, MessageData&)
{
    static_cast<Camera*>(receiver)->OnTransformChanged();
}

void InitializeCameraClass()
{
    RegisterMessageHandler(Camera::kClassID, kOnTransformChanged, &HandleCameraTransformChanged,
                           kMessageParameterInt);
    RegisterRenamedField("Camera", "is ortho graphic", "orthographic");
}

constexpr float kValidRectEpsilon = 1e-5f;
constexpr float kValidSizeEpsilon = 1e-6f;
}

Camera::Camera(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode), m_RenderLoop(new RenderLoop(*this))
{
    m_WorldToCameraMatrix.SetIdentity();
    m_ProjectionMatrix.SetIdentity();
    m_WorldToClipMatrix.SetIdentity();
    m_CullingProjectionMatrix.SetIdentity();
    if (IsGfxDeviceCreated())
    {
        m_TargetColorBuffer[0] = GetGfxDevice().GetBackBufferColorSurface();
        m_TargetDepthBuffer = GetGfxDevice().GetBackBufferDepthSurface();
    }
}

Camera::~Camera()
{
    delete m_RenderLoop;
}

void Camera::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, &camera_component::InitializeCameraClass, nullptr, nullptr);
}

void Camera::Reset()
{
    Behaviour::Reset();
    m_NormalizedViewPortRect = Rectf{0.0f, 0.0f, 1.0f, 1.0f};
    m_BackGroundColor = ColorRGBAf{49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f};
    m_Depth = 0.0f;
    m_NearClip = 0.3f;
    m_FarClip = 1000.0f;
    m_RenderingPath = -1;
    m_Aspect = 1.0f;
    m_Orthographic = false;
    m_HDR = false;
    m_SortMode = 0;
    m_OrthographicSize = 5.0f;
    m_FieldOfView = 60.0f;
    m_ClearFlags = kCameraClearSkybox;
    m_TargetDisplay = 0;
    m_DirtyWorldToCameraMatrix = m_DirtyProjectionMatrix = m_DirtyWorldToClipMatrix = true;
}

void Camera::CheckConsistency()
{
    Behaviour::CheckConsistency();
    m_RenderingPath = std::clamp(m_RenderingPath, -1, 2);
    if (!m_Orthographic && m_NearClip < 0.01f)
        m_NearClip = 0.01f;
    // No far plane lies past an infinite near one: the far plane is kept, and the camera, whose
    // far plane is then not beyond its near one, does not render.
    if (std::isfinite(m_NearClip) && m_FarClip < m_NearClip + 0.01f)
        m_FarClip = m_NearClip + 0.01f;
}

void Camera::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Behaviour::AwakeFromLoad(mode);
    // A changed depth or target takes effect by joining the manager again.
    if ((mode & kAwakeLoadedFromDisk) == 0 && IsAddedToManager())
        ReAddToManager();
    m_DirtyWorldToCameraMatrix = m_DirtyProjectionMatrix = m_DirtyWorldToClipMatrix = true;
    if (m_ImplicitAspect)
        UpdateAspect();
    if (m_HDR)
        CheckHDRSupport();
}

void Camera::ReAddToManager()
{
    GetRenderManager().RemoveCamera(this);
    GetRenderManager().AddCamera(this);
}

void Camera::AddToManager()
{
    GetRenderManager().AddCamera(this);
    if (m_ImplicitAspect)
        UpdateAspect();
    m_LastPosition = GetPosition();
    m_Velocity = Vector3f(0.0f, 0.0f, 0.0f);
    // A camera aimed at a display the host has not connected switches itself off.
    const auto displayCount = GetDarevHostCallbacks().DarevDisplayCount;
    const int displays = displayCount != nullptr ? displayCount() : 1;
    if (static_cast<int64_t>(m_TargetDisplay) >= displays)
        SetEnabled(false);
}

void Camera::RemoveFromManager()
{
    GetRenderManager().RemoveCamera(this);
}

Transform* Camera::GetCameraTransform() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
}

Vector3f Camera::GetPosition() const
{
    Transform* transform = GetCameraTransform();
    return transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
}

void Camera::SetDirtyProjection()
{
    m_DirtyProjectionMatrix = true;
    m_DirtyWorldToClipMatrix = true;
}

void Camera::SetFov(float fov)
{
    m_FieldOfView = fov;
    SetDirtyProjection();
}

void Camera::SetNear(float nearPlane)
{
    m_NearClip = nearPlane;
    SetDirtyProjection();
}

void Camera::SetFar(float farPlane)
{
    m_FarClip = farPlane;
    SetDirtyProjection();
}

void Camera::SetOrthographicSize(float size)
{
    m_OrthographicSize = size;
    SetDirtyProjection();
}

void Camera::SetOrthographic(bool orthographic)
{
    m_Orthographic = orthographic;
    SetDirtyProjection();
}

void Camera::SetDepth(float depth)
{
    m_Depth = depth;
    if (IsActive() && GetEnabled())
    {
        RemoveFromManager();
        AddToManager();
    }
}

void Camera::SetAspect(float aspect)
{
    m_Aspect = aspect;
    SetDirtyProjection();
    m_ImplicitAspect = false;
}

void Camera::SetNormalizedViewportRect(const Rectf& rect)
{
    m_NormalizedViewPortRect = rect;
    if (m_ImplicitAspect)
        UpdateAspect();
}

void Camera::UpdateAspect()
{
    const Rectf rect = GetVaderRect(true);
    m_Aspect = rect.height != 0.0f ? rect.width / rect.height : 1.0f;
    SetDirtyProjection();
    m_ImplicitAspect = true;
}

void Camera::OnTransformChanged()
{
    m_DirtyWorldToCameraMatrix = true;
    m_DirtyWorldToClipMatrix = true;
}

const Matrix4x4f& Camera::GetWorldToCameraMatrix() const
{
    if (m_DirtyWorldToCameraMatrix && m_ImplicitWorldToCameraMatrix)
    {
        m_WorldToCameraMatrix.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
        if (Transform* transform = GetCameraTransform())
            m_WorldToCameraMatrix.MultiplyAssign(transform->GetWorldToLocalMatrixNoScale());
        m_DirtyWorldToCameraMatrix = false;
    }
    return m_WorldToCameraMatrix;
}

Matrix4x4f Camera::GetCameraToWorldMatrix() const
{
    Matrix4x4f inverse;
    GetWorldToCameraMatrix().InvertFull(inverse);
    return inverse;
}

const Matrix4x4f& Camera::GetProjectionMatrix() const
{
    if (m_DirtyProjectionMatrix && m_ImplicitProjectionMatrix)
    {
        m_ProjectionMatrix = CalculateProjectionMatrixNearFar(m_NearClip, m_FarClip);
        m_DirtyProjectionMatrix = false;
    }
    return m_ProjectionMatrix;
}

Matrix4x4f Camera::CalculateProjectionMatrixNearFar(float nearPlane, float farPlane) const
{
    Matrix4x4f projection;
    if (m_Orthographic)
        projection.SetOrtho(-m_OrthographicSize * m_Aspect, m_OrthographicSize * m_Aspect, -m_OrthographicSize,
                            m_OrthographicSize, nearPlane, farPlane);
    else
        projection.SetPerspective(m_FieldOfView, m_Aspect, nearPlane, farPlane);
    return projection;
}

const Matrix4x4f& Camera::GetWorldToClipMatrix() const
{
    if (m_DirtyWorldToClipMatrix)
    {
        MultiplyMatrices4x4(GetProjectionMatrix(), GetWorldToCameraMatrix(), m_WorldToClipMatrix);
        m_DirtyWorldToClipMatrix = false;
    }
    return m_WorldToClipMatrix;
}

const Matrix4x4f& Camera::GetCullingProjectionMatrix() const
{
    return m_ImplicitCullingMatrix ? GetProjectionMatrix() : m_CullingProjectionMatrix;
}

void Camera::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_ProjectionMatrix = matrix;
    m_ImplicitProjectionMatrix = false;
    m_DirtyWorldToClipMatrix = true;
    // An oblique near plane changes rendering but not the culling frustum.
    if (matrix.Get(2, 0) == 0.0f && matrix.Get(2, 1) == 0.0f)
    {
        m_CullingProjectionMatrix = matrix;
        m_ImplicitCullingMatrix = false;
    }
}

void Camera::ResetProjectionMatrix()
{
    m_ImplicitProjectionMatrix = true;
    m_ImplicitCullingMatrix = true;
    SetDirtyProjection();
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4f& matrix)
{
    m_WorldToCameraMatrix = matrix;
    m_ImplicitWorldToCameraMatrix = false;
    m_DirtyWorldToClipMatrix = true;
}

void Camera::ResetWorldToCameraMatrix()
{
    m_ImplicitWorldToCameraMatrix = true;
    m_DirtyWorldToCameraMatrix = true;
    m_DirtyWorldToClipMatrix = true;
}

float Camera::GetProjectionNear() const
{
    if (m_ImplicitProjectionMatrix)
        return m_NearClip;
    const Matrix4x4f& m = m_ProjectionMatrix;
    if (m.Get(0, 1) != 0.0f || m.Get(0, 2) != 0.0f || m.Get(1, 0) != 0.0f || m.Get(1, 2) != 0.0f ||
        m.Get(2, 0) != 0.0f || m.Get(2, 1) != 0.0f)
        return m_NearClip;
    const Vector3f normal(m.Get(3, 0) + m.Get(2, 0), m.Get(3, 1) + m.Get(2, 1), m.Get(3, 2) + m.Get(2, 2));
    return -(m.Get(3, 3) + m.Get(2, 3)) / Magnitude(normal);
}

float Camera::GetProjectionFar() const
{
    if (m_ImplicitProjectionMatrix)
        return m_FarClip;
    const Matrix4x4f& m = m_ProjectionMatrix;
    if (m.Get(0, 1) != 0.0f || m.Get(0, 2) != 0.0f || m.Get(1, 0) != 0.0f || m.Get(1, 2) != 0.0f ||
        m.Get(2, 0) != 0.0f || m.Get(2, 1) != 0.0f)
        return m_FarClip;
    const Vector3f normal(m.Get(3, 0) - m.Get(2, 0), m.Get(3, 1) - m.Get(2, 1), m.Get(3, 2) - m.Get(2, 2));
    return (m.Get(3, 3) - m.Get(2, 3)) / Magnitude(normal);
}

Rectf Camera::GetVaderRect(bool ignoreWindowOrigin) const
{
    Rectf target;
    if (RenderTexture* texture = GetTargetTexture())
    {
        target = Rectf{0.0f, 0.0f, static_cast<float>(texture->GetDataWidth()),
                       static_cast<float>(texture->GetDataHeight())};
    }
    else if (m_TargetColorBuffer[0].IsValid() && !m_TargetColorBuffer[0].object->backBuffer)
    {
        target = Rectf{0.0f, 0.0f, static_cast<float>(m_TargetColorBuffer[0].object->width),
                       static_cast<float>(m_TargetColorBuffer[0].object->height)};
    }
    else
    {
        target = GetRenderManager().GetWindowRect();
        if (ignoreWindowOrigin)
            target.x = target.y = 0.0f;
    }

    const Rectf& viewport = m_NormalizedViewPortRect;
    Rectf rect{target.x + viewport.x * target.width, target.y + viewport.y * target.height,
               viewport.width * target.width, viewport.height * target.height};
    const float right = rect.x + rect.width;
    const float top = rect.y + rect.height;
    rect.x = std::max(rect.x, target.x);
    rect.y = std::max(rect.y, target.y);
    rect.width = std::max(0.0f, std::min(right, target.x + target.width) - rect.x);
    rect.height = std::max(0.0f, std::min(top, target.y + target.height) - rect.y);
    return rect;
}

Rectf Camera::GetCurrentTargetRect() const
{
    // An intermediate texture of the image filters covers itself whole.
    if (m_CurrentTargetTexture != nullptr && m_CurrentTargetTexture != GetTargetTexture())
        return Rectf{0.0f, 0.0f, static_cast<float>(m_CurrentTargetTexture->GetDataWidth()),
                     static_cast<float>(m_CurrentTargetTexture->GetDataHeight())};
    return GetVaderRect();
}

bool Camera::WorldToScreenPoint(const Vector3f& point, Vector3f& screen) const
{
    const Matrix4x4f& clip = GetWorldToClipMatrix();
    const float x = clip.Get(0, 0) * point.x + clip.Get(0, 1) * point.y + clip.Get(0, 2) * point.z + clip.Get(0, 3);
    const float y = clip.Get(1, 0) * point.x + clip.Get(1, 1) * point.y + clip.Get(1, 2) * point.z + clip.Get(1, 3);
    const float w = clip.Get(3, 0) * point.x + clip.Get(3, 1) * point.y + clip.Get(3, 2) * point.z + clip.Get(3, 3);
    if (std::fabs(w) <= 1e-7f)
    {
        screen = Vector3f(0.0f, 0.0f, 0.0f);
        return false;
    }
    const RectInt rect = RectfToRectInt(GetVaderRect(true));
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    const Vector3f forward = -cameraToWorld.GetAxisZ();
    screen.x = static_cast<float>(rect.x) + (x / w + 1.0f) * static_cast<float>(rect.width) * 0.5f;
    screen.y = static_cast<float>(rect.y) + (y / w + 1.0f) * static_cast<float>(rect.height) * 0.5f;
    screen.z = Dot(forward, point - cameraToWorld.GetPosition());
    return true;
}

bool Camera::ScreenToWorldPoint(const Vector3f& screen, Vector3f& world) const
{
    world = Vector3f(0.0f, 0.0f, 0.0f);
    const RectInt rect = RectfToRectInt(GetVaderRect(true));
    // An empty vader rectangle has no point to unproject: a failure rather than NaN.
    if (rect.width <= 0 || rect.height <= 0)
        return false;
    const float ndcX = (screen.x - static_cast<float>(rect.x)) * 2.0f / static_cast<float>(rect.width) - 1.0f;
    const float ndcY = (screen.y - static_cast<float>(rect.y)) * 2.0f / static_cast<float>(rect.height) - 1.0f;
    Matrix4x4f clipToWorld;
    GetWorldToClipMatrix().InvertFull(clipToWorld);
    const Vector3f ndc(ndcX, ndcY, 0.95f);
    const float w = clipToWorld.Get(3, 0) * ndc.x + clipToWorld.Get(3, 1) * ndc.y + clipToWorld.Get(3, 2) * ndc.z +
                    clipToWorld.Get(3, 3);
    if (std::fabs(w) <= 1e-7f)
        return false;
    const Vector3f p = clipToWorld.MultiplyPoint3(ndc) / w;
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    const Vector3f position = cameraToWorld.GetPosition();
    const Vector3f forward = -cameraToWorld.GetAxisZ();
    const float depth = Dot(forward, p - position);
    if (std::fabs(depth) < 1e-6f)
        return false;
    const bool orthographic = clipToWorld.Get(3, 0) == 0.0f && clipToWorld.Get(3, 1) == 0.0f &&
                              clipToWorld.Get(3, 2) == 0.0f && clipToWorld.Get(3, 3) == 1.0f;
    if (orthographic)
        world = p - forward * (depth - screen.z);
    else
        world = position + (p - position) * (screen.z / depth);
    return true;
}

Vector3f Camera::WorldToViewportPoint(const Vector3f& point) const
{
    Vector3f screen;
    WorldToScreenPoint(point, screen);
    return ScreenToViewportPoint(screen);
}

Vector3f Camera::ScreenToViewportPoint(const Vector3f& screen) const
{
    const Rectf rect = GetVaderRect(true);
    return Vector3f((screen.x - rect.x) / rect.width, (screen.y - rect.y) / rect.height, screen.z);
}

Vector3f Camera::ViewportToWorldPoint(const Vector3f& viewport) const
{
    const Rectf rect = GetVaderRect(true);
    Vector3f world;
    ScreenToWorldPoint(Vector3f(rect.x + viewport.x * rect.width, rect.y + viewport.y * rect.height, viewport.z),
                       world);
    return world;
}

Vector3f Camera::ViewportToCameraPoint(float x, float y, float z) const
{
    Matrix4x4f clipToCamera;
    GetProjectionMatrix().InvertFull(clipToCamera);
    const float clip[4] = {2.0f * x - 1.0f, 2.0f * y - 1.0f, 2.0f * (z - m_NearClip) / m_FarClip - 1.0f, 1.0f};
    float result[4] = {};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result[row] += clipToCamera.Get(row, column) * clip[column];
    if (std::fabs(result[3]) <= 1e-7f)
        return Vector3f(0.0f, 0.0f, z);
    return Vector3f(result[0] / result[3], result[1] / result[3], z);
}

float Camera::GetFarPlaneWorldWidth() const
{
    const Rectf rect = GetVaderRect(true);
    Vector3f left;
    Vector3f right;
    ScreenToWorldPoint(Vector3f(rect.x, rect.y, m_FarClip), left);
    ScreenToWorldPoint(Vector3f(rect.x + rect.width, rect.y, m_FarClip), right);
    return Magnitude(right - left);
}

Matrix4x4f Camera::CalculateCullingProjectionWithNear(float nearPlane) const
{
    if (m_ImplicitCullingMatrix)
        return CalculateProjectionMatrixNearFar(nearPlane, m_FarClip);
    // The explicit frustum's edges at the camera's near distance, scaled out to the new one.
    const Matrix4x4f& culling = m_CullingProjectionMatrix;
    const float n = m_NearClip;
    const float width = 2.0f * n / culling.Get(0, 0);
    const float height = 2.0f * n / culling.Get(1, 1);
    const float right = (culling.Get(0, 2) + 1.0f) / 2.0f * width;
    const float top = (culling.Get(1, 2) + 1.0f) / 2.0f * height;
    const float scale = nearPlane / n;
    Matrix4x4f projection;
    projection.SetFrustum((right - width) * scale, right * scale, (top - height) * scale, top * scale, nearPlane,
                          m_FarClip);
    return projection;
}

CameraRay Camera::ScreenPointToRay(float x, float y) const
{
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    Vector3f nearPoint;
    if (!ScreenToWorldPoint(Vector3f(x, y, m_NearClip), nearPoint))
        return CameraRay{GetPosition(), Vector3f(0.0f, 0.0f, 1.0f)};
    if (m_Orthographic)
        return CameraRay{nearPoint, Normalize(-cameraToWorld.GetAxisZ())};
    Vector3f farPoint;
    if (!ScreenToWorldPoint(Vector3f(x, y, m_NearClip + 1000.0f), farPoint))
        return CameraRay{GetPosition(), Vector3f(0.0f, 0.0f, 1.0f)};
    return CameraRay{nearPoint, Normalize(farPoint - nearPoint)};
}

RenderTexture* Camera::GetTargetTexture() const
{
    return m_TargetTexture.Get();
}

void Camera::SetTargetTexture(RenderTexture* texture)
{
    RenderSurfaceHandle color;
    RenderSurfaceHandle depth;
    if (texture != nullptr)
    {
        color = texture->GetColorSurfaceHandle();
        depth = texture->GetDepthSurfaceHandle();
    }
    else if (IsGfxDeviceCreated())
    {
        color = GetGfxDevice().GetBackBufferColorSurface();
        depth = GetGfxDevice().GetBackBufferDepthSurface();
    }
    SetTargetBuffers(texture, 1, &color, depth, nullptr);
}

void Camera::SetTargetBuffers(RenderTexture* texture, int count, const RenderSurfaceHandle* colors,
                              RenderSurfaceHandle depth, RenderTexture* owner)
{
    count = std::clamp(count, 1, 4);
    const InstanceID textureID = texture != nullptr ? texture->GetInstanceID() : 0;
    if (textureID == m_TargetTexture.GetInstanceID())
    {
        bool unchanged = texture != nullptr || (count == m_TargetColorBufferCount && depth == m_TargetDepthBuffer);
        for (int i = 0; texture == nullptr && unchanged && i < count; ++i)
            unchanged = colors[i] == m_TargetColorBuffer[i];
        if (unchanged)
            return;
    }
    RenderManager& renderManager = GetRenderManager();
    const bool wasCurrent = renderManager.GetCurrentCamera() == this;
    const bool renderedIntoTexture = m_CurrentTargetTexture != nullptr;

    m_TargetTexture = PPtr<RenderTexture>(textureID);
    m_TargetColorBufferCount = count;
    for (int i = 0; i < 4; ++i)
        m_TargetColorBuffer[i] = i < count ? colors[i] : RenderSurfaceHandle();
    m_TargetDepthBuffer = depth;
    m_TargetBuffersOriginatedFrom = owner;
    if (m_ImplicitAspect)
        UpdateAspect();
    if (IsAddedToManager())
        ReAddToManager();
    if (wasCurrent && renderedIntoTexture && (texture != nullptr || owner != nullptr))
        renderManager.SetCurrentCamera(this);
}

bool Camera::IsValidToRender() const
{
    // Each test says what must hold, so a value that is not a number fails it.
    const Rectf& rect = m_NormalizedViewPortRect;
    if (!(rect.width > camera_component::kValidRectEpsilon && rect.height > camera_component::kValidRectEpsilon))
        return false;
    if (!(rect.x < 1.0f && rect.x + rect.width > 0.0f && rect.y < 1.0f && rect.y + rect.height > 0.0f))
        return false;
    if (!(m_FarClip > m_NearClip))
        return false;
    if (m_Orthographic)
        return std::fabs(m_OrthographicSize) >= camera_component::kValidSizeEpsilon;
    return m_NearClip > 0.0f && std::fabs(m_FieldOfView) >= camera_component::kValidSizeEpsilon;
}

int Camera::GetRenderingPath() const
{
    int path = m_RenderingPath;
    if (path == -1)
    {
        const auto projectPath = camera_component::gProjectSettings.renderingPath;
        path = projectPath != nullptr ? projectPath() : 1;
    }
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (path == 2)
    {
        if (!caps.hasPrePassRenderLoop || m_Orthographic)
            path = 1;
        else if (!RenderTexture::IsEnabled())
            path = 1;
    }
    if (path == 1 && caps.shaderCaps < 20)
        path = 0;
    return path;
}

void Camera::CheckHDRSupport() const
{
    const auto antiAliasing = camera_component::gProjectSettings.antiAliasing;
    if (antiAliasing != nullptr && antiAliasing() > 0 && GetRenderingPath() == 1)
        LogWarning("HDR and MultisampleAntiAliasing (in Forward Rendering Path) is not supported. This camera will "
                   "render without HDR buffers. Disable Antialiasing in the Quality settings if you want to use HDR.",
                   GetInstanceID());
    const int hdrFormat = IsGfxDeviceCreated() ? GetGfxDevice().GetDefaultHDRRTFormat() : 0;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (hdrFormat < 0 || hdrFormat >= kRenderTextureFormatCount || !caps.supportsRenderTextureFormat[hdrFormat])
        LogWarning("HDR RenderTexture format is not supported on this platform. This camera will render without HDR "
                   "buffers.",
                   GetInstanceID());
}

Rectf GetCameraOrWindowRect(const Camera* camera)
{
    if (camera != nullptr)
        return camera->GetVaderRect(true);
    const Rectf& window = GetRenderManager().GetWindowRect();
    return Rectf{0.0f, 0.0f, window.width, window.height};
}

void SetCameraProjectSettingsFunctions(const CameraProjectSettingsFunctions& functions)
{
    camera_component::gProjectSettings = functions;
}

const CameraProjectSettingsFunctions& GetCameraProjectSettingsFunctions()
{
    return camera_component::gProjectSettings;
}
