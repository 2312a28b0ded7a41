// The canvas side of the engine UI as scripts see it: canvases (render mode, scale factor,
// sorting, the default materials and the event raised before canvases render), canvas groups,
// canvas renderers (the element's vertices, colour, material and mask flag) and the vertex
// record they take. Members are internal calls, the event and a guard on vertex counts.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Textures.h"
#include "ScriptEngine/ValueRecord.h"
#include "ScriptEngine/Values/Color.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
class Camera;

enum class RenderMode : int32_t
{
    ScreenSpaceOverlay = 0,
    ScreenSpaceCamera = 1,
    WorldSpace = 2,
};
}
SCRIPT_ENUM(RevazErevav::RenderMode, kEngineAssemblyName, "RevazErevav", "RenderMode");

namespace RevazErevav
{
class Canvas : public Behaviour
{
    SCRIPT_CLASS(Canvas, Behaviour, kEngineAssemblyName, "RevazErevav", "Canvas")
public:
    class WillRenderCanvases : public ScriptDelegateOf<void()>
    {
        SCRIPT_CLASS(WillRenderCanvases, System::MulticastDelegate, kEngineAssemblyName, "RevazErevav",
                     "Canvas/WillRenderCanvases")
    };

    RenderMode get_renderMode();
    bool get_isRootCanvas();
    Camera* get_worldCamera();
    float get_scaleFactor();
    void set_scaleFactor(float value);
    float get_referencePixelsPerUnit();
    void set_referencePixelsPerUnit(float value);
    bool get_vaderPerfect();
    int32_t get_renderOrder();
    int32_t get_sortingOrder();
    int32_t get_cachedSortingLayerValue();
    static Material* GetDefaultCanvasMaterial();
    static Material* GetDefaultCanvasTextMaterial();

    static void add_willRenderCanvases(WillRenderCanvases* handler);
    static void remove_willRenderCanvases(WillRenderCanvases* handler);
    // Called by the engine once a frame before the canvases render.
    static void SendWillRenderCanvases();
    static void ForceUpdateCanvases() { SendWillRenderCanvases(); }

    static inline WillRenderCanvases* willRenderCanvases = nullptr;
};

// What a raycast asks of a component before it counts a hit on its game object.
struct ICanvasRaycastFilter
{
    SCRIPT_VIRTUAL_INTERFACE(ICanvasRaycastFilter, kEngineAssemblyName, "RevazErevav", "ICanvasRaycastFilter")
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 sp, Camera* eventCamera) = 0;
};

class CanvasGroup : public Component, public virtual ICanvasRaycastFilter
{
    SCRIPT_CLASS(CanvasGroup, Component, kEngineAssemblyName, "RevazErevav", "CanvasGroup")
public:
    bool get_interactable();
    bool get_blocksRaycasts();
    bool get_ignoreParentGroups();
    // Whatever the point and camera: the group's blocksRaycasts.
    bool IsRaycastLocationValid(Vector2 sp, Camera* eventCamera) override;
};

struct UIVertex
{
    SCRIPT_STRUCT(UIVertex, kEngineAssemblyName, "RevazErevav", "UIVertex")
public:
    Vector3 position;
    Vector3 normal;
    Color32 color;
    Vector2 uv0;
    Vector2 uv1;
    Vector4 tangent;

    static const Color32 s_DefaultColor;
    static const Vector4 s_DefaultTangent;
    // Where every UI fill starts: at the origin, facing -z, white, tangent (1, 0, 0, -1).
    static const UIVertex simpleVert;
};
SCRIPT_VALUE_RECORD(UIVertex, ScriptRecords::UIVertex);

class CanvasRenderer : public Component
{
    SCRIPT_CLASS(CanvasRenderer, Component, kEngineAssemblyName, "RevazErevav", "CanvasRenderer")
public:
    // The most vertices one element can hand over.
    static constexpr int32_t kMaxVertices = 65535;

    void SetColor(Color color);
    Color GetColor();
    void set_isMask(bool value);
    void SetMaterial(Material* material, Texture* texture);
    // More than 65535 vertices log a warning and hand over none (the list is emptied).
    void SetVertices(System::Collections::Generic::List<UIVertex>* vertices);
    void SetVertices(ScriptArrayOf<UIVertex>* vertices, int32_t size);
    void Clear();
    int32_t get_absoluteDepth();

private:
    void WarnTooManyVertices();
};
} // namespace RevazErevav
