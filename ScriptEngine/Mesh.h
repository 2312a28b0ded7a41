// The script-side mesh: an engine Mesh behind a script object. Scripts and kits reach its
// geometry through the internal calls of RevazErevav.Mesh (Platform/ScriptRuntime/InternalCalls/
// MeshCalls.h); this class carries only the object's own fields.
#pragma once

#include "ScriptEngine/ObjectModel.h"

namespace RevazErevav
{
class Mesh : public Object
{
    SCRIPT_CLASS(Mesh, Object, kEngineAssemblyName, "RevazErevav", "Mesh")
};
}
