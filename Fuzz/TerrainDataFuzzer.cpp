// libFuzzer entry over the terrain asset's stored form: the input is read into a fresh
// TerrainData by the binary read transfer as a file's data would be, then everything that reads
// what was stored runs over it: the heightmap's patches, lookups and physics height field, the
// alphamap weights and the base map, the detail prototypes and patch meshes (every prototype
// given a texture, so that its layers place instances), and the tree operations. The base map
// and alphamaps run only while their sizes stay small, to keep each input fast.
// Seeds: terrain assets written by the engine's own write transfer.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Fuzz/Support/FuzzSupport.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/terrain/TerrainData.h"

namespace
{
// Work per input: patch meshes built, and blended texels and weights allowed.
constexpr size_t kFuzzedPatches = 8;
constexpr int64_t kFuzzedBlendTexels = 1 << 18;

Texture2D& DetailTexture()
{
    static Texture2D* texture = [] {
        Texture2D* made = CreateObjectOfType<Texture2D>(kMemTexture);
        made->Reset();
        made->InitTexture(2, 2, kTexFormatRGBA32, 0);
        return made;
    }();
    return *texture;
}

std::vector<uint8_t> StoredSeed(TerrainData& terrain)
{
    DynamicArray<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToMemory(terrain, bytes, 0);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void Exercise(TerrainData& terrain)
{
    Heightmap& heightmap = terrain.GetHeightmap();
    std::vector<int> recomputed;
    heightmap.RecomputeDirtyPatches(recomputed);
    for (float t : {-0.5f, 0.0f, 0.37f, 1.0f, 2.0f})
    {
        heightmap.GetInterpolatedHeight(t, 1.0f - t);
        heightmap.GetInterpolatedNormal(1.0f - t, t);
    }
    for (int level = 0; level <= heightmap.GetLevels() && !heightmap.IsEmpty(); ++level)
    {
        const int last = heightmap.GetPatchCountAtLevel(level) - 1;
        heightmap.GetPatchBounds(last, last, level);
        heightmap.GetPatchError(0, last, level);
    }
    heightmap.AwakeFromLoad();

    SplatDatabase& splats = terrain.GetSplatDatabase();
    const int64_t layers = std::max<int64_t>(static_cast<int64_t>(splats.GetSplatPrototypes().size()), 1);
    const int64_t base = splats.GetBaseMapResolution();
    const int64_t alpha = splats.GetAlphamapResolution();
    if ((base * base + alpha * alpha) * layers <= kFuzzedBlendTexels)
        splats.RecalculateBasemap(false);

    DetailDatabase& details = terrain.GetDetailDatabase();
    for (DetailPrototype& prototype : details.GetDetailPrototypes())
    {
        prototype.usePrototypeMesh = 0;
        prototype.prototypeTexture = PPtr<Texture2D>(DetailTexture().GetInstanceID());
    }
    details.UpdateIfDirty();
    const int patchCount = details.GetPatchCount();
    const size_t patches = std::min(details.GetPatches().size(), kFuzzedPatches);
    for (size_t i = 0; i < patches && patchCount > 0; ++i)
    {
        const int x = static_cast<int>(i % static_cast<size_t>(patchCount));
        const int z = static_cast<int>(i / static_cast<size_t>(patchCount));
        details.IsPatchEmpty(x, z);
        for (int mode = kDetailBillboard; mode <= kDetailWavingMesh; ++mode)
            DestroySingleObject(details.CreatePatchMesh(x, z, heightmap.GetSize(), mode, 0.75f));
    }

    TreeDatabase& trees = terrain.GetTreeDatabase();
    trees.RecalculateTreePositions();
    TreeInstance tree;
    tree.position = Vector3f(0.5f, 0.0f, 0.5f);
    trees.AddTree(tree);
    trees.RemoveTrees(Vector2f{0.5f, 0.5f}, 0.25f, -1);
}
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    StartEngineForFuzzing();
    TerrainData* terrain = CreateObjectOfType<TerrainData>();
    seeds.Add("empty", StoredSeed(*terrain));

    const int side = 33;
    std::vector<int16_t> heights(side * side);
    for (int i = 0; i < side * side; ++i)
        heights[static_cast<size_t>(i)] = static_cast<int16_t>((i * 37) % 20000);
    terrain->GetHeightmap().SetHeights(1, heights);
    terrain->GetHeightmap().SetScale(Vector3f(2, 30, 2));
    std::vector<int> patches;
    terrain->GetHeightmap().RecomputeDirtyPatches(patches);
    SplatDatabase& splats = terrain->GetSplatDatabase();
    splats.GetSplatPrototypes().resize(5);
    splats.GetAlphaTextures().resize(2);
    splats.SetAlphamapResolution(8);
    splats.SetBaseMapResolution(16);
    DetailDatabase& details = terrain->GetDetailDatabase();
    details.SetPatchCount(2);
    details.SetPatchSamples(4);
    details.GetDetailPrototypes().resize(2);
    details.GetDetailPrototypes()[1].renderMode = kDetailBillboard;
    for (int i = 0; i < 4; ++i)
    {
        DetailPatch patch;
        patch.layerIndices = {0, 1};
        patch.numberOfObjects.assign(32, static_cast<uint8_t>(i * 3));
        details.GetPatches().push_back(patch);
    }
    TreeDatabase& trees = terrain->GetTreeDatabase();
    trees.GetTreePrototypes().resize(2);
    for (int i = 0; i < 3; ++i)
    {
        TreeInstance tree;
        tree.position = Vector3f(0.3f * i, 0.1f, 0.2f * i);
        tree.index = i;
        trees.GetTreeInstances().push_back(tree);
    }
    seeds.Add("hills", StoredSeed(*terrain));
    DestroySingleObject(terrain);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartEngineForFuzzing();
    TerrainData* terrain = CreateObjectOfType<TerrainData>();
    DynamicArray<uint8_t> bytes(kMemTempAlloc);
    bytes.assign(data, data + size);
    ReadObjectFromMemory(*terrain, bytes, 0);
    Exercise(*terrain);
    DestroySingleObject(terrain);
    return 0;
}
