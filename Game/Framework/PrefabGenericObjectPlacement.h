// A prefab placement: a component that stands where an object will appear and makes it on demand as
// a copy of a prefab.
//
// The placement is type-erased as the presenters are: it answers the class of the component it
// places (ObjectType) and keeps plain component references; PrefabPlacementOf<T> fills the class
// and gives a typed read.
#pragma once

#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/GenericObjectPlacement.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

class PrefabGenericObjectPlacement : public RevazErevav::ScriptBehaviour, public virtual GenericObjectPlacement
{
    SCRIPT_CLASS(PrefabGenericObjectPlacement, RevazErevav::ScriptBehaviour, kGameAssemblyName, "",
                 "PrefabGenericObjectPlacement`1")
public:
    // The class (or interface) of the placed component.
    virtual const ScriptClass* ObjectType() const { return ScriptClassOf<RevazErevav::Component>(); }

    // Always a live object: made first when none is held.
    ScriptObject* get_ManagedObject() override;
    void EnsureCreated() override;
    // Destroys the held object's game object (at the end of the frame) and forgets it.
    void Delete() override;
    // Adjusts a new object before it is stored; nothing here.
    virtual void ConfigureObject(ScriptObject* /*o*/) {}

    // A live object is held; creates nothing.
    bool get_objectExists() { return Framework::IsAlive(m_object); }
    // A copy of the prefab's game object under this transform: position zero, rotation
    // identity, the prefab's local scale. The prefab must be set and carry the placed type.
    ScriptObject* NewObject();
    void Start();

    bool m_createObjectOnStart = false;
    RevazErevav::Component* m_prefab = nullptr;
    RevazErevav::Component* m_object = nullptr;
};

// Gives a prefab placement the class it places and a typed read of the managed object.
template <class T>
class PrefabPlacementOf : public PrefabGenericObjectPlacement
{
    SCRIPT_CLASS_HELPER(PrefabPlacementOf, PrefabGenericObjectPlacement)
public:
    const ScriptClass* ObjectType() const override { return ScriptClassOf<T>(); }
    T* TypedManagedObject() { return FrameworkViewAs<T>(this->get_ManagedObject()); }
};
