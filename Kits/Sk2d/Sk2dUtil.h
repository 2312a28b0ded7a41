// The kit's engine-object helpers: creating, activating, parenting and destroying the objects and
// components the tile-map builders make; and the editor data unloader the collections register
// with (empty in the running game). Over the script side's object model.
#pragma once

#include "Kits/Sk2d/Sk2dKit.h"
#include "ScriptEngine/Mesh.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

class sk2dSpriteCollectionData;

class sk2dUtil : public ScriptObject
{
    SCRIPT_CLASS(sk2dUtil, ScriptObject, kSk2dAssemblyName, "", "sk2dUtil")
public:
    static bool get_UndoEnabled() { return s_UndoEnabled; }
    static void set_UndoEnabled(bool value) { s_UndoEnabled = value; }
    static void BeginGroup(ScriptString* name);
    static void EndGroup();
    // Destroys at once; an unset object is left alone.
    static void DestroyImmediate(RevazErevav::Object* obj);
    static RevazErevav::GameObject* CreateGameObject(ScriptString* name);
    static RevazErevav::Mesh* CreateMesh();
    template <class T>
    static T* AddComponent(RevazErevav::GameObject* go)
    {
        return Sk2d::Required(go)->AddComponent<T>();
    }
    // Calls the game object's activation only when its own flag differs.
    static void SetActive(RevazErevav::GameObject* go, bool active);
    static void SetTransformParent(RevazErevav::Transform* t, RevazErevav::Transform* parent);

    static inline ScriptString* s_Label = nullptr;
    static inline bool s_UndoEnabled = false;
};

class sk2dEditorSpriteDataUnloader : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(sk2dEditorSpriteDataUnloader, RevazErevav::ScriptBehaviour, kSk2dAssemblyName, "",
                 "sk2dEditorSpriteDataUnloader")
public:
    // Editor bookkeeping: nothing to do in the running game.
    static void Register(sk2dSpriteCollectionData*) {}
    static void Unregister(sk2dSpriteCollectionData*) {}
};
