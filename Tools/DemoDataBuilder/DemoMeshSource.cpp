#include "Tools/DemoDataBuilder/DemoMeshSource.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/serialize/TransferFlags.h"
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
        auto byte = [&](int i) { return static_cast<uint8_t>(std::clamp(item[i].get<int>(), 0, 255)); };
        return {ColorRGBA32(byte(0), byte(1), byte(2), byte(3))};
    }
};
struct TexCoord
{
    float value[2];
    static TexCoord From(const Json& item) { return {{item[0].get<float>(), item[1].get<float>()}}; }
};

bool BuildMesh(const Json& source, DynamicArray<uint8_t>& bytes, std::string& error)
{
    if (!source.is_object())
    {
        error = "\"mesh\" must be an object";
        return false;
    }
    std::vector<Position> positions;
    std::vector<Colour> colours;
    std::vector<TexCoord> uvs;
    if (!ReadRows(source, "vertices", 3, positions, error) || !ReadRows(source, "colors32", 4, colours, error) ||
        !ReadRows(source, "uv", 2, uvs, error))
        return false;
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

    Mesh* mesh = CreateObjectOfType<Mesh>();
    mesh->SetName(source.value("name", std::string()).c_str());
    std::vector<Vector3f> vertexValues;
    for (const Position& position : positions)
        vertexValues.push_back(position.value);
    mesh->SetVertices(vertexValues.data(), static_cast<uint32_t>(vertexValues.size()));
    if (!colours.empty())
    {
        std::vector<ColorRGBA32> values;
        for (const Colour& colour : colours)
            values.push_back(colour.value);
        mesh->SetColors32(values.data(), static_cast<uint32_t>(values.size()));
    }
    if (!uvs.empty())
        mesh->SetUv(0, uvs.data()->value, static_cast<uint32_t>(uvs.size()));
    mesh->SetSubMeshCount(1, false);
    mesh->SetTriangles(triangles.data(), static_cast<uint32_t>(triangles.size()), 0);
    mesh->RecalculateBounds();
    WriteObjectToMemory(*mesh, bytes, kTransferReadWriteFromSerializedFile);
    DestroySingleObject(mesh);
    return true;
}
}

bool ExpandMeshSources(Json& objects, std::string& error)
{
    if (!objects.is_array())
        return true;
    for (Json& object : objects)
    {
        if (!object.is_object() || !object.contains("mesh"))
            continue;
        DynamicArray<uint8_t> bytes;
        if (!BuildMesh(object["mesh"], bytes, error))
        {
            error = "mesh " + object.value("localID", Json()).dump() + ": " + error;
            return false;
        }
        object.erase("mesh");
        object["classID"] = Mesh::kClassID;
        object["data"] = BytesAsHex(bytes);
    }
    return true;
}
}
