// The internal calls of RevazErevav.Mesh: lookup names and signatures, shared by the engine's
// bindings and the script side's call sites. Arrays hold Vector3, Vector2, Vector4, Color,
// Color32, Matrix4x4, BoneWeight or CombineInstance records or Int32 values as each call names.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Mesh
{
DECLARE_INTERNAL_CALL(Internal_Create, "RevazErevav.Mesh::Internal_Create(RevazErevav.Mesh)", void(ScriptObject*));
DECLARE_INTERNAL_CALL(Clear, "RevazErevav.Mesh::Clear(System.Boolean)", void(ScriptObject*, bool));
DECLARE_INTERNAL_CALL(get_vertices, "RevazErevav.Mesh::get_vertices()", ScriptArray*(ScriptObject*));
DECLARE_INTERNAL_CALL(set_vertices, "RevazErevav.Mesh::set_vertices(RevazErevav.Vector3[])",
                      void(ScriptObject*, ScriptArray*));
DECLARE_INTERNAL_CALL(set_normals, "RevazErevav.Mesh::set_normals(RevazErevav.Vector3[])",
                      void(ScriptObject*, ScriptArray*));
DECLARE_INTERNAL_CALL(set_tangents, "RevazErevav.Mesh::set_tangents(RevazErevav.Vector4[])",
                      void(ScriptObject*, ScriptArray*));
DECLARE_INTERNAL_CALL(set_uv, "RevazErevav.Mesh::set_uv(RevazErevav.Vector2[])", void(ScriptObject*, ScriptArray*));
DECLARE_INTERNAL_CALL(set_uv2, "RevazErevav.Mesh::set_uv2(RevazErevav.Vector2[])", void(ScriptObject*, ScriptArray*));
DECLARE_INTERNAL_CALL(set_colors, "RevazErevav.Mesh::set_colors(RevazErevav.Color[])",
                      void(ScriptObject*, ScriptArray*));
DECLARE_INTERNAL_CALL(set_colors32, "RevazErevav.Mesh::set_colors32(RevazErevav.Color32[])",
                      void(ScriptObject*, ScriptArray*));
DECLARE_INTERNAL_CALL(INTERNAL_get_bounds, "RevazErevav.Mesh::INTERNAL_get_bounds(RevazErevav.Bounds&)",
                      void(ScriptObject*, ScriptRecords::Bounds&));
DECLARE_INTERNAL_CALL(INTERNAL_set_bounds, "RevazErevav.Mesh::INTERNAL_set_bounds(RevazErevav.Bounds&)",
                      void(ScriptObject*, ScriptRecords::Bounds&));
DECLARE_INTERNAL_CALL(RecalculateBounds, "RevazErevav.Mesh::RecalculateBounds()", void(ScriptObject*));
DECLARE_INTERNAL_CALL(RecalculateNormals, "RevazErevav.Mesh::RecalculateNormals()", void(ScriptObject*));
DECLARE_INTERNAL_CALL(Optimize, "RevazErevav.Mesh::Optimize()", void(ScriptObject*));
DECLARE_INTERNAL_CALL(set_triangles, "RevazErevav.Mesh::set_triangles(System.Int32[])",
                      void(ScriptObject*, ScriptArray*));
DECLARE_INTERNAL_CALL(SetTriangles, "RevazErevav.Mesh::SetTriangles(System.Int32[],System.Int32)",
                      void(ScriptObject*, ScriptArray*, int32_t));
DECLARE_INTERNAL_CALL(get_vertexCount, "RevazErevav.Mesh::get_vertexCount()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(set_subMeshCount, "RevazErevav.Mesh::set_subMeshCount(System.Int32)",
                      void(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(set_bindposes, "RevazErevav.Mesh::set_bindposes(RevazErevav.Matrix4x4[])",
                      void(ScriptObject*, ScriptArray*));
DECLARE_INTERNAL_CALL(set_boneWeights, "RevazErevav.Mesh::set_boneWeights(RevazErevav.BoneWeight[])",
                      void(ScriptObject*, ScriptArray*));
DECLARE_INTERNAL_CALL(CombineMeshes,
                      "RevazErevav.Mesh::CombineMeshes(RevazErevav.CombineInstance[],System.Boolean,System.Boolean)",
                      void(ScriptObject*, ScriptArray*, bool, bool));
DECLARE_INTERNAL_CALL(MarkDynamic, "RevazErevav.Mesh::MarkDynamic()", void(ScriptObject*));
}
