/*
 * Connects the script-side Mesh class to the engine's Mesh by a table of plain functions, one for
 * each script call. A call first turns the script object into a Mesh reference, and many of the
 * geometry calls then test whether the mesh is readable before they touch its data. Script arrays
 * are mostly not converted: their storage is reinterpreted as engine records and passed on with an
 * element count, so the record layouts on both sides have to match. Checking counts and indices
 * against the mesh is left to the Mesh methods. The tables at the end publish the functions, and a
 * single accessor hands them out.
 */
#include "Runtime/camera/mesh/MeshBindings.h"

#include <cstddef>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/InternalCalls/MeshCalls.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/camera/mesh/CombineMeshes.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

namespace
{
// Callers use the result without a null test, because a wrapper that leads to no mesh ends the
// call here by throwing.
Mesh& ScriptMeshOf(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrThrow<Mesh>(self);
}

// The refusal every geometry call of a non-readable mesh logs, as its own text (refusal, then
// what): the text is only put together when it is logged.
bool ReadableOrRefuse(Mesh& mesh, const char* refusal, const char* what = "")
{
    // Returning false tells the caller to skip its work, so a refused call logs an error but
    // throws nothing into the script. For "Not allowed to access " and "vertices" on a mesh named
    // Rock the text reads: Not allowed to access vertices on mesh 'Rock'.
    if (mesh.GetIsReadable())
        return true;
    LogError(std::string(refusal) + what + " on mesh '" + mesh.GetName() + "'", mesh.GetInstanceID());
    return false;
}

bool ArrayAccessAllowed(Mesh& mesh, const char* arrayName)
{
    return ReadableOrRefuse(mesh, "Not allowed to access ", arrayName);
}

// Gives a typed view straight into the script array's storage, without a copy. Nothing checks that
// Record matches the element type, so the caller must name the right one. A null array gives a
// null pointer.
template <class Record>
const Record* ArrayRecords(ScriptArray* array)
{
    return array != nullptr ? static_cast<const Record*>(array->GetData()) : nullptr;
}

uint32_t ArrayCount(ScriptArray* array)
{
    return static_cast<uint32_t>(GetScriptingArrayLength(array));
}

// Twelve bytes a vertex out of the interleaved data into a new array.
void GatherPositions(uint8_t* out, const uint8_t* in, size_t stride, size_t count)
{
    // Source and target advance by different steps. With a stride of 32, vertex 2 is read from
    // byte 64 and written to byte 24.
    for (size_t v = 0; v < count; ++v, in += stride)
        std::memcpy(out + v * sizeof(Vector3f), in, sizeof(Vector3f));
}

// The order matters: the mesh gets its defaults, is then tied to the script object and is awakened
// last, so it is already reachable from its wrapper when AwakeFromLoad runs.
void Mesh_Internal_Create(ScriptingObjectPtr self)
{
    Mesh* mesh = CreateObjectOfType<Mesh>();
    mesh->Reset();
    BindScriptingWrapper(self, mesh);
    mesh->AwakeFromLoad(kAwakeInstantiated);
}

void Mesh_Clear(ScriptingObjectPtr self, bool keepVertexLayout)
{
    ScriptMeshOf(self).Clear(keepVertexLayout);
}

ScriptArray* Mesh_get_vertices(ScriptingObjectPtr self)
{
    // Looked up on the first call and kept in the static for later ones.
    static ScriptingClassPtr vector3Class = ScriptingFindEngineClass("Vector3");
    Mesh& mesh = ScriptMeshOf(self);
    // A refusal still yields an array, with no elements, so the script receives something it can
    // take the length of.
    if (!ArrayAccessAllowed(mesh, "vertices"))
        return ScriptingArrayNew(vector3Class, sizeof(ScriptRecords::Vector3), 0);
    StrideIterator<Vector3f> positions = mesh.GetVertexData().GetChannelBegin<Vector3f>(kVertexChannelPosition);
    // A mesh without a position channel counts as having no vertices here, whatever its vertex
    // count says; both copy paths below then move zero bytes.
    const int32_t count = positions.IsNull() ? 0 : static_cast<int32_t>(mesh.GetVertexCount());
    // Every element is written below, so the array is not cleared first.
    ScriptArray* array = ScriptingArrayNewForWriting(vector3Class, count);
    // The script record and the engine's position are the same three floats: twelve bytes a
    // vertex out of the interleaved data, one copy when positions are all the vertex holds.
    static_assert(sizeof(ScriptRecords::Vector3) == sizeof(Vector3f), "three floats on both sides");
    auto* out = static_cast<uint8_t*>(array->GetData());
    if (positions.stride == sizeof(Vector3f))
        std::memcpy(out, positions.pointer, static_cast<size_t>(count) * sizeof(Vector3f));
    else
        GatherPositions(out, positions.pointer, positions.stride, static_cast<size_t>(count));
    return array;
}

void Mesh_set_vertices(ScriptingObjectPtr self, ScriptArray* values)
{
    Mesh& mesh = ScriptMeshOf(self);
    if (ArrayAccessAllowed(mesh, "vertices"))
        mesh.SetVertices(reinterpret_cast<const Vector3f*>(ArrayRecords<ScriptRecords::Vector3>(values)),
                         ArrayCount(values));
}

void Mesh_set_normals(ScriptingObjectPtr self, ScriptArray* values)
{
    Mesh& mesh = ScriptMeshOf(self);
    if (ArrayAccessAllowed(mesh, "normals"))
        mesh.SetNormals(reinterpret_cast<const Vector3f*>(ArrayRecords<ScriptRecords::Vector3>(values)),
                        ArrayCount(values));
}

void Mesh_set_tangents(ScriptingObjectPtr self, ScriptArray* values)
{
    Mesh& mesh = ScriptMeshOf(self);
    // The count is in tangents, not floats: 100 tangents pass 100 along with a pointer to 400
    // floats. SetUv takes its count the same way, with two floats to each element.
    if (ArrayAccessAllowed(mesh, "tangents"))
        mesh.SetTangents(reinterpret_cast<const float*>(ArrayRecords<ScriptRecords::Vector4>(values)), ArrayCount(values));
}

// Shared by both texture coordinate setters; set picks the channel to write as well as the
// property name in the refusal.
void SetTexCoordsFromScript(ScriptingObjectPtr self, int set, ScriptArray* values)
{
    Mesh& mesh = ScriptMeshOf(self);
    if (ArrayAccessAllowed(mesh, set == 0 ? "uv" : "uv2"))
        mesh.SetUv(set, reinterpret_cast<const float*>(ArrayRecords<ScriptRecords::Vector2>(values)), ArrayCount(values));
}

void Mesh_set_uv(ScriptingObjectPtr self, ScriptArray* values)
{
    SetTexCoordsFromScript(self, 0, values);
}

void Mesh_set_uv2(ScriptingObjectPtr self, ScriptArray* values)
{
    SetTexCoordsFromScript(self, 1, values);
}

void Mesh_set_colors(ScriptingObjectPtr self, ScriptArray* values)
{
    Mesh& mesh = ScriptMeshOf(self);
    if (ArrayAccessAllowed(mesh, "colors"))
        mesh.SetColors(reinterpret_cast<const ColorRGBAf*>(ArrayRecords<ScriptRecords::Color>(values)),
                       ArrayCount(values));
}

void Mesh_set_colors32(ScriptingObjectPtr self, ScriptArray* values)
{
    Mesh& mesh = ScriptMeshOf(self);
    // The refusal says "colors" here too, so the log does not tell the byte colours from the float
    // ones.
    if (ArrayAccessAllowed(mesh, "colors"))
        mesh.SetColors32(reinterpret_cast<const ColorRGBA32*>(ArrayRecords<ScriptRecords::Color32>(values)),
                         ArrayCount(values));
}

// Fills the caller's record in place. The box is stored apart from the vertex data, so no
// readability test is made, and the same holds for the setter below.
void Mesh_INTERNAL_get_bounds(ScriptingObjectPtr self, ScriptRecords::Bounds& bounds)
{
    const AABB& box = ScriptMeshOf(self).GetBounds();
    bounds.m_Center = {box.center.x, box.center.y, box.center.z};
    bounds.m_Extents = {box.extents.x, box.extents.y, box.extents.z};
}

void Mesh_INTERNAL_set_bounds(ScriptingObjectPtr self, ScriptRecords::Bounds& bounds)
{
    AABB box;
    box.center = Vector3f(bounds.m_Center.x, bounds.m_Center.y, bounds.m_Center.z);
    box.extents = Vector3f(bounds.m_Extents.x, bounds.m_Extents.y, bounds.m_Extents.z);
    ScriptMeshOf(self).SetBounds(box);
}

void Mesh_RecalculateBounds(ScriptingObjectPtr self)
{
    Mesh& mesh = ScriptMeshOf(self);
    if (ReadableOrRefuse(mesh, "Not allowed to call RecalculateBounds()"))
        mesh.RecalculateBounds();
}

void Mesh_RecalculateNormals(ScriptingObjectPtr self)
{
    Mesh& mesh = ScriptMeshOf(self);
    if (ReadableOrRefuse(mesh, "Not allowed to call RecalculateNormals()"))
        mesh.RecalculateNormals();
}

// Changes nothing in the mesh; only the lookup runs, so a wrapper without a mesh is still
// rejected.
void Mesh_Optimize(ScriptingObjectPtr self)
{
    ScriptMeshOf(self);
}

const uint32_t* TriangleIndices(ScriptArray* triangles)
{
    return ArrayRecords<uint32_t>(triangles);
}

// Replaces the whole triangle list: a mesh with three sub-meshes ends up with one. The count is
// set first because SetTriangles then addresses sub-mesh 0, which a mesh without sub-meshes would
// not have yet.
void Mesh_set_triangles(ScriptingObjectPtr self, ScriptArray* triangles)
{
    Mesh& mesh = ScriptMeshOf(self);
    if (!ArrayAccessAllowed(mesh, "triangles"))
        return;
    mesh.SetSubMeshCount(1, true);
    mesh.SetTriangles(TriangleIndices(triangles), ArrayCount(triangles), 0);
}

// Replaces one sub-mesh and leaves the sub-mesh count alone, unlike the property setter above.
// With three sub-meshes, an index of -1 is passed on as 3, one past the last valid index 2.
void Mesh_SetTriangles(ScriptingObjectPtr self, ScriptArray* triangles, int32_t subMesh)
{
    Mesh& mesh = ScriptMeshOf(self);
    if (!ReadableOrRefuse(mesh, "Not allowed to call SetTriangles()"))
        return;
    // A negative index is out of bounds like any other.
    mesh.SetTriangles(TriangleIndices(triangles), ArrayCount(triangles),
                      subMesh < 0 ? mesh.GetSubMeshCount() : static_cast<uint32_t>(subMesh));
}

int32_t Mesh_get_vertexCount(ScriptingObjectPtr self)
{
    return static_cast<int32_t>(ScriptMeshOf(self).GetVertexCount());
}

void Mesh_set_subMeshCount(ScriptingObjectPtr self, int32_t count)
{
    Mesh& mesh = ScriptMeshOf(self);
    // Has to come before the cast below, which would turn -1 into 4294967295.
    if (count < 0)
    {
        LogError("subMeshCount can't be set to negative value", mesh.GetInstanceID());
        return;
    }
    // A count past what memory holds fails its allocation, which would end the player: it is an
    // error, and the mesh keeps the sub-meshes it had.
    try
    {
        mesh.SetSubMeshCount(static_cast<uint32_t>(count), true);
    }
    catch (const std::bad_alloc&)
    {
        LogError(FormatString("subMeshCount %d cannot be allocated", count), mesh.GetInstanceID());
    }
}

void Mesh_set_bindposes(ScriptingObjectPtr self, ScriptArray* poses)
{
    // The assert compares only the sizes; the order of the elements must agree as well, since the
    // matrices are read in place.
    static_assert(sizeof(ScriptRecords::Matrix4x4) == sizeof(Matrix4x4f), "both column by column");
    ScriptMeshOf(self).SetBindposes(reinterpret_cast<const Matrix4x4f*>(ArrayRecords<ScriptRecords::Matrix4x4>(poses)),
                                    ArrayCount(poses));
}

// The one guarded call that refuses silently: a hint, not an access.
void Mesh_MarkDynamic(ScriptingObjectPtr self)
{
    Mesh& mesh = ScriptMeshOf(self);
    if (mesh.GetIsReadable())
        mesh.MarkDynamic();
}

void Mesh_set_boneWeights(ScriptingObjectPtr self, ScriptArray* weights)
{
    // The offset is checked besides the size because two records of 32 bytes could still order
    // their halves differently. The four float weights fill bytes 0 to 15, so the bone indices
    // start at byte 16.
    static_assert(sizeof(ScriptRecords::BoneWeight) == sizeof(BoneInfluence) &&
                      offsetof(ScriptRecords::BoneWeight, m_BoneIndex0) == offsetof(BoneInfluence, boneIndex),
                  "four weights, then four bone indices, on both sides");
    ScriptMeshOf(self).SetBoneWeights(reinterpret_cast<const BoneInfluence*>(
                                          ArrayRecords<ScriptRecords::BoneWeight>(weights)),
                                      ArrayCount(weights));
}

void Mesh_CombineMeshes(ScriptingObjectPtr self, ScriptArray* combine, bool mergeSubMeshes, bool useMatrices)
{
    Mesh& destination = ScriptMeshOf(self);
    const ScriptRecords::CombineInstance* records = ArrayRecords<ScriptRecords::CombineInstance>(combine);
    // Unlike the other arrays, this one is rebuilt element by element, because a script record
    // names its mesh by instance ID while the engine's record holds the mesh itself. With no
    // elements the loop never touches records, and CombineMeshes still runs on an empty list.
    std::vector<CombineInstance> instances(ArrayCount(combine));
    for (size_t i = 0; i < instances.size(); ++i)
    {
        const ScriptRecords::CombineInstance& record = records[i];
        instances[i].mesh = DereferencePPtr<Mesh>(record.m_MeshInstanceID);
        instances[i].subMeshIndex = record.m_SubMeshIndex;
        // Copied whatever useMatrices says; the flag is only passed on. The copy needs both matrix
        // types to have the same size, which the assert in Mesh_set_bindposes establishes.
        std::memcpy(instances[i].transform.m_Data, &record.m_Transform, sizeof(Matrix4x4f));
    }
    CombineMeshes(instances, destination, mergeSubMeshes, useMatrices);
}

// Each entry's second name is that of a function above without its Mesh_ prefix. A new call needs
// both the function and an entry here. set_triangles and SetTriangles are separate calls, so the
// spelling matters.
const InternalCallEntry kMeshCalls[] = {
    INTERNAL_CALL_ENTRY(Mesh, Internal_Create),
    INTERNAL_CALL_ENTRY(Mesh, Clear),
    INTERNAL_CALL_ENTRY(Mesh, get_vertices),
    INTERNAL_CALL_ENTRY(Mesh, set_vertices),
    INTERNAL_CALL_ENTRY(Mesh, set_normals),
    INTERNAL_CALL_ENTRY(Mesh, set_tangents),
    INTERNAL_CALL_ENTRY(Mesh, set_uv),
    INTERNAL_CALL_ENTRY(Mesh, set_uv2),
    INTERNAL_CALL_ENTRY(Mesh, set_colors),
    INTERNAL_CALL_ENTRY(Mesh, set_colors32),
    INTERNAL_CALL_ENTRY(Mesh, INTERNAL_get_bounds),
    INTERNAL_CALL_ENTRY(Mesh, INTERNAL_set_bounds),
    INTERNAL_CALL_ENTRY(Mesh, RecalculateBounds),
    INTERNAL_CALL_ENTRY(Mesh, RecalculateNormals),
    INTERNAL_CALL_ENTRY(Mesh, Optimize),
    INTERNAL_CALL_ENTRY(Mesh, set_triangles),
    INTERNAL_CALL_ENTRY(Mesh, SetTriangles),
    INTERNAL_CALL_ENTRY(Mesh, get_vertexCount),
    INTERNAL_CALL_ENTRY(Mesh, set_subMeshCount),
    INTERNAL_CALL_ENTRY(Mesh, set_bindposes),
    INTERNAL_CALL_ENTRY(Mesh, MarkDynamic),
    INTERNAL_CALL_ENTRY(Mesh, set_boneWeights),
    INTERNAL_CALL_ENTRY(Mesh, CombineMeshes),
};

// Ties the calls to the full script class name, namespace included.
const InternalCallGroup kMeshGroups[] = {
    {"RevazErevav.Mesh", kMeshCalls},
};
}

// The one function here visible outside the file, as the rest sits in the unnamed namespace. The
// span views a static array, so it stays valid while the program runs and the caller has nothing
// to free.
std::span<const InternalCallGroup> GetMeshBindingGroups()
{
    return kMeshGroups;
}
