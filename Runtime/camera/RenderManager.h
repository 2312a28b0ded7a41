// RenderManager: the one object that knows every enabled camera, in an on-screen and an
// off-screen list ordered by depth, and renders them once per frame (off-screen first).
// It holds the window rectangle, the current camera, the "OnRenderObject" behaviours and
// the custom renderables drawn at a render queue. Made and freed by the graphics settings
// (CreateRenderManager, DestroyRenderManager). Uses Camera and the renderer scene.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "Runtime/core/behaviours/ListNode.h"
#include "Runtime/core/math/Rect.h"
#include "Runtime/core/objects/PPtr.h"

class Behaviour;
class Camera;
struct CullResults;

// Something the render loops draw among the scene at a render queue (the halos).
class CameraRenderable
{
public:
    virtual ~CameraRenderable() = default;
    virtual void RenderRenderable(const CullResults& cullResults) = 0;
};

class RenderManager
{
public:
    using CameraContainer = std::list<PPtr<Camera>>;
    using Renderables = std::multimap<int32_t, CameraRenderable*>;

    RenderManager();
    ~RenderManager();
    RenderManager(const RenderManager&) = delete;
    RenderManager& operator=(const RenderManager&) = delete;

    // While a loop runs, changes wait in the pending lists until it ends.
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);

    // The frame's camera loop, in this order.
    void RenderOffscreenCameras();
    void RenderCameras();

    Camera* GetCurrentCamera() const;
    void SetCurrentCamera(Camera* camera);

    const Rectf& GetWindowRect() const { return m_WindowRect; }
    // Told by the host when its drawing surface is made or resized; on-screen cameras with
    // an implicit aspect follow.
    void SetWindowRect(const Rectf& rect);
    RectInt& GetCurrentViewport() { return m_CurrentViewport; }

    void AddCameraRenderable(CameraRenderable* renderable, int32_t queue);
    void RemoveCameraRenderable(CameraRenderable* renderable);
    const Renderables& GetRenderables() const { return m_Renderables; }

    void InvokeOnRenderObject();
    List<Behaviour>& GetOnRenderObjectList() { return m_OnRenderObjects; }

    const CameraContainer& GetOnscreenCameras() const { return m_Cameras; }
    const CameraContainer& GetOffscreenCameras() const { return m_OffScreenCameras; }
    // On-screen cameras first, then off-screen ones, each in list order; missing cameras left out.
    void GetAllCameras(std::vector<Camera*>& cameras) const;
    // Calls visit(camera) for the cameras GetAllCameras lists, in its order.
    template <class Visit>
    void ForEachCamera(Visit&& visit) const
    {
        for (const CameraContainer* list : {&m_Cameras, &m_OffScreenCameras})
        {
            for (const PPtr<Camera>& reference : *list)
            {
                if (Camera* camera = reference)
                    visit(*camera);
            }
        }
    }
    bool IsInsideCameraRendering() const { return m_InsideRenderOrCull; }

private:
    void AddPendingCameras();
    void InsertCamera(CameraContainer& cameras, Camera* camera);
    // Culls and draws one camera of the loop.
    void CullAndRender(Camera& camera);

    PPtr<Camera> m_CurrentCamera;
    CameraContainer m_Cameras;
    CameraContainer m_OffScreenCameras;
    CameraContainer m_CamerasToAdd;
    CameraContainer m_CamerasToRemove;
    bool m_InsideRenderOrCull = false;
    Rectf m_WindowRect{0.0f, 0.0f, 128.0f, 128.0f};
    RectInt m_CurrentViewport{0, 0, 128, 128};
    Renderables m_Renderables;
    List<Behaviour> m_OnRenderObjects;
    // The loop's culling results, cleared after each camera with their lists kept, so that
    // every camera of every frame culls into the same storage; a camera loop started while a
    // camera draws (from a script) culls into results of its own.
    std::unique_ptr<CullResults> m_LoopCullResults;
    bool m_LoopCullResultsInUse = false;
};

RenderManager& GetRenderManager();
RenderManager* GetRenderManagerPtr();
// The graphics settings' class initialisation and clean-up.
void CreateRenderManager();
void DestroyRenderManager();
