/*
 * Holds the canvases drawn on their own and runs the UI's steps of a frame over them. World and
 * camera canvases are queued as renderers, overlay canvases are drawn directly, and each of these
 * passes first sets the global depth compare it needs. Changed renderers collect in a set per
 * canvas until that canvas prepares its batches and calls SyncDirtyRenderers. Neither canvases nor
 * renderers are owned, so both must be taken out before they go.
 */
#include "Runtime/ui/CanvasManager.h"

#include <memory>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/CanvasRenderHooks.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/ScreenRects.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/scripting/ScriptInvocation.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/ui/Canvas.h"
#include "Runtime/ui/CanvasRenderer.h"

namespace UI
{
namespace
{
std::unique_ptr<CanvasManager> gCanvasManager;

// The depth compare of the UI shaders: less-or-equal among the cameras' geometry, always over
// the finished picture.
constexpr float kZTestLessEqual = 4.0f;
constexpr float kZTestAlways = 8.0f;

// The value sits in the global property sheet and lasts until the next call, so a pass cannot rely
// on what the one before it left.
void SetGUIZTestMode(float mode)
{
    ShaderLab::GetGlobalPropertySheet().SetFloat(InternPropertyName("darev_GUIZTestMode"), mode);
}

} // namespace

CanvasManager* GetCanvasManagerPtr()
{
    return gCanvasManager.get();
}

// Dereferences without a check, so it is valid only between CreateCanvasManager and
// DestroyCanvasManager; elsewhere the pointer form has to be used.
CanvasManager& GetCanvasManager()
{
    return *gCanvasManager;
}

void CreateCanvasManager()
{
    gCanvasManager = std::make_unique<CanvasManager>();
}

void DestroyCanvasManager()
{
    gCanvasManager.reset();
}

CanvasManager::CanvasManager()
{
    CanvasRenderHooks& hooks = GetCanvasRenderHooks();
    hooks.beforeStandaloneRender = [] { GetCanvasManager().PlaceCanvasesInFrontOfCameras(); };
    hooks.beforeStandaloneRenderLate = [] { GetCanvasManager().SendWillRenderCanvases(); };
    hooks.prepareCanvasesForCamera = [](Camera& camera) { GetCanvasManager().QueueCanvasesForCamera(camera); };
}

CanvasManager::~CanvasManager()
{
    // The hooks reach the manager through GetCanvasManager, so one left installed would
    // dereference a null pointer at the next standalone render.
    GetCanvasRenderHooks() = CanvasRenderHooks();
}

void CanvasManager::AddCanvas(Canvas& canvas)
{
    if (canvas.GetRenderMode() != kScreenSpaceOverlay)
    {
        m_Canvases.push_back(&canvas);
        return;
    }
    auto position = m_Canvases.begin();
    // With <=, a canvas goes behind those of equal order: adding a second 5 to 0, 5, 9 gives 0, 5,
    // 5, 9 with the new one third.
    while (position != m_Canvases.end() && (*position)->GetSortingOrder() <= canvas.GetSortingOrder())
        ++position;
    m_Canvases.insert(position, &canvas);
}

void CanvasManager::RemoveCanvas(Canvas& canvas)
{
    for (auto it = m_Canvases.begin(); it != m_Canvases.end(); ++it)
    {
        if (*it == &canvas)
        {
            m_Canvases.erase(it);
            return;
        }
    }
}

void CanvasManager::SortCanvases()
{
    SortCanvasList(m_Canvases, [](Canvas* a, Canvas* b) {
        const int modeA = a->GetRenderMode();
        const int modeB = b->GetRenderMode();
        if (modeA != modeB)
            return false;
        // The farther plane comes first, so a canvas at distance 100 is queued before one at 50
        // and the nearer one follows it. Equal distances keep their order.
        if (modeA == kScreenSpaceCamera)
            return a->GetPlaneDistance() > b->GetPlaneDistance();
        if (modeA == kScreenSpaceOverlay)
            return a->GetSortingOrder() < b->GetSortingOrder();
        return false;
    });
}

int CanvasManager::IndexOf(const Canvas& canvas) const
{
    for (size_t i = 0; i < m_Canvases.size(); ++i)
    {
        if (m_Canvases[i] == &canvas)
            return static_cast<int>(i);
    }
    return static_cast<int>(m_Canvases.size());
}

void CanvasManager::MarkRendererDirty(Canvas* canvas, CanvasRenderer& renderer)
{
    if (canvas != nullptr)
        m_DirtyRenderers[canvas].insert(&renderer);
}

void CanvasManager::UnmarkRendererDirty(Canvas* canvas, CanvasRenderer& renderer)
{
    if (canvas == nullptr)
        return;
    // Looked up with find, because operator[] would create an empty set for a canvas that has
    // none.
    auto set = m_DirtyRenderers.find(canvas);
    if (set != m_DirtyRenderers.end())
        set->second.erase(&renderer);
}

void CanvasManager::SyncDirtyRenderers(Canvas* canvas)
{
    if (canvas == nullptr)
        return;
    auto set = m_DirtyRenderers.find(canvas);
    if (set == m_DirtyRenderers.end())
        return;
    // The set is taken first: a sync never adds to it, but a renderer may leave it.
    std::set<CanvasRenderer*> renderers;
    renderers.swap(set->second);
    for (CanvasRenderer* renderer : renderers)
        renderer->SyncDirtyElement();
}

void CanvasManager::ForgetCanvas(Canvas& canvas)
{
    m_DirtyRenderers.erase(&canvas);
}

void CanvasManager::ForgetRenderer(CanvasRenderer& renderer)
{
    // A renderer may be held under more than one canvas, so every set is searched. A pointer left
    // behind would be followed at the next sync.
    for (auto& [canvas, renderers] : m_DirtyRenderers)
        renderers.erase(&renderer);
}

size_t CanvasManager::GetDirtyRendererCount(Canvas* canvas) const
{
    auto set = m_DirtyRenderers.find(canvas);
    return set != m_DirtyRenderers.end() ? set->second.size() : 0;
}

void CanvasManager::UpdateCanvasRectTransforms()
{
    for (size_t i = 0; i < m_Canvases.size(); ++i)
        m_Canvases[i]->UpdateCanvasRectTransform(false);
}

void CanvasManager::PlaceCanvasesInFrontOfCameras()
{
    for (size_t i = 0; i < m_Canvases.size(); ++i)
    {
        if (m_Canvases[i]->GetRenderMode() == kScreenSpaceCamera)
            m_Canvases[i]->UpdateCameraPlacement();
    }
}

void CanvasManager::SendWillRenderCanvases()
{
    if (m_Canvases.empty() || GetScriptingManagerIfExists() == nullptr)
        return;
    ScriptingInvocation invocation(kScriptingEngineAssemblyName, kScriptingEngineNamespace, "Canvas",
                                   "SendWillRenderCanvases");
    // An empty method means the lookup by name found nothing, and the step is skipped.
    if (!invocation.method.IsEmpty())
        invocation.Invoke();
}

void CanvasManager::QueueWorldCanvases()
{
    if (m_Canvases.empty())
        return;
    SetGUIZTestMode(kZTestLessEqual);
    // One counter runs through all world canvases: if the first queues three batches they get 1 to
    // 3, and the next canvas starts at 4.
    uint16_t counter = 0;
    for (size_t i = 0; i < m_Canvases.size(); ++i)
    {
        if (m_Canvases[i]->GetRenderMode() == kWorldSpace)
            m_Canvases[i]->QueueBatches(nullptr, counter, false);
    }
}

void CanvasManager::QueueCameraCanvases()
{
    if (m_Canvases.empty())
        return;
    SetGUIZTestMode(kZTestLessEqual);
    uint16_t counter = 0;
    for (size_t i = 0; i < m_Canvases.size(); ++i)
    {
        Canvas& canvas = *m_Canvases[i];
        // The canvas is queued for its root camera alone, where world canvases are queued with a
        // null camera.
        if (canvas.GetRenderMode() == kScreenSpaceCamera)
            canvas.QueueBatches(canvas.GetRootCamera(), counter, false);
    }
}

void CanvasManager::QueueCanvasesForCamera(Camera& camera)
{
    if (m_Canvases.empty())
        return;
    SetGUIZTestMode(kZTestLessEqual);
    uint16_t counter = 0;
    for (size_t i = 0; i < m_Canvases.size(); ++i)
    {
        Canvas& canvas = *m_Canvases[i];
        const int mode = canvas.GetRenderMode();
        // World canvases are tied to the given camera here, unlike in QueueWorldCanvases. Overlay
        // canvases match neither condition and are left out.
        if (mode == kWorldSpace || (mode == kScreenSpaceCamera && canvas.GetRootCamera() == &camera))
            canvas.QueueBatches(&camera, counter, false);
    }
}

void CanvasManager::DrawOverlayCanvases()
{
    // Unlike the queueing steps this one draws at once, so it needs a graphics device.
    if (m_Canvases.empty() || !IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    if (RenderManager* renderManager = GetRenderManagerPtr())
    {
        // The viewport is set anew because the cameras before may have left their own. The
        // rectangle is flipped in y where the back buffer's origin calls for it.
        RectInt viewport = RectfToRectInt(renderManager->GetWindowRect());
        FlipRectYForBackBuffer(device, viewport);
        device.SetViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    }
    SetGUIZTestMode(kZTestAlways);
    for (size_t i = 0; i < m_Canvases.size(); ++i)
    {
        if (m_Canvases[i]->GetRenderMode() == kScreenSpaceOverlay)
            m_Canvases[i]->DrawOverlay();
    }
}
} // namespace UI
