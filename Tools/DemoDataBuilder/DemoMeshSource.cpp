/*
 * Turns each "mesh" source in a demo data object list into the stored bytes of a real Mesh.
 * BuildMesh takes either a named generated shape or lists read and checked by ReadRows, and both
 * paths end in WriteMesh, which owns a temporary Mesh from creation to destruction. Skin, bind
 * poses and blend shapes are read inside a callback, after the vertices are set, because their
 * checks compare against the mesh's vertex count. Errors travel up as text in one shared string,
 * and ExpandMeshSources puts the object's local id in front.
 */
#include "Tools/DemoDataBuilder/DemoMeshSource.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Runtime/camera/animationbindings/RendererAnimationBindings.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Tools/DemoDataBuilder/DemoMeshShapes.h"
#include "Tools/DemoDataBuilder/DemoSourceFiles.h"

using SerializedTools::Json;

namespace DemoData
{
namespace
{
// Rows of exactly `width` numbers, one per vertex.
template <class Row>
bool ReadRows(const Json& mesh, const char* key, size_t width, std::vector<Row>& rows, std::string& error)
{
    // A missing list is not an error: the rows stay empty, and callers treat empty as "not given".
    if (!mesh.contains(key))
        return true;
    const Json& list = mesh[key];
    if (!list.is_array())
    {
        error = std::string("\"") + key + "\" must be a list";
        return false;
    }
    for (const Json& item : list)
    {
        if (!item.is_array() || item.size() != width)
        {
            error = std::string("every entry of \"") + key + "\" must hold " + std::to_string(width) + " numbers";
            return false;
        }
        // With the width and every number checked here, the From functions can index and convert
        // the entry without tests of their own.
        for (const Json& number : item)
        {
            if (!number.is_number())
            {
                error = std::string("\"") + key + "\" holds something other than numbers";
                return false;
            }
        }
        rows.push_back(Row::From(item));
    }
    return true;
}

// Serves both vertices and normals, since ReadRows needs a row type with a static From.
struct Position
{
    Vector3f value;
    static Position From(const Json& item) { return {Vector3f(item[0].get<float>(), item[1].get<float>(), item[2].get<float>())}; }
};
struct Colour
{
    ColorRGBA32 value;
    static Colour From(const Json& item)
    {
        // Out-of-range channels are clamped before narrowing, so 300 becomes 255 and -5 becomes 0
        // instead of wrapping around.
        auto byte = [&](int i) { return static_cast<uint8_t>(std::clamp(item[i].get<int>(), 0, 255)); };
        return {ColorRGBA32(byte(0), byte(1), byte(2), byte(3))};
    }
};
struct TexCoord
{
    // WriteMesh passes a whole vector of these as one run of floats, so the struct must hold
    // nothing besides the two numbers.
    float value[2];
    static TexCoord From(const Json& item) { return {{item[0].get<float>(), item[1].get<float>()}}; }
};

// One row of eight numbers: four weights, then the four bones they belong to. For example [1, 0,
// 0, 0, 2, -1, -1, -1] gives the weights 1, 0, 0, 0 and the bones 2, 0, 0, 0.
struct Influence
{
    BoneInfluence value;
    static Influence From(const Json& item)
    {
        Influence result{};
        for (int k = 0; k < 4; ++k)
        {
            result.value.weight[k] = item[k].get<float>();
            // A negative bone becomes 0 before the cast, which would otherwise turn -1 into a huge
            // index that fails the range check in ReadSkin.
            result.value.boneIndex[k] = static_cast<uint32_t>(std::max(item[4 + k].get<int64_t>(), int64_t{0}));
        }
        return result;
    }
};
struct Pose
{
    Matrix4x4f value;
    static Pose From(const Json& item)
    {
        Pose result{};
        // The numbers are copied in list order with no transposing, so the source must already
        // follow the matrix's own storage order.
        for (int i = 0; i < 16; ++i)
            result.value.m_Data[i] = item[i].get<float>();
        return result;
    }
};

// Skin, bind poses and their name hashes; checked against the vertices and each other.
bool ReadSkin(const Json& source, Mesh& mesh, std::string& error)
{
    std::vector<Influence> influences;
    std::vector<Pose> poses;
    if (!ReadRows(source, "boneWeights", 8, influences, error) || !ReadRows(source, "bindposes", 16, poses, error))
        return false;
    // The vertex count is already known here because WriteMesh sets the vertices before it runs
    // the callback.
    if (!influences.empty() && influences.size() != mesh.GetVertexCount())
    {
        error = "\"boneWeights\" needs one entry per vertex";
        return false;
    }
    for (const Influence& influence : influences)
    {
        for (uint32_t bone : influence.value.boneIndex)
        {
            // Slots of zero weight are checked too, so a skinned mesh needs at least one bind
            // pose: with none, even bone 0 is out of range.
            if (bone >= poses.size())
            {
                error = "\"boneWeights\" must name bones of \"bindposes\"";
                return false;
            }
        }
    }
    std::vector<BoneInfluence> skin;
    for (const Influence& influence : influences)
        skin.push_back(influence.value);
    if (!skin.empty())
        mesh.SetBoneWeights(skin.data(), static_cast<uint32_t>(skin.size()));
    std::vector<Matrix4x4f> bindposes;
    for (const Pose& pose : poses)
        bindposes.push_back(pose.value);
    if (!bindposes.empty())
        mesh.SetBindposes(bindposes.data(), static_cast<uint32_t>(bindposes.size()));
    // Hashes may be left out even when there are bind poses, but a list that is given must match
    // them one to one.
    const Json hashes = source.value("boneNameHashes", Json::array());
    if (!hashes.is_array() || (!hashes.empty() && hashes.size() != poses.size()))
    {
        error = "\"boneNameHashes\" needs one entry per bind pose";
        return false;
    }
    DynamicArray<uint32_t>& names = mesh.GetBoneNameHashesForWriting();
    names.clear();
    for (const Json& hash : hashes)
    {
        if (!hash.is_number_unsigned())
        {
            error = "\"boneNameHashes\" holds something other than unsigned numbers";
            return false;
        }
        names.push_back(hash.get<uint32_t>());
    }
    mesh.SetRootBoneNameHash(source.value("rootBoneNameHash", 0u));
    return true;
}

// Appends to three levels of flat lists: a channel points at a run of frames in shapes, and each
// frame at a run of deltas in vertices. fullWeights runs parallel to shapes.
bool ReadBlendShapes(const Json& source, Mesh& mesh, std::string& error)
{
    const Json channels = source.value("blendShapes", Json::array());
    BlendShapeData& shapes = mesh.GetBlendShapeData();
    for (const Json& channel : channels)
    {
        const Json frames = channel.value("frames", Json::array());
        if (!channel.is_object() || !channel.value("name", Json()).is_string() || !frames.is_array() || frames.empty())
        {
            error = "every blend shape needs a \"name\" and at least one frame";
            return false;
        }
        MeshBlendShapeChannel record;
        const std::string name = channel["name"].get<std::string>();
        record.name.Assign(name.c_str(), kMemGeometry);
        record.nameHash = ComputeBlendShapeNameHash(name.c_str());
        // The channel's run starts at the current end of the list, so this must be read before its
        // frames are added. If the first channel has two frames and the second one, they get index
        // 0 with count 2 and index 2 with count 1.
        record.frameIndex = static_cast<int32_t>(shapes.shapes.size());
        record.frameCount = static_cast<int32_t>(frames.size());
        for (const Json& frame : frames)
        {
            MeshBlendShape shape;
            // Same scheme for deltas: after a first frame of three deltas, the next frame starts
            // at 3.
            shape.firstVertex = static_cast<uint32_t>(shapes.vertices.size());
            for (const Json& delta : frame.value("deltas", Json::array()))
            {
                // The tests run left to right: the size is known before an element is touched, and
                // the index is compared in 64 bits before it is narrowed below.
                if (!delta.is_array() || delta.size() != 4 || !delta[0].is_number_unsigned() ||
                    delta[0].get<uint64_t>() >= mesh.GetVertexCount())
                {
                    error = "a blend-shape delta is [vertex, dx, dy, dz] with a vertex of the mesh";
                    return false;
                }
                BlendShapeVertex vertex;
                vertex.index = delta[0].get<uint32_t>();
                vertex.vertex = Vector3f(delta[1].get<float>(), delta[2].get<float>(), delta[3].get<float>());
                shapes.vertices.push_back(vertex);
                ++shape.vertexCount;
            }
            shapes.shapes.push_back(shape);
            // Pushed together with the shape, so both lists keep the same length and order; a
            // frame without a weight counts as 100.
            shapes.fullWeights.push_back(frame.value("weight", 100.0f));
        }
        shapes.channels.push_back(record);
    }
    if (!channels.empty())
        mesh.UpdateVertexFormat();
    return true;
}

// A new mesh of the vertices, colours and uvs, completed by `complete` (false drops it), given
// its triangles and written.
template <class Complete>
bool WriteMesh(const std::string& name, const std::vector<Vector3f>& vertices, const std::vector<ColorRGBA32>& colours,
               const std::vector<TexCoord>& uvs, const std::vector<uint32_t>& triangles, DynamicArray<uint8_t>& bytes,
               Complete complete)
{
    Mesh* mesh = CreateObjectOfType<Mesh>();
    mesh->SetName(name.c_str());
    // The vertices go in first because the callback checks its own lists against their count.
    mesh->SetVertices(vertices.data(), static_cast<uint32_t>(vertices.size()));
    if (!colours.empty())
        mesh->SetColors32(colours.data(), static_cast<uint32_t>(colours.size()));
    if (!uvs.empty())
        mesh->SetUv(0, uvs.data()->value, static_cast<uint32_t>(uvs.size()));
    if (!complete(*mesh))
    {
        // The mesh belongs to this function, so it is destroyed on this path as well as after
        // writing; bytes is still untouched here.
        DestroySingleObject(mesh);
        return false;
    }
    // Everything goes into a single submesh, number 0, and the bounds are computed before the mesh
    // is written so that they are stored with it.
    mesh->SetSubMeshCount(1, false);
    mesh->SetTriangles(triangles.data(), static_cast<uint32_t>(triangles.size()), 0);
    mesh->RecalculateBounds();
    WriteObjectToMemory(*mesh, bytes, kTransferReadWriteFromSerializedFile);
    DestroySingleObject(mesh);
    return true;
}

bool BuildMesh(const Json& source, DynamicArray<uint8_t>& bytes, std::string& error)
{
    if (!source.is_object())
    {
        error = "\"mesh\" must be an object";
        return false;
    }
    // A generated shape takes precedence: besides it only "name" is read, and any vertex lists in
    // the same source are ignored.
    if (source.contains("generated"))
    {
        GeneratedShape shape;
        const std::string name = source["generated"].is_string() ? source["generated"].get<std::string>() : "";
        if (!GenerateShape(name, shape, error))
            return false;
        std::vector<TexCoord> uvs;
        for (const Vector2f& uv : shape.uvs)
            uvs.push_back(TexCoord{{uv.x, uv.y}});
        return WriteMesh(source.value("name", std::string()), shape.vertices, {}, uvs, shape.triangles, bytes,
                         [&](Mesh& mesh) {
                             if (!shape.normals.empty())
                                 mesh.SetNormals(shape.normals.data(), static_cast<uint32_t>(shape.normals.size()));
                             return true;
                         });
    }
    std::vector<Position> positions;
    std::vector<Colour> colours;
    std::vector<TexCoord> uvs;
    std::vector<Position> normals;
    // Reading stops at the first bad list, so error describes that one. The lengths are compared
    // only after all four lists are in.
    if (!ReadRows(source, "vertices", 3, positions, error) || !ReadRows(source, "colors32", 4, colours, error) ||
        !ReadRows(source, "uv", 2, uvs, error) || !ReadRows(source, "normals", 3, normals, error))
        return false;
    if (!normals.empty() && normals.size() != positions.size())
    {
        error = "\"normals\" need one entry per vertex";
        return false;
    }
    // 65535 vertices pass and 65536 do not, so the highest index a triangle can name is 65534.
    if (positions.size() > 0xFFFF)
    {
        error = "a mesh holds at most 65535 vertices";
        return false;
    }
    if ((!colours.empty() && colours.size() != positions.size()) || (!uvs.empty() && uvs.size() != positions.size()))
    {
        error = "\"colors32\" and \"uv\" need one entry per vertex";
        return false;
    }
    std::vector<uint32_t> triangles;
    const Json list = source.value("triangles", Json::array());
    for (const Json& index : list)
    {
        // Compared in 64 bits before narrowing, so an index such as 4294967296 is refused and
        // cannot wrap to vertex 0.
        if (!index.is_number_unsigned() || index.get<uint64_t>() >= positions.size())
        {
            error = "\"triangles\" must name vertices of the mesh";
            return false;
        }
        triangles.push_back(index.get<uint32_t>());
    }
    if (triangles.size() % 3 != 0)
    {
        error = "\"triangles\" must hold whole triangles";
        return false;
    }

    std::vector<Vector3f> vertexValues;
    for (const Position& position : positions)
        vertexValues.push_back(position.value);
    std::vector<ColorRGBA32> colourValues;
    for (const Colour& colour : colours)
        colourValues.push_back(colour.value);
    // The callback runs inside this call, so capturing the local lists by reference is fine. Blend
    // shapes are read only if the skin was accepted.
    return WriteMesh(source.value("name", std::string()), vertexValues, colourValues, uvs, triangles, bytes,
                     [&](Mesh& mesh) {
                         if (!normals.empty())
                         {
                             std::vector<Vector3f> values;
                             for (const Position& normal : normals)
                                 values.push_back(normal.value);
                             mesh.SetNormals(values.data(), static_cast<uint32_t>(values.size()));
                         }
                         return ReadSkin(source, mesh, error) && ReadBlendShapes(source, mesh, error);
                     });
}
}

bool ExpandMeshSources(Json& objects, std::string& error)
{
    // Data that is no list holds no mesh sources, so it passes unchanged.
    if (!objects.is_array())
        return true;
    for (Json& object : objects)
    {
        if (!object.is_object() || !object.contains("mesh"))
            continue;
        DynamicArray<uint8_t> bytes;
        // Objects ahead of a failing one have already been rewritten when this returns false.
        if (!BuildMesh(object["mesh"], bytes, error))
        {
            error = "mesh " + object.value("localID", Json()).dump() + ": " + error;
            return false;
        }
        // The source is removed only after its bytes exist; the object keeps its "localID", so
        // references to it still hold.
        object.erase("mesh");
        object["classID"] = Mesh::kClassID;
        object["data"] = BytesAsHex(bytes);
    }
    return true;
}
}
