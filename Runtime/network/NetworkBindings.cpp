/*
 * Connects the script call for network instantiation to the network manager. The handler turns the
 * script's prefab and placement into engine types, and two static tables list it under its script
 * class for whoever registers the internal calls.
 */
#include "Runtime/network/NetworkBindings.h"

#include "Platform/ScriptRuntime/InternalCalls/NetworkCalls.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/network/NetworkManager.h"
#include "Runtime/scripting/InternalCallGroups.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

namespace NetworkBindingsDetail
{
// RevazErevav.Network

ScriptingObjectPtr Network_INTERNAL_CALL_Instantiate(ScriptingObjectPtr prefab, const ScriptRecords::Vector3& position,
                                                     const ScriptRecords::Quaternion& rotation, int32_t group)
{
    // The prefab is checked first: a dead one raises whether or not a network manager runs.
    Object& source = ScriptingObjectToObjectOrThrow<Object>(prefab);
    // Without a manager the script gets null and nothing is logged here.
    NetworkManager* manager = GetNetworkManager();
    if (manager == nullptr)
        return nullptr;
    // The manager also returns null when it refuses the request, for instance while disconnected.
    return GetScriptingWrapper(manager->Instantiate(source, group, Vector3f(position.x, position.y, position.z),
                                                    Quaternionf(rotation.x, rotation.y, rotation.z, rotation.w)));
}

const InternalCallEntry kNetworkCalls[] = {
    BindInternalCall<InternalCalls::Network::INTERNAL_CALL_Instantiate>(&Network_INTERNAL_CALL_Instantiate),
};

const InternalCallGroup kNetworkBindingGroups[] = {
    {"RevazErevav.Network", kNetworkCalls},
};
}

// The span points at a static table, so it stays valid after the call returns.
std::span<const InternalCallGroup> GetNetworkBindingGroups()
{
    return NetworkBindingsDetail::kNetworkBindingGroups;
}
