// Camera (class 20): the component that looks at the scene. Holds the projection, the
// normalised viewport on its target (back buffer, render texture or explicit surfaces),
// the clear flags and background colour, the culling mask and the depth that orders
// cameras; caches its matrices; converts points between world, screen and viewport space;
// registers itself with the render manager while enabled and active. Culling and the
// render sequence are in CameraRender.cpp. Uses Transform, RenderTexture and the device.
#pragma once

#include <cstdint>
#include <string>

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/math/Color.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/Rect.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/gfxdevice/GfxDeviceTypes.h"

class RenderTexture;
class RenderLoop;
class Shader;
class Transform;
struct CullRequest;
struct CullResults;
struct Plane;
struct SceneCullingParameters;

enum CameraClearFlags : uint32_t
{
    kCameraClearSkybox = 1,
    kCameraClearSolidColor = 2,
    kCameraClearDepthOnly = 3,
    kCameraClearNothing = 4,
};

// Render flags of Camera::Render and Camera::SetupRender.
enum CameraRenderFlags : uint32_t
{
    kRenderFlagStandalone = 0x01,
    kRenderFlagSetRenderTarget = 0x02,
    kRenderFlagPrepareImageFilters = 0x04,
    kRenderFlagDontRestoreRenderState = 0x08,
    kRenderFlagSetRenderTargetFinal = 0x10,
    kRenderFlagExplicitShaderReplace = 0x20,
    kRenderFlagDontClearIntermediateRenderers = 0x40,
};

// Ray of ScreenPointToRay.
struct CameraRay
{
    Vector3f origin;
    Vector3f direction;
};

class Camera : public Behaviour
{
    DECLARE_OBJECT_CLASS(Camera, Behaviour, 20, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    Camera(MemLabel label, ObjectCreationMode mode);
    ~Camera() override;
    // Registers the class, its "OnTransformChanged" handler and the renamed field
    // "is ortho graphic".
    static void RegisterClassCallbacks();

    void Reset() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Properties (each also the body of the script accessor of the same name).
    float GetFov() const { return m_FieldOfView; }
    void SetFov(float fov);
    float GetNear() const { return m_NearClip; }
    void SetNear(float nearPlane);
    float GetFar() const { return m_FarClip; }
    void SetFar(float farPlane);
    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size);
    bool GetOrthographic() const { return m_Orthographic; }
    void SetOrthographic(bool orthographic);
    int GetTransparencySortMode() const { return m_SortMode; }
    void SetTransparencySortMode(int mode) { m_SortMode = mode; }
    float GetDepth() const { return m_Depth; }
    void SetDepth(float depth);
    float GetAspect() const { return m_Aspect; }
    bool IsImplicitAspect() const { return m_ImplicitAspect; }
    void SetAspect(float aspect);
    uint32_t GetCullingMask() const { return m_CullingMask; }
    void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }
    uint32_t GetEventMask() const { return m_EventMask; }
    void SetEventMask(uint32_t mask) { m_EventMask = mask; }
    const ColorRGBAf& GetBackgroundColor() const { return m_BackGroundColor; }
    void SetBackgroundColor(const ColorRGBAf& color) { m_BackGroundColor = color; }
    const Rectf& GetNormalizedViewportRect() const { return m_NormalizedViewPortRect; }
    void SetNormalizedViewportRect(const Rectf& rect);
    uint32_t GetClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(uint32_t flags) { m_ClearFlags = flags; }
    int GetRenderingPathSetting() const { return m_RenderingPath; }
    void SetRenderingPathSetting(int path) { m_RenderingPath = path; }
    bool GetOcclusionCulling() const { return m_OcclusionCulling; }
    uint32_t GetTargetDisplay() const { return m_TargetDisplay; }
    // Read when the camera joins the render manager: set it before enabling.
    void SetTargetDisplay(uint32_t display) { m_TargetDisplay = display; }
    const Vector3f& GetVelocity() const { return m_Velocity; }

    // Matrices: setters raise dirty flags, getters rebuild.
    const Matrix4x4f& GetWorldToCameraMatrix() const;
    Matrix4x4f GetCameraToWorldMatrix() const;
    const Matrix4x4f& GetProjectionMatrix() const;
    const Matrix4x4f& GetWorldToClipMatrix() const;
    const Matrix4x4f& GetCullingProjectionMatrix() const;
    bool IsImplicitWorldToCameraMatrix() const { return m_ImplicitWorldToCameraMatrix; }
    bool IsImplicitCullingProjection() const { return m_ImplicitCullingMatrix; }
    void SetProjectionMatrix(const Matrix4x4f& matrix);
    void ResetProjectionMatrix();
    // An explicit view, kept until reset (the transform no longer moves it).
    void SetWorldToCameraMatrix(const Matrix4x4f& matrix);
    void ResetWorldToCameraMatrix();
    Matrix4x4f CalculateProjectionMatrixNearFar(float nearPlane, float farPlane) const;
    float GetProjectionNear() const;
    float GetProjectionFar() const;
    void UpdateAspect();
    void OnTransformChanged();

    // The vader rectangle on the target; with ignoreWindowOrigin the window's origin is
    // taken as (0, 0).
    Rectf GetVaderRect(bool ignoreWindowOrigin = false) const;
    // The vader rectangle in the target the current render writes to.
    Rectf GetCurrentTargetRect() const;

    Vector3f GetPosition() const;
    bool WorldToScreenPoint(const Vector3f& point, Vector3f& screen) const;
    bool ScreenToWorldPoint(const Vector3f& screen, Vector3f& world) const;
    Vector3f WorldToViewportPoint(const Vector3f& point) const;
    Vector3f ScreenToViewportPoint(const Vector3f& screen) const;
    Vector3f ViewportToWorldPoint(const Vector3f& viewport) const;
    CameraRay ScreenPointToRay(float x, float y) const;
    // A viewport point (x, y in 0..1, z a distance) through the inverse projection; x and y
    // come back in camera space, z as given.
    Vector3f ViewportToCameraPoint(float x, float y, float z) const;
    // The world width of the vader rectangle's bottom edge at the far clip distance.
    float GetFarPlaneWorldWidth() const;
    // The culling projection moved to another near plane, the far plane kept (the skybox).
    Matrix4x4f CalculateCullingProjectionWithNear(float nearPlane) const;

    // Targets.
    RenderTexture* GetTargetTexture() const;
    PPtr<RenderTexture> GetTargetTexturePPtr() const { return m_TargetTexture; }
    void SetTargetTexture(RenderTexture* texture);
    void SetTargetBuffers(RenderTexture* texture, int count, const RenderSurfaceHandle* colors,
                          RenderSurfaceHandle depth, RenderTexture* owner);
    RenderTexture* GetCurrentTargetTexture() const { return m_CurrentTargetTexture; }
    // The texture the rest of this render draws into (the image filters' after-opaque stage).
    void SetCurrentTargetTexture(RenderTexture* texture) { m_CurrentTargetTexture = texture; }
    // Into the render loop's image filters.
    void AddImageFilter(Behaviour* behaviour, void (*callback)(Behaviour*, Object*, Object*), bool transformsToLDR,
                        bool afterOpaque);
    void RemoveImageFilter(Behaviour* behaviour, void (*callback)(Behaviour*, Object*, Object*));
    // The light pre-pass path, or filters after opaque geometry without multisampling, draw
    // into an intermediate texture first.
    bool NeedsIntermediateTarget() const;
    // The target texture's samples where multisampled render textures serve it, else 1.
    int GetIntermediateAntiAliasing() const;
    // Draws straight into the back buffer (whose contents it keeps or multisamples); image
    // filters then copy what they read from it.
    bool RendersDirectlyToBackBuffer(bool needsIntermediate) const;

    // Checks.
    bool IsValidToRender() const;
    // 0 vertex lit, 1 forward, 2 light pre-pass: the camera's path, or the project's for -1,
    // lowered to what the device and the camera can do.
    int GetRenderingPath() const;
    void CheckHDRSupport() const;
    // Whether the current render uses HDR buffers (decided when the render is set up).
    bool GetUsingHDR() const { return m_UsingHDR; }
    // Asks for HDR buffers; GetUsingHDR says whether the device gives them.
    void SetHDR(bool hdr) { m_HDR = hdr; }

    // Culling and the render sequence (CameraCulling.cpp, CameraRender.cpp).
    void Cull(CullResults& results);
    // Culls for a replacement shader (none: the objects' own) and tag; a disabled camera too.
    void CullCustom(Shader* replacementShader, const char* replacementTag, CullResults& results);
    // Renders this camera outside the frame's camera loop (a disabled one too), saving and
    // restoring the render state unless kRenderFlagDontRestoreRenderState is given.
    void StandaloneRender(uint32_t renderFlags, Shader* replacementShader, const char* replacementTag);
    // Both eyes: each culled and rendered with the view moved by half the separation and the
    // projection sheared towards the convergence distance; the matrices are put back after.
    void StereoRender(uint32_t renderFlags);
    float GetStereoSeparation() const { return m_StereoSeparation; }
    void SetStereoSeparation(float separation) { m_StereoSeparation = separation; }
    float GetStereoConvergence() const { return m_StereoConvergence; }
    void SetStereoConvergence(float convergence) { m_StereoConvergence = convergence; }
    void CullInternal(const CullRequest& request, CullResults& results);
    // The camera's part of the culling parameters: position, planes, masks, layer distances.
    void CalculateCullingParameters(SceneCullingParameters& parameters) const;
    // The six planes of worldToClip; near and far rebuilt exactly from the transform unless
    // the world-to-camera matrix is explicit (and no rebuild is forced).
    void CalculateFrustumPlanes(Plane planes[6], const Matrix4x4f& worldToClip, float& forwardOffset,
                                bool forceRebuild, float farPlane) const;
    void Render(CullResults& results, uint32_t renderFlags);
    // Bit 0: a depth texture, bit 1: a depth-normals texture, drawn before the camera renders
    // and released after it.
    int GetDepthTextureMode() const { return m_DepthTextureMode; }
    void SetDepthTextureMode(int mode) { m_DepthTextureMode = mode; }
    void UpdateDepthTextures(CullResults& results);
    // Draws the visible renderers into a temporary texture with the replacement shader and binds
    // it as the global texture property; slot holds the texture until ReleaseDepthTextures.
    void RenderDepthTexture(CullResults& results, RenderTexture*& slot, int format, Shader* shader,
                            const ColorRGBAf& clearColor, int propertyID);
    void ReleaseDepthTextures();
    RenderTexture* GetDepthTexture() const { return m_DepthTexture; }
    RenderTexture* GetDepthNormalsTexture() const { return m_DepthNormalsTexture; }
    void SetupRender(uint32_t renderFlags);
    void SetCameraShaderProps();
    void Clear(bool colorOnly = false);
    void RenderSkybox();
    // The flares, when the camera's game object has an enabled FlareLayer.
    void RenderFlares();
    // The GUI elements, when the camera's game object has an enabled GUILayer.
    void RenderGUILayer();
    void MakeCurrentAndSetup();
    bool IsRendering() const { return m_IsRendering; }
    RenderLoop& GetRenderLoop() const { return *m_RenderLoop; }
    bool IsCulling() const { return m_IsCulling; }

private:
    Transform* GetCameraTransform() const;
    void SetDirtyProjection();
    void DoRender(CullResults& results, uint32_t renderFlags);
    void SetActiveTarget();
    void ReAddToManager();

    RenderLoop* m_RenderLoop;
    mutable Matrix4x4f m_WorldToCameraMatrix;
    mutable Matrix4x4f m_ProjectionMatrix;
    mutable Matrix4x4f m_WorldToClipMatrix;
    Matrix4x4f m_CullingProjectionMatrix;
    PPtr<RenderTexture> m_TargetTexture;
    RenderSurfaceHandle m_TargetColorBuffer[4];
    int32_t m_TargetColorBufferCount = 1;
    RenderSurfaceHandle m_TargetDepthBuffer;
    RenderTexture* m_TargetBuffersOriginatedFrom = nullptr;
    RenderTexture* m_CurrentTargetTexture = nullptr;
    uint32_t m_TargetDisplay = 0;
    PPtr<Shader> m_ReplacementShader;
    std::string m_ReplacementTag;
    uint32_t m_ClearFlags = kCameraClearSkybox;
    ColorRGBAf m_BackGroundColor;
    Rectf m_NormalizedViewPortRect{0.0f, 0.0f, 1.0f, 1.0f};
    uint32_t m_CullingMask = 0xFFFFFFFFu;
    uint32_t m_EventMask = 0xFFFFFFFFu;
    float m_Depth = 0.0f;
    Vector3f m_Velocity{0.0f, 0.0f, 0.0f};
    Vector3f m_LastPosition{0.0f, 0.0f, 0.0f};
    float m_OrthographicSize = 5.0f;
    float m_FieldOfView = 60.0f;
    float m_NearClip = 0.3f;
    float m_FarClip = 1000.0f;
    int32_t m_RenderingPath = -1;
    float m_LayerCullDistances[32] = {};
    float m_Aspect = 1.0f;
    int32_t m_SortMode = 0;
    int32_t m_TargetCubeFace = -1;
    int32_t m_DepthTextureMode = 0;
    RenderTexture* m_DepthTexture = nullptr;
    RenderTexture* m_DepthNormalsTexture = nullptr;
    mutable bool m_DirtyWorldToCameraMatrix = true;
    mutable bool m_DirtyProjectionMatrix = true;
    mutable bool m_DirtyWorldToClipMatrix = true;
    bool m_ImplicitWorldToCameraMatrix = true;
    bool m_ImplicitProjectionMatrix = true;
    bool m_ImplicitCullingMatrix = true;
    bool m_ImplicitAspect = true;
    bool m_Orthographic = false;
    bool m_OcclusionCulling = true;
    bool m_LayerCullSpherical = false;
    bool m_HDR = false;
    bool m_UsingHDR = false;
    bool m_IsRendering = false;
    bool m_IsCulling = false;
    float m_StereoSeparation = 0.022f;
    float m_StereoConvergence = 10.0f;

public:
    const float* GetLayerCullDistances() const { return m_LayerCullDistances; }
    bool GetLayerCullSpherical() const { return m_LayerCullSpherical; }
};

// The project's settings a camera reads; they live above the camera, so the player installs
// them. Without them the project's rendering path is forward (1) and nothing is multisampled.
struct CameraProjectSettingsFunctions
{
    int (*renderingPath)() = nullptr;  // the player settings' rendering path
    int (*antiAliasing)() = nullptr;   // the current quality level's anti-aliasing
};
void SetCameraProjectSettingsFunctions(const CameraProjectSettingsFunctions& functions);
const CameraProjectSettingsFunctions& GetCameraProjectSettingsFunctions();

// Clear-flag value to device clear mask: 1 and 2 give 7, 3 gives 6, 4 gives 0, others 7.
uint32_t GetCameraClearMask(uint32_t clearFlags);

// The camera's vader rectangle (window origin ignored), or the window's for null.
Rectf GetCameraOrWindowRect(const Camera* camera);

