// Heightmap: a terrain asset's 16-bit height samples and what is derived from them: world
// heights, sizes, normals, interpolated lookups, the per-patch level-of-detail errors and
// height ranges, patch bounds and the physics height field. Raw 32766 is the full height
// (m_Scale.y). Patches are 17 x 17 sample grids; level L takes every 2^L-th sample, and the
// per-patch arrays run level by level from the finest, row by row within a level. Uses the
// transfers, the physics module interface and the terrain colliders' base class.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/behaviours/ListNode.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/dynamics/PhysicMaterial.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"
#include "Runtime/serialize/SerializeTraits.h"

class Collider;
class TerrainData;
class TerrainRenderer;
class VBO;
struct SubMesh;

// Samples along each side of a patch, and its quads.
constexpr int kHeightmapPatchQuads = 16;
constexpr int kHeightmapPatchSamples = kHeightmapPatchQuads + 1;
// Raw sample value of the full height.
constexpr float kHeightmapFullHeight = 32766.0f;

class Heightmap
{
public:
    explicit Heightmap(TerrainData* owner);
    virtual ~Heightmap();
    Heightmap(const Heightmap&) = delete;
    Heightmap& operator=(const Heightmap&) = delete;

    DECLARE_SERIALIZE(Heightmap)

    // Sample coordinates are clamped into the map; world values exclude the terrain's position.
    float GetHeight(int x, int y) const;
    int16_t GetRawHeight(int x, int y) const;
    Vector3f GetSize() const;
    Vector3f GetNormal(int x, int y) const;
    // u and v are 0..1 across the map.
    float GetInterpolatedHeight(float u, float v) const;
    Vector3f GetInterpolatedNormal(float u, float v) const;

    int GetPatchIndex(int px, int py, int level) const;
    // Patches along each side of a level.
    int GetPatchCountAtLevel(int level) const { return 1 << (m_Levels - level); }
    // (4^(levels+1) - 1) / 3.
    int GetTotalPatchCount() const;
    float GetPatchError(int px, int py, int level) const;
    AABB GetPatchBounds(int px, int py, int level) const;
    // Empties the list, recomputes every patch whose error is +infinity and lists its index.
    void RecomputeDirtyPatches(std::vector<int>& recomputed);

    // Whether the map holds samples: width = height = 16 * 2^levels + 1, the patch arrays at
    // least as long as the patch count. Read data that breaks this is logged and emptied, and
    // an empty map has no patches and no height field.
    bool IsEmpty() const { return m_Heights.empty(); }

    // Patch drawing for the terrain renderer. A sample one step outside the map is read from
    // the renderer's neighbour on that side (when it has one with valid terrain data, whose own
    // neighbours then serve the other coordinate), else clamped.
    float GetHeightAcrossNeighbors(int x, int y, const TerrainRenderer* renderer) const;
    // The Sobel normal of GetNormal over heights read across neighbours.
    Vector3f GetNormalAcrossNeighbors(int x, int y, const TerrainRenderer* renderer) const;
    // The 289 vertices of patch (x, y, level), relative to the terrain's position: position,
    // normal and one texture coordinate serving both texture channels, 32 bytes each, vertex
    // (i, j) at i * 17 + j.
    void FillPatchVertices(float* vertices, int x, int y, int level, const TerrainRenderer* renderer) const;
    // The vertices into the buffer; the sub-mesh gets the vertex count and the patch bounds.
    void UpdatePatchMesh(VBO& buffer, SubMesh& subMesh, int x, int y, int level,
                         const TerrainRenderer* renderer) const;
    // The edge mask's strip into the buffer; the sub-mesh gets its index count and strip topology.
    static void UpdatePatchIndices(VBO& buffer, SubMesh& subMesh, int edgeMask);

    // The physics height field, created on first request (none without the 3D physics or
    // for an invalid heightmap).
    void* GetHeightField();
    // The physics kit's index of m_DefaultPhysicMaterial's material, 0 without one.
    int GetPhysicMaterialIndex() const;
    // After loading: builds or reloads the height field and makes the listed colliders
    // recreate their shapes.
    void AwakeFromLoad();

    // Terrain colliders built on this heightmap link themselves in.
    void AddCollider(ListNode<Collider>& node) { m_Colliders.PushBack(node); }
    List<Collider>& GetColliders() { return m_Colliders; }

    // Direct access for the asset's builders and its users.
    int GetSampleCountX() const { return m_Width; }
    int GetSampleCountZ() const { return m_Height; }
    int GetLevels() const { return m_Levels; }
    const Vector3f& GetScale() const { return m_Scale; }
    void SetScale(const Vector3f& scale) { m_Scale = scale; }
    const std::vector<int16_t>& GetHeights() const { return m_Heights; }
    const std::vector<float>& GetPrecomputedError() const { return m_PrecomputedError; }
    const std::vector<float>& GetMinMaxPatchHeights() const { return m_MinMaxPatchHeights; }
    PPtr<PhysicMaterial> GetDefaultPhysicMaterial() const { return m_DefaultPhysicMaterial; }
    void SetDefaultPhysicMaterial(PPtr<PhysicMaterial> material) { m_DefaultPhysicMaterial = material; }
    // Replaces the samples of a map with these levels (16 * 2^levels + 1 along each side;
    // sample (x, y) at y + x * side) and sizes the patch arrays with every patch to be computed
    // (+infinity); false, changing nothing, for another count.
    bool SetHeights(int levels, const std::vector<int16_t>& heights);
    TerrainData* GetOwner() const { return m_Owner; }

private:
    // World heights of the patch's level grid, 17 x 17, grid[i * 17 + j].
    void BuildLevelGrid(int px, int py, int level, float* grid) const;
    float ComputePatchError(int px, int py, int level) const;
    // The normal from the Sobel row and column differences of the heights, over the spacings.
    Vector3f SobelNormal(float differenceX, float differenceZ) const;
    void ComputePatchMinMax(int px, int py, int level);
    void CreateOrUpdateHeightField();
    void ReleaseHeightField();
    // After a read: data that breaks the size invariant is logged, naming the asset, and emptied.
    void CheckReadSizes();
    // After a read: a scale axis that is not finite is logged and set to 1.
    void CheckReadScale();

    TerrainData* m_Owner;
    std::vector<int16_t> m_Heights;
    std::vector<float> m_PrecomputedError;
    std::vector<float> m_MinMaxPatchHeights;
    List<Collider> m_Colliders;
    int m_Width = 0;
    int m_Height = 0;
    int m_Levels = 0;
    Vector3f m_Scale = Vector3f(1.0f, 1.0f, 1.0f);
    PPtr<PhysicMaterial> m_DefaultPhysicMaterial;
    void* m_HeightField = nullptr;
};
