// A local loader that answers an object it was given.
#pragma once

#include "Game/Framework/FakeWaitLoader.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptMetadata.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane
{
class LocalAssetLoader : public FakeWaitLoader
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(LocalAssetLoader, FakeWaitLoader, kGameAssemblyName, "Corvane", "LocalAssetLoader`1")
public:
    // A null asset is accepted here and shows up only as a failed result in DoLoadObject.
    LocalAssetLoader(const ScriptClass* objectType, ScriptObject* asset, float wait = 0.0f)
        : FakeWaitLoader(objectType, wait)
    {
        // Set in the body because this class does not declare loadedObject, so the initialiser
        // list cannot name it.
        loadedObject = asset;
    }
    LocalAssetLoader() = default;
    ScriptObject* DoLoadObject() override;
};
}
