/*
 * Connects the script calls on asset bundles and their creation requests to engine functions. Each
 * function turns script arguments into engine ones, calls the engine and wraps the result for the
 * script. The call tables pair these functions with their declared calls, and the groups file the
 * tables under the script class names.
 */
#include "Runtime/assetbundles/AssetBundleBindings.h"

#include "Platform/ScriptRuntime/InternalCalls/AssetBundleCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/AssetBundleCreateRequestCalls.h"
#include "Runtime/assetbundles/AssetBundleCreateOperation.h"
#include "Runtime/assetbundles/AssetBundleLoading.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

namespace
{
ScriptingObjectPtr AssetBundle_Load(ScriptingObjectPtr self, ScriptString* name, ScriptingObjectPtr type)
{
    // Checked first, because the class lookup below needs a type object.
    RequireNotNull(type);
    AssetBundle& bundle = ScriptingObjectToObjectOrThrow<AssetBundle>(self);
    return GetScriptingWrapper(LoadNamedAsset(bundle, ScriptingStringToUTF8(name), ScriptingClassFromSystemType(type)));
}

// The request's operation; a request without one raises "GetRef" instead of being read.
AssetBundleCreateOperation& CreateOperationOrThrow(ScriptingObjectPtr self)
{
    // The offset is looked up once and reused by later calls. The cast does not check, so m_Ptr
    // must hold an AssetBundleCreateOperation.
    static const int32_t offset = ScriptingEngineFieldOffset("AsyncOperation", "m_Ptr");
    return *static_cast<AssetBundleCreateOperation*>(ScriptingRawPointerOrThrow(self, offset));
}

ScriptingObjectPtr AssetBundleCreateRequest_get_assetBundle(ScriptingObjectPtr self)
{
    const InstanceID bundle = CreateOperationOrThrow(self).GetAssetBundle().GetInstanceID();
    // Id 0, as it is before the bundle is made, gives the script null.
    return bundle != 0 ? GetScriptingWrapperByInstanceID(bundle) : nullptr;
}

void AssetBundleCreateRequest_DisableCompatibilityChecks(ScriptingObjectPtr self)
{
    CreateOperationOrThrow(self).DisableCompatibilityChecks();
}

const InternalCallEntry kAssetBundleCalls[] = {
    BindInternalCall<InternalCalls::AssetBundle::Load>(&AssetBundle_Load),
};

const InternalCallEntry kAssetBundleCreateRequestCalls[] = {
    BindInternalCall<InternalCalls::AssetBundleCreateRequest::get_assetBundle>(&AssetBundleCreateRequest_get_assetBundle),
    BindInternalCall<InternalCalls::AssetBundleCreateRequest::DisableCompatibilityChecks>(&AssetBundleCreateRequest_DisableCompatibilityChecks),
};

const InternalCallGroup kAssetBundleBindingGroups[] = {
    {"RevazErevav.AssetBundle", kAssetBundleCalls},
    {"RevazErevav.AssetBundleCreateRequest", kAssetBundleCreateRequestCalls},
};
}

std::span<const InternalCallGroup> GetAssetBundleBindingGroups()
{
    // The array has static storage, so the returned span stays valid while the program runs.
    return kAssetBundleBindingGroups;
}
