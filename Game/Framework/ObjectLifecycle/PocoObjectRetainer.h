// The retainer of plain objects, which need nothing done when they park or leave.
#pragma once

#include "Game/Framework/ObjectLifecycle/ObjectPoolFaces.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::ObjectLifecycle
{
class PocoObjectRetainer : public ScriptObject, public virtual ObjectRetainer
{
    SCRIPT_CLASS(PocoObjectRetainer, ScriptObject, kGameAssemblyName, "Corvane.ObjectLifecycle",
                 "PocoObjectRetainer`1")
public:
    void Retain(ScriptObject*) override {}
    void Release(ScriptObject*) override {}
};
}
