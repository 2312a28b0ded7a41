#include "Tools/DemoDataBuilder/DemoMeshShapes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace DemoData
{
namespace
{
constexpr float kPi = 3.14159265358979f;
// Around the y axis, for the shapes of revolution.
constexpr int kSegments = 24;

void AddTriangle(std::vector<uint32_t>& triangles, uint32_t a, uint32_t b, uint32_t c)
{
    triangles.push_back(a);
    triangles.push_back(b);
    triangles.push_back(c);
}

// Corners c - u - v, c + u - v, c + u + v, c - u + v with uvs (0, 0) to (1, 1) along u and v:
// Cross(u, v) is the side that faces out.
void AddQuad(GeneratedShape& shape, const Vector3f& centre, const Vector3f& u, const Vector3f& v)
{
    const uint32_t base = static_cast<uint32_t>(shape.vertices.size());
    shape.vertices.push_back(centre - u - v);
    shape.vertices.push_back(centre + u - v);
    shape.vertices.push_back(centre + u + v);
    shape.vertices.push_back(centre - u + v);
    const Vector3f normal = Normalize(Cross(u, v));
    for (int k = 0; k < 4; ++k)
        shape.normals.push_back(normal);
    shape.uvs.insert(shape.uvs.end(), {Vector2f{0, 0}, Vector2f{1, 0}, Vector2f{1, 1}, Vector2f{0, 1}});
    AddTriangle(shape.triangles, base, base + 1, base + 2);
    AddTriangle(shape.triangles, base, base + 2, base + 3);
}

void MakeCube(GeneratedShape& shape)
{
    // Per face: its normal and two axes whose cross product is the normal.
    const Vector3f faces[6][3] = {
        {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)},  {Vector3f(-1, 0, 0), Vector3f(0, 0, 1), Vector3f(0, 1, 0)},
        {Vector3f(0, 1, 0), Vector3f(0, 0, 1), Vector3f(1, 0, 0)},  {Vector3f(0, -1, 0), Vector3f(1, 0, 0), Vector3f(0, 0, 1)},
        {Vector3f(0, 0, 1), Vector3f(1, 0, 0), Vector3f(0, 1, 0)},  {Vector3f(0, 0, -1), Vector3f(0, 1, 0), Vector3f(1, 0, 0)},
    };
    for (const auto& face : faces)
        AddQuad(shape, face[0] * 0.5f, face[1] * 0.5f, face[2] * 0.5f);
}

// One point of a profile turned about the y axis: its distance from the axis, its height and
// its normal in the (distance, height) plane.
struct ProfilePoint
{
    float radius;
    float y;
    float normalRadius;
    float normalY;
};

// Each section is a run of profile points from the bottom of the solid to its top; a section
// becomes a band of quads between rings of kSegments + 1 vertices (the last repeats the first
// with u = 1). Sections meet where the normal jumps (the rims of a cylinder).
void Revolve(GeneratedShape& shape, const std::vector<std::vector<ProfilePoint>>& sections)
{
    for (const std::vector<ProfilePoint>& section : sections)
    {
        const uint32_t base = static_cast<uint32_t>(shape.vertices.size());
        for (size_t i = 0; i < section.size(); ++i)
        {
            const ProfilePoint& point = section[i];
            for (int j = 0; j <= kSegments; ++j)
            {
                const float angle = 2.0f * kPi * static_cast<float>(j % kSegments) / kSegments;
                const float c = std::cos(angle);
                const float s = std::sin(angle);
                shape.vertices.push_back(Vector3f(point.radius * c, point.y, point.radius * s));
                shape.normals.push_back(Normalize(Vector3f(point.normalRadius * c, point.normalY, point.normalRadius * s)));
                shape.uvs.push_back(Vector2f{static_cast<float>(j) / kSegments,
                                             static_cast<float>(i) / static_cast<float>(section.size() - 1)});
            }
        }
        const uint32_t ring = kSegments + 1;
        for (uint32_t i = 0; i + 1 < section.size(); ++i)
            for (uint32_t j = 0; j < kSegments; ++j)
            {
                const uint32_t here = base + i * ring + j;
                AddTriangle(shape.triangles, here, here + ring, here + 1);
                AddTriangle(shape.triangles, here + ring, here + ring + 1, here + 1);
            }
    }
}

// Half a circle of the given radius about height centreY, from angle `from` to `to` (0 the
// bottom, pi the top), in `steps` steps.
void AddArc(std::vector<ProfilePoint>& section, float radius, float centreY, float from, float to, int steps)
{
    for (int k = 0; k <= steps; ++k)
    {
        const float angle = from + (to - from) * static_cast<float>(k) / static_cast<float>(steps);
        const float s = std::sin(angle);
        const float c = -std::cos(angle);
        section.push_back(ProfilePoint{radius * s, centreY + radius * c, s, c});
    }
}

void MakeSphere(GeneratedShape& shape)
{
    std::vector<ProfilePoint> section;
    AddArc(section, 0.5f, 0.0f, 0.0f, kPi, 16);
    Revolve(shape, {section});
}

void MakeCapsule(GeneratedShape& shape)
{
    std::vector<ProfilePoint> section;
    AddArc(section, 0.5f, -0.5f, 0.0f, 0.5f * kPi, 8);
    AddArc(section, 0.5f, 0.5f, 0.5f * kPi, kPi, 8);
    Revolve(shape, {section});
}

void MakeCylinder(GeneratedShape& shape)
{
    Revolve(shape, {
                       {{0.0f, -1.0f, 0.0f, -1.0f}, {0.5f, -1.0f, 0.0f, -1.0f}},
                       {{0.5f, -1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f}},
                       {{0.5f, 1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}},
                   });
}

// Seen from -z, x to the right and y up, uv (0, 0) at the bottom left.
void MakeQuad(GeneratedShape& shape)
{
    for (int i = 0; i < 4; ++i)
    {
        const float x = static_cast<float>(i & 1);
        const float y = static_cast<float>(i >> 1);
        shape.vertices.push_back(Vector3f(x - 0.5f, y - 0.5f, 0.0f));
        shape.normals.push_back(Vector3f(0, 0, -1));
        shape.uvs.push_back(Vector2f{x, y});
    }
    AddTriangle(shape.triangles, 0, 2, 3);
    AddTriangle(shape.triangles, 0, 3, 1);
}

void MakePlane(GeneratedShape& shape)
{
    constexpr int kCells = 10;
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x)
        {
            shape.vertices.push_back(Vector3f(static_cast<float>(x) - 5.0f, 0.0f, static_cast<float>(z) - 5.0f));
            shape.normals.push_back(Vector3f(0, 1, 0));
            shape.uvs.push_back(Vector2f{static_cast<float>(x) / kCells, static_cast<float>(z) / kCells});
        }
    const uint32_t row = kCells + 1;
    for (uint32_t z = 0; z < kCells; ++z)
        for (uint32_t x = 0; x < kCells; ++x)
        {
            const uint32_t corner = z * row + x;
            AddTriangle(shape.triangles, corner, corner + row, corner + row + 1);
            AddTriangle(shape.triangles, corner, corner + row + 1, corner + 1);
        }
}

void MakeIcosahedron(GeneratedShape& shape)
{
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    const Vector3f corners[12] = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                  {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (const Vector3f& corner : corners)
        shape.vertices.push_back(Normalize(corner));
    const uint32_t faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                                   {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                                   {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (const auto& face : faces)
        AddTriangle(shape.triangles, face[0], face[1], face[2]);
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
void MakePyramid(GeneratedShape& shape)
{
    shape.vertices = {Vector3f(0, 0, 0), Vector3f(-1, -1, 1), Vector3f(1, -1, 1), Vector3f(1, 1, 1), Vector3f(-1, 1, 1)};
    AddTriangle(shape.triangles, 0, 2, 1);
    AddTriangle(shape.triangles, 0, 3, 2);
    AddTriangle(shape.triangles, 0, 4, 3);
    AddTriangle(shape.triangles, 0, 1, 4);
    AddTriangle(shape.triangles, 1, 2, 3);
    AddTriangle(shape.triangles, 1, 3, 4);
}
}

bool GenerateShape(const std::string& name, GeneratedShape& shape, std::string& error)
{
    if (name == "cube")
        MakeCube(shape);
    else if (name == "sphere")
        MakeSphere(shape);
    else if (name == "capsule")
        MakeCapsule(shape);
    else if (name == "cylinder")
        MakeCylinder(shape);
    else if (name == "plane")
        MakePlane(shape);
    else if (name == "quad")
        MakeQuad(shape);
    else if (name == "icosahedron" || name == "icosphere")
    {
        MakeIcosahedron(shape);
        if (name == "icosphere")
            Subdivide(shape.vertices, shape.triangles);
        EncloseUnitSphere(shape.vertices, shape.triangles);
    }
    else if (name == "pyramid")
        MakePyramid(shape);
    else
    {
        error = "\"generated\" must be \"cube\", \"sphere\", \"capsule\", \"cylinder\", \"plane\", \"quad\", "
                "\"icosahedron\", \"icosphere\" or \"pyramid\"";
        return false;
    }
    return true;
}
}
