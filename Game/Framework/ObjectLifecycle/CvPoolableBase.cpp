/*
 * Registers CvPoolableBase as a Poolable, with its deletion callback left unserialized.
 */
#include "Game/Framework/ObjectLifecycle/CvPoolableBase.h"

SCRIPT_MEMBERS(CvPoolableBase)
{
    builder.Interface<Corvane::ObjectLifecycle::Poolable>();
    SCRIPT_FIELD(deletionDelegate).NotSerialized();
}
