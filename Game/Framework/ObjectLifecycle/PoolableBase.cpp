/*
 * A plain poolable leaves deletion to the shared rule in PoolableUtil, and its deletion callback
 * is registered as not serialized.
 */
#include "Game/Framework/ObjectLifecycle/PoolableBase.h"

#include "Game/Framework/ObjectLifecycle/PoolableUtil.h"

namespace Corvane::ObjectLifecycle
{
void PoolableBase::Delete()
{
    PoolableUtil::Delete(this);
}
}

SCRIPT_MEMBERS(Corvane::ObjectLifecycle::PoolableBase)
{
    builder.Interface<Corvane::ObjectLifecycle::Poolable>();
    SCRIPT_FIELD(deletionDelegate).NotSerialized();
}
