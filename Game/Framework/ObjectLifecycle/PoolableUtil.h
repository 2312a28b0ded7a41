// What a poolable's deletion means: back to its pool through the deletion callback, or destroyed
// for good.
#pragma once

#include "Game/Framework/ObjectLifecycle/ObjectPoolFaces.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::ObjectLifecycle
{
class PoolableUtil : public ScriptObject
{
    SCRIPT_CLASS(PoolableUtil, ScriptObject, kGameAssemblyName, "Corvane.ObjectLifecycle", "PoolableUtil")
public:
    // Back to its pool through the deletion callback; without one a component's engine object
    // is destroyed, any other object left to the collector.
    static void Delete(Poolable* p);
    // Destroyed for good: the callback cleared first.
    static void Destroy(Poolable* p);
};
}
