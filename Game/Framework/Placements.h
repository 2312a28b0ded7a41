// Prefab placements: components that stand where an object will appear and make it on demand
// as a copy of a prefab (PrefabGenericObjectPlacement and its instances for transforms and
// animations), and PoolableView, a view an object pool can lease. Over the presenter contracts
// (Presenters.h) and the pools (ObjectLifecycle/ObjectPools.h).
//
// The generic placement is type-erased as the presenters are: it answers the class of the
// component it places (ObjectType) and keeps plain component references; PrefabPlacementOf<T>
// fills the class and gives a typed read.
#pragma once

#include "Game/Framework/ObjectLifecycle/ObjectPools.h"
#include "Game/Framework/Presenters.h"
#include "ScriptEngine/AnimationTypes.h"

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

class PrefabTransformPlacement : public PrefabPlacementOf<RevazErevav::Transform>
{
    SCRIPT_CLASS(PrefabTransformPlacement, PrefabGenericObjectPlacement, kGameAssemblyName, "",
                 "PrefabTransformPlacement")
};

class AnimationPlacement : public PrefabPlacementOf<RevazErevav::Animation>
{
    SCRIPT_CLASS(AnimationPlacement, PrefabGenericObjectPlacement, kGameAssemblyName, "", "AnimationPlacement")
};

// A view an object pool can lease: its game object's active flag follows activation, and
// deleting it hands it back to its pool (or destroys it when it has none).
class PoolableView : public MBView, public virtual Corvane::ObjectLifecycle::Poolable
{
    SCRIPT_CLASS(PoolableView, MBView, kGameAssemblyName, "", "PoolableView")
public:
    CvCallback* get_deletionDelegate() override { return deletionDelegate; }
    void set_deletionDelegate(CvCallback* value) override { deletionDelegate = value; }
    void Activate() override { get_gameObject()->SetActive(true); }
    void Passivate() override { get_gameObject()->SetActive(false); }
    void Delete() override { Corvane::ObjectLifecycle::PoolableUtil::Delete(this); }

    CvCallback* deletionDelegate = nullptr;
};
