/*
 * Keeps two lists of camera references sorted by depth, one for the window and one for cameras
 * with a target texture. Changes apply at once or, while a camera loop runs, wait in two pending
 * lists that are applied when it ends; a camera is in at most one of these, so its last request
 * counts. The free functions at the top give other modules access to the manager: creating it
 * installs them as callbacks, and destroying it takes them out before the object is freed.
 */
#include "Runtime/camera/RenderManager.h"

#include <algorithm>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/ScreenRects.h"
#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/core/logging/Assert.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/textures/CurrentCamera.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/gfxdevice/RenderWindowRect.h"
#include "Runtime/scripting/ScriptBehaviour.h"

namespace render_manager
{
RenderManager* gRenderManager = nullptr;

// Compares references, not resolved objects, and does nothing when the camera is absent, so
// callers need not look first.
void RemoveCameraFrom(RenderManager::CameraContainer& cameras, Camera* camera)
{
    const PPtr<Camera> reference(camera);
    cameras.remove(reference);
}

// The cast is unchecked: the component must really be a Camera.
void AddCameraImageFilter(Component& camera, Behaviour* behaviour, ScriptBehaviour::ImageFilterCallback callback,
                          bool transformsToLDR, bool afterOpaque)
{
    static_cast<Camera&>(camera).AddImageFilter(behaviour, callback, transformsToLDR, afterOpaque);
}

void RemoveCameraImageFilter(Component& camera, Behaviour* behaviour, ScriptBehaviour::ImageFilterCallback callback)
{
    static_cast<Camera&>(camera).RemoveImageFilter(behaviour, callback);
}

// The host's drawing surface, made or resized.
void SetWindowRectFromHost(int width, int height)
{
    GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)});
}

// The camera being rendered, for temporary textures sized by it and for screen grabs.
bool CurrentCameraOfRenderManager(CurrentCameraInfo& info)
{
    // Reads the pointer directly, since GetRenderManager asserts that a manager exists; here a
    // missing one just means no current camera. On false, info is left untouched.
    const Camera* camera = gRenderManager != nullptr ? gRenderManager->GetCurrentCamera() : nullptr;
    if (camera == nullptr)
        return false;
    info.vaderRect = camera->GetVaderRect(true);
    info.renderRectangle = RectfToRectInt(camera->GetCurrentTargetRect());
    info.projection = camera->GetProjectionMatrix();
    info.hdr = camera->GetUsingHDR();
    return true;
}

RectInt BackBufferViewportOfWindow()
{
    RectInt viewport = RectfToRectInt(GetRenderManager().GetWindowRect());
    // Flips the integer copy in place; the stored window rectangle keeps its orientation.
    FlipRectYForBackBuffer(GetGfxDevice(), viewport);
    return viewport;
}
}

RenderManager::RenderManager() = default;

RenderManager::~RenderManager()
{
    m_OnRenderObjects.Clear();
}

Camera* RenderManager::GetCurrentCamera() const
{
    return m_CurrentCamera;
}

// Null clears it. Held as a reference, so a camera destroyed meanwhile reads back as null.
void RenderManager::SetCurrentCamera(Camera* camera)
{
    m_CurrentCamera = PPtr<Camera>(camera);
}

// Inserts before the first camera of greater depth, so equal depths keep the order of adding: a
// new 0 among -1, 0, 0, 1 goes between the second 0 and the 1. It does not look for duplicates, so
// the caller removes the camera first. Depth is read only here; a later change moves the camera
// only when it is added again.
void RenderManager::InsertCamera(CameraContainer& cameras, Camera* camera)
{
    const float depth = camera->GetDepth();
    auto position = cameras.begin();
    for (; position != cameras.end(); ++position)
    {
        // Entries whose camera is gone do not stop the search.
        Camera* other = *position;
        if (other != nullptr && other->GetDepth() > depth)
            break;
    }
    cameras.insert(position, PPtr<Camera>(camera));
}

void RenderManager::AddCamera(Camera* camera)
{
    Assert(camera != nullptr);
    // The loop is walking these lists, and erasing the entry it stands on would break its
    // iteration, so the request is only noted.
    if (m_InsideRenderOrCull)
    {
        render_manager::RemoveCameraFrom(m_CamerasToRemove, camera);
        render_manager::RemoveCameraFrom(m_CamerasToAdd, camera);
        m_CamerasToAdd.push_back(PPtr<Camera>(camera));
        return;
    }
    // Adding a known camera again moves it: it leaves every list first, then enters the one that
    // fits its present target and depth, once.
    render_manager::RemoveCameraFrom(m_CamerasToAdd, camera);
    render_manager::RemoveCameraFrom(m_CamerasToRemove, camera);
    render_manager::RemoveCameraFrom(m_Cameras, camera);
    render_manager::RemoveCameraFrom(m_OffScreenCameras, camera);
    InsertCamera(camera->GetTargetTexturePPtr().IsNull() ? m_Cameras : m_OffScreenCameras, camera);
}

void RenderManager::RemoveCamera(Camera* camera)
{
    render_manager::RemoveCameraFrom(m_CamerasToAdd, camera);
    render_manager::RemoveCameraFrom(m_CamerasToRemove, camera);
    if (m_InsideRenderOrCull)
    {
        m_CamerasToRemove.push_back(PPtr<Camera>(camera));
    }
    else
    {
        render_manager::RemoveCameraFrom(m_Cameras, camera);
        render_manager::RemoveCameraFrom(m_OffScreenCameras, camera);
    }
    // During a loop the camera is still in m_Cameras, so front() may be this same camera;
    // AddPendingCameras chooses again once it has left the list.
    if (m_CurrentCamera == PPtr<Camera>(camera))
        m_CurrentCamera = m_Cameras.empty() ? PPtr<Camera>() : m_Cameras.front();
}

// Call only after m_InsideRenderOrCull is cleared, or AddCamera would put each addition back into
// the pending list.
void RenderManager::AddPendingCameras()
{
    CameraContainer removals;
    removals.swap(m_CamerasToRemove);
    for (const PPtr<Camera>& camera : removals)
    {
        // By id: a camera that is gone still leaves. As a direct removal does, leaving moves the
        // current camera to the first on-screen one.
        m_Cameras.remove(camera);
        m_OffScreenCameras.remove(camera);
        if (m_CurrentCamera == camera)
            m_CurrentCamera = m_Cameras.empty() ? PPtr<Camera>() : m_Cameras.front();
    }
    CameraContainer additions;
    // Swapped out first because AddCamera edits m_CamerasToAdd, which must not be the list being
    // walked.
    additions.swap(m_CamerasToAdd);
    for (const PPtr<Camera>& camera : additions)
    {
        // A camera destroyed since its request is dropped.
        if (Camera* resolved = camera.Get())
            AddCamera(resolved);
    }
}

void RenderManager::SetWindowRect(const Rectf& rect)
{
    m_WindowRect = rect;
    // Off-screen cameras are left out, as they draw into textures and not the window.
    for (const PPtr<Camera>& reference : m_Cameras)
    {
        Camera* camera = reference;
        if (camera != nullptr && camera->IsImplicitAspect())
            camera->UpdateAspect();
    }
}

// The pointer is not owned, so remove it before the object is destroyed. One renderable may be
// added at several queues; entries of equal queue keep the order of adding.
void RenderManager::AddCameraRenderable(CameraRenderable* renderable, int32_t queue)
{
    m_Renderables.emplace(queue, renderable);
}

// The map is keyed by queue, so finding a renderable means walking all of it; every entry it has
// is removed.
void RenderManager::RemoveCameraRenderable(CameraRenderable* renderable)
{
    for (auto entry = m_Renderables.begin(); entry != m_Renderables.end();)
    {
        if (entry->second == renderable)
            entry = m_Renderables.erase(entry);
        else
            ++entry;
    }
}

void RenderManager::InvokeOnRenderObject()
{
    // The list is moved aside and each node put back before its call, so behaviours that
    // add or remove themselves during a call are handled.
    List<Behaviour> pending;
    pending.AppendAll(m_OnRenderObjects);
    // Each turn takes one node out of pending, which ends the loop. A behaviour added during a
    // call joins m_OnRenderObjects and is first called in the next run.
    while (ListNode<Behaviour>* node = pending.First())
    {
        m_OnRenderObjects.PushBack(*node);
        static_cast<ScriptBehaviour*>(node->GetOwner())->CallOnRenderObject();
    }
}

// Gives a copy, so the caller may add or remove cameras while walking it.
void RenderManager::GetAllCameras(std::vector<Camera*>& cameras) const
{
    cameras.clear();
    ForEachCamera([&cameras](Camera& camera) { cameras.push_back(&camera); });
}

RenderManager& GetRenderManager()
{
    Assert(render_manager::gRenderManager != nullptr);
    return *render_manager::gRenderManager;
}

RenderManager* GetRenderManagerPtr()
{
    return render_manager::gRenderManager;
}

void CreateRenderManager()
{
    // Class initialisation may run again (a second engine graphics start): the manager stays.
    if (render_manager::gRenderManager != nullptr)
        return;
    render_manager::gRenderManager = new RenderManager();
    SetBackBufferViewportFunction(&render_manager::BackBufferViewportOfWindow);
    SetCurrentCameraFunction(&render_manager::CurrentCameraOfRenderManager);
    SetRenderWindowRectFunction(&render_manager::SetWindowRectFromHost);
    // Points into the manager itself, so it must be reset before the manager is deleted.
    ScriptBehaviour::SetRenderObjectList(&render_manager::gRenderManager->GetOnRenderObjectList());
    ScriptBehaviour::ImageFilterFunctions imageFilters;
    imageFilters.add = &render_manager::AddCameraImageFilter;
    imageFilters.remove = &render_manager::RemoveCameraImageFilter;
    ScriptBehaviour::SetImageFilterFunctions(imageFilters);
}

// The callbacks and the list pointer go first, since they reach into the manager. Also works when
// none exists.
void DestroyRenderManager()
{
    ScriptBehaviour::SetImageFilterFunctions(ScriptBehaviour::ImageFilterFunctions());
    ScriptBehaviour::SetRenderObjectList(nullptr);
    SetBackBufferViewportFunction(nullptr);
    SetCurrentCameraFunction(nullptr);
    SetRenderWindowRectFunction(nullptr);
    delete render_manager::gRenderManager;
    render_manager::gRenderManager = nullptr;
}
