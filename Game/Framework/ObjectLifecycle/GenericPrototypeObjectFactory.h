// New objects after a prototype: a copy of a component's engine object, or a new object of
// another prototype's run-time class made by its parameterless constructor.
#pragma once

#include "Game/Framework/ObjectLifecycle/ObjectPoolFaces.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptMetadata.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::ObjectLifecycle
{
class GenericPrototypeObjectFactory : public ScriptObject, public virtual ObjectFactory
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(GenericPrototypeObjectFactory, ScriptObject, kGameAssemblyName,
                                   "Corvane.ObjectLifecycle", "GenericPrototypeObjectFactory`1")
public:
    explicit GenericPrototypeObjectFactory(ScriptObject* prototype) : m_prototype(prototype) {}
    GenericPrototypeObjectFactory() = default;

    ScriptObject* GetInstance() override;
    virtual void InitInstance(ScriptObject*) {}

    ScriptClass* m_constructor = nullptr;
    ScriptObject* m_prototype = nullptr;
};
}
