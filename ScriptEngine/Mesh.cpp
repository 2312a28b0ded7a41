// Members of Mesh, BoneWeight and CombineInstance.
#include "ScriptEngine/Mesh.h"

#include <cstddef>

#include "Platform/ScriptRuntime/InternalCalls/MeshCalls.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
// The engine reads arrays of these in place.
static_assert(sizeof(BoneWeight) == sizeof(ScriptRecords::BoneWeight) &&
                  offsetof(BoneWeight, m_BoneIndex0) == offsetof(ScriptRecords::BoneWeight, m_BoneIndex0),
              "value records keep the engine's layouts");
// Size and the matrix's offset are compared. The order of the two integers ahead of the matrix is
// not covered by this check, so keep it in step with the engine record by hand.
static_assert(sizeof(CombineInstance) == sizeof(ScriptRecords::CombineInstance) &&
                  offsetof(CombineInstance, m_Transform) == offsetof(ScriptRecords::CombineInstance, m_Transform),
              "value records keep the engine's layouts");

// Binds the members that scripts call by name to the C++ functions below.
SCRIPT_MEMBERS(Mesh)
{
    SCRIPT_METHOD(Internal_Create);
    // Clear is overloaded, so its address alone is ambiguous. The cast selects the overload, and
    // both are registered under the one script name.
    builder.Method<static_cast<void (Mesh::*)(bool)>(&Mesh::Clear)>("Clear");
    builder.Method<static_cast<void (Mesh::*)()>(&Mesh::Clear)>("Clear");
    SCRIPT_METHOD(get_vertices);
    SCRIPT_METHOD(set_vertices);
    SCRIPT_METHOD(set_normals);
    SCRIPT_METHOD(set_tangents);
    SCRIPT_METHOD(set_uv);
    SCRIPT_METHOD(set_uv2);
    SCRIPT_METHOD(set_colors);
    SCRIPT_METHOD(set_colors32);
    SCRIPT_METHOD(get_bounds);
    SCRIPT_METHOD(set_bounds);
    SCRIPT_METHOD(INTERNAL_get_bounds);
    SCRIPT_METHOD(INTERNAL_set_bounds);
    SCRIPT_METHOD(RecalculateBounds);
    SCRIPT_METHOD(RecalculateNormals);
    SCRIPT_METHOD(Optimize);
    SCRIPT_METHOD(MarkDynamic);
    SCRIPT_METHOD(set_triangles);
    SCRIPT_METHOD(SetTriangles);
    SCRIPT_METHOD(get_vertexCount);
    SCRIPT_METHOD(set_subMeshCount);
    SCRIPT_METHOD(CombineMeshes);
    SCRIPT_METHOD(set_boneWeights);
    SCRIPT_METHOD(set_bindposes);
}

Mesh::Mesh()
{
    // The engine is given this script object to attach its mesh to; nothing is returned. The other
    // members pass the same object as their receiver, so this call has to come first.
    Internal_Create(this);
}

void Mesh::Internal_Create(Mesh* mono)
{
    CallEngine<InternalCalls::Mesh::Internal_Create>(mono);
}

// The overload without an argument arrives here with true.
void Mesh::Clear(bool keepVertexLayout)
{
    CallEngine<InternalCalls::Mesh::Clear>(this, keepVertexLayout);
}

ScriptArrayOf<Vector3>* Mesh::get_vertices()
{
    // The second template argument names the pointer type the result is returned as. Calls with a
    // plain result, such as get_vertexCount, leave it out.
    return CallEngine<InternalCalls::Mesh::get_vertices, ScriptArrayOf<Vector3>*>(this);
}

// As in the other array setters, the array goes to the engine as given: neither null nor a length
// that differs from the other vertex arrays is tested on this side.
void Mesh::set_vertices(ScriptArrayOf<Vector3>* value)
{
    CallEngine<InternalCalls::Mesh::set_vertices>(this, value);
}

void Mesh::set_normals(ScriptArrayOf<Vector3>* value)
{
    CallEngine<InternalCalls::Mesh::set_normals>(this, value);
}

void Mesh::set_tangents(ScriptArrayOf<Vector4>* value)
{
    CallEngine<InternalCalls::Mesh::set_tangents>(this, value);
}

void Mesh::set_uv(ScriptArrayOf<Vector2>* value)
{
    CallEngine<InternalCalls::Mesh::set_uv>(this, value);
}

void Mesh::set_uv2(ScriptArrayOf<Vector2>* value)
{
    CallEngine<InternalCalls::Mesh::set_uv2>(this, value);
}

void Mesh::set_colors(ScriptArrayOf<Color>* value)
{
    CallEngine<InternalCalls::Mesh::set_colors>(this, value);
}

void Mesh::set_colors32(ScriptArrayOf<Color32>* value)
{
    CallEngine<InternalCalls::Mesh::set_colors32>(this, value);
}

Bounds Mesh::get_bounds()
{
    // The engine fills this local through the reference, so the value is initialised first and
    // never holds indeterminate bytes.
    Bounds value{};
    INTERNAL_get_bounds(value);
    return value;
}

void Mesh::set_bounds(Bounds value)
{
    // The by-value parameter gives the reference call an object of its own to bind to, so whatever
    // is done through that reference cannot reach the caller's Bounds.
    INTERNAL_set_bounds(value);
}

void Mesh::INTERNAL_get_bounds(Bounds& value)
{
    CallEngine<InternalCalls::Mesh::INTERNAL_get_bounds>(this, value);
}

void Mesh::INTERNAL_set_bounds(Bounds& value)
{
    CallEngine<InternalCalls::Mesh::INTERNAL_set_bounds>(this, value);
}

void Mesh::RecalculateBounds()
{
    CallEngine<InternalCalls::Mesh::RecalculateBounds>(this);
}

void Mesh::RecalculateNormals()
{
    CallEngine<InternalCalls::Mesh::RecalculateNormals>(this);
}

void Mesh::Optimize()
{
    CallEngine<InternalCalls::Mesh::Optimize>(this);
}

void Mesh::MarkDynamic()
{
    CallEngine<InternalCalls::Mesh::MarkDynamic>(this);
}

void Mesh::set_triangles(ScriptArrayOf<int32_t>* value)
{
    CallEngine<InternalCalls::Mesh::set_triangles>(this, value);
}

// Unlike set_triangles, names the sub-mesh to fill. The index is passed on without a range check
// here.
void Mesh::SetTriangles(ScriptArrayOf<int32_t>* triangles, int32_t submesh)
{
    CallEngine<InternalCalls::Mesh::SetTriangles>(this, triangles, submesh);
}

int32_t Mesh::get_vertexCount()
{
    return CallEngine<InternalCalls::Mesh::get_vertexCount>(this);
}

void Mesh::set_subMeshCount(int32_t value)
{
    CallEngine<InternalCalls::Mesh::set_subMeshCount>(this, value);
}

// The elements are read in place as engine records, which is why CombineInstance must keep the
// layout asserted above. Each names its source mesh by instance id, not by reference.
void Mesh::CombineMeshes(ScriptArrayOf<CombineInstance>* combine, bool mergeSubMeshes, bool useMatrices)
{
    CallEngine<InternalCalls::Mesh::CombineMeshes>(this, combine, mergeSubMeshes, useMatrices);
}

// The array holds BoneWeight records that the engine reads directly, so a field added to that
// struct would break this call as well as the layout assertion.
void Mesh::set_boneWeights(ScriptArrayOf<BoneWeight>* value)
{
    CallEngine<InternalCalls::Mesh::set_boneWeights>(this, value);
}

void Mesh::set_bindposes(ScriptArrayOf<Matrix4x4>* value)
{
    CallEngine<InternalCalls::Mesh::set_bindposes>(this, value);
}

bool BoneWeight::Equals(ScriptObject* other) const
{
    // Null and any other boxed type are unequal. The class test has to come before the unboxing,
    // because the pointer is then read as a BoneWeight without further checks.
    if (other == nullptr || ScriptRuntime::ObjectGetClass(other) != ScriptClassOf<BoneWeight>())
        return false;
    const auto* weight = static_cast<const BoneWeight*>(ScriptRuntime::ObjectUnbox(other));
    if (m_BoneIndex0 != weight->m_BoneIndex0 || m_BoneIndex1 != weight->m_BoneIndex1 ||
        m_BoneIndex2 != weight->m_BoneIndex2 || m_BoneIndex3 != weight->m_BoneIndex3)
        return false;
    // Each weight is compared by itself with the script runtime's float equality, not with the
    // tolerant Vector4 operator that op_Equality uses.
    return ScriptFloatEquals(m_Weight0, weight->m_Weight0) && ScriptFloatEquals(m_Weight1, weight->m_Weight1) &&
           ScriptFloatEquals(m_Weight2, weight->m_Weight2) && ScriptFloatEquals(m_Weight3, weight->m_Weight3);
}

int32_t BoneWeight::GetHashCode() const
{
    // Left shifts wrap as the script runtime's do.
    const auto shiftLeft = [](int32_t value, int bits) {
        // Shifting the unsigned form keeps large or negative values clear of the undefined
        // behaviour a signed left shift could have.
        return static_cast<int32_t>(static_cast<uint32_t>(value) << bits);
    };
    // Mixes the same eight values that Equals compares, each shifted differently so that position
    // counts: indices 1, 2 contribute 1 ^ 8 = 9, but 2, 1 contribute 2 ^ 4 = 6. Small indices
    // vanish in the right shifts: 0 to 3 in the third slot all add 0.
    return m_BoneIndex0 ^ shiftLeft(m_BoneIndex1, 2) ^ (m_BoneIndex2 >> 2) ^ (m_BoneIndex3 >> 1) ^
           shiftLeft(ScriptFloatHash(m_Weight0), 5) ^ shiftLeft(ScriptFloatHash(m_Weight1), 4) ^
           (ScriptFloatHash(m_Weight2) >> 4) ^ (ScriptFloatHash(m_Weight3) >> 3);
}

// Looser than Equals: two values whose weights differ by a tiny amount can be == here while Equals
// is false and their hash codes differ. Use Equals, not ==, where the result has to agree with
// hashing.
bool BoneWeight::op_Equality(BoneWeight lhs, BoneWeight rhs)
{
    return lhs.m_BoneIndex0 == rhs.m_BoneIndex0 && lhs.m_BoneIndex1 == rhs.m_BoneIndex1 &&
           lhs.m_BoneIndex2 == rhs.m_BoneIndex2 && lhs.m_BoneIndex3 == rhs.m_BoneIndex3 &&
           Vector4(lhs.m_Weight0, lhs.m_Weight1, lhs.m_Weight2, lhs.m_Weight3) ==
               Vector4(rhs.m_Weight0, rhs.m_Weight1, rhs.m_Weight2, rhs.m_Weight3);
}

void CombineInstance::set_mesh(Mesh* value)
{
    // The comparison is Object's own operator, not a pointer test, so a destroyed mesh is caught
    // as well, and it guards the GetInstanceID call. Only the number is stored; the record holds
    // no reference to the Mesh.
    m_MeshInstanceID = Object::op_Inequality(value, nullptr) ? value->GetInstanceID() : 0;
}

// The fields are public in C++ but registered as private, so scripts go through the accessors.
// They are listed in the struct's declaration order, weights before indices.
SCRIPT_MEMBERS(BoneWeight)
{
    SCRIPT_FIELD(m_Weight0).Private();
    SCRIPT_FIELD(m_Weight1).Private();
    SCRIPT_FIELD(m_Weight2).Private();
    SCRIPT_FIELD(m_Weight3).Private();
    SCRIPT_FIELD(m_BoneIndex0).Private();
    SCRIPT_FIELD(m_BoneIndex1).Private();
    SCRIPT_FIELD(m_BoneIndex2).Private();
    SCRIPT_FIELD(m_BoneIndex3).Private();
    SCRIPT_METHOD(get_weight0);
    SCRIPT_METHOD(set_weight0);
    SCRIPT_METHOD(get_weight1);
    SCRIPT_METHOD(set_weight1);
    SCRIPT_METHOD(get_weight2);
    SCRIPT_METHOD(set_weight2);
    SCRIPT_METHOD(get_weight3);
    SCRIPT_METHOD(set_weight3);
    SCRIPT_METHOD(get_boneIndex0);
    SCRIPT_METHOD(set_boneIndex0);
    SCRIPT_METHOD(get_boneIndex1);
    SCRIPT_METHOD(set_boneIndex1);
    SCRIPT_METHOD(get_boneIndex2);
    SCRIPT_METHOD(set_boneIndex2);
    SCRIPT_METHOD(get_boneIndex3);
    SCRIPT_METHOD(set_boneIndex3);
    SCRIPT_METHOD(Equals);
    SCRIPT_METHOD(GetHashCode);
    SCRIPT_METHOD(op_Equality);
    SCRIPT_METHOD(op_Inequality);
}

// Scripts can set the mesh and transform through setters; no getters are registered. The sub-mesh
// index appears as a private field without an accessor.
SCRIPT_MEMBERS(CombineInstance)
{
    SCRIPT_FIELD(m_MeshInstanceID).Private();
    SCRIPT_FIELD(m_SubMeshIndex).Private();
    SCRIPT_FIELD(m_Transform).Private();
    SCRIPT_METHOD(set_mesh);
    SCRIPT_METHOD(set_transform);
}
}
