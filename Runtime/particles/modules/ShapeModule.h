// ShapeModule: where a new particle starts and which way it leaves: from the volume or surface of
// a sphere or hemisphere, the base, rim or inside of a cone, a box, or the vertices, edges or
// triangles of a mesh (whose samples it prepares whenever the mesh changes). It owns a generator
// of its own so a seeded system repeats its shapes, and estimates the shape's part of the
// system's bounds. Uses the store, the mesh and its user list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/mesh/MeshUsers.h"
#include "Runtime/core/math/Color.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"
#include "Runtime/particles/ParticleRandom.h"
#include "Runtime/particles/ParticleSystemModule.h"
#include "Runtime/serialize/SerializeTraits.h"

class ParticleSystemParticles;
class ParticleSystemReadOnlyState;
class ParticleSystemState;

struct MeshSampleVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
};

struct MeshSampleTriangle
{
    float area;
    uint16_t indices[3];  // first, second, third corner
};

class ShapeModule : public ParticleSystemModule
{
public:
    enum Type : int32_t
    {
        kSphere = 0,
        kSphereShell = 1,
        kHemiSphere = 2,
        kHemiSphereShell = 3,
        kCone = 4,
        kBox = 5,
        kMesh = 6,
        kConeShell = 7,   // the rim of the base
        kConeVolume = 8,  // inside, up to `length` from the base
        kConeVolumeShell = 9,
    };
    enum PlacementMode : int32_t
    {
        kVertex = 0,
        kEdge = 1,
        kTriangle = 2,
    };

    ShapeModule() : ParticleSystemModule(true) {}

    int32_t type = kCone;
    float radius = 1.0f;  // sphere, hemisphere and cone base
    float angle = 25.0f;  // cone half-angle, degrees
    float length = 5.0f;  // depth of the cone volumes
    float boxX = 1.0f;
    float boxY = 1.0f;
    float boxZ = 1.0f;
    int32_t placementMode = kVertex;
    PPtr<Mesh> m_Mesh;
    bool randomDirection = false;

    // type to 0..9, placementMode to 0..2, angle to 0..90, radius above 0.01, the box and the
    // length to at least 0; the sizes to at most InitialModule::kLargestStartValue.
    void CheckConsistency();
    // Seeds the shape generator with the stored seed, or a fresh one when that is 0.
    void ResetSeed(const ParticleSystemReadOnlyState& readOnly);
    // After the owner loaded: follows the stored mesh (as one of its users, so its notices reach
    // the owner), prepares its samples and reseeds.
    void AwakeFromLoad(Object& owner, const ParticleSystemReadOnlyState& readOnly);
    // The mesh's samples: its vertices, and its first sub-mesh's triangles largest first. A first
    // sub-mesh that is neither a list nor a strip of triangles drops the mesh.
    void BuildMeshData();
    // The mesh is gone; its samples stay but are not used.
    void ClearMesh() { m_ResolvedMesh = nullptr; }

    // Places the particles from `from` to the end of the store, which sit at the emitter's origin
    // moving along its forward axis, by the emission matrix and the emitter's lossy scale.
    void Start(const ParticleSystemState& state, ParticleSystemParticles& particles, const Matrix4x4f& matrix,
               size_t from);
    // Replaces the box by the shape's estimate: its extent under the emitter scale, widened by
    // the near and far travel along every direction the shape can emit in.
    void CalculateBounds(MinMaxAABB& bounds, const Vector3f& emitterScale, float nearDistance,
                         float farDistance) const;

    const Mesh* GetResolvedMesh() const { return m_ResolvedMesh; }
    const std::vector<MeshSampleVertex>& GetMeshVertices() const { return m_MeshVertices; }
    const std::vector<MeshSampleTriangle>& GetMeshTriangles() const { return m_MeshTriangles; }
    float GetTotalTriangleArea() const { return m_TotalTriangleArea; }
    ParticleRandom& GetRandom() { return m_Random; }

    DECLARE_SERIALIZE(ShapeModule)

private:
    // One particle's offset and direction in the shape's own space, and whether the random
    // direction rule applies when it is placed.
    struct ShapeSample
    {
        Vector3f offset;
        Vector3f direction;
        bool randomize;
    };
    // The particles from `from` on, each drawn by `draw` and placed.
    template <class Draw>
    void PlaceAll(const Matrix4x4f& matrix, const Vector3f& scale, ParticleSystemParticles& particles, size_t from,
                  Draw draw);
    void PlaceParticle(const Matrix4x4f& matrix, const Vector3f& scale, ParticleSystemParticles& particles,
                       size_t i, Vector3f offset, Vector3f direction, bool randomize);
    void StartOnMesh(const Matrix4x4f& matrix, const Vector3f& scale, ParticleSystemParticles& particles,
                     size_t from);
    void SampleMeshTriangle(Vector3f& position, Vector3f& normal, ColorRGBA32& color);
    void ClearMeshData();

    Mesh* m_ResolvedMesh = nullptr;
    std::vector<MeshSampleVertex> m_MeshVertices;
    std::vector<MeshSampleTriangle> m_MeshTriangles;
    float m_TotalTriangleArea = 0.0f;
    // The owner's link in the mesh's list of users.
    ObjectUserNode m_MeshUser;
    ParticleRandom m_Random;
};

template <class TransferFunction>
void ShapeModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(type, "type");
    transfer.Transfer(radius, "radius");
    transfer.Transfer(angle, "angle");
    transfer.Transfer(length, "length");
    transfer.Transfer(boxX, "boxX");
    transfer.Transfer(boxY, "boxY");
    transfer.Transfer(boxZ, "boxZ");
    transfer.Transfer(placementMode, "placementMode");
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(randomDirection, "randomDirection");
    transfer.Align();
}
