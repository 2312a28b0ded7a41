// A local loader that always fails.
#pragma once

#include "Game/Framework/FakeWaitLoader.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptMetadata.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane
{
class FailLoader : public FakeWaitLoader
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FailLoader, FakeWaitLoader, kGameAssemblyName, "Corvane", "FailLoader`1")
public:
    FailLoader(const ScriptClass* objectType, float wait) : FakeWaitLoader(objectType, wait) {}
    FailLoader() = default;
    ScriptObject* DoLoadObject() override;
};
}
