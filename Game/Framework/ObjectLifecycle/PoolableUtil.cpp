/*
 * Delete prefers the deletion callback, and only without one does it destroy the game object of a
 * live component. Destroy reuses that path by removing the callback and then deleting.
 */
#include "Game/Framework/ObjectLifecycle/PoolableUtil.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/ObjectLifecycle/ObjectPoolSupport.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::ObjectLifecycle
{
void PoolableUtil::Delete(Poolable* p)
{
    if (p == nullptr)
        return;
    if (CvCallback* callback = p->get_deletionDelegate())
    {
        callback->Call<void>();
        return;
    }
    RevazErevav::Component* component = ComponentOf(FrameworkObjectOf(p));
    if (component != nullptr && Framework::IsAlive(component) && Framework::IsAlive(component->get_gameObject()))
        RevazErevav::Object::Destroy(component->get_gameObject());
}

void PoolableUtil::Destroy(Poolable* p)
{
    if (p == nullptr)
        return;
    // Cleared before Delete, which would otherwise find the callback and hand the object back to
    // its pool.
    p->set_deletionDelegate(nullptr);
    p->Delete();
}
}

SCRIPT_MEMBERS(Corvane::ObjectLifecycle::PoolableUtil) {}
