// A poolable script component: activated and passivated by its object's active flag.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/ObjectLifecycle/ObjectPoolFaces.h"
#include "Game/Framework/ObjectLifecycle/PoolableUtil.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

class CvPoolableBase : public RevazErevav::ScriptBehaviour, public virtual Corvane::ObjectLifecycle::Poolable
{
    SCRIPT_CLASS(CvPoolableBase, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvPoolableBase")
public:
    CvCallback* get_deletionDelegate() override { return deletionDelegate; }
    void set_deletionDelegate(CvCallback* value) override { deletionDelegate = value; }
    // Switches the whole game object, so sibling components and children are affected as well.
    void Activate() override { get_gameObject()->SetActive(true); }
    void Passivate() override { get_gameObject()->SetActive(false); }
    // Runs the deletion callback if one is set, which for a pooled object means a return to its
    // pool; otherwise the game object is destroyed.
    void Delete() override { Corvane::ObjectLifecycle::PoolableUtil::Delete(this); }

    // Set by GenericObjectPool when it makes a record for this object.
    CvCallback* deletionDelegate = nullptr;
};
