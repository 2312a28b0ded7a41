// DetailDatabase: where a terrain's details (grass, small plants, rocks) grow: a square grid of
// patches, and per patch and detail layer the number of instances in each cell of a finer
// sample grid. At run time it extracts one small piece of geometry per prototype (a textured
// quad or the prototype's mesh), packs the prototypes' textures into one atlas and builds, on
// request, one mesh per patch and render mode holding every instance of that patch. Its stored
// block also carries the tree database's records and the stored atlas texture list. Uses
// meshes, renderers, materials, textures and the atlas packer.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/camera/mesh/SerializeAABB.h"
#include "Runtime/core/math/Color.h"
#include "Runtime/core/math/Rect.h"
#include "Runtime/core/math/Vector2.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"
#include "Runtime/serialize/SerializeTraits.h"
#include "Runtime/textures/Texture2D.h"

class Mesh;
class TerrainData;
class TreeDatabase;

// Render modes of a detail prototype.
enum DetailRenderMode : int32_t
{
    kDetailBillboard = 0,    // a camera-facing quad that waves
    kDetailVertexLit = 1,    // a mesh, lit per vertex
    kDetailWavingMesh = 2,   // a mesh that waves
};

// The most vertices one patch mesh holds.
constexpr int kDetailPatchMaxVertices = 50000;

struct DetailPatch
{
    AABB bounds;
    uint8_t dirty = 0; // the detail renderer drops its cached mesh of a dirty patch; not stored
    // The layers present: indices into the prototypes.
    std::vector<uint8_t> layerIndices;
    // S x S counts per layer, in layerIndices order: layer k, cell (cx, cz) at k S^2 + cz S + cx.
    std::vector<uint8_t> numberOfObjects;

    DECLARE_SERIALIZE(DetailPatch)
};

struct DetailPrototype
{
    PPtr<GameObject> prototype;        // the mesh's source when usePrototypeMesh is nonzero
    PPtr<Texture2D> prototypeTexture;  // the quad's texture otherwise
    float minWidth = 1.0f;
    float maxWidth = 2.0f;
    float minHeight = 1.0f;
    float maxHeight = 2.0f;
    float noiseSpread = 10.0f;
    float bendFactor = 1.0f;
    ColorRGBAf healthyColor{67.0f / 255.0f, 249.0f / 255.0f, 42.0f / 255.0f, 1.0f};
    ColorRGBAf dryColor{205.0f / 255.0f, 188.0f / 255.0f, 26.0f / 255.0f, 1.0f};
    float lightmapFactor = 1.0f;
    int32_t renderMode = kDetailWavingMesh;
    int32_t usePrototypeMesh = 0;

    // Run-time geometry, never stored: rebuilt by the database.
    std::vector<Vector3f> vertices;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<ColorRGBA32> colors;
    std::vector<uint16_t> triangles;

    DECLARE_SERIALIZE(DetailPrototype)
};

class DetailDatabase
{
public:
    DetailDatabase(TerrainData* owner, TreeDatabase* treeDatabase);
    ~DetailDatabase();
    DetailDatabase(const DetailDatabase&) = delete;
    DetailDatabase& operator=(const DetailDatabase&) = delete;

    DECLARE_SERIALIZE(DetailDatabase)

    void MarkDirty() { m_Dirty = 1; }
    bool IsDirty() const { return m_Dirty != 0; }
    // Loading thread: packs m_PreloadTextureAtlasData into an atlas without instance id and
    // without the device, when it holds one texture per prototype and all resolve.
    void PackStoredAtlasTextures();
    void UpdateIfDirty();
    // Main thread: prototype geometry and the atlas (adopting a stored one once).
    void RebuildPrototypesAndAtlas();

    bool IsPatchEmpty(int x, int z) const;
    bool IsPatchDirty(int x, int z) const;
    // The patch's instances of one render mode as a new mesh the caller owns (destroyed through
    // the object model), or null when it has none. size is the terrain's size, density 0..1.
    Mesh* CreatePatchMesh(int x, int z, const Vector3f& size, int renderMode, float density);

    // The vertex and index counts of one render mode's instances in a patch.
    void CountPatchGeometry(const DetailPatch& patch, int renderMode, float density, int& vertexCount,
                            int& indexCount) const;

    std::vector<DetailPatch>& GetPatches() { return m_Patches; }
    std::vector<DetailPrototype>& GetDetailPrototypes() { return m_DetailPrototypes; }
    const std::vector<DetailPrototype>& GetDetailPrototypes() const { return m_DetailPrototypes; }
    int GetPatchCount() const { return m_PatchCount; }
    void SetPatchCount(int count) { m_PatchCount = count; }
    int GetPatchSamples() const { return m_PatchSamples; }
    void SetPatchSamples(int samples) { m_PatchSamples = samples; }
    std::vector<Vector3f>& GetRandomRotations() { return m_RandomRotations; }
    const ColorRGBAf& GetWavingGrassTint() const { return m_WavingGrassTint; }
    float GetWavingGrassStrength() const { return m_WavingGrassStrength; }
    float GetWavingGrassAmount() const { return m_WavingGrassAmount; }
    float GetWavingGrassSpeed() const { return m_WavingGrassSpeed; }
    std::vector<PPtr<Texture2D>>& GetPreloadTextureAtlasData() { return m_PreloadTextureAtlasData; }
    Texture2D* GetAtlasTexture() const { return m_AtlasTexture; }
    const std::vector<Rectf>& GetAtlasRects() const { return m_AtlasRects; }

private:
    // The prototype's geometry from its mesh or as a quad; its texture for the atlas, or none.
    Texture2D* ExtractPrototypeGeometry(DetailPrototype& prototype);
    // u' = x + width u, v' = y + height v.
    static void RemapUVs(DetailPrototype& prototype, const Rectf& rect);
    void FillPatchMesh(Mesh& mesh, int x, int z, const Vector3f& size, int renderMode, float density,
                       int vertexCount, int indexCount);
    // The prototype a patch layer names when it draws in the mode and its counts lie within
    // the patch's array; none otherwise.
    const DetailPrototype* LayerPrototype(const DetailPatch& patch, size_t layer, int renderMode) const;
    void Seed(uint32_t seed);
    uint32_t Draw();
    float DrawFloat() { return static_cast<float>(Draw() & 0x7FFFFF) * (1.0f / 8388607.0f); }

    std::vector<DetailPatch> m_Patches;
    std::vector<DetailPrototype> m_DetailPrototypes;
    int m_PatchCount = 0;
    int m_PatchSamples = 8;
    std::vector<Vector3f> m_RandomRotations;
    ColorRGBAf m_WavingGrassTint{0.7f, 0.6f, 0.5f, 0.0f};
    float m_WavingGrassStrength = 0.5f;
    float m_WavingGrassAmount = 0.5f;
    float m_WavingGrassSpeed = 0.5f;
    std::vector<PPtr<Texture2D>> m_PreloadTextureAtlasData;

    TerrainData* m_Owner;
    TreeDatabase* m_TreeDatabase;
    uint8_t m_Dirty = 1;
    Texture2D* m_AtlasTexture = nullptr;
    std::vector<Rectf> m_AtlasRects;
    uint32_t m_Random[4] = {}; // xorshift128: x, y, z, w
};
