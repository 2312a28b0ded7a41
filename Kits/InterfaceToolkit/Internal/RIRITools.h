// RIRITools: the toolkit's class-wide helpers over the scene hierarchy: child objects named after
// their component type, activation flags and tests, searches of parents, the scene and the
// cameras, layers, destruction and messages to every object. Presence is always the engine's
// alive test: a destroyed object counts as absent.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/Physics2D.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

class UIAtlas;
class UIPanel;
class UISprite;
class UIWidget;

class RIRITools : public ScriptObject
{
    SCRIPT_CLASS(RIRITools, ScriptObject, kInterfaceToolkitAssemblyName, "", "RIRITools")
public:
    using GameObject = RevazErevav::GameObject;
    using Transform = RevazErevav::Transform;
    using Object = RevazErevav::Object;

    // A new empty object below parent (at its origin, unrotated, unit scale, on its layer); at the
    // top of the scene when parent is absent. The undo flag has no effect.
    static GameObject* AddChild(GameObject* parent);
    static GameObject* AddChild(GameObject* parent, bool undo);
    // A copy of prefab placed below parent the same way; absent when the copy is no game object.
    static GameObject* AddChild(GameObject* parent, Object* prefab);
    // A T on a new child named after the type.
    template <class T>
    static T* AddChild(GameObject* parent, bool undo = false)
    {
        GameObject* go = AddChild(parent, undo);
        go->set_name(GetTypeName<T>());
        return go->AddComponent<T>();
    }

    // Every widget at or below t sized by its own rule; positions and scales of the objects that no
    // anchor or root places rounded to whole units.
    static void MakeVaderPerfect(Transform* t);
    // A new sprite below go (AddWidget), sliced when its sprite has a border.
    static UISprite* AddSprite(GameObject* go, UIAtlas* atlas, ScriptString* spriteName);

    // The full type name without a leading "UI" or "RevazErevav.".
    template <class T>
    static ScriptString* GetTypeName()
    {
        return ShortTypeName(ScriptClassOf<T>());
    }
    // "Null" for an absent object.
    static ScriptString* GetTypeName(Object* obj);

    // Switched on: in compatibility mode (the default) a tree whose children are all off is switched
    // on whole; then every widget of the tree finds its panel. Switched off: go's own flag only.
    static void SetActive(GameObject* go, bool state);
    static void SetActive(GameObject* go, bool state, bool compatibilityMode);
    static void SetActiveSelf(GameObject* go, bool state);
    // Switches each child on (its own flag only) or off; no panel search follows.
    static void SetActiveChildren(GameObject* go, bool state);
    static bool GetActive(GameObject* go);
    static bool GetActive(RevazErevav::Behaviour* mb);
    static bool IsActive(RevazErevav::Behaviour* mb) { return GetActive(mb); }

    // The first T on go or an ancestor, whatever their active state.
    template <class T>
    static T* FindInParents(GameObject* go)
    {
        if (!Object::op_Implicit(go))
            return nullptr;
        T* comp = go->GetComponent<T>();
        if (Object::op_Implicit(comp))
            return comp;
        for (Transform* t = go->get_transform()->get_parent(); Object::op_Implicit(t); t = t->get_parent())
        {
            comp = t->GetComponent<T>();
            if (Object::op_Implicit(comp))
                return comp;
        }
        return nullptr;
    }
    // The engine's search on trans's object and its ancestors that are active in the hierarchy.
    template <class T>
    static T* FindInParents(Transform* trans)
    {
        if (!Object::op_Implicit(trans))
            return nullptr;
        return trans->GetComponentInParent<T>();
    }
    template <class T>
    static ScriptArrayOf<T*>* FindActive()
    {
        return Object::FindObjectsOfType<T>();
    }

    // An event camera's, else the main camera's, else the first enabled camera's that sees the
    // layer (modulo 32); absent when none does.
    static RevazErevav::Camera* FindCameraForLayer(int32_t layer);
    static GameObject* GetRoot(GameObject* go);
    // child itself counts.
    static bool IsChild(Transform* parent, Transform* child);
    // The names from the top object down, joined by backslashes; "" for an absent object.
    static ScriptString* GetHierarchy(GameObject* obj);
    static void SetLayer(GameObject* go, int32_t layer);
    // Every descendant of t; t's own object keeps its layer.
    static void SetChildLayer(Transform* t, int32_t layer);
    // During play a game object leaves its parent at once and is destroyed later in the frame.
    static void Destroy(Object* obj);
    static void DestroyImmediate(Object* obj);
    // The message to every active game object of the scene, receivers not required.
    static void Broadcast(ScriptString* funcName);
    static void Broadcast(ScriptString* funcName, ScriptObject* param);
    // The interface volume: the player preference "Sound" (default 1), read once.
    static float get_soundVolume();
    static void set_soundVolume(float value);
    // Plays the clip once through the scene's listener (found, or added to the main camera) at the
    // interface volume times volume; absent when nothing plays (no clip, 0.01 or quieter, no
    // usable listener).
    static RevazErevav::AudioSource* PlaySound(RevazErevav::AudioClip* clip);
    static RevazErevav::AudioSource* PlaySound(RevazErevav::AudioClip* clip, float volume);
    static RevazErevav::AudioSource* PlaySound(RevazErevav::AudioClip* clip, float volume, float pitch);
    // min..max, both included.
    static int32_t RandomRange(int32_t min, int32_t max);
    static RevazErevav::Vector2 get_screenSize();

    // The middles of the view's left, top, right and bottom edges at depth (default half-way
    // between the clip planes), in world space or relativeTo's. One shared array, overwritten by
    // the next call of these and of GetWorldCorners.
    static ScriptArrayOf<RevazErevav::Vector3>* GetSides(RevazErevav::Camera* cam);
    static ScriptArrayOf<RevazErevav::Vector3>* GetSides(RevazErevav::Camera* cam, float depth);
    static ScriptArrayOf<RevazErevav::Vector3>* GetSides(RevazErevav::Camera* cam, Transform* relativeTo);
    static ScriptArrayOf<RevazErevav::Vector3>* GetSides(RevazErevav::Camera* cam, float depth, Transform* relativeTo);
    // The view's bottom-left, top-left, top-right and bottom-right corners, in the same array.
    static ScriptArrayOf<RevazErevav::Vector3>* GetWorldCorners(RevazErevav::Camera* cam);
    static ScriptArrayOf<RevazErevav::Vector3>* GetWorldCorners(RevazErevav::Camera* cam, float depth);
    static ScriptArrayOf<RevazErevav::Vector3>* GetWorldCorners(RevazErevav::Camera* cam, Transform* relativeTo);
    static ScriptArrayOf<RevazErevav::Vector3>* GetWorldCorners(RevazErevav::Camera* cam, float depth,
                                                                Transform* relativeTo);

    static RevazErevav::Vector3 Round(RevazErevav::Vector3 v);
    // Premultiplied alpha; an opaque colour is unchanged.
    static RevazErevav::Color ApplyPMA(RevazErevav::Color c);
    // Six hexadecimal digits, red first; alpha left out.
    static ScriptString* EncodeColor(RevazErevav::Color c);
    // The text engine's six-digit colour code at offset, and text without its markup.
    static RevazErevav::Color ParseColor(ScriptString* text, int32_t offset);
    static ScriptString* StripSymbols(ScriptString* text);

    static bool get_fileAccess();
    // A file of the persistent data folder, named plainly (no folders): written to a temporary
    // file and renamed over the old one; absent bytes delete it. Other names are refused, logged.
    static bool Save(ScriptString* fileName, ScriptArrayOf<uint8_t>* bytes);
    static ScriptArrayOf<uint8_t>* Load(ScriptString* fileName);
    // The run-time type's name after its last "/", and "/" + method when one is given.
    static ScriptString* GetFuncName(ScriptObject* obj, ScriptString* method);

    // No undo history is kept.
    static void SetDirty(Object*) {}
    static void RegisterUndo(Object*, ScriptString*) {}

    // A T below go, 100 x 100, in front of the widgets already there.
    template <class T>
    static T* AddWidget(GameObject* go)
    {
        const int32_t depth = CalculateNextDepth(go);
        T* widget = AddChild<T>(go);
        widget->set_width(100);
        widget->set_height(100);
        widget->set_depth(depth);
        return widget;
    }
    // The panel of trans's interface root, the root (with camera and panel) made when there is
    // none of that kind; trans moves below the panel unless the panel already lies in its tree.
    static UIPanel* CreateUI(bool advanced3D);
    static UIPanel* CreateUI(bool advanced3D, int32_t layer);
    static UIPanel* CreateUI(Transform* trans, bool advanced3D, int32_t layer);

    // One more than the highest depth of the active widgets at or below go (0 without any).
    static int32_t CalculateNextDepth(GameObject* go);
    static int32_t CalculateNextDepth(GameObject* go, bool ignoreChildrenWithColliders);
    static int32_t CalculateRaycastDepth(GameObject* go);
    // 0 when nothing changed, 1 when panels moved, 2 when the widgets of go's panel moved.
    static int32_t AdjustDepth(GameObject* go, int32_t adjustment);
    static void BringForward(GameObject* go);
    static void PushBack(GameObject* go);
    // Depths renumbered 0, 1, 2 ... in drawing order, equal neighbours kept equal.
    static void NormalizeDepths();
    static void NormalizeWidgetDepths();
    static void NormalizeWidgetDepths(GameObject* go);
    static void NormalizeWidgetDepths(ScriptArrayOf<UIWidget*>* list);
    static void NormalizePanelDepths();
    static void MarkParentAsChanged(GameObject* go);

    // A trigger box fitted to the widget (or the widgets below) for the event camera of go's
    // layer: 2D for the 2D event types; an object's own collider of another shape is kept.
    static void AddWidgetCollider(GameObject* go);
    static void AddWidgetCollider(GameObject* go, bool considerInactive);
    static void UpdateWidgetCollider(GameObject* go);
    static void UpdateWidgetCollider(GameObject* go, bool considerInactive);
    static void UpdateWidgetCollider(RevazErevav::BoxCollider* box, bool considerInactive);
    static void UpdateWidgetCollider(RevazErevav::BoxCollider2D* box, bool considerInactive);

    // Calls the parameterless instance method funcName of every T on go (skipping those without
    // one), or over the whole tree below root, whatever its active state.
    template <class T>
    static void Execute(GameObject* go, ScriptString* funcName)
    {
        ScriptArrayOf<T*>* comps = go->GetComponents<T>();
        for (int32_t i = 0; i < comps->GetLength(); ++i)
            CallByName((*comps)[i], funcName);
    }
    template <class T>
    static void ExecuteAll(GameObject* root, ScriptString* funcName)
    {
        Execute<T>(root, funcName);
        Transform* t = root->get_transform();
        const int32_t count = t->get_childCount();
        for (int32_t i = 0; i < count; ++i)
            ExecuteAll<T>(t->GetChild(i)->get_gameObject(), funcName);
    }
    // Widgets' and panels' start, update and late update at once: the draw calls exist this frame.
    static void ImmediatelyCreateDrawCalls(GameObject* root);

    // The system clipboard's text ("" when empty); an empty value leaves it as it is.
    static ScriptString* get_clipboard();
    static void set_clipboard(ScriptString* value);

    static inline RevazErevav::ObjectRef<RevazErevav::AudioListener> mListener;
    static inline bool mLoaded = false;
    static inline float mGlobalVolume = 1.0f;
    static inline ScriptArrayOf<RevazErevav::Vector3>* mSides = nullptr;

private:
    static ScriptString* ShortTypeName(ScriptClass* klass);
    static void CallByName(ScriptObject* target, ScriptString* funcName);
    static ScriptArrayOf<RevazErevav::Vector3>* Sides();
};
