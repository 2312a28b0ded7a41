/*
 * Adapts four script calls to engine functions. The wrappers check or convert arguments as each
 * call needs (type checks, script strings to UTF-8, script objects to engine objects) and hand the
 * work on. Their addresses sit in kResourcesCalls, which kResourcesBindingGroups ties to the
 * script class name. GetResourcesBindingGroups returns a view of that static table, so the caller
 * owns nothing.
 */
#include "Runtime/settings/ResourcesBindings.h"

#include "Platform/ScriptRuntime/InternalCalls/ResourcesCalls.h"
#include "Runtime/scripting/ScriptObjectDestruction.h"
#include "Runtime/scripting/ScriptingExceptions.h"
#include "Runtime/scripting/ScriptingObjectSearches.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/serialize/ResourceManager.h"
#include "Runtime/settings/BuiltinResourceManager.h"
#include "Runtime/settings/ResourceScripting.h"

namespace
{
ScriptingObjectPtr Resources_Load(ScriptString* path, ScriptingObjectPtr systemTypeInstance)
{
    // The type is checked before the manager is looked up, so a null type raises even when there
    // is no resource manager and the answer would be null.
    RequireNotNull(systemTypeInstance);
    const ResourceManager* resources = GetResourceManagerPtr();
    if (resources == nullptr)
        return nullptr;
    return LoadResourceOfType(*resources, systemTypeInstance, ScriptingStringToUTF8(path));
}

ScriptArray* Resources_FindObjectsOfTypeAll(ScriptingObjectPtr type)
{
    return FindAllObjectsOfType(type, kFindAllLoadedObjects);
}

ScriptingObjectPtr Resources_GetBuiltinResource(ScriptingObjectPtr type, ScriptString* path)
{
    // Checked before the name is converted, so a null type together with an empty name raises the
    // null-reference error and not "Invalid path".
    RequireNotNull(type);
    return GetBuiltinResource(GetBuiltinResourceManager(), type, ScriptingStringToUTF8(path));
}

// The checked unload: game objects, components and bundles are refused with a logged error.
void Resources_UnloadAsset(ScriptingObjectPtr assetToUnload)
{
    UnloadObjectImmediately(ScriptingObjectToObject(assetToUnload));
}

const InternalCallEntry kResourcesCalls[] = {
    BindInternalCall<InternalCalls::Resources::Load>(&Resources_Load),
    BindInternalCall<InternalCalls::Resources::FindObjectsOfTypeAll>(&Resources_FindObjectsOfTypeAll),
    BindInternalCall<InternalCalls::Resources::GetBuiltinResource>(&Resources_GetBuiltinResource),
    BindInternalCall<InternalCalls::Resources::UnloadAsset>(&Resources_UnloadAsset),
};

const InternalCallGroup kResourcesBindingGroups[] = {
    {"RevazErevav.Resources", kResourcesCalls},
};
}

std::span<const InternalCallGroup> GetResourcesBindingGroups()
{
    return kResourcesBindingGroups;
}
