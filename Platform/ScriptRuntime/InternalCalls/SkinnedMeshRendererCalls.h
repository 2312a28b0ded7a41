// The internal calls of RevazErevav.SkinnedMeshRenderer: lookup names and signatures, shared by
// the engine's bindings and the script side's call sites.
#pragma once

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::SkinnedMeshRenderer
{
DECLARE_INTERNAL_CALL(get_sharedMesh, "RevazErevav.SkinnedMeshRenderer::get_sharedMesh()",
                      ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(set_sharedMesh, "RevazErevav.SkinnedMeshRenderer::set_sharedMesh(RevazErevav.Mesh)",
                      void(ScriptObject*, ScriptObject*));
}
