/*
 * Moves components under a parking transform on Retain and back to the scene root on Release;
 * objects that are not components are left untouched.
 */
#include "Game/Framework/ObjectLifecycle/DarevComponentRetainer.h"

#include "Game/Framework/ObjectLifecycle/ObjectPoolSupport.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::ObjectLifecycle
{
void DarevComponentRetainer::Retain(ScriptObject* o)
{
    if (RevazErevav::Component* component = ComponentOf(o))
    {
        component->get_transform()->set_parent(m_parent);
        // Must follow set_parent: a local position is relative to the parent, so zero means the
        // origin of m_parent only once that is the parent.
        if (m_moveRetainedObjectsToRetainerOrigin)
            component->get_transform()->set_localPosition(RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
    }
}

void DarevComponentRetainer::Release(ScriptObject* o)
{
    if (RevazErevav::Component* component = ComponentOf(o))
        component->get_transform()->set_parent(nullptr);
}
}

SCRIPT_MEMBERS(Corvane::ObjectLifecycle::DarevComponentRetainer)
{
    builder.Interface<Corvane::ObjectLifecycle::ObjectRetainer>();
    SCRIPT_FIELD(m_parent).Private();
    SCRIPT_FIELD(m_moveRetainedObjectsToRetainerOrigin).Private();
}
