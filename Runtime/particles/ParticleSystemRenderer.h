// ParticleSystemRenderer (class 199): draws the particles of the system on its game object and
// of the renderer-less systems below it. Each draw runs the render-time modules into a render
// buffer, optionally sorts, and writes camera-space quads (billboards, stretched, horizontal or
// vertical) or copies of up to four meshes straight into the device's dynamic vertex buffer.
// Consecutive particle renderers of one pass share chunks through RenderMultiple, which the render
// loops' batch calls. Uses the particle system, the renderers, meshes, the camera and the device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/mesh/MeshUsers.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/camera/renderers/RendererBatchEntry.h"
#include "Runtime/core/math/Color.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"

class ParticleSystem;
class ParticleSystemParticles;
struct ParticleRenderBuffer;

enum ParticleRenderMode : int32_t
{
    kParticleRenderBillboard = 0,
    kParticleRenderStretched = 1,
    kParticleRenderHorizontalBillboard = 2,
    kParticleRenderVerticalBillboard = 3,
    kParticleRenderMesh = 4,
};

enum ParticleSortMode : int32_t
{
    kParticleSortNone = 0,
    kParticleSortByDistance = 1,  // farthest first
    kParticleSortYoungestFirst = 2,
    kParticleSortOldestFirst = 3,
};

// The vertex of the quad modes, 52 bytes: camera-space position, world-space normal, colour, the
// corner's texture coordinate, and as tangent the same corner in the next sheet frame, the blend
// between the two frames and 0.
struct ParticleVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    float uv[2];
    float tangent[4];
};
static_assert(sizeof(ParticleVertex) == 52, "the particle vertex stream is 52 bytes a vertex");

// Position, normal, colour, uv0 and tangent.
constexpr uint32_t kParticleVertexChannelMask = 0x2F;

class ParticleSystemRenderer : public Renderer
{
    DECLARE_OBJECT_CLASS(ParticleSystemRenderer, Renderer, 199, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr int kMaxMeshes = 4;
    // 21332 vertices: the most the quad modes put in one chunk.
    static constexpr size_t kMaxParticlesPerChunk = 5333;

    ParticleSystemRenderer(MemLabel label, ObjectCreationMode mode);
    ~ParticleSystemRenderer() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;

    // Uncull and cull the particle system on the same game object.
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    // Placed by the render transform's position and rotation, without scale. The world matrix is
    // the identity: the quads are written in camera space and mesh particles set their own.
    void UpdateTransformInfo() override;
    // Renderable only while the game object has a particle system.
    void SyncSceneNode() override;
    void Render(int subsetIndex, const ChannelBindings& channels) override;
    float GetSortingFudge() const override { return m_SortingFudge; }

    const AABB& GetLocalAABB() const { return m_LocalAABB; }
    // The system's bounds, handed over at the end of its update; queues a scene refresh.
    void SetLocalAABB(const AABB& aabb);
    // Widens box by the bounds of the system and of its renderer-less child systems, in this
    // renderer's space; the first system's box replaces it.
    void CalculateHierarchyAABB(ParticleSystem& system, MinMaxAABB& box);

    // The walks over the system and the renderer-less systems below it, depth first.
    static size_t CountHierarchyParticles(ParticleSystem& system);
    static void EnsureHierarchyAxisOfRotation(ParticleSystem& system);

    // Draws the renderers the batch gathered (all particle renderers of one pass, none in mesh
    // mode), in groups sharing one chunk while they stay within kMaxParticlesPerChunk.
    static void RenderMultiple(const RendererBatchEntry* entries, int count, const ChannelBindings& channels);

    // Draws `total` particles of the hierarchy: into target when given (a batch's chunk), else in
    // chunks of its own.
    void DrawParticles(ParticleSystem& system, const ChannelBindings& channels, ParticleVertex* target, size_t total);

    // The meshes kept at the last awake, leading and without gaps.
    void CacheMeshes();
    void OnMeshDeleted(Mesh* mesh);
    Mesh* GetCachedMesh(int slot) const { return m_CachedMeshes[slot]; }

    int32_t GetRenderMode() const { return m_RenderMode; }

    // Stored settings.
    int32_t m_RenderMode = kParticleRenderBillboard;
    float m_MaxParticleSize = 0.5f;
    float m_CameraVelocityScale = 0.0f;
    float m_VelocityScale = 0.0f;
    float m_LengthScale = 2.0f;
    float m_SortingFudge = 0.0f;
    float m_NormalDirection = 1.0f;
    int32_t m_SortMode = kParticleSortNone;
    PPtr<Mesh> m_Mesh;
    PPtr<Mesh> m_Mesh1;
    PPtr<Mesh> m_Mesh2;
    PPtr<Mesh> m_Mesh3;

private:
    static void InitializeClass();
    void DrawMeshParticles(const ParticleSystemParticles& store, const ParticleRenderBuffer& buffer,
                           const Matrix4x4f& view, const Matrix4x4f& model, const ChannelBindings& channels);
    void ResetSettings();

    Mesh* m_CachedMeshes[kMaxMeshes] = {};
    ObjectUserNode m_MeshListeners[kMaxMeshes];
    std::vector<uint16_t> m_CachedIndices[kMaxMeshes];
    AABB m_LocalAABB{};
};

// The renderer that draws a system: its own game object's.
ParticleSystemRenderer* GetRendererOf(const ParticleSystem& system);
