/*
 * Carries a graphic from a property change to its canvas renderer. Setters and lifecycle hooks
 * raise dirty marks and queue the graphic with CanvasUpdateRegistry, and Rebuild does the geometry
 * and material work later, at the PreRender stage. The cached m_Canvas ties the graphic to
 * GraphicRegistry, so leaving must use the old canvas and entering the new one. Cross-fades take
 * another path: a coroutine steps a tween that sets the renderer's colour and leaves m_Color
 * alone. The member blocks at the end describe these types to the script runtime.
 */
#include "ScriptEngine/UI/Graphic.h"

#include <algorithm>

#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/UI/ComponentQueries.h"
#include "ScriptEngine/UI/LayoutRebuilder.h"
#include "ScriptEngine/UI/SetPropertyUtility.h"
#include "ScriptEngine/UI/UIText.h"

namespace RevazErevav::UI
{
// The event is created with the first callback, so a tween that was never given one keeps a null
// m_Target and ValidTarget returns false. Copies of the struct made after that share the same
// event object.
void ColorTween::AddOnChangedCallback(Events::DarevAction<Color>* callback)
{
    if (m_Target == nullptr)
        m_Target = ScriptNew<ColorTweenCallback>();
    m_Target->AddListener(callback);
}

// Interpolates all four channels, then puts back the start value of those the mode excludes. In
// Alpha mode, from (1, 1, 1, 1) to (0, 0, 0, 0) at 0.25, the lerp gives 0.75 throughout and the
// callback receives (1, 1, 1, 0.75).
void ColorTween::TweenValue(float floatPercentage)
{
    if (!ValidTarget())
        return;
    Color newColor = Color::Lerp(m_StartColor, m_TargetColor, floatPercentage);
    if (m_TweenMode == ColorTweenMode::Alpha)
    {
        newColor.r = m_StartColor.r;
        newColor.g = m_StartColor.g;
        newColor.b = m_StartColor.b;
    }
    else if (m_TweenMode == ColorTweenMode::RGB)
        newColor.a = m_StartColor.a;
    m_Target->Invoke(newColor);
}

bool ColorTweenRoutine::MoveNext()
{
    if (finished)
        return false;
    if (!tween.ValidTarget())
    {
        finished = true;
        return false;
    }
    // A duration of zero or less fails this test on the first call, so the division below is never
    // by zero and the tween goes straight to its end colour.
    if (elapsed < tween.m_Duration)
    {
        elapsed += tween.m_IgnoreTimeScale ? Time::get_unscaledDeltaTime() : Time::get_deltaTime();
        // The last step usually overshoots the duration, hence the clamp: 0.3 elapsed of 0.25
        // would otherwise give 1.2.
        tween.TweenValue(Mathf::Clamp01(elapsed / tween.m_Duration));
        return true;
    }
    tween.TweenValue(1.0f);
    finished = true;
    return false;
}

// Runs at most one tween per runner: a new one replaces the one before it, which stops wherever it
// has got to. The tween is taken by value, so the routine works on its own copy.
void ColorTweenRunner::StartTween(ColorTween info)
{
    if (!m_CoroutineContainer)
    {
        Debug::LogWarning(ScriptRuntime::StringNewUTF8("Coroutine container not configured... did you forget to call Init?"));
        return;
    }
    // m_Tween is not reset when a routine ends by itself, so this may also stop one that has
    // already finished.
    if (m_Tween != nullptr)
    {
        m_CoroutineContainer->StopCoroutine(static_cast<ScriptObject*>(m_Tween));
        m_Tween = nullptr;
    }
    // No coroutine is started for a container that is inactive in the hierarchy. The end colour is
    // applied at once, so the fade still has its result.
    if (!m_CoroutineContainer->get_gameObject()->get_activeInHierarchy())
    {
        info.TweenValue(1.0f);
        return;
    }
    m_Tween = ScriptNew<ColorTweenRoutine>();
    m_Tween->tween = info;
    m_CoroutineContainer->StartCoroutine(static_cast<ScriptObject*>(m_Tween));
}

// The graphic is its own coroutine container, so its fades depend on its game object being active.
Graphic::Graphic()
{
    m_ColorTweenRunner = ScriptNew<ColorTweenRunner>();
    m_ColorTweenRunner->Init(this);
}

// Shared by all graphics. The first function prepares a list for use, the second empties it.
ObjectPool<VertexList>& Graphic::VboPool()
{
    static ObjectPool<VertexList> pool(
        [](VertexList* list) {
            // A list that has already grown past 300 keeps its larger array. A smaller array is
            // swapped for one of 300 with the current items copied over, and since _size is
            // untouched the list's contents stay the same.
            if (list->_items == nullptr || list->_items->GetLength() < 300)
            {
                ScriptArrayOf<UIVertex>* items = ScriptNewArray<UIVertex>(300);
                for (int32_t i = 0; i < list->_size; ++i)
                    (*items)[i] = (*list)[i];
                list->_items = items;
            }
        },
        &ClearList<VertexList>);
    return pool;
}

// The canvas default is fetched on first use and kept in a static. It is fetched again if the
// cached object no longer passes the engine's object test.
Material* Graphic::get_defaultGraphicMaterial()
{
    if (!Object::op_Implicit(s_DefaultUI))
        s_DefaultUI = Canvas::GetDefaultCanvasMaterial();
    return s_DefaultUI;
}

// The colour is baked into the vertices by OnFillVBO, so a change needs new geometry but no new
// material. Setting the same colour again costs no rebuild.
void Graphic::set_color(Color value)
{
    if (SetPropertyUtility::SetColor(m_Color, value))
        SetVerticesDirty();
}

int32_t Graphic::get_depth()
{
    return get_canvasRenderer()->get_absoluteDepth();
}

// Looked up on first use and cached, as are the canvas and the canvas renderer below. The lookup
// is repeated while the reference is empty.
RectTransform* Graphic::get_rectTransform()
{
    if (!m_RectTransform)
        m_RectTransform = GetComponent<RectTransform>();
    return m_RectTransform.Get();
}

Canvas* Graphic::get_canvas()
{
    if (!m_Canvas)
        CacheCanvas();
    return m_Canvas.Get();
}

CanvasRenderer* Graphic::get_canvasRenderer()
{
    if (!m_CanvasRender)
        m_CanvasRender = GetComponent<CanvasRenderer>();
    return m_CanvasRender.Get();
}

// Searches from the back and removes one entry, as removing from a script delegate does: taking A
// from [A, B, A] leaves [A, B]. An action that is not in the list changes nothing.
void Graphic::RemoveLast(CallbackList& list, DirtyCallback* action)
{
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it == action)
        {
            // A reverse iterator's base lies one element past the one it refers to, so it is
            // advanced first to make base() point at the match itself.
            list.erase(std::next(it).base());
            return;
        }
}

// The callbacks registered when the mark began run, as a script delegate would: one that is
// added meanwhile waits for the next mark, and the list may change under the walk (a callback
// that unregisters itself), so it is read by index, never through an iterator it invalidates.
void Graphic::RunCallbacks(const CallbackList& list)
{
    const std::size_t count = list.size();
    // The two bounds guard different changes: count leaves out callbacks appended during the walk,
    // and list.size() keeps the index in range after removals.
    for (std::size_t i = 0; i < count && i < list.size(); ++i)
        list[i]->Invoke();
}

void Graphic::AddCallback(CallbackList& list, DirtyCallback* action)
{
    // Adding none to a script delegate leaves it as it is.
    if (action != nullptr)
        list.push_back(action);
}

// Each of the three calls checks IsActive for itself, so on an inactive graphic this does nothing.
// OnEnable calls it to make up for marks dropped meanwhile.
void Graphic::SetAllDirty()
{
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

// Layout has no flag of its own here: the request goes straight to LayoutRebuilder, and Rebuild
// does not deal with it.
void Graphic::SetLayoutDirty()
{
    if (!IsActive())
        return;
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
    RunCallbacks(m_OnDirtyLayoutCallback);
}

// Only records the need and queues the graphic. The flag is set before the callbacks run, so they
// see a graphic that is already marked.
void Graphic::SetVerticesDirty()
{
    if (!IsActive())
        return;
    m_VertsDirty = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
    RunCallbacks(m_OnDirtyVertsCallback);
}

void Graphic::SetMaterialDirty()
{
    if (!IsActive())
        return;
    m_MaterialDirty = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
    RunCallbacks(m_OnDirtyMaterialCallback);
}

Material* Graphic::get_material()
{
    return m_Material ? m_Material.Get() : get_defaultMaterial();
}

// Compares with the assigned material, not with what get_material returns. Assigning null goes
// back to the default material.
void Graphic::set_material(Material* value)
{
    if (m_Material == ObjectRef<Material>(value))
        return;
    m_Material = value;
    SetMaterialDirty();
}

// Passes the material through the modifiers on this game object in the order the query returns
// them, each receiving the result of the one before. With modifiers A and B the renderer gets
// B(A(material)), so their order matters.
Material* Graphic::get_materialForRendering()
{
    Material* currentMat = get_material();
    PooledList<Component*> components;
    GetComponentsImplementing<IMaterialModifier>(get_gameObject(), components.Get());
    // The cast result is used unchecked because the query collects only components that implement
    // the interface.
    for (int32_t i = 0; i < components.Count(); ++i)
        currentMat = dynamic_cast<IMaterialModifier*>(components[i])->GetModifiedMaterial(currentMat);
    return currentMat;
}

// A plain white texture leaves the vertex colour unchanged when the two are multiplied. It is null
// until the first graphic has been enabled, since OnEnable fetches it.
Texture* Graphic::get_mainTexture()
{
    return s_WhiteTexture;
}

// Stages other than PreRender are ignored, so geometry is built after the layout stages have
// settled the rect. The two flags are independent: a colour change rebuilds vertices without
// touching the material.
void Graphic::Rebuild(CanvasUpdate update)
{
    if (update != CanvasUpdate::PreRender)
        return;
    if (m_VertsDirty)
    {
        UpdateGeometry();
        m_VertsDirty = false;
    }
    if (m_MaterialDirty)
    {
        UpdateMaterial();
        m_MaterialDirty = false;
    }
}

// Fills a pooled list, lets the vertex modifiers rework it and hands it to the renderer. The list
// must not be used after its release, because the pool clears it and gives it out again.
void Graphic::UpdateGeometry()
{
    VertexList* vbo = VboPool().Get();
    RectTransform* rect = get_rectTransform();
    if (Object::op_Implicit(rect))
    {
        const Rect r = rect->get_rect();
        // A negative width or height skips the fill, while zero is accepted. The modifiers still
        // run on the empty list and the renderer still receives it, which replaces the geometry it
        // had.
        if (r.get_width() >= 0 && r.get_height() >= 0)
            OnFillVBO(vbo);
    }
    {
        PooledList<Component*> components;
        GetComponentsImplementing<IVertexModifier>(get_gameObject(), components.Get());
        for (int32_t i = 0; i < components.Count(); ++i)
            dynamic_cast<IVertexModifier*>(components[i])->ModifyVertices(vbo);
    }
    get_canvasRenderer()->SetVertices(vbo);
    VboPool().Release(vbo);
}

// An inactive graphic sends nothing, although Rebuild then clears the flag. OnEnable marks the
// material dirty again, so the update is made up for.
void Graphic::UpdateMaterial()
{
    if (IsActive())
        get_canvasRenderer()->SetMaterial(get_materialForRendering(), get_mainTexture());
}

// Default shape: one quad in the element's colour, covering the adjusted rect. Subclasses override
// this to draw something else.
void Graphic::OnFillVBO(VertexList* vbo)
{
    const Rect r = GetVaderAdjustedRect();
    UIVertex vert = UIVertex::simpleVert;
    vert.color = Color32(m_Color);
    // Corners run clockwise from the bottom left, each as x, y, u, v. A rect at (-50, -20) sized
    // 100 by 40 gives (-50, -20), (-50, 20), (50, 20) and (50, -20), with the texture coordinates
    // spanning 0 to 1.
    const float corners[4][4] = {{r.get_x(), r.get_y(), 0, 0},
                                 {r.get_x(), r.get_y() + r.get_height(), 0, 1},
                                 {r.get_x() + r.get_width(), r.get_y() + r.get_height(), 1, 1},
                                 {r.get_x() + r.get_width(), r.get_y(), 1, 0}};
    for (const auto& corner : corners)
    {
        vert.position = Vector3(corner[0], corner[1], 0);
        vert.uv0 = Vector2(corner[2], corner[3]);
        vbo->Add(vert);
    }
}

// Walks from this transform to the root and asks each raycast filter on the way whether the point
// counts. The first refusal ends the walk with false; with no filters the result is true.
bool Graphic::Raycast(Vector2 sp, Camera* eventCamera)
{
    Transform* t = get_transform();
    PooledList<Component*> components;
    bool ignoreParentGroups = false;
    while (t != nullptr)
    {
        t->get_gameObject()->GetComponents<Component>(components.Get());
        for (int32_t i = 0; i < components.Count(); ++i)
        {
            auto* filter = dynamic_cast<ICanvasRaycastFilter*>(components[i]);
            if (filter == nullptr)
                continue;
            bool shouldTest = true;
            // A group that ignores its parent groups is still tested itself, but canvas groups met
            // after it are skipped. Once set, the flag stays set for the rest of the walk. Filters
            // that are not canvas groups are tested regardless.
            if (auto* group = dynamic_cast<CanvasGroup*>(components[i]))
            {
                if (ignoreParentGroups)
                    shouldTest = false;
                else
                    ignoreParentGroups = group->get_ignoreParentGroups();
            }
            if (shouldTest && !filter->IsRaycastLocationValid(sp, eventCamera))
                return false;
        }
        t = t->get_parent();
    }
    return true;
}

Vector2 Graphic::VaderAdjustPoint(Vector2 point)
{
    Canvas* c = get_canvas();
    if (!Object::op_Implicit(c) || !c->get_vaderPerfect())
        return point;
    return RectTransformUtility::VaderAdjustPoint(point, get_transform(), c);
}

// Falls back to the raw rect when there is no canvas or the canvas does not ask for the
// adjustment, so OnFillVBO works without a canvas too.
Rect Graphic::GetVaderAdjustedRect()
{
    Canvas* c = get_canvas();
    if (!Object::op_Implicit(c) || !c->get_vaderPerfect())
        return get_rectTransform()->get_rect();
    return RectTransformUtility::VaderAdjustRect(get_rectTransform(), c);
}

void Graphic::CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha)
{
    CrossFadeColor(targetColor, duration, ignoreTimeScale, useAlpha, true);
}

// Fades the renderer's own colour from its present value, so a fade begun halfway through another
// continues from what is on screen. get_color does not reflect it, because m_Color is not written.
void Graphic::CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB)
{
    CanvasRenderer* renderer = get_canvasRenderer();
    if (!Object::op_Implicit(renderer) || (!useRGB && !useAlpha))
        return;
    const Color currentColor = renderer->GetColor();
    // The comparison covers all four channels whatever the mode, so a fade may start even when the
    // channels it changes are already at their target.
    if (currentColor.r == targetColor.r && currentColor.g == targetColor.g && currentColor.b == targetColor.b &&
        currentColor.a == targetColor.a)
        return;
    // The braces matter: ColorTween has no member initialisers, and AddOnChangedCallback relies on
    // m_Target starting as null.
    ColorTween colorTween{};
    colorTween.m_Duration = duration;
    colorTween.m_StartColor = currentColor;
    colorTween.m_TargetColor = targetColor;
    // Binds the renderer's SetColor, found by name, as the receiver of every interpolated colour.
    colorTween.AddOnChangedCallback(ScriptDelegateCreate<Events::DarevAction<Color>>(
        renderer, FindScriptMethod<CanvasRenderer>("SetColor")));
    colorTween.m_IgnoreTimeScale = ignoreTimeScale;
    colorTween.m_TweenMode = useRGB && useAlpha ? ColorTweenMode::All
                                                : (useRGB ? ColorTweenMode::RGB : ColorTweenMode::Alpha);
    m_ColorTweenRunner->StartTween(colorTween);
}

// The black in the target is never shown, since Alpha mode restores the start colour's red, green
// and blue.
void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale)
{
    CrossFadeColor(Color(0, 0, 0, alpha), duration, ignoreTimeScale, true, false);
}

// Takes the first canvas the parent query returns. When it returns none, m_Canvas keeps its
// previous value.
void Graphic::CacheCanvas()
{
    PooledList<Canvas*> list;
    get_gameObject()->GetComponentsInParent<Canvas>(false, list.Get());
    if (list.Count() > 0)
        m_Canvas = list[0];
}

void Graphic::SendGraphicEnabledDisabled()
{
    PooledList<Component*> components;
    GetComponentsImplementing<IGraphicEnabledDisabled>(get_gameObject(), components.Get());
    for (int32_t i = 0; i < components.Count(); ++i)
        dynamic_cast<IGraphicEnabledDisabled*>(components[i])->OnSiblingGraphicEnabledDisabled();
}

// The canvas has to be cached before registration, which uses m_Canvas. The white texture is
// fetched before anything is marked dirty, so it is there when the material is updated.
void Graphic::OnEnable()
{
    UIBehaviour::OnEnable();
    CacheCanvas();
    GraphicRegistry::RegisterGraphicForCanvas(m_Canvas.Get(), this);
    if (s_WhiteTexture == nullptr)
        s_WhiteTexture = Texture2D::get_whiteTexture();
    SetAllDirty();
    SendGraphicEnabledDisabled();
}

// Unregisters with the cached canvas, the one the graphic was registered under. Clearing the
// renderer removes what was drawn.
void Graphic::OnDisable()
{
    GraphicRegistry::UnregisterGraphicForCanvas(m_Canvas.Get(), this);
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    if (CanvasRenderer* renderer = get_canvasRenderer())
        renderer->Clear();
    // Asks LayoutRebuilder directly, because SetLayoutDirty returns early for a graphic that is
    // not active.
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
    SendGraphicEnabledDisabled();
    UIBehaviour::OnDisable();
}

void Graphic::OnRectTransformDimensionsChange()
{
    if (!get_gameObject()->get_activeInHierarchy())
        return;
    SetVerticesDirty();
    // Layout itself changes sizes while it runs. Marking it again from here would ask for another
    // layout pass on account of the current one, so only the vertices are marked.
    if (!CanvasUpdateRegistry::IsRebuildingLayout())
        SetLayoutDirty();
}

// Runs while m_Canvas still names the old canvas. OnTransformParentChanged then caches the new
// one, registers there and marks everything dirty.
void Graphic::OnBeforeTransformParentChanged()
{
    GraphicRegistry::UnregisterGraphicForCanvas(m_Canvas.Get(), this);
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
}

void Graphic::OnTransformParentChanged()
{
    if (!IsActive())
        return;
    CacheCanvas();
    GraphicRegistry::RegisterGraphicForCanvas(m_Canvas.Get(), this);
    SetAllDirty();
}

// Keeps the old canvas in a local, because CacheCanvas overwrites the member and the old one is
// needed for unregistering. If the canvas is unchanged, the registration is left alone.
void Graphic::OnCanvasHierarchyChanged()
{
    if (!IsActive())
        return;
    Canvas* currentCanvas = m_Canvas.Get();
    CacheCanvas();
    if (!(ObjectRef<Canvas>(currentCanvas) == m_Canvas))
    {
        GraphicRegistry::UnregisterGraphicForCanvas(currentCanvas, this);
        GraphicRegistry::RegisterGraphicForCanvas(m_Canvas.Get(), this);
    }
}

GraphicRegistry* GraphicRegistry::get_instance()
{
    if (s_Instance == nullptr)
        s_Instance = ScriptNew<GraphicRegistry>();
    return s_Instance;
}

// Sets are keyed by the canvas's instance ID and created with its first graphic. Without a canvas
// nothing is registered.
void GraphicRegistry::RegisterGraphicForCanvas(Canvas* c, Graphic* graphic)
{
    if (!Object::op_Implicit(c))
        return;
    auto& sets = get_instance()->m_Graphics;
    auto found = sets.find(c->GetInstanceID());
    // The set is placed in collector memory, so the graphics it points to can be found by the
    // garbage collector.
    if (found == sets.end())
        found = sets.emplace(c->GetInstanceID(), new (GC_MALLOC(sizeof(GraphicSet))) GraphicSet()).first;
    found->second->Add(graphic);
}

// Removing the last graphic leaves an empty set in the map, ready for the next registration.
void GraphicRegistry::UnregisterGraphicForCanvas(Canvas* c, Graphic* graphic)
{
    if (!Object::op_Implicit(c))
        return;
    auto& sets = get_instance()->m_Graphics;
    auto found = sets.find(c->GetInstanceID());
    if (found != sets.end())
        found->second->Remove(graphic);
}

// Returns the live set, not a copy, so registering or unregistering during a walk changes what is
// being walked.
const GraphicRegistry::GraphicSet& GraphicRegistry::GetGraphicsForCanvas(Canvas* canvas)
{
    static const GraphicSet s_EmptyList;
    if (!Object::op_Implicit(canvas))
        return s_EmptyList;
    auto& sets = get_instance()->m_Graphics;
    auto found = sets.find(canvas->GetInstanceID());
    return found != sets.end() ? *found->second : s_EmptyList;
}

void Misc::Destroy(Object* obj)
{
    if (!Object::op_Implicit(obj))
        return;
    if (Application::get_isPlaying())
    {
        // A game object leaves its parent at once, so the parent no longer counts it as a child
        // even if the destruction itself comes later. Other objects are destroyed where they are.
        if (auto* go = dynamic_cast<GameObject*>(obj))
            go->get_transform()->set_parent(nullptr);
        Object::Destroy(obj);
    }
    else
        Object::DestroyImmediate(obj);
}

// Chooses by editor or player, not by play mode as Destroy does: in the editor the object goes
// immediately even while playing.
void Misc::DestroyImmediate(Object* obj)
{
    if (!Object::op_Implicit(obj))
        return;
    if (Application::get_isEditor())
        Object::DestroyImmediate(obj);
    else
        Object::Destroy(obj);
}
}

using namespace RevazErevav;
using namespace RevazErevav::UI;

SCRIPT_MEMBERS(IVertexModifier)
{
    builder.AbstractMethod<void(VertexList*)>("ModifyVertices");
}

SCRIPT_MEMBERS(IMaterialModifier)
{
    builder.AbstractMethod<Material*(Material*)>("GetModifiedMaterial");
}

SCRIPT_MEMBERS(IGraphicEnabledDisabled)
{
    builder.AbstractMethod<void()>("OnSiblingGraphicEnabledDisabled");
}

SCRIPT_ENUM_MEMBERS(ColorTweenMode)
{
    SCRIPT_ENUM_MEMBER(All);
    SCRIPT_ENUM_MEMBER(RGB);
    SCRIPT_ENUM_MEMBER(Alpha);
}

SCRIPT_MEMBERS(ColorTweenCallback) {}

SCRIPT_MEMBERS(ColorTween)
{
    SCRIPT_FIELD(m_Target).Private();
    SCRIPT_FIELD(m_StartColor).Private();
    SCRIPT_FIELD(m_TargetColor).Private();
    SCRIPT_FIELD(m_TweenMode).Private();
    SCRIPT_FIELD(m_Duration).Private();
    SCRIPT_FIELD(m_IgnoreTimeScale).Private();
    SCRIPT_METHOD(get_startColor);
    SCRIPT_METHOD(set_startColor);
    SCRIPT_METHOD(get_targetColor);
    SCRIPT_METHOD(set_targetColor);
    SCRIPT_METHOD(get_tweenMode);
    SCRIPT_METHOD(set_tweenMode);
    SCRIPT_METHOD(get_duration);
    SCRIPT_METHOD(set_duration);
    SCRIPT_METHOD(get_ignoreTimeScale);
    SCRIPT_METHOD(set_ignoreTimeScale);
    SCRIPT_METHOD(AddOnChangedCallback);
    SCRIPT_METHOD(ValidTarget);
    SCRIPT_METHOD(TweenValue);
}

SCRIPT_MEMBERS(ColorTweenRoutine)
{
    // The enumerator interface is what lets StartCoroutine step this object through MoveNext.
    builder.Interface<System::Collections::IEnumerator>();
    SCRIPT_FIELD(tween).NotSerialized();
    SCRIPT_FIELD(elapsed).NotSerialized();
    SCRIPT_FIELD(finished).NotSerialized();
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(get_Current);
}

SCRIPT_MEMBERS(ColorTweenRunner)
{
    SCRIPT_FIELD(m_CoroutineContainer).Private();
    SCRIPT_FIELD(m_Tween).Private();
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(StartTween);
}

SCRIPT_MEMBERS(Graphic)
{
    builder.Abstract();
    builder.Interface<ICanvasElement>();
    SCRIPT_STATIC_FIELD(s_DefaultUI).Private();
    SCRIPT_STATIC_FIELD(s_WhiteTexture).Private();
    // The former name lets data saved under m_Mat still load into this field.
    SCRIPT_FIELD(m_Material).Protected().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("m_Mat");
    SCRIPT_FIELD(m_Color).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_RectTransform).Private();
    SCRIPT_FIELD(m_CanvasRender).Private();
    SCRIPT_FIELD(m_Canvas).Private();
    SCRIPT_FIELD(m_VertsDirty).Private();
    SCRIPT_FIELD(m_MaterialDirty).Private();
    SCRIPT_FIELD(m_ColorTweenRunner).Private();
    SCRIPT_METHOD(get_defaultGraphicMaterial);
    SCRIPT_METHOD(get_color);
    SCRIPT_METHOD(set_color).Virtual();
    SCRIPT_METHOD(get_depth);
    SCRIPT_METHOD(get_rectTransform);
    SCRIPT_METHOD(get_canvas);
    SCRIPT_METHOD(get_canvasRenderer);
    SCRIPT_METHOD(SetAllDirty).Virtual();
    SCRIPT_METHOD(SetLayoutDirty).Virtual();
    SCRIPT_METHOD(SetVerticesDirty).Virtual();
    SCRIPT_METHOD(SetMaterialDirty).Virtual();
    SCRIPT_METHOD(get_defaultMaterial).Virtual();
    SCRIPT_METHOD(get_material).Virtual();
    SCRIPT_METHOD(set_material).Virtual();
    SCRIPT_METHOD(get_materialForRendering).Virtual();
    SCRIPT_METHOD(get_mainTexture).Virtual();
    SCRIPT_METHOD(Rebuild).Virtual();
    SCRIPT_METHOD(UpdateGeometry).Virtual();
    SCRIPT_METHOD(UpdateMaterial).Virtual();
    SCRIPT_METHOD(OnFillVBO).Virtual();
    SCRIPT_METHOD(SetNativeSize).Virtual();
    SCRIPT_METHOD(Raycast).Virtual();
    SCRIPT_METHOD(VaderAdjustPoint);
    SCRIPT_METHOD(GetVaderAdjustedRect);
    // CrossFadeColor is overloaded, so the cast picks the version to expose: scripts see the one
    // with four arguments, which always fades RGB.
    builder.Method<static_cast<void (Graphic::*)(Color, float, bool, bool)>(&Graphic::CrossFadeColor)>(
        "CrossFadeColor");
    SCRIPT_METHOD(CrossFadeAlpha);
}

SCRIPT_MEMBERS(GraphicRegistry)
{
    SCRIPT_STATIC_FIELD(s_Instance).Private();
    SCRIPT_METHOD(get_instance);
    SCRIPT_METHOD(RegisterGraphicForCanvas);
    SCRIPT_METHOD(UnregisterGraphicForCanvas);
}

SCRIPT_MEMBERS(Misc)
{
    SCRIPT_METHOD(Destroy);
    SCRIPT_METHOD(DestroyImmediate);
}
