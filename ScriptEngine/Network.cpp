/*
 * Instantiates a prefab over the network in two steps: the public call receives position and
 * rotation by value, and the private one passes references to those copies on to the engine.
 */
#include "ScriptEngine/Network.h"

#include "Platform/ScriptRuntime/InternalCalls/NetworkCalls.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
Object* Network::Instantiate(Object* prefab, Vector3 position, Quaternion rotation, int32_t group)
{
    return INTERNAL_CALL_Instantiate(prefab, position, rotation, group);
}

Object* Network::INTERNAL_CALL_Instantiate(Object* prefab, Vector3& position, Quaternion& rotation, int32_t group)
{
    // The engine's result is cast to Object without a check; null stays null.
    return static_cast<Object*>(
        CallEngine<InternalCalls::Network::INTERNAL_CALL_Instantiate>(prefab, position, rotation, group));
}

SCRIPT_MEMBERS(Network)
{
    SCRIPT_METHOD(Instantiate);
    SCRIPT_METHOD(INTERNAL_CALL_Instantiate).Private();
}
}
