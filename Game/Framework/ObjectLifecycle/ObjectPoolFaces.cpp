/*
 * Registers the pool contracts with the script runtime; the bodies are empty because these
 * interfaces declare methods and no fields.
 */
#include "Game/Framework/ObjectLifecycle/ObjectPoolFaces.h"

SCRIPT_MEMBERS(Corvane::ObjectLifecycle::Poolable) {}
SCRIPT_MEMBERS(Corvane::ObjectLifecycle::ObjectFactory) {}
SCRIPT_MEMBERS(Corvane::ObjectLifecycle::ObjectPool) {}
SCRIPT_MEMBERS(Corvane::ObjectLifecycle::ObjectPoolStats) {}
SCRIPT_MEMBERS(Corvane::ObjectLifecycle::ObjectRetainer) {}
SCRIPT_MEMBERS(Corvane::ObjectLifecycle::TypedObjectPool) {}
SCRIPT_MEMBERS(Corvane::ObjectLifecycle::MultitypeObjectPool) {}
