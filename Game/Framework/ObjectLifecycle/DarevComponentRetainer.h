// Parks components under a parent transform; released ones go to the scene root.
#pragma once

#include "Game/Framework/ObjectLifecycle/ObjectPoolFaces.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::ObjectLifecycle
{
// Serves as the retainer of a GenericObjectPool: Retain runs when an object is returned, Release
// just before it is activated for a new lease.
class DarevComponentRetainer : public ScriptObject, public virtual ObjectRetainer
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(DarevComponentRetainer, ScriptObject, kGameAssemblyName, "Corvane.ObjectLifecycle",
                                   "DarevComponentRetainer`1")
public:
    explicit DarevComponentRetainer(RevazErevav::Transform* parent, bool moveRetainedObjectsToRetainerOrigin = false)
        : m_parent(parent), m_moveRetainedObjectsToRetainerOrigin(moveRetainedObjectsToRetainerOrigin)
    {
    }
    // Without a parent, Retain puts objects at the scene root, just where Release puts them.
    DarevComponentRetainer() = default;

    void Retain(ScriptObject* o) override;
    void Release(ScriptObject* o) override;

    RevazErevav::Transform* m_parent = nullptr;
    // When false, Retain changes the parent only; when true it also zeroes the local position each
    // time.
    bool m_moveRetainedObjectsToRetainerOrigin = false;
};
}
