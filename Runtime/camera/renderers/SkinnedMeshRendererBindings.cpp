/*
 * Ties the managed get_sharedMesh and set_sharedMesh calls to native functions, which resolve the
 * renderer and pass the mesh through GetMesh and SetMesh; the calls work only after the
 * registration function has handed the group table over.
 */
#include "Runtime/camera/renderers/SkinnedMeshRendererBindings.h"

#include "Platform/ScriptRuntime/InternalCalls/SkinnedMeshRendererCalls.h"
#include "Runtime/camera/renderers/SkinnedMeshRenderer.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

namespace skinned_mesh_renderer_bindings
{
ScriptingObjectPtr SkinnedMeshRenderer_get_sharedMesh(ScriptingObjectPtr self)
{
    return GetScriptingWrapper(ScriptingObjectToObjectOrThrow<SkinnedMeshRenderer>(self).GetMesh());
}

void SkinnedMeshRenderer_set_sharedMesh(ScriptingObjectPtr self, ScriptingObjectPtr mesh)
{
    // The renderer must resolve or the call throws, while the mesh goes through the conversion
    // without OrThrow, so SetMesh receives whatever that returns.
    ScriptingObjectToObjectOrThrow<SkinnedMeshRenderer>(self).SetMesh(ScriptingObjectToObject<Mesh>(mesh));
}

const InternalCallEntry kSkinnedMeshRendererCalls[] = {
    BindInternalCall<InternalCalls::SkinnedMeshRenderer::get_sharedMesh>(&SkinnedMeshRenderer_get_sharedMesh),
    BindInternalCall<InternalCalls::SkinnedMeshRenderer::set_sharedMesh>(&SkinnedMeshRenderer_set_sharedMesh),
};

const InternalCallGroup kSkinnedMeshRendererGroups[] = {
    {"RevazErevav.SkinnedMeshRenderer", kSkinnedMeshRendererCalls},
};
}

std::span<const InternalCallGroup> GetSkinnedMeshRendererBindingGroups()
{
    // The span views a constant array with static lifetime, so it can be kept.
    return skinned_mesh_renderer_bindings::kSkinnedMeshRendererGroups;
}

void RegisterSkinnedMeshRendererBindings()
{
    RegisterInternalCallGroups(GetSkinnedMeshRendererBindingGroups());
}
