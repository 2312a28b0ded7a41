/*
 * Registers the view as poolable and keeps its deletion callback out of serialized data.
 */
#include "Game/Framework/PoolableView.h"

#include "Game/Framework/ObjectLifecycle/ObjectPoolFaces.h"

SCRIPT_MEMBERS(PoolableView)
{
    builder.Interface<Corvane::ObjectLifecycle::Poolable>();
    SCRIPT_FIELD(deletionDelegate).NotSerialized();
}
