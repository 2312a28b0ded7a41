// The script-side mesh: an engine Mesh behind a script object, its geometry set and read through
// the internal calls of RevazErevav.Mesh. Beside it the two value structs those calls take in
// arrays: a vertex's bone weights and one source of a combination.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/ValueRecord.h"
#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Color.h"
#include "ScriptEngine/Values/Matrix4x4.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
struct BoneWeight
{
    SCRIPT_STRUCT(BoneWeight, kEngineAssemblyName, "RevazErevav", "BoneWeight")
public:
    float m_Weight0, m_Weight1, m_Weight2, m_Weight3;
    int32_t m_BoneIndex0, m_BoneIndex1, m_BoneIndex2, m_BoneIndex3;

    float get_weight0() const { return m_Weight0; }
    void set_weight0(float value) { m_Weight0 = value; }
    float get_weight1() const { return m_Weight1; }
    void set_weight1(float value) { m_Weight1 = value; }
    float get_weight2() const { return m_Weight2; }
    void set_weight2(float value) { m_Weight2 = value; }
    float get_weight3() const { return m_Weight3; }
    void set_weight3(float value) { m_Weight3 = value; }
    int32_t get_boneIndex0() const { return m_BoneIndex0; }
    void set_boneIndex0(int32_t value) { m_BoneIndex0 = value; }
    int32_t get_boneIndex1() const { return m_BoneIndex1; }
    void set_boneIndex1(int32_t value) { m_BoneIndex1 = value; }
    int32_t get_boneIndex2() const { return m_BoneIndex2; }
    void set_boneIndex2(int32_t value) { m_BoneIndex2 = value; }
    int32_t get_boneIndex3() const { return m_BoneIndex3; }
    void set_boneIndex3(int32_t value) { m_BoneIndex3 = value; }

    // Exact: the bone indices and then the weights as a Vector4's Equals.
    bool Equals(ScriptObject* other) const;
    int32_t GetHashCode() const;
    // Exact bone indices, weights compared as Vector4s with ==, which tolerates tiny differences.
    static bool op_Equality(BoneWeight lhs, BoneWeight rhs);
    static bool op_Inequality(BoneWeight lhs, BoneWeight rhs) { return !op_Equality(lhs, rhs); }
};

class Mesh;

// The mesh by instance id (0 for none), its sub-mesh and the matrix placing it.
struct CombineInstance
{
    SCRIPT_STRUCT(CombineInstance, kEngineAssemblyName, "RevazErevav", "CombineInstance")
public:
    int32_t m_MeshInstanceID;
    int32_t m_SubMeshIndex;
    Matrix4x4 m_Transform;

    // A null or destroyed mesh stores instance id 0.
    void set_mesh(Mesh* value);
    void set_transform(Matrix4x4 value) { m_Transform = value; }
};

class Mesh : public Object
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Mesh, Object, kEngineAssemblyName, "RevazErevav", "Mesh")
public:
    // Makes the engine mesh behind the new script mesh.
    Mesh();

    void Clear(bool keepVertexLayout);
    void Clear() { Clear(true); }
    // An unreadable mesh logs and answers an empty array.
    ScriptArrayOf<Vector3>* get_vertices();
    void set_vertices(ScriptArrayOf<Vector3>* value);
    void set_normals(ScriptArrayOf<Vector3>* value);
    void set_tangents(ScriptArrayOf<Vector4>* value);
    void set_uv(ScriptArrayOf<Vector2>* value);
    void set_uv2(ScriptArrayOf<Vector2>* value);
    void set_colors(ScriptArrayOf<Color>* value);
    void set_colors32(ScriptArrayOf<Color32>* value);
    Bounds get_bounds();
    void set_bounds(Bounds value);
    // The calls under the bounds property, which scripts may also call by themselves.
    void INTERNAL_get_bounds(Bounds& value);
    void INTERNAL_set_bounds(Bounds& value);
    void RecalculateBounds();
    void RecalculateNormals();
    void Optimize();
    void MarkDynamic();
    void set_triangles(ScriptArrayOf<int32_t>* value);
    void SetTriangles(ScriptArrayOf<int32_t>* triangles, int32_t submesh);
    int32_t get_vertexCount();
    void set_subMeshCount(int32_t value);
    void CombineMeshes(ScriptArrayOf<CombineInstance>* combine, bool mergeSubMeshes, bool useMatrices);
    void set_boneWeights(ScriptArrayOf<BoneWeight>* value);
    void set_bindposes(ScriptArrayOf<Matrix4x4>* value);

    static void Internal_Create(Mesh* mono);
};

SCRIPT_VALUE_RECORD(BoneWeight, ScriptRecords::BoneWeight);
SCRIPT_VALUE_RECORD(CombineInstance, ScriptRecords::CombineInstance);
}
