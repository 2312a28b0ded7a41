// The base of the local loaders: the load finishes after an optional wait, on a host object
// "Loader-<T>" made on demand.
#pragma once

#include "Game/Framework/LoaderBase.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptMetadata.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane
{
class FakeWaitLoader : public LoaderBase
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FakeWaitLoader, LoaderBase, kGameAssemblyName, "Corvane", "FakeWaitLoader`1")
public:
    FakeWaitLoader(const ScriptClass* objectType, float wait)
    {
        m_objectType = objectType;
        addWaitSeconds = wait;
    }
    FakeWaitLoader() = default;

    void DestroyLoadedObject() override {}
    void ReleaseLoadedObject() override {}
    // The actual load; it ends by calling DispatchResult.
    virtual ScriptObject* DoLoadObject() = 0;
    // A failure sets isError; the host is destroyed. isError is "not success", so a success
    // after a failure reads false again.
    virtual void DispatchResult(bool success);
    ScriptObject* LoadRoutine() override;

    float addWaitSeconds = 0.0f;
};
}
