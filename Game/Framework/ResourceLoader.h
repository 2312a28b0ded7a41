// A local loader that loads an asset from the resources by its path.
#pragma once

#include "Game/Framework/FakeWaitLoader.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptMetadata.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane
{
class ResourceLoader : public FakeWaitLoader
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ResourceLoader, FakeWaitLoader, kGameAssemblyName, "Corvane", "ResourceLoader`1")
public:
    ResourceLoader(const ScriptClass* objectType, ScriptString* resourcePath, float wait = 0.0f)
        : FakeWaitLoader(objectType, wait), m_resourcePath(resourcePath)
    {
    }
    ResourceLoader() = default;
    ScriptObject* DoLoadObject() override;
    // Unloads a loaded asset; prefab objects and components are left alone.
    void DestroyLoadedObject() override;

    ScriptString* m_resourcePath = nullptr;
};
}
