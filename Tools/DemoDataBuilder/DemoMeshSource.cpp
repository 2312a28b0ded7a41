#include "Tools/DemoDataBuilder/DemoMeshSource.h"

#include <algorithm>
#include <cmath>
#include <map>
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

// Faces wound counter-clockwise seen from outside (the engine's front faces).
void AddTriangle(std::vector<uint32_t>& triangles, uint32_t a, uint32_t b, uint32_t c)
{
    triangles.push_back(a);
    triangles.push_back(b);
    triangles.push_back(c);
}

void MakeCube(std::vector<Vector3f>& vertices, std::vector<uint32_t>& triangles)
{
    // Per face: its normal and two axes whose cross product is the normal.
    const Vector3f faces[6][3] = {
        {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)},  {Vector3f(-1, 0, 0), Vector3f(0, 0, 1), Vector3f(0, 1, 0)},
        {Vector3f(0, 1, 0), Vector3f(0, 0, 1), Vector3f(1, 0, 0)},  {Vector3f(0, -1, 0), Vector3f(1, 0, 0), Vector3f(0, 0, 1)},
        {Vector3f(0, 0, 1), Vector3f(1, 0, 0), Vector3f(0, 1, 0)},  {Vector3f(0, 0, -1), Vector3f(0, 1, 0), Vector3f(1, 0, 0)},
    };
    for (const auto& face : faces)
    {
        const Vector3f centre = face[0] * 0.5f;
        const Vector3f u = face[1] * 0.5f;
        const Vector3f v = face[2] * 0.5f;
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        vertices.push_back(centre - u - v);
        vertices.push_back(centre + u - v);
        vertices.push_back(centre + u + v);
        vertices.push_back(centre - u + v);
        AddTriangle(triangles, base, base + 1, base + 2);
        AddTriangle(triangles, base, base + 2, base + 3);
    }
}

void MakeIcosahedron(std::vector<Vector3f>& vertices, std::vector<uint32_t>& triangles)
{
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    const Vector3f corners[12] = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                  {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (const Vector3f& corner : corners)
        vertices.push_back(Normalize(corner));
    const uint32_t faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                                   {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                                   {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (const auto& face : faces)
        AddTriangle(triangles, face[0], face[1], face[2]);
}

// Each triangle split in four, the new corners pushed out onto the sphere.
void Subdivide(std::vector<Vector3f>& vertices, std::vector<uint32_t>& triangles)
{
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> middles;
    auto middle = [&](uint32_t a, uint32_t b) {
        const auto key = std::minmax(a, b);
        auto found = middles.find(key);
        if (found != middles.end())
            return found->second;
        vertices.push_back(Normalize(vertices[a] + vertices[b]));
        const uint32_t index = static_cast<uint32_t>(vertices.size() - 1);
        middles.emplace(key, index);
        return index;
    };
    std::vector<uint32_t> result;
    for (size_t i = 0; i < triangles.size(); i += 3)
    {
        const uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        const uint32_t ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
        AddTriangle(result, a, ab, ca);
        AddTriangle(result, b, bc, ab);
        AddTriangle(result, c, ca, bc);
        AddTriangle(result, ab, bc, ca);
    }
    triangles = std::move(result);
}

// Scaled so that every face lies at least one unit from the centre: the solid holds the unit
// sphere, as a light volume drawn for a sphere of light must.
void EncloseUnitSphere(std::vector<Vector3f>& vertices, const std::vector<uint32_t>& triangles)
{
    float nearest = 1.0f;
    for (size_t i = 0; i < triangles.size(); i += 3)
    {
        const Vector3f& a = vertices[triangles[i]];
        const Vector3f normal = Normalize(Cross(vertices[triangles[i + 1]] - a, vertices[triangles[i + 2]] - a));
        nearest = std::min(nearest, std::fabs(Dot(normal, a)));
    }
    for (Vector3f& vertex : vertices)
        vertex = vertex / nearest;
}

// The spot light volume: apex at the origin, base corners (+-1, +-1, 1), closed.
void MakePyramid(std::vector<Vector3f>& vertices, std::vector<uint32_t>& triangles)
{
    vertices = {Vector3f(0, 0, 0), Vector3f(-1, -1, 1), Vector3f(1, -1, 1), Vector3f(1, 1, 1), Vector3f(-1, 1, 1)};
    AddTriangle(triangles, 0, 2, 1);
    AddTriangle(triangles, 0, 3, 2);
    AddTriangle(triangles, 0, 4, 3);
    AddTriangle(triangles, 0, 1, 4);
    AddTriangle(triangles, 1, 2, 3);
    AddTriangle(triangles, 1, 3, 4);
}

bool GenerateShape(const std::string& shape, std::vector<Vector3f>& vertices, std::vector<uint32_t>& triangles,
                   std::string& error)
{
    if (shape == "cube")
        MakeCube(vertices, triangles);
    else if (shape == "icosahedron" || shape == "icosphere")
    {
        MakeIcosahedron(vertices, triangles);
        if (shape == "icosphere")
            Subdivide(vertices, triangles);
        EncloseUnitSphere(vertices, triangles);
    }
    else if (shape == "pyramid")
        MakePyramid(vertices, triangles);
    else
    {
        error = "\"generated\" must be \"cube\", \"icosahedron\", \"icosphere\" or \"pyramid\"";
        return false;
    }
    return true;
}

void WriteMesh(const std::string& name, const std::vector<Vector3f>& vertices, const std::vector<ColorRGBA32>& colours,
               const std::vector<TexCoord>& uvs, const std::vector<uint32_t>& triangles, DynamicArray<uint8_t>& bytes)
{
    Mesh* mesh = CreateObjectOfType<Mesh>();
    mesh->SetName(name.c_str());
    mesh->SetVertices(vertices.data(), static_cast<uint32_t>(vertices.size()));
    if (!colours.empty())
        mesh->SetColors32(colours.data(), static_cast<uint32_t>(colours.size()));
    if (!uvs.empty())
        mesh->SetUv(0, uvs.data()->value, static_cast<uint32_t>(uvs.size()));
    mesh->SetSubMeshCount(1, false);
    mesh->SetTriangles(triangles.data(), static_cast<uint32_t>(triangles.size()), 0);
    mesh->RecalculateBounds();
    WriteObjectToMemory(*mesh, bytes, kTransferReadWriteFromSerializedFile);
    DestroySingleObject(mesh);
}

bool BuildMesh(const Json& source, DynamicArray<uint8_t>& bytes, std::string& error)
{
    if (!source.is_object())
    {
        error = "\"mesh\" must be an object";
        return false;
    }
    if (source.contains("generated"))
    {
        std::vector<Vector3f> vertices;
        std::vector<uint32_t> triangles;
        const std::string shape = source["generated"].is_string() ? source["generated"].get<std::string>() : "";
        if (!GenerateShape(shape, vertices, triangles, error))
            return false;
        WriteMesh(source.value("name", std::string()), vertices, {}, {}, triangles, bytes);
        return true;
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

    std::vector<Vector3f> vertexValues;
    for (const Position& position : positions)
        vertexValues.push_back(position.value);
    std::vector<ColorRGBA32> colourValues;
    for (const Colour& colour : colours)
        colourValues.push_back(colour.value);
    WriteMesh(source.value("name", std::string()), vertexValues, colourValues, uvs, triangles, bytes);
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
