// The base of a plain poolable object: its deletion callback, and a delete that goes back to its
// pool.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/ObjectLifecycle/ObjectPoolFaces.h"

namespace Corvane::ObjectLifecycle
{
class PoolableBase : public ScriptObject, public virtual Poolable
{
    SCRIPT_CLASS(PoolableBase, ScriptObject, kGameAssemblyName, "Corvane.ObjectLifecycle", "PoolableBase")
public:
    CvCallback* get_deletionDelegate() override { return deletionDelegate; }
    void set_deletionDelegate(CvCallback* value) override { deletionDelegate = value; }
    void Activate() override {}
    void Passivate() override {}
    void Delete() override;

    CvCallback* deletionDelegate = nullptr;
};
}
