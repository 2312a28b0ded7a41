// The legacy networking's one script call: instantiating a prefab on every peer of a group.
#pragma once

#include <cstdint>

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Quaternion.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
class Network : public ScriptObject
{
    SCRIPT_CLASS(Network, ScriptObject, kEngineAssemblyName, "RevazErevav", "Network")
public:
    // The new object, or null when the network manager refuses (or there is none); a null or
    // destroyed prefab raises the null-object exception.
    static Object* Instantiate(Object* prefab, Vector3 position, Quaternion rotation, int32_t group);

private:
    static Object* INTERNAL_CALL_Instantiate(Object* prefab, Vector3& position, Quaternion& rotation, int32_t group);
};
}
