// The internal calls of RevazErevav.MeshFilter: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::MeshFilter
{
DECLARE_INTERNAL_CALL(get_sharedMesh, "RevazErevav.MeshFilter::get_sharedMesh()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(set_sharedMesh, "RevazErevav.MeshFilter::set_sharedMesh(RevazErevav.Mesh)",
                      void(ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(get_mesh, "RevazErevav.MeshFilter::get_mesh()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(set_mesh, "RevazErevav.MeshFilter::set_mesh(RevazErevav.Mesh)",
                      void(ScriptObject*, ScriptObject*));
}
