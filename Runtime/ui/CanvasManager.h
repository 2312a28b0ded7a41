// The canvas manager: the one object that knows every canvas drawn on its own (roots and
// nested canvases that override sorting), keeps per canvas the renderers whose element records
// must be synced, and ties the UI into the frame: the player calls its frame steps directly,
// and a camera rendering on its own reaches it through the camera module's CanvasRenderHooks,
// which the manager fills while it exists. Made by the canvas class's initialisation.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <vector>

class Camera;

namespace UI
{
class Canvas;
class CanvasRenderer;

class CanvasManager
{
public:
    // Installs the standalone-render hooks; the destructor takes them back.
    CanvasManager();
    ~CanvasManager();
    CanvasManager(const CanvasManager&) = delete;
    CanvasManager& operator=(const CanvasManager&) = delete;

    // An overlay canvas goes before the first canvas of a greater sorting order (whatever its
    // mode); other modes are appended.
    void AddCanvas(Canvas& canvas);
    // Its first occurrence. Its dirty set stays: a canvas leaves the list also when it becomes
    // nested, and its renderers' changes must still reach its elements.
    void RemoveCanvas(Canvas& canvas);
    void SortCanvases();
    // The position in the list, or the list's length when absent.
    int IndexOf(const Canvas& canvas) const;
    const std::vector<Canvas*>& GetCanvases() const { return m_Canvases; }

    // Nothing for a null canvas; a renderer is held once per canvas.
    void MarkRendererDirty(Canvas* canvas, CanvasRenderer& renderer);
    void UnmarkRendererDirty(Canvas* canvas, CanvasRenderer& renderer);
    // Syncs every renderer of the canvas's set in pointer order and empties it.
    void SyncDirtyRenderers(Canvas* canvas);
    // A canvas that leaves the managers (or goes) drops its set; a renderer that goes leaves
    // every set.
    void ForgetCanvas(Canvas& canvas);
    void ForgetRenderer(CanvasRenderer& renderer);
    size_t GetDirtyRendererCount(Canvas* canvas) const;

    // The frame's steps, in the player loop's order. Each works on the list in list order.
    // Early: root screen-space canvases follow the screen.
    void UpdateCanvasRectTransforms();
    // After the late update: camera canvases onto their planes.
    void PlaceCanvasesInFrontOfCameras();
    // Raises the script side's willRenderCanvases; nothing while no canvas is listed or there
    // is no scripting manager.
    void SendWillRenderCanvases();
    // World canvases, then camera canvases, queued as renderers for the cameras.
    void QueueWorldCanvases();
    void QueueCameraCanvases();
    // After every camera (and into screenshots): overlay canvases over the picture.
    void DrawOverlayCanvases();
    // A camera rendering outside the frame's loop: world canvases and those of this camera.
    void QueueCanvasesForCamera(Camera& camera);

private:
    std::vector<Canvas*> m_Canvases;
    std::map<Canvas*, std::set<CanvasRenderer*>> m_DirtyRenderers;
};

// Neither order canvas lists keep is a strict weak order (canvases of different modes stay
// where they are), which the standard sorts do not allow: an insertion sort never reads
// outside the list whatever the comparison answers.
template <class Before>
void SortCanvasList(std::vector<Canvas*>& canvases, Before before)
{
    for (size_t i = 1; i < canvases.size(); ++i)
    {
        Canvas* moving = canvases[i];
        size_t j = i;
        while (j > 0 && before(moving, canvases[j - 1]))
        {
            canvases[j] = canvases[j - 1];
            --j;
        }
        canvases[j] = moving;
    }
}

// The manager, null before the canvas class's initialisation and after its clean-up.
CanvasManager* GetCanvasManagerPtr();
CanvasManager& GetCanvasManager();
void CreateCanvasManager();
void DestroyCanvasManager();
} // namespace UI
