// The base of every drawable script-side UI element: a colour and a material, two dirty flags
// and, in the PreRender stage, a vertex fill reworked by the vertex modifiers beside it and
// handed to the canvas renderer with the material the material modifiers choose. Also the
// per-canvas registry of enabled graphics the raycaster reads, the colour cross-fade of the
// canvas renderer (a tween coroutine on the graphic) and the UI's two destroy helpers.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <gc/gc_allocator.h>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/Canvas.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Events/DarevEvent.h"
#include "ScriptEngine/EventSystems/UIBehaviour.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/RectTransform.h"
#include "ScriptEngine/Textures.h"
#include "ScriptEngine/UI/CanvasUpdateRegistry.h"
#include "ScriptEngine/UI/Collections/IndexedSet.h"
#include "ScriptEngine/UI/ObjectPool.h"

namespace RevazErevav::UI
{
using VertexList = System::Collections::Generic::List<UIVertex>;

// Implemented by components beside a graphic to change its vertices in place. UpdateGeometry calls
// it after the fill and before the upload, possibly with an empty list. The list is pooled, so an
// implementer must not keep it.
struct IVertexModifier
{
    SCRIPT_VIRTUAL_INTERFACE(IVertexModifier, kEngineAssemblyName, "RevazErevav.UI", "IVertexModifier")
public:
    virtual ~IVertexModifier() = default;
    virtual void ModifyVertices(VertexList* verts) = 0;
};

// Implemented by components beside a graphic to replace the material used for rendering. The
// argument may already be another modifier's result, and an implementer with nothing to change
// should return it as it came.
struct IMaterialModifier
{
    SCRIPT_VIRTUAL_INTERFACE(IMaterialModifier, kEngineAssemblyName, "RevazErevav.UI", "IMaterialModifier")
public:
    virtual ~IMaterialModifier() = default;
    virtual Material* GetModifiedMaterial(Material* baseMaterial) = 0;
};

// Notified when a graphic on the same game object is enabled or disabled. On disabling, the call
// comes after the graphic has left its canvas's registry and its renderer has been cleared.
struct IGraphicEnabledDisabled
{
    SCRIPT_VIRTUAL_INTERFACE(IGraphicEnabledDisabled, kEngineAssemblyName, "RevazErevav.UI", "IGraphicEnabledDisabled")
public:
    virtual ~IGraphicEnabledDisabled() = default;
    virtual void OnSiblingGraphicEnabledDisabled() = 0;
};

// Chooses which channels a tween changes; the others stay at the start colour. All is zero, so a
// value-initialised ColorTween fades every channel.
enum class ColorTweenMode : int32_t
{
    All = 0,
    RGB = 1,
    Alpha = 2,
};
}
SCRIPT_ENUM(RevazErevav::UI::ColorTweenMode, kEngineAssemblyName, "RevazErevav.UI", "ColorTween/ColorTweenMode");

namespace RevazErevav::UI
{
// Gives the generic colour event a concrete class, so that the script runtime can know it by a
// name of its own.
class ColorTweenCallback : public Events::DarevEvent<Color>
{
    SCRIPT_CLASS(ColorTweenCallback, Events::DarevEvent<Color>, kEngineAssemblyName, "RevazErevav.UI",
                 "ColorTween/ColorTweenCallback")
};

// The description of one fade, holding no progress of its own: the elapsed time lives in
// ColorTweenRoutine. It is copied by value into the routine, so changing the original afterwards
// does not alter a running fade, apart from callbacks added to the shared event.
struct ColorTween
{
    SCRIPT_STRUCT(ColorTween, kEngineAssemblyName, "RevazErevav.UI", "ColorTween")
public:
    Color get_startColor() { return m_StartColor; }
    void set_startColor(Color value) { m_StartColor = value; }
    Color get_targetColor() { return m_TargetColor; }
    void set_targetColor(Color value) { m_TargetColor = value; }
    ColorTweenMode get_tweenMode() { return m_TweenMode; }
    void set_tweenMode(ColorTweenMode value) { m_TweenMode = value; }
    float get_duration() { return m_Duration; }
    void set_duration(float value) { m_Duration = value; }
    bool get_ignoreTimeScale() { return m_IgnoreTimeScale; }
    void set_ignoreTimeScale(bool value) { m_IgnoreTimeScale = value; }
    void AddOnChangedCallback(Events::DarevAction<Color>* callback);
    // Tells whether a callback was ever added. Without one TweenValue does nothing and the routine
    // ends on its next step.
    bool ValidTarget() { return m_Target != nullptr; }
    // The colour at the percentage, the channels of the mode changed, handed to the target.
    void TweenValue(float floatPercentage);

    // These fields have no initialisers, so a local tween must be created with braces to start
    // with a null target.
    ColorTweenCallback* m_Target;
    Color m_StartColor;
    Color m_TargetColor;
    ColorTweenMode m_TweenMode;
    float m_Duration;
    // When true, the routine counts unscaled time, so the fade goes on while the time scale is
    // zero.
    bool m_IgnoreTimeScale;
};

// The coroutine of one tween: a step a frame until the duration has passed, then the end.
class ColorTweenRoutine : public ScriptObject
{
    SCRIPT_CLASS(ColorTweenRoutine, ScriptObject, kEngineAssemblyName, "RevazErevav.UI", "TweenRunner/Routine")
public:
    bool MoveNext();
    // Yields nothing in particular, which makes the coroutine resume on the next frame.
    ScriptObject* get_Current() { return nullptr; }

    ColorTween tween{};
    float elapsed = 0;
    // Once set, further MoveNext calls return false without sending a colour.
    bool finished = false;
};

// Owns the current fade of one graphic. Init must come before StartTween, which otherwise only
// logs a warning.
class ColorTweenRunner : public ScriptObject
{
    SCRIPT_CLASS(ColorTweenRunner, ScriptObject, kEngineAssemblyName, "RevazErevav.UI", "TweenRunner")
public:
    void Init(ScriptBehaviour* coroutineContainer) { m_CoroutineContainer = coroutineContainer; }
    void StartTween(ColorTween info);

    ObjectRef<ScriptBehaviour> m_CoroutineContainer;
    // The routine started last, kept so that the next StartTween can stop it. It may already have
    // finished.
    ColorTweenRoutine* m_Tween = nullptr;
};

// Subclasses usually override OnFillVBO for their shape and get_mainTexture for their texture, and
// leave the dirty marks and Rebuild as they are. They must call the base OnEnable and OnDisable
// when overriding them, or the graphic is not registered with its canvas or not removed from it.
class Graphic : public EventSystems::UIBehaviour, public virtual ICanvasElement
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Graphic, EventSystems::UIBehaviour, kEngineAssemblyName, "RevazErevav.UI", "Graphic")
public:
    Graphic();

    static Material* get_defaultGraphicMaterial();

    Color get_color() { return m_Color; }
    virtual void set_color(Color value);
    int32_t get_depth();
    RectTransform* get_rectTransform();
    Canvas* get_canvas();
    CanvasRenderer* get_canvasRenderer();

    virtual void SetAllDirty();
    virtual void SetLayoutDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    // Used by get_material when none is assigned. Overriding it changes the fallback without
    // touching m_Material.
    virtual Material* get_defaultMaterial() { return get_defaultGraphicMaterial(); }
    virtual Material* get_material();
    virtual void set_material(Material* value);
    virtual Material* get_materialForRendering();
    virtual Texture* get_mainTexture();
    void Rebuild(CanvasUpdate update) override;
    virtual void UpdateGeometry();
    virtual void UpdateMaterial();
    virtual void OnFillVBO(VertexList* vbo);
    // Does nothing here, since a plain graphic has no natural size to take on.
    virtual void SetNativeSize() {}
    virtual bool Raycast(Vector2 sp, Camera* eventCamera);

    Vector2 VaderAdjustPoint(Vector2 point);
    Rect GetVaderAdjustedRect();
    void CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    using DirtyCallback = Events::DarevAction<>;
    // The registration pairs below accept the same action more than once: it then runs once per
    // registration and needs as many removals. Null is ignored. Callbacks run on marking, not when
    // the rebuild happens.
    void RegisterDirtyLayoutCallback(DirtyCallback* action) { AddCallback(m_OnDirtyLayoutCallback, action); }
    void UnregisterDirtyLayoutCallback(DirtyCallback* action) { RemoveLast(m_OnDirtyLayoutCallback, action); }
    void RegisterDirtyVerticesCallback(DirtyCallback* action) { AddCallback(m_OnDirtyVertsCallback, action); }
    void UnregisterDirtyVerticesCallback(DirtyCallback* action) { RemoveLast(m_OnDirtyVertsCallback, action); }
    void RegisterDirtyMaterialCallback(DirtyCallback* action) { AddCallback(m_OnDirtyMaterialCallback, action); }
    void UnregisterDirtyMaterialCallback(DirtyCallback* action) { RemoveLast(m_OnDirtyMaterialCallback, action); }

    // These three answer the ICanvasElement interface. Transform and destroyed state are forwarded
    // to the component base, which settles the same names arriving from both bases.
    Transform* get_transform() override { return Component::get_transform(); }
    bool IsDestroyed() override { return UIBehaviour::IsDestroyed(); }
    Object* ElementObject() override { return this; }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnBeforeTransformParentChanged() override;
    void OnTransformParentChanged() override;
    // An animation writes fields directly and bypasses the setters, so what changed is unknown and
    // everything is marked.
    void OnDidApplyAnimationProperties() override { SetAllDirty(); }
    void OnCanvasHierarchyChanged() override;

    // The vertex lists of every graphic: room for 300 vertices, cleared on return.
    static ObjectPool<VertexList>& VboPool();

    // Shared by all graphics and filled on first use.
    static inline Material* s_DefaultUI = nullptr;
    static inline Texture2D* s_WhiteTexture = nullptr;

    // Empty means that the default material is used, so this can differ from what get_material
    // returns.
    ObjectRef<Material> m_Material;
    // White by default, which leaves the texture's own colours unchanged.
    Color m_Color = Color(1, 1, 1, 1);
    ObjectRef<RectTransform> m_RectTransform;
    ObjectRef<CanvasRenderer> m_CanvasRender;
    // The canvas this graphic is registered under. Update the registry whenever this changes, or
    // the graphic stays listed under the old canvas.
    ObjectRef<Canvas> m_Canvas;
    // Set by SetVerticesDirty and cleared by Rebuild once the geometry is uploaded; the material
    // flag works the same way.
    bool m_VertsDirty = false;
    bool m_MaterialDirty = false;
    ColorTweenRunner* m_ColorTweenRunner = nullptr;

private:
    using CallbackList = std::vector<DirtyCallback*, gc_allocator<DirtyCallback*>>;
    static void AddCallback(CallbackList& list, DirtyCallback* action);
    static void RemoveLast(CallbackList& list, DirtyCallback* action);
    static void RunCallbacks(const CallbackList& list);
    void CacheCanvas();
    void SendGraphicEnabledDisabled();

    // The lists use the collector's allocator, so the delegates they hold stay reachable. A plain
    // vector's memory would not be scanned.
    CallbackList m_OnDirtyLayoutCallback;
    CallbackList m_OnDirtyVertsCallback;
    CallbackList m_OnDirtyMaterialCallback;
};

// The enabled graphics under each canvas.
class GraphicRegistry : public ScriptObject
{
    SCRIPT_CLASS(GraphicRegistry, ScriptObject, kEngineAssemblyName, "RevazErevav.UI", "GraphicRegistry")
public:
    using GraphicSet = Collections::IndexedSet<Graphic*>;

    // Created on first use. The static functions below go through it.
    static GraphicRegistry* get_instance();
    static void RegisterGraphicForCanvas(Canvas* c, Graphic* graphic);
    static void UnregisterGraphicForCanvas(Canvas* c, Graphic* graphic);
    // The canvas's set, empty for a canvas that never had a graphic.
    static const GraphicSet& GetGraphicsForCanvas(Canvas* canvas);

    static inline GraphicRegistry* s_Instance = nullptr;

private:
    // The map's nodes also come from the collector's allocator, which keeps the sets reachable.
    // Entries are not erased, so a set reference stays usable after its canvas has lost its
    // graphics.
    std::unordered_map<int32_t, GraphicSet*, std::hash<int32_t>, std::equal_to<int32_t>,
                       gc_allocator<std::pair<const int32_t, GraphicSet*>>>
        m_Graphics;
};

// Both helpers ignore an object that fails the engine's object test, so callers need not check
// first.
class Misc : public ScriptObject
{
    SCRIPT_CLASS(Misc, ScriptObject, kEngineAssemblyName, "RevazErevav.UI", "Misc")
public:
    static void Destroy(Object* obj);
    static void DestroyImmediate(Object* obj);
};
}
