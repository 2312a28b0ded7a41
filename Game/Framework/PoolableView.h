// A view an object pool can lease: its game object's active flag follows activation, and
// deleting it hands it back to its pool (or destroys it when it has none).
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/MBView.h"
#include "Game/Framework/ObjectLifecycle/ObjectPoolFaces.h"
#include "Game/Framework/ObjectLifecycle/PoolableUtil.h"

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
