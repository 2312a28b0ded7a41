/*
 * Lets scripts read and write a mesh filter's two mesh properties. Each function turns the script
 * objects into engine objects, calls the filter and, for a getter, wraps the result for the
 * script. A table pairs the functions with their declared internal calls, and a named group
 * carries the table to registration.
 */
#include "Runtime/camera/renderers/MeshFilterBindings.h"

#include "Platform/ScriptRuntime/InternalCalls/MeshFilterCalls.h"
#include "Runtime/camera/renderers/MeshFilter.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

namespace mesh_filter_bindings
{
MeshFilter& ScriptMeshFilterOf(ScriptingObjectPtr self)
{
    // The result is a reference, so the four calls below use the filter without a null check.
    return ScriptingObjectToObjectOrThrow<MeshFilter>(self);
}

ScriptingObjectPtr MeshFilter_get_sharedMesh(ScriptingObjectPtr self)
{
    return GetScriptingWrapper(ScriptMeshFilterOf(self).GetSharedMesh());
}

void MeshFilter_set_sharedMesh(ScriptingObjectPtr self, ScriptingObjectPtr mesh)
{
    Mesh* engineMesh = ScriptingObjectToObject<Mesh>(mesh);
    // The filter takes the shared mesh by instance ID, so a null mesh is passed on as ID 0.
    ScriptMeshFilterOf(self).SetSharedMesh(engineMesh != nullptr ? engineMesh->GetInstanceID() : 0);
}

ScriptingObjectPtr MeshFilter_get_mesh(ScriptingObjectPtr self)
{
    return GetScriptingWrapper(ScriptMeshFilterOf(self).GetInstantiatedMesh());
}

void MeshFilter_set_mesh(ScriptingObjectPtr self, ScriptingObjectPtr mesh)
{
    ScriptMeshFilterOf(self).SetInstantiatedMesh(ScriptingObjectToObject<Mesh>(mesh));
}

const InternalCallEntry kMeshFilterCalls[] = {
    BindInternalCall<InternalCalls::MeshFilter::get_sharedMesh>(&MeshFilter_get_sharedMesh),
    BindInternalCall<InternalCalls::MeshFilter::set_sharedMesh>(&MeshFilter_set_sharedMesh),
    BindInternalCall<InternalCalls::MeshFilter::get_mesh>(&MeshFilter_get_mesh),
    BindInternalCall<InternalCalls::MeshFilter::set_mesh>(&MeshFilter_set_mesh),
};

const InternalCallGroup kMeshFilterGroups[] = {
    {"RevazErevav.MeshFilter", kMeshFilterCalls},
};
}

std::span<const InternalCallGroup> GetMeshFilterBindingGroups()
{
    // The span only points at the array, which has static storage and so outlives the call.
    return mesh_filter_bindings::kMeshFilterGroups;
}

void RegisterMeshFilterBindings()
{
    RegisterInternalCallGroups(GetMeshFilterBindingGroups());
}
